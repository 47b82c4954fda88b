#pragma once
// Arithmetic of the frameless recorder overlays: edge zones, the cursor for a
// zone, moving inside a screen, resizing from an edge, the full-screen toggle
// and the sizes scaled to the screen. No widgets here.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace OverlayGeometry {

// Zone code: row (10 top, 20 middle, 30 bottom) + column (1 left, 2 middle,
// 3 right); 22 is the inside, 0 none.
int zoneAt(const QPoint &pos, const QSize &size, int margin);
Qt::CursorShape cursorFor(int zone);

// Region selector move: each axis moves only if the widget stays strictly
// inside the screen on that axis.
QRect moveInside(const QRect &geometry, const QPoint &delta, const QRect &screen);
// Control bar move: all or nothing, both axes must stay strictly inside.
QRect moveInsideAll(const QRect &geometry, const QPoint &delta, const QRect &screen);
// Resize from the edges of `zone`; an edge moves inwards only while the size
// is above the minimum (outwards always).
QRect resizeFromZone(const QRect &geometry, int zone, const QPoint &delta, const QSize &minimum);

// "%0 x %1" of the widget's size.
QString sizeLabel(const QSize &size);

// Base size times the screen scale, truncated.
int scaled(int base, double scale);
// Frame width of the region selector: max(1, trunc(2 * s)).
int borderWidth(double scale);

// Full-screen toggle of the region selector.
struct FullScreenState {
    bool full = false;
    QRect saved;
};
// Returns the new geometry and updates state.
QRect toggleFullScreen(FullScreenState &state, const QRect &current, const QRect &screen);

} // namespace OverlayGeometry
