/*
 * Paints one thumbnail picture scaled to fit its area without distortion and centred on a light
 * grey fill. setPicture stores the pixmap and schedules a repaint, and each paint asks letterbox
 * for the target rectangle.
 */
#include "ImageItemShowWidget.h"

#include <QPainter>

ImageItemShowWidget::ImageItemShowWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
}

void ImageItemShowWidget::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QRect ImageItemShowWidget::letterbox(const QSize &area, const QSize &picture)
{
    const int w = area.width(), h = area.height();
    const int pw = picture.width(), ph = picture.height();
    // An empty area or picture gives a null QRect.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return QRect();
    // Compared as w / h < pw / ph without rounding.
    if (qint64(w) * ph < qint64(pw) * h) {
        // Example: area 100x50 and picture 200x50 give 5000 < 10000, so dh = 25 and the rect is
        // (0, 12, 100, 25).
        const int dh = int(qint64(w) * ph / pw);
        return QRect(0, (h - dh) / 2, w, dh);
    }
    const int dw = int(qint64(h) * pw / ph);
    return QRect((w - dw) / 2, 0, dw, h);
}

void ImageItemShowWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The grey fill is painted even when there is no picture.
    p.fillRect(rect(), QColor(250, 250, 250));
    if (m_picture.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawPixmap(letterbox(size(), m_picture.size()), m_picture);
}
