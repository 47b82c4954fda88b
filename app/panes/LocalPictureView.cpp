/*
 * Keeps the still picture's layout as plain state. request, zoom and drag each change the
 * rectangle or rotation and set the mode. relayout refits only while the mode is Fitted, so a
 * picture the user moved or zoomed keeps its place when the pane is resized.
 */
#include "panes/LocalPictureView.h"

void LocalPictureView::reset(QSize picture)
{
    m_picture = picture;
    m_rotation = 0;
    m_mode = Fitted;
    // Fitted with an empty rectangle, so the next relayout fits the picture.
    m_rect = ShowRect{};
}

std::optional<double> LocalPictureView::request(int n, QSize pane)
{
    if (!has_picture())
        return std::nullopt;
    switch (n) {
    case ActualSize:
        m_mode = Free;
        // Centred at 1:1: an 800×600 picture in a 1000×700 pane lands at (100, 50), and a larger
        // picture gets negative offsets.
        m_rect = ShowRect{(pane.width() - m_picture.width()) / 2, (pane.height() - m_picture.height()) / 2,
                          m_picture.width(), m_picture.height()};
        return 1.0;
    case Fit:
        fit(pane);
        return ratio();
    case TurnLeft:
        // Turning leaves the rectangle as it is and sets Free, so a resize does not refit it.
        m_rotation -= 90;
        m_mode = Free;
        return std::nullopt;
    case TurnRight:
        m_rotation += 90;
        m_mode = Free;
        return std::nullopt;
    default:
        relayout(pane);
        return std::nullopt;
    }
}

void LocalPictureView::relayout(QSize pane)
{
    if (has_picture() && m_mode == Fitted)
        fit(pane);
}

void LocalPictureView::fit(QSize pane)
{
    m_mode = Fitted;
    m_rect = ViewGeometry::fit(pane.width(), pane.height(), m_picture.width(), m_picture.height(), m_rotation, 1.0).rect;
}

void LocalPictureView::zoom(double f)
{
    if (!has_picture())
        return;
    m_rect = ViewGeometry::slider_zoom(m_rect, m_picture.width(), m_picture.height(), f);
    m_mode = Free;
}

void LocalPictureView::drag(int dx, int dy)
{
    m_rect.x += dx;
    m_rect.y += dy;
    m_mode = Free;
}

double LocalPictureView::ratio() const
{
    // A 400-wide rectangle of an 800-wide picture gives 0.5.
    return has_picture() ? double(m_rect.w) / m_picture.width() : 0.0;
}
