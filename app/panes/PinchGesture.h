#pragma once
// Two-finger zoom over a pane: the ratio to report while the fingers move
// (type 1) and when they lift (type 2). Shared by the camera panes and the
// scan window's pane.
#include <optional>

#include <QList>
#include <QTouchEvent>

class PinchGesture
{
public:
    struct Report
    {
        double ratio = 1.0;
        int type = 1;  // 1 moving, 2 ended
    };

    // Feeds one touch event; a report comes back for two-finger events.
    std::optional<Report> feed(const QList<QTouchEvent::TouchPoint> &points, Qt::TouchPointStates states);
    // While two fingers are down, mouse moves are not drags.
    bool active() const { return m_active; }

private:
    bool m_active = false;
};
