/*
 * Wraps a long name for display with one break after kLineLength characters; unwrapping strips
 * every newline.
 */
#include "ThumbnailText.h"

QString ThumbnailText::wrapped(const QString &name)
{
    if (name.size() <= kLineLength)
        return name;
    return name.left(kLineLength) + QLatin1Char('\n') + name.mid(kLineLength);
}

QString ThumbnailText::unwrapped(const QString &shown)
{
    QString s = shown;
    s.remove(QLatin1Char('\n'));
    return s;
}
