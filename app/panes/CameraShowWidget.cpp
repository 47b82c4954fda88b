#include "panes/CameraShowWidget.h"

CameraShowWidget::CameraShowWidget(QWidget *parent)
    : QWidget(parent)
{
    // A window of its own whose handle the library renders into; Qt neither
    // fills its background nor paints it through the backing store.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

QPaintEngine *CameraShowWidget::paintEngine() const
{
    return nullptr;
}

void CameraShowWidget::paintEvent(QPaintEvent *)
{
}
