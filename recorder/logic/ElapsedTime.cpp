/*
 * Formats seconds as zero-padded hours, minutes and seconds; negatives count as zero.
 */
#include "ElapsedTime.h"

QString ElapsedTime::text(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // 3725 gives 01:02:05.
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds % 3600 / 60) + QLatin1Char(':') + two(seconds % 60);
}
