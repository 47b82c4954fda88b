#pragma once
#include <QSize>
#include <QString>
#include <QVector>

// Which multi-view slots each layout number shows, how large they may grow,
// and in which order the snapshot asks the panes.
class LayoutTable
{
public:
    static bool isLayout(int layout);          // 0 (single view), 1, 2, 4, 6, 8
    static QVector<int> slotsShown(int layout); // slot numbers 1..8; none for 0
    static QVector<int> snapshotPanes(int layout);
    // Largest size a shown slot may take on a page of the given size.
    static QSize maximumSlotSize(int layout, QSize page);
    // Slots of the layout to hide while one slot is enlarged (2, 4, 6, 8 only).
    static QVector<int> slotsHiddenWhenMaximised(int layout, int activeSlot);
    // The red frame of the active multi-view slot.
    static QString activeFrameStyle(int slot);
};
