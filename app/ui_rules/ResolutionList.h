#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// Texts of the resolution list ("1920x1080") and the rule that decides
// whether the box must be rebuilt.
class ResolutionList
{
public:
    static QString format(int width, int height);
    // Width is the number before the first "x", height the one after the last.
    static QSize parse(const QString& text);
    // True when the box items differ from the new list in length or in any
    // text at the same position.
    static bool differs(const QStringList& shown, const QStringList& incoming);
    // Index of the first item that reads exactly widthxheight, or -1.
    static int indexOf(const QStringList& items, int width, int height);
};
