#pragma once
// Builds the capture layer's description of one V4L2 node from the driver's
// answers to QUERYCAP, ENUM_FMT, ENUM_FRAMESIZES and ENUM_FRAMEINTERVALS.

#include "CaptureTypes.h"
#include "V4l2Io.h"

#include <string>

namespace capture {

class V4l2Capabilities {
public:
    // False when the node is not a streaming video capture device.
    static bool readDevice(V4l2Io &io, int fd, const std::string &path, VideoDevice &device);

private:
    static void addFormat(V4l2Io &io, int fd, uint32_t pixelFormat, int format, std::vector<VideoInfo> &caps);
    static void readIntervals(V4l2Io &io, int fd, uint32_t pixelFormat, int width, int height, VideoInfo &info);
};

}  // namespace capture
