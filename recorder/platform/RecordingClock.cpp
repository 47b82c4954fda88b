/*
 * Turns monotonic capture instants into media timestamps. The first kept frame fixes the origin at
 * 0, completed pauses are subtracted, and frames that come sooner than half an interval after the
 * last kept one get -1. Every public method takes the one mutex; mediaTimeLocked holds the shared
 * arithmetic for callers that already hold it.
 */
#include "RecordingClock.h"

#include <chrono>

RecordingClock::RecordingClock(std::int64_t frameIntervalUs) : m_interval(frameIntervalUs) {}

std::int64_t RecordingClock::monotonicNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t RecordingClock::frameTime(std::int64_t nowUs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused)
        return -1;
    if (!m_started) {
        m_started = true;
        m_origin = nowUs;
        m_lastKept = 0;
        return 0;
    }
    const std::int64_t t = mediaTimeLocked(nowUs);
    // At 25 fps the interval is 40000 µs. A frame 15000 µs after the last kept one is dropped,
    // while one at 20000 µs is kept.
    if (t - m_lastKept < m_interval / 2)
        return -1;
    m_lastKept = t;
    return t;
}

void RecordingClock::pause(std::int64_t nowUs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused)
        return;
    m_paused = true;
    m_pausedSince = nowUs;
}

void RecordingClock::resume(std::int64_t nowUs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_paused)
        return;
    m_paused = false;
    // A pause before the first frame shifts nothing: the origin is set later.
    if (m_started)
        m_pausedTotal += nowUs - m_pausedSince;
}

bool RecordingClock::paused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

std::int64_t RecordingClock::mediaTime(std::int64_t nowUs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return mediaTimeLocked(nowUs);
}

std::int64_t RecordingClock::mediaTimeLocked(std::int64_t nowUs) const
{
    if (!m_started)
        return 0;
    // While paused, media time stays frozen at the moment the pause began.
    const std::int64_t end = m_paused ? m_pausedSince : nowUs;
    const std::int64_t t = end - m_origin - m_pausedTotal;
    // The clamp stops a nowUs earlier than the origin from giving a negative timestamp.
    return t < 0 ? 0 : t;
}
