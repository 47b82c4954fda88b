#pragma once

#include "CaptureBackend.h"
#include "V4l2Io.h"

#include <string>

namespace capture {

// Cameras are the /dev/video* nodes that stream video capture; the name is
// the driver's card name and the path the node, which is also what Qt's
// camera enumeration reports as the device name on Linux.
class V4l2Backend final : public CaptureBackend {
public:
    explicit V4l2Backend(V4l2Io &io = V4l2Io::system(), std::string devDir = "/dev");

    bool enumVideoDevices(std::vector<VideoDevice> &devices) override;
    std::unique_ptr<CaptureDevice> createDevice(InitGraph init) override;

    // "video10" sorts after "video2".
    static std::vector<std::string> videoNodes(const std::string &devDir);

private:
    V4l2Io &m_io;
    std::string m_devDir;
};

}  // namespace capture
