#pragma once
// Arithmetic of the recorder overlays that only they need: the size label, the
// full-screen toggle and the sizes scaled to the screen. Zones, moves and
// resizing are the shared FramelessGeometry rules. No widgets here.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace OverlayGeometry {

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
