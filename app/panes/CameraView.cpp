/*
 * Computes the show rectangle through ViewGeometry and records whether it was fitted, so only a
 * fitted view follows later pane resizes or turns; zooming and dragging switch it to free mode.
 */
#include "panes/CameraView.h"

double CameraView::actual_size(QSize pane, QSize image, double dpr)
{
    m_mode = Free;
    m_rect = ViewGeometry::actual_size(pane.width(), pane.height(), image.width(), image.height(), dpr);
    return ratio(image);
}

double CameraView::fit(QSize pane, QSize image, double dpr)
{
    m_mode = Fitted;
    // Empty sizes still switch to fitted mode but keep the old rectangle and report 0.
    if (image.isEmpty() || pane.isEmpty())
        return 0.0;
    const FitResult f = ViewGeometry::fit(pane.width(), pane.height(), image.width(), image.height(), m_rotation, dpr);
    m_rect = f.rect;
    return f.action_ratio;
}

bool CameraView::refit(QSize pane, QSize image, double dpr)
{
    if (m_mode != Fitted || image.isEmpty())
        return false;
    const ShowRect before = m_rect;
    fit(pane, image, dpr);
    return !(before == m_rect);
}

int CameraView::toggle_mirror()
{
    m_mirrored = !m_mirrored;
    return m_mirrored ? 1 : 0;
}

void CameraView::zoom(QSize image, double f)
{
    m_rect = ViewGeometry::slider_zoom(m_rect, image.width(), image.height(), f);
    m_mode = Free;
}

void CameraView::drag(int dx, int dy)
{
    m_rect.x += dx;
    m_rect.y += dy;
    m_mode = Free;
}

double CameraView::ratio(QSize image) const
{
    // E.g. a 960-wide rectangle over a 1920-wide picture gives 0.5; a zero-width picture gives 0.
    return image.width() > 0 ? double(m_rect.w) / image.width() : 0.0;
}
