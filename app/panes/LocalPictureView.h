#pragma once
// Where a pane draws its still picture (a local file or a scan result): view
// requests and drags in, rectangle, rotation and the zoom ratio to report out.
// Logical pixels; no widgets, so the pane's paint only draws.
#include <optional>

#include <QSize>

#include "panes/ViewGeometry.h"

class LocalPictureView
{
public:
    enum Request { None = 0, ActualSize = 1, Fit = 2, TurnLeft = 3, TurnRight = 4 };
    enum Mode { Unset = 0, Free = 1, Fitted = 2 };

    // A new picture: unturned and fitted at the next layout.
    void reset(QSize picture);

    // Applies a view request for a pane of the given size. Returns the zoom
    // ratio to report when the request sets one (actual size, fit).
    std::optional<double> request(int n, QSize pane);
    // The pane was resized: a fitted picture is fitted again.
    void relayout(QSize pane);
    // Slider zoom to factor f, about the rectangle's centre.
    void zoom(double f);
    void drag(int dx, int dy);

    // Zoom ratio of the current rectangle (shown width over picture width).
    double ratio() const;
    bool has_picture() const { return !m_picture.isEmpty(); }
    ShowRect rect() const { return m_rect; }
    int rotation() const { return m_rotation; }
    int mode() const { return m_mode; }

private:
    void fit(QSize pane);

    QSize m_picture;
    ShowRect m_rect;
    int m_rotation = 0;
    int m_mode = Unset;
};
