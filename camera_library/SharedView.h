#pragma once

#include <QRect>
#include <QtGlobal>
#include <atomic>

// What the caller's threads and the threads that draw share about one
// camera: how to show it (rectangle, turn, mirror, freeze), when its last
// frame came, and the size last announced. Every member may be used from any
// thread; the rectangle is copied under a spin lock held only for the copy.
class SharedView
{
public:
    QRect showRect() const;
    void setShowRect(const QRect &rect);

    // Notes that a frame arrived now, frozen or not.
    void frameArrived() { m_lastFrameTime.store(nowMs()); }
    qint64 msSinceLastFrame() const { return nowMs() - m_lastFrameTime.load(); }
    // True when (width, height) differs from the size last announced; then it becomes that size.
    bool takeNewReportedSize(int width, int height);

    static qint64 nowMs();

    std::atomic<bool> freeze{false};
    std::atomic<int> rotation{0};
    std::atomic<int> flip{0};

private:
    QRect m_showRect{0, 0, 1920, 1080};
    mutable std::atomic<int> m_showRectLock{0};
    std::atomic<qint64> m_lastFrameTime{0};
    // Width in the high half: the capture thread and the owning thread both
    // announce USB sizes, so it is swapped atomically.
    std::atomic<qint64> m_reportedSize{0};
};
