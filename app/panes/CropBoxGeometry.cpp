/*
 * Pure geometry for the crop box window, with no stored state: every call works only on the values
 * passed in. zone_at maps a pointer position to a border zone and cursor_for picks the matching
 * cursor. resized applies a drag offset to the rectangle saved at the press, and clamped keeps a
 * moved box's frame on the desktop. capture_rect and geometry_for_capture convert between the
 * window and the captured area, while handles and shape give the rectangles that are painted, or
 * kept visible when there is no compositor.
 */
#include "panes/CropBoxGeometry.h"

#include <QSize>

#include <algorithm>

// Points outside the window also count as Inside. Example, size 200×100: inner is
// QRect(20,20,160,60), so (10,50) falls through to Left, while (20,50) is inside inner and gives
// Inside. Corner tests use <= kBand and >= w - kBand, so the band's inner edge line belongs to the
// band.
int CropBoxGeometry::zone_at(QPoint p, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const QRect window(0, 0, w, h);
    const QRect inner(kBand, kBand, w - 2 * kBand, h - 2 * kBand);
    if (!window.contains(p) || inner.contains(p))
        return Inside;
    if (p.y() <= kBand)
        return p.x() <= kBand ? TopLeft : p.x() >= w - kBand ? TopRight : Top;
    if (p.y() >= h - kBand)
        return p.x() <= kBand ? BottomLeft : p.x() >= w - kBand ? BottomRight : Bottom;
    // The top and bottom bands are already ruled out, so the point lies in a side band, and any x
    // past kBand can only be the right one.
    return p.x() > kBand ? Right : Left;
}

Qt::CursorShape CropBoxGeometry::cursor_for(int zone)
{
    switch (zone) {
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The result is normalised for any drag direction, and its width and height are the plain
// differences. For example, (10,50) and (30,20) give x 10, y 20, w 20, h 30.
QRect CropBoxGeometry::from_points(QPoint a, QPoint b)
{
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

// delta is the total offset since the press, not a per-move step, because the result is always
// rebuilt from pressed. Example: pressed (100,100,200,150), TopLeft, delta (30,-10) gives
// (130,90,170,160). A delta.x of 170 would leave w 30 < 40, so nullopt is returned and the caller
// keeps its current geometry.
std::optional<QRect> CropBoxGeometry::resized(const QRect &pressed, int zone, QPoint delta)
{
    int left = pressed.x();
    int top = pressed.y();
    int w = pressed.width();
    int h = pressed.height();
    const bool moves_left = zone == Left || zone == TopLeft || zone == BottomLeft;
    const bool moves_right = zone == Right || zone == TopRight || zone == BottomRight;
    const bool moves_top = zone == Top || zone == TopLeft || zone == TopRight;
    const bool moves_bottom = zone == Bottom || zone == BottomLeft || zone == BottomRight;
    // Moving a left or top edge shifts the origin and shrinks the side by the same amount, so the
    // opposite edge stays put. A right or bottom drag only changes the size.
    if (moves_left) {
        left += delta.x();
        w -= delta.x();
    } else if (moves_right) {
        w += delta.x();
    }
    if (moves_top) {
        top += delta.y();
        h -= delta.y();
    } else if (moves_bottom) {
        h += delta.y();
    }
    if (w < kMinimumSide || h < kMinimumSide)
        return std::nullopt;
    return QRect(left, top, w, h);
}

// The frame sits kFrameInset pixels inside the window, so the window itself may overhang the
// desktop by that much. Example, desktop (0,0,1920,1080): x -20 becomes -11, and a box whose x + w
// - 11 exceeds 1920 gets x = 1920 - w + 11. The left and top tests win when the box is larger than
// the desktop, and the size never changes.
QRect CropBoxGeometry::clamped(const QRect &moved, const QRect &desktop)
{
    QRect r = moved;
    const int inset = kFrameInset;
    if (r.x() + inset < desktop.x())
        r.moveLeft(desktop.x() - inset);
    else if (r.x() + r.width() - inset > desktop.x() + desktop.width())
        r.moveLeft(desktop.x() + desktop.width() - r.width() + inset);
    if (r.y() + inset < desktop.y())
        r.moveTop(desktop.y() - inset);
    else if (r.y() + r.height() - inset > desktop.y() + desktop.height())
        r.moveTop(desktop.y() + desktop.height() - r.height() + inset);
    return r;
}

QRect CropBoxGeometry::capture_rect(const QRect &geometry)
{
    // Each side shrinks by 12, so a 300×200 window captures 276×176. geometry_for_capture grows
    // each side by the same 12, so the two calls undo each other exactly.
    return geometry.adjusted(kCaptureInset, kCaptureInset, -kCaptureInset, -kCaptureInset);
}

QRect CropBoxGeometry::geometry_for_capture(const QRect &capture)
{
    return capture.adjusted(-kCaptureInset, -kCaptureInset, kCaptureInset, kCaptureInset);
}

// Edge handles are centred and 2 × 20 = 40 long; for example Top on a width of 200 is
// QRect(80,4,40,6). Corner handles are two 20-pixel strokes forming an L, 4 pixels in from the
// edges. Inside and any other value give an empty list.
QVector<QRect> CropBoxGeometry::handles(int zone, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const int i = kHandleInset;
    const int t = kHandleThickness;
    const int l = kHandleLength;
    switch (zone) {
    case Left:
        return {QRect(i, h / 2 - l, t, 2 * l)};
    case Right:
        return {QRect(w - i - t, h / 2 - l, t, 2 * l)};
    case Top:
        return {QRect(w / 2 - l, i, 2 * l, t)};
    case Bottom:
        return {QRect(w / 2 - l, h - i - t, 2 * l, t)};
    case TopLeft:
        return {QRect(i, i, l, t), QRect(i, i, t, l)};
    case TopRight:
        return {QRect(w - i - l, i, l, t), QRect(w - i - t, i, t, l)};
    case BottomLeft:
        return {QRect(i, h - i - l, t, l), QRect(i, h - i - t, l, t)};
    case BottomRight:
        return {QRect(w - i - t, h - i - l, t, l), QRect(w - i - l, h - i - t, l, t)};
    default:
        return {};
    }
}

QVector<QRect> CropBoxGeometry::shape(QSize size)
{
    // A band from 2 pixels outside the blue frame to 2 pixels inside it.
    const QRect outer = QRect(QPoint(0, 0), size).adjusted(kFrameInset - 2, kFrameInset - 2, -(kFrameInset - 2),
                                                           -(kFrameInset - 2));
    // A 6-pixel band running from 9 to 14 pixels in, which covers the 2-pixel frame at 11–12 with
    // 2 pixels to spare on each side.
    const int band = kFrameWidth + 4;
    // QRect::bottom() and right() are the last pixel, top + height - 1, hence the + 1 when placing
    // the bottom and right strips. The four strips overlap at the corners.
    QVector<QRect> parts{QRect(outer.left(), outer.top(), outer.width(), band),
                         QRect(outer.left(), outer.bottom() - band + 1, outer.width(), band),
                         QRect(outer.left(), outer.top(), band, outer.height()),
                         QRect(outer.right() - band + 1, outer.top(), band, outer.height())};
    // This relies on Left through BottomRight being contiguous in the enum, so every border zone's
    // handles are added.
    for (int zone = Left; zone <= BottomRight; ++zone)
        parts += handles(zone, size);
    return parts;
}
