#pragma once
// Scripted cameras for tests and demos. Install it explicitly with
// capture::installBackend(); nothing selects it on its own.

#include "CaptureBackend.h"
#include "SyntheticDevice.h"

namespace capture {

class SyntheticBackend final : public CaptureBackend {
public:
    SyntheticBackend();

    void addCamera(VideoDevice camera);
    // The camera leaves the enumeration and every device capturing it ends its thread.
    void unplug(const std::string &path);

    int enumerationCount() const;
    int framesDelivered() const;
    int runningDevices() const;
    std::vector<VideoConfig> acceptedConfigs() const;

    bool enumVideoDevices(std::vector<VideoDevice> &devices) override;
    std::unique_ptr<CaptureDevice> createDevice(InitGraph init) override;

private:
    std::shared_ptr<SyntheticState> m_state;
};

}  // namespace capture
