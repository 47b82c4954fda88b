/*
 * Static lookup of which of slots 1..8 each multi-view layout number shows, the order the snapshot
 * asks panes in, and how large one slot may grow; any unknown number falls to the empty list or
 * the full-page size.
 */
#include "LayoutTable.h"

bool LayoutTable::isLayout(int layout)
{
    return layout == 0 || layout == 1 || layout == 2 || layout == 4 || layout == 6 || layout == 8;
}

QVector<int> LayoutTable::slotsShown(int layout)
{
    switch (layout) {
    case 1: return {1};
    case 2: return {1, 2};
    case 4: return {1, 2, 5, 6};
    case 6: return {1, 2, 3, 5, 6, 7};
    case 8: return {1, 2, 3, 4, 5, 6, 7, 8};
    default: return {};
    }
}

QVector<int> LayoutTable::snapshotPanes(int layout)
{
    // Layout 0 is the single view, whose snapshot comes from pane 0 alone.
    if (layout == 0)
        return {0};
    return slotsShown(layout);
}

QSize LayoutTable::maximumSlotSize(int layout, QSize page)
{
    const int w = page.width();
    const int h = page.height();
    switch (layout) {
    case 2: return QSize(w / 2, h);
    case 4: return QSize(w / 2, h / 2);
    // Example: on a 1200x800 page layout 6 allows 400x400 per slot.
    case 6: return QSize(w / 3, h / 2);
    case 8: return QSize(w / 4, h / 2);
    default: return QSize(w, h);
    }
}

QVector<int> LayoutTable::slotsHiddenWhenMaximised(int layout, int activeSlot)
{
    QVector<int> hidden;
    // Layouts 0 and 1 have at most one slot, so nothing has to be hidden.
    if (layout < 2)
        return hidden;
    for (int slot : slotsShown(layout))
        if (slot != activeSlot)
            hidden.append(slot);
    return hidden;
}

QString LayoutTable::activeFrameStyle(int slot)
{
    const QString gap(60, QLatin1Char(' '));
    return QStringLiteral("#widget_%1{border-style:outset;").arg(slot) + gap + QStringLiteral("border-width:2px;") + gap
        + QStringLiteral("border-color:rgb(255, 0, 0);}");
}
