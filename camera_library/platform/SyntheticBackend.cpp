/*
 * A test backend that lists scripted cameras and makes devices sharing one SyntheticState with it.
 * Plugging, unplugging and the counters read here therefore reflect what every device did, and
 * every access goes through the state's mutex.
 */
#include "SyntheticBackend.h"

namespace capture {

// Devices hold the same shared state, so they stay usable after the backend is destroyed.
SyntheticBackend::SyntheticBackend() : m_state(std::make_shared<SyntheticState>()) {}

void SyntheticBackend::addCamera(VideoDevice camera)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Clearing the unplugged mark lets a camera that was unplugged be added again.
    m_state->unplugged.erase(camera.path);
    m_state->cameras.push_back(std::move(camera));
}

void SyntheticBackend::unplug(const std::string &path)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->unplugged.insert(path);
    }
    // Wakes devices waiting between frames, so they see the unplug at once instead of after their
    // frame interval.
    m_state->changed.notify_all();
}

int SyntheticBackend::enumerationCount() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->enumerations;
}

int SyntheticBackend::framesDelivered() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->framesDelivered;
}

int SyntheticBackend::runningDevices() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->runningDevices;
}

std::vector<VideoConfig> SyntheticBackend::acceptedConfigs() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->acceptedConfigs;
}

bool SyntheticBackend::enumVideoDevices(std::vector<VideoDevice> &devices)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    ++m_state->enumerations;
    // Unplugged cameras are left out, and the result is true even when no camera remains.
    devices.clear();
    for (const VideoDevice &camera : m_state->cameras)
        if (!m_state->unplugged.count(camera.path))
            devices.push_back(camera);
    return true;
}

std::unique_ptr<CaptureDevice> SyntheticBackend::createDevice(InitGraph)
{
    return std::make_unique<SyntheticDevice>(m_state);
}

}  // namespace capture
