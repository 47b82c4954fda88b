/*
 * Scaling truncates toward zero, the border never drops below one pixel, and the full-screen
 * toggle swaps between the screen and the saved geometry.
 */
#include "OverlayGeometry.h"

#include <QString>

namespace OverlayGeometry {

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
    // Scale 0.4 gives trunc(0.8) = 0, raised to 1.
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
