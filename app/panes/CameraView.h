#pragma once
// Where the camera library draws a live picture inside a pane: the show
// rectangle in device pixels, the turn, the mirror and whether the picture
// follows the pane's size (fit) or stays where the teacher put it. Pure state;
// the pane hands the results to its camera.
#include <QSize>

#include "panes/ViewGeometry.h"

class CameraView
{
public:
    enum Mode { Unset = 0, Free = 1, Fitted = 2 };

    // A camera started: unturned.
    void reset() { m_rotation = 0; }

    // Actual size; returns the ratio to report.
    double actual_size(QSize pane, QSize image, double dpr);
    // Fit for the current turn; returns the ratio to report.
    double fit(QSize pane, QSize image, double dpr);
    // In fit mode, fits again for a new pane size or turn; true when the
    // rectangle changed.
    bool refit(QSize pane, QSize image, double dpr);
    void turn(int degrees) { m_rotation += degrees; }
    void set_rotation(int degrees) { m_rotation = degrees; }
    // Returns the flip code for the camera (0 or 1).
    int toggle_mirror();
    void zoom(QSize image, double f);
    void drag(int dx, int dy);

    // Shown width over picture width.
    double ratio(QSize image) const;
    ShowRect rect() const { return m_rect; }
    int rotation() const { return m_rotation; }
    bool mirrored() const { return m_mirrored; }
    int mode() const { return m_mode; }

private:
    ShowRect m_rect;
    int m_rotation = 0;
    bool m_mirrored = false;
    int m_mode = Unset;
};
