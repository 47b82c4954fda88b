#pragma once
// Media time of a recording: wall time since the first frame minus the time
// spent paused. Frames get their timestamps from here, so a frame that arrives
// late is placed where it belongs instead of stretching the timeline.
#include <cstdint>
#include <mutex>

class RecordingClock
{
public:
    // frameIntervalUs: nominal frame spacing; frames closer than half of it to
    // the previous kept frame are skipped (a burst after a stall).
    explicit RecordingClock(std::int64_t frameIntervalUs);

    // Timestamp in microseconds for a frame captured at nowUs (any monotonic
    // clock), or -1 when the frame is not to be kept (paused, or too soon).
    std::int64_t frameTime(std::int64_t nowUs);

    void pause(std::int64_t nowUs);
    void resume(std::int64_t nowUs);
    bool paused() const;

    // Media time that would be given to a frame at nowUs (0 before the first frame).
    std::int64_t mediaTime(std::int64_t nowUs) const;

    static std::int64_t monotonicNowUs();

private:
    std::int64_t mediaTimeLocked(std::int64_t nowUs) const;

    mutable std::mutex m_mutex;
    const std::int64_t m_interval;
    bool m_started = false;
    bool m_paused = false;
    std::int64_t m_origin = 0;      // monotonic time of the first frame
    std::int64_t m_pausedTotal = 0; // completed pauses
    std::int64_t m_pausedSince = 0;
    std::int64_t m_lastKept = -1;
};
