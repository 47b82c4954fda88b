/*
 * Splits the text at its first and last asterisk into width and height.
 */
#include "VideoDefinition.h"

VideoDefinition VideoDefinition::parse(const QString &text)
{
    VideoDefinition d;
    const int first = text.indexOf(QLatin1Char('*'));
    const int last = text.lastIndexOf(QLatin1Char('*'));
    d.widthText = first < 0 ? text : text.left(first);
    d.heightText = last < 0 ? text : text.mid(last + 1);
    // "1280*720" gives 1280 x 720; "1280" alone gives 1280 x 1280; "*720" keeps the defaults and
    // monitor 0.
    if (d.widthText.isEmpty() || d.heightText.isEmpty())
        return d;
    d.useSelectorMonitor = true;
    d.width = d.widthText.toInt(); // text that is not a number gives 0
    d.height = d.heightText.toInt();
    return d;
}
