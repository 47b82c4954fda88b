/*
 * Maps between screen and camera frame for crop boxes. to_frame undoes the display transform: it
 * takes a point relative to the show rectangle's centre, turns it back, undoes the mirror and
 * scales to frame pixels; to_screen scales, mirrors and turns in the opposite order. Rectangles
 * are mapped by their four corners and then bounded, which stays exact because every turn is a
 * multiple of 90 degrees.
 */
#include "panes/CaptureMapping.h"

#include <QPolygonF>
#include <QRectF>

#include <cmath>

namespace {

int quarter_turns(int rotation)
{
    // Brings any multiple of 90 into 0..3, negatives included: -90 gives (-1 % 4 + 4) % 4 = 3, and
    // 450 gives 1.
    return ((rotation / 90) % 4 + 4) % 4;
}

// Clockwise quarter turns on a y-down screen: right becomes down.
QPointF turn(QPointF v, int quarters)
{
    for (int i = 0; i < quarters; ++i)
        v = QPointF(-v.y(), v.x());
    return v;
}

QPointF centre(const ShowRect &s)
{
    return QPointF(s.x + s.w / 2.0, s.y + s.h / 2.0);
}

// Screen (device pixels relative to the surface) to frame pixels.
QPointF to_frame(QPointF p, const CaptureMapping::View &v)
{
    // Turning by four minus the quarters is the inverse turn: for 90 degrees the point is turned
    // three more quarters.
    QPointF u = turn(p - centre(v.show), (4 - quarter_turns(v.rotation)) % 4);
    if (v.mirrored)
        u.setX(-u.x());
    return QPointF((u.x() + v.show.w / 2.0) * v.frame.width() / v.show.w,
                   (u.y() + v.show.h / 2.0) * v.frame.height() / v.show.h);
}

QPointF to_screen(QPointF f, const CaptureMapping::View &v)
{
    // Frame pixels are scaled to show-rectangle size and made relative to its centre before
    // mirroring and turning.
    QPointF u(f.x() * v.show.w / v.frame.width() - v.show.w / 2.0, f.y() * v.show.h / v.frame.height() - v.show.h / 2.0);
    if (v.mirrored)
        u.setX(-u.x());
    return turn(u, quarter_turns(v.rotation)) + centre(v.show);
}

QRectF bounds(const QRectF &r, QPointF (*map)(QPointF, const CaptureMapping::View &), const CaptureMapping::View &v)
{
    QPolygonF corners;
    for (QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        corners << map(c, v);
    return corners.boundingRect();
}

} // namespace

QRectF CaptureMapping::shown_extent(const View &view)
{
    const QPointF c = centre(view.show);
    // A quarter or three-quarter turn swaps width and height about the same centre.
    const bool sideways = quarter_turns(view.rotation) % 2 != 0;
    const double w = sideways ? view.show.h : view.show.w;
    const double h = sideways ? view.show.w : view.show.h;
    return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}

std::optional<QRect> CaptureMapping::source_rect(const QRect &capture, const View &view)
{
    if (capture.isEmpty() || view.show.w <= 0 || view.show.h <= 0 || view.frame.isEmpty() || view.dpr <= 0)
        return std::nullopt;
    // The box is in global logical pixels; subtracting the surface origin and multiplying by dpr
    // puts it in device pixels relative to the surface, the show rectangle's space.
    const QRectF box((capture.x() - view.surface_origin.x()) * view.dpr,
                     (capture.y() - view.surface_origin.y()) * view.dpr, capture.width() * view.dpr,
                     capture.height() * view.dpr);
    // Parts of the box outside the drawn picture are dropped before mapping, so they cannot widen
    // the source.
    const QRectF overlap = box.intersected(shown_extent(view));
    if (overlap.isEmpty())
        return std::nullopt;
    const QRectF f = bounds(overlap, to_frame, view);
    const QRect frame(QPoint(0, 0), view.frame);
    // Rounded edges become an inclusive QRect, hence the minus one on right and bottom; clipping
    // to the frame absorbs rounding past its edge.
    const QRect source = QRect(QPoint(int(std::lround(f.left())), int(std::lround(f.top()))),
                               QPoint(int(std::lround(f.right())) - 1, int(std::lround(f.bottom())) - 1))
                             .intersected(frame);
    if (source.width() < kMinimumSide || source.height() < kMinimumSide)
        return std::nullopt;
    return source;
}

QRect CaptureMapping::screen_rect(const QRect &source, const View &view)
{
    if (view.show.w <= 0 || view.show.h <= 0 || view.frame.isEmpty() || view.dpr <= 0)
        return QRect();
    const QRectF s = bounds(QRectF(source), to_screen, view);
    // Divides by dpr back to logical pixels, then adds the surface origin for global coordinates.
    return QRect(QPoint(int(std::lround(s.left() / view.dpr)), int(std::lround(s.top() / view.dpr))) +
                     view.surface_origin,
                 QSize(int(std::lround(s.width() / view.dpr)), int(std::lround(s.height() / view.dpr))));
}
