/*
 * Turns two-finger touch events into a zoom report. Its ratio is the current finger distance over
 * the starting distance, passed through ViewGeometry::pinch_ratio.
 */
#include "panes/PinchGesture.h"

#include "panes/ViewGeometry.h"

#include <cmath>

std::optional<PinchGesture::Report> PinchGesture::feed(const QList<QTouchEvent::TouchPoint> &points,
                                                       Qt::TouchPointStates states)
{
    // One finger ends the pinch; three or more fingers leave m_active as it was and report
    // nothing.
    if (points.size() == 1)
        m_active = false;
    if (points.size() != 2)
        return std::nullopt;
    m_active = true;
    const QPointF now = points.first().pos() - points.last().pos();
    const QPointF start = points.first().startPos() - points.last().startPos();
    const double start_len = std::hypot(start.x(), start.y());
    // Fingers that started at the same point give no ratio, which avoids a division by zero.
    if (start_len <= 0)
        return std::nullopt;
    Report r;
    // Fingers 100 apart at the start and 150 apart now give pinch_ratio(1.5).
    r.ratio = ViewGeometry::pinch_ratio(std::hypot(now.x(), now.y()) / start_len);
    // A release marks the report as type 2 and ends the pinch.
    if (states & Qt::TouchPointReleased) {
        r.type = 2;
        m_active = false;
    }
    return r;
}
