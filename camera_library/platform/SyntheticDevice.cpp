/*
 * A fake capture device. setVideoConfig checks the request against the shared camera list and
 * generates one frame, and connectFilters marks the device ready. start runs a thread that hands
 * that same frame to the callback at the configured interval. The thread ends when stop is
 * requested or its camera's path is unplugged, and both are signalled through the shared mutex and
 * condition variable.
 */
#include "SyntheticDevice.h"

#include "CaptureBackend.h"
#include "SyntheticFrames.h"

#include <chrono>

namespace capture {

SyntheticDevice::SyntheticDevice(std::shared_ptr<SyntheticState> state) : m_state(std::move(state)) {}

SyntheticDevice::~SyntheticDevice()
{
    stop();
}

bool SyntheticDevice::resetGraph()
{
    stop();
    m_configured = m_connected = false;
    return true;
}

// A config is offered when its path is not unplugged and some cap of that camera has the same
// format, with cx inside minCX..maxCX.
bool SyntheticDevice::offered(const VideoConfig &config) const
{
    if (m_state->unplugged.count(config.path))
        return false;
    for (const VideoDevice &camera : m_state->cameras) {
        if (camera.path != config.path)
            continue;
        for (const VideoInfo &cap : camera.caps)
            if (cap.format == config.format && config.cx >= cap.minCX && config.cx <= cap.maxCX)
                return true;
    }
    return false;
}

bool SyntheticDevice::setVideoConfig(VideoConfig *config)
{
    stop();
    m_configured = m_connected = false;
    if (!config)
        return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!offered(*config))
        return false;
    // Every accepted request is recorded before the frame is built, so tests see it even when no
    // frame can be generated for its format.
    m_state->acceptedConfigs.push_back(*config);
    m_config = *config;
    m_frame = SyntheticFrames::make(config->format, config->cx, config->cy_abs);
    m_configured = !m_frame.empty();
    return m_configured;
}

bool SyntheticDevice::connectFilters()
{
    m_connected = m_configured;
    return m_connected;
}

bool SyntheticDevice::valid() const
{
    return m_connected;
}

bool SyntheticDevice::start()
{
    if (!valid())
        return false;
    // A thread that is already running is left as it is, and start still reports success.
    if (m_thread.joinable())
        return true;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_stopRequested = false;
        ++m_state->runningDevices;
    }
    m_thread = std::thread(&SyntheticDevice::run, this);
    return true;
}

void SyntheticDevice::stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // The flag is set under the mutex so the thread cannot check it and then miss the notify
        // while it starts to wait.
        m_stopRequested = true;
    }
    m_state->changed.notify_all();
    m_thread.join();
}

void SyntheticDevice::run()
{
    // Intervals are in 100 ns units, so dividing by 10 gives microseconds: 333333 becomes 33333
    // µs. With no interval, the wait defaults to 33333 µs, about 30 frames a second.
    const auto interval = std::chrono::microseconds(m_config.frameInterval > 0 ? m_config.frameInterval / 10 : 33333);
    long long timestamp = 0;
    std::unique_lock<std::mutex> lock(m_state->mutex);
    while (!m_stopRequested && !m_state->unplugged.count(m_config.path)) {
        ++m_state->framesDelivered;
        // The callback runs without the state mutex, so counters can be read and unplug called
        // while a frame is being delivered.
        lock.unlock();
        if (m_config.callback)
            m_config.callback(m_config, m_frame.data(), m_frame.size(), timestamp, timestamp + m_config.frameInterval, 0);
        timestamp += m_config.frameInterval;
        lock.lock();
        m_state->changed.wait_for(lock, interval, [this] {
            return m_stopRequested || m_state->unplugged.count(m_config.path) > 0;
        });
    }
    // Only an unplug is reported as a lost camera, not a requested stop.
    if (!m_stopRequested)
        log(LogType::Warning, "%s: camera lost", m_config.path.c_str());
    --m_state->runningDevices;
}

}  // namespace capture
