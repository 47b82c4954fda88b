#pragma once

#include "CaptureDevice.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace capture {

// What a synthetic backend and its devices share: the cameras plugged in and
// a record of what was asked of them.
struct SyntheticState {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<VideoDevice> cameras;
    std::set<std::string> unplugged;
    std::vector<VideoConfig> acceptedConfigs;
    int enumerations = 0;
    int framesDelivered = 0;
    int runningDevices = 0;
};

// Delivers generated frames of the configured size and format at the
// configured interval until stopped or until its camera is unplugged.
class SyntheticDevice final : public CaptureDevice {
public:
    explicit SyntheticDevice(std::shared_ptr<SyntheticState> state);
    ~SyntheticDevice() override;

    bool resetGraph() override;
    bool setVideoConfig(VideoConfig *config) override;
    bool connectFilters() override;
    bool start() override;
    void stop() override;
    bool valid() const override;

private:
    bool offered(const VideoConfig &config) const;  // caller holds the state mutex
    void run();

    std::shared_ptr<SyntheticState> m_state;
    VideoConfig m_config;
    bool m_configured = false;
    bool m_connected = false;
    std::vector<uint8_t> m_frame;
    std::thread m_thread;
    bool m_stopRequested = false;  // guarded by the state mutex
};

}  // namespace capture
