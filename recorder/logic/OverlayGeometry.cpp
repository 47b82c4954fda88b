#include "OverlayGeometry.h"

#include <QString>

namespace OverlayGeometry {

int zoneAt(const QPoint &pos, const QSize &size, int margin)
{
    const int col = pos.x() < margin ? 1 : (pos.x() > size.width() - margin ? 3 : 2);
    const int row = pos.y() < margin ? 10 : (pos.y() > size.height() - margin ? 30 : 20);
    return row + col;
}

Qt::CursorShape cursorFor(int zone)
{
    switch (zone) {
    case 11:
    case 33:
        return Qt::SizeFDiagCursor;
    case 13:
    case 31:
        return Qt::SizeBDiagCursor;
    case 12:
    case 32:
        return Qt::SizeVerCursor;
    case 21:
    case 23:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRect moveInside(const QRect &g, const QPoint &d, const QRect &s)
{
    QRect r = g;
    if (s.x() < g.x() + d.x() && g.width() + d.x() + g.x() < s.width() + s.x())
        r.moveLeft(g.x() + d.x());
    if (s.y() < g.y() + d.y() && g.height() + d.y() + g.y() < s.height() + s.y())
        r.moveTop(g.y() + d.y());
    return r;
}

QRect moveInsideAll(const QRect &g, const QPoint &d, const QRect &s)
{
    const bool ok = s.x() < g.x() + d.x() && d.x() + g.width() + g.x() < s.width() + s.x()
                    && s.y() < g.y() + d.y() && d.y() + g.height() + g.y() < s.height() + s.y();
    return ok ? g.translated(d) : g;
}

QRect resizeFromZone(const QRect &g, int zone, const QPoint &d, const QSize &minimum)
{
    QRect r = g;
    const int col = zone % 10;
    const int row = zone / 10;
    const bool wideEnough = g.width() > minimum.width();
    const bool tallEnough = g.height() > minimum.height();
    if (col == 1 && (wideEnough || d.x() < 0))
        r.setLeft(g.left() + d.x());
    if (col == 3 && (wideEnough || d.x() > 0))
        r.setRight(g.right() + d.x());
    if (row == 1 && (tallEnough || d.y() < 0))
        r.setTop(g.top() + d.y());
    if (row == 3 && (tallEnough || d.y() > 0))
        r.setBottom(g.bottom() + d.y());
    return r;
}

QString sizeLabel(const QSize &size)
{
    return QStringLiteral("%0 x %1").arg(size.width()).arg(size.height());
}

int scaled(int base, double scale)
{
    return static_cast<int>(base * scale);
}

int borderWidth(double scale)
{
    const int w = scaled(2, scale);
    return w < 1 ? 1 : w;
}

QRect toggleFullScreen(FullScreenState &state, const QRect &current, const QRect &screen)
{
    if (state.full) {
        state.full = false;
        return state.saved;
    }
    state.saved = current;
    state.full = true;
    return screen;
}

} // namespace OverlayGeometry
