/*
 * Formats, parses and compares the "WxH" texts of the resolution box.
 */
#include "ui_rules/ResolutionList.h"

QString ResolutionList::format(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QSize ResolutionList::parse(const QString& text)
{
    const int first = text.indexOf(QLatin1Char('x'));
    const int last = text.lastIndexOf(QLatin1Char('x'));
    // With no "x" the whole text is the width, so "800" gives 800x0.
    if (first < 0)
        return QSize(text.toInt(), 0);
    // "1920x1080" gives 1920x1080, while "1x2x3" takes 1 and 3.
    return QSize(text.left(first).toInt(), text.mid(last + 1).toInt());
}

bool ResolutionList::differs(const QStringList& shown, const QStringList& incoming)
{
    return shown != incoming;
}

int ResolutionList::indexOf(const QStringList& items, int width, int height)
{
    return items.indexOf(format(width, height));
}
