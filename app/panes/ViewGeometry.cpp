/*
 * Pure integer geometry for placing a picture in a pane. Values are truncated toward zero at each
 * step.
 */
#include "panes/ViewGeometry.h"

#include <utility>

bool ViewGeometry::is_quarter_turned(int rotation)
{
    // For example, -90 and 450 count as quarter turns, while 180 does not.
    return rotation % 180 != 0;
}

ShowRect ViewGeometry::actual_size(int pane_w, int pane_h, int img_w, int img_h, double dpr)
{
    ShowRect r;
    // The half-difference is truncated before dpr scales it. With a pane 800 wide, a picture 1000
    // wide and dpr 1.5, x is -150, so the picture overflows both sides.
    r.x = int(((pane_w - img_w) / 2) * dpr);
    r.y = int(((pane_h - img_h) / 2) * dpr);
    r.w = int(img_w * dpr);
    r.h = int(img_h * dpr);
    return r;
}

FitResult ViewGeometry::fit(int W, int H, int iw, int ih, int rotation, double dpr)
{
    FitResult out{};
    // A non-positive side gives an all-zero rectangle and an action_ratio of 0.
    if (iw <= 0 || ih <= 0 || W <= 0 || H <= 0)
        return out;
    const bool turned = is_quarter_turned(rotation);
    // Sides of the picture as it appears on screen.
    const int sw = turned ? ih : iw;
    const int sh = turned ? iw : ih;
    const double shown_aspect = double(sw) / sh;
    ShowRect &r = out.rect;
    // Pane 800×600 with a 1920×1080 picture unturned: aspect 1.78 beats 1.33, so the picture is
    // width-limited with w 800, h 450, y 75 and action_ratio 800/1920.
    if (shown_aspect > double(W) / H) {
        r.x = 0;
        r.y = int(((H - int(double(sh) * W / sw)) / 2) * dpr);
        r.w = int(W * dpr);
        r.h = int(double(sh) * W / sw * dpr);
    } else {
        r.y = 0;
        r.x = int(((W - int(double(sw) * H / sh)) / 2) * dpr);
        r.w = int(double(sw) * H / sh * dpr);
        r.h = int(H * dpr);
    }
    out.action_ratio = double(r.w) / sw;
    if (turned) {
        // The library turns the picture about the rectangle's centre, so hand it
        // the unturned picture's rectangle with the same centre.
        r.x += -((r.h - r.w) / 2);
        r.y += -((r.w - r.h) / 2);
        std::swap(r.w, r.h);
    }
    return out;
}

ShowRect ViewGeometry::slider_zoom(const ShowRect &current, int img_w, int img_h, double f)
{
    ShowRect r = current;
    const int nw = int(img_w * f);
    const int nh = int(img_h * f);
    // The size change is split evenly, truncated, so the centre of current stays put.
    r.x += (current.w - nw) / 2;
    r.y += (current.h - nh) / 2;
    r.w = nw;
    r.h = nh;
    return r;
}

double ViewGeometry::pinch_ratio(double d)
{
    // The curve grows slowly and shrinks gently, and meets at 1: d 2 gives 1.2 and d 0.5 gives
    // 0.75.
    return d >= 1.0 ? (d - 1.0) / 5.0 + 1.0 : (d + 1.0) * 0.5;
}
