/*
 * Formats milliseconds as zero-padded time text; negative values count as zero.
 */
#include "MediaTime.h"

QString MediaTime::text(qint64 milliseconds)
{
    const qint64 n = qMax<qint64>(0, milliseconds) / 1000;
    const qint64 h = n / 3600;
    const qint64 m = (n / 60) % 60;
    const qint64 s = n % 60;
    const QChar zero(QLatin1Char('0'));
    // Example: 3725000 ms is 3725 s, which gives "01:02:05".
    if (h != 0)
        return QStringLiteral("%1:%2:%3").arg(h, 2, 10, zero).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(m, 2, 10, zero).arg(s, 2, 10, zero);
}
