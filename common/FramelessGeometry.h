#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <limits>

// Move and resize rules of a window without system frame (main window, scan
// window, file manager, recorder overlays). Border zones are column (1 left,
// 2 middle, 3 right) plus row (10 top, 20 middle, 30 bottom): 11..33, 22 being
// the inner area; 0 means no zone.
class FramelessGeometry
{
public:
    static constexpr int kDefaultBorder = 10;
    // Largest horizontal step accepted between two drag events.
    static constexpr int kMainWindowMoveLimit = 499;
    static constexpr int kToolWindowMoveLimit = 99;
    // Small bars (the recorder's) follow any drag, however fast.
    static constexpr int kUnlimitedMove = std::numeric_limits<int>::max();

    explicit FramelessGeometry(int moveLimit = kMainWindowMoveLimit, int border = kDefaultBorder)
        : m_moveLimit(moveLimit), m_border(border)
    {
    }

    int border() const { return m_border; }
    int moveLimit() const { return m_moveLimit; }

    int zoneAt(QPoint pos, QSize windowSize) const;
    static Qt::CursorShape cursorFor(int zone);
    // A drag of the bars moves the window only by a plausible step; a larger
    // horizontal jump between two events is ignored.
    bool moveAllowed(QPoint offset) const;
    // Geometry after dragging the edge or corner of `zone` by `offset`. Edges
    // always move outwards; inwards only down to the minimum size.
    static QRect resized(const QRect &geometry, int zone, QPoint offset, QSize minimum);
    // Each axis moves only if the window stays strictly inside `area` on that axis.
    static QRect movedInsideEachAxis(const QRect &geometry, QPoint offset, const QRect &area);
    // All or nothing: both axes must stay strictly inside `area`.
    static QRect movedInside(const QRect &geometry, QPoint offset, const QRect &area);

private:
    int m_moveLimit;
    int m_border;
};
