#include "WindowShape.h"

#include <QWidget>
#include <QWindow>

// Windows always composites, so the canvas only needs click-through there;
// Qt maps WindowTransparentForInput to WS_EX_TRANSPARENT. The shapes are
// window regions, which QWidget::setMask sets.
namespace platform {

void setClickThrough(QWidget *window, bool through)
{
    if (window && window->windowHandle())
        window->windowHandle()->setFlag(Qt::WindowTransparentForInput, through);
}

void setShownRegion(QWidget *window, const QRegion &region)
{
    // An empty mask would mean "no mask"; one pixel outside stands for nothing.
    window->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

void addShownRegion(QWidget *window, const QRegion &region)
{
    window->setMask(window->mask() + region);
}

void showWholeWindow(QWidget *window)
{
    window->clearMask();
}

}  // namespace platform
