#pragma once
// Where a picture is shown inside a pane: actual size, fit, slider zoom and
// pinch ratios. Integers truncate toward zero throughout, as the camera
// library expects whole device pixels.

struct ShowRect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ShowRect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct FitResult
{
    ShowRect rect;        // rectangle of the unturned picture, centred like the turned one
    double action_ratio;  // turned extent's width over the matching picture side
};

class ViewGeometry
{
public:
    // A rotation that is an odd number of quarter turns (not normalised: -90, 450, ...).
    static bool is_quarter_turned(int rotation);

    // The picture at its own size, centred, in device pixels (ratio dpr).
    static ShowRect actual_size(int pane_w, int pane_h, int img_w, int img_h, double dpr);

    // The picture fitted into the pane keeping its aspect, for a rotation.
    static FitResult fit(int pane_w, int pane_h, int img_w, int img_h, int rotation, double dpr);

    // Zoom to factor f of the picture size, keeping the centre of current.
    static ShowRect slider_zoom(const ShowRect &current, int img_w, int img_h, double f);

    // Zoom ratio reported for a two-finger pinch whose finger distance grew by d.
    static double pinch_ratio(double d);
};
