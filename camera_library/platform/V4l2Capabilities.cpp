/*
 * Turns one V4L2 node's answers into a VideoDevice. QUERYCAP decides whether the node captures and
 * streams. Then each pixel format the layer knows is walked through its frame sizes, and each size
 * through its frame intervals. Every enumeration loop stops at the first ioctl that fails, which
 * is how drivers mark the end of a list, and never runs past kMaxEntries.
 */
#include "V4l2Capabilities.h"

#include "V4l2Formats.h"

#include <algorithm>
#include <cstring>
#include <linux/videodev2.h>

namespace capture {
namespace {

// Bounds the loops against a driver that never answers EINVAL.
constexpr unsigned kMaxEntries = 256;

}  // namespace

bool V4l2Capabilities::readDevice(V4l2Io &io, int fd, const std::string &path, VideoDevice &device)
{
    v4l2_capability cap;
    std::memset(&cap, 0, sizeof cap);
    if (io.ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0)
        return false;
    // A node's own capabilities; the plain field describes the whole card.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
        return false;

    const char *card = reinterpret_cast<const char *>(cap.card);
    // The card field may fill its array with no terminating zero, so strnlen bounds the copy.
    device.name.assign(card, strnlen(card, sizeof cap.card));
    device.path = path;
    device.caps.clear();

    for (unsigned i = 0; i < kMaxEntries; ++i) {
        v4l2_fmtdesc fmt;
        std::memset(&fmt, 0, sizeof fmt);
        fmt.index = i;
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (io.ioctl(fd, VIDIOC_ENUM_FMT, &fmt) != 0)
            break;
        const int format = captureFormatFromPixelFormat(fmt.pixelformat);
        // Formats the layer has no number for are left out entirely.
        if (format != FormatAny)
            addFormat(io, fd, fmt.pixelformat, format, device.caps);
    }
    return true;
}

void V4l2Capabilities::addFormat(V4l2Io &io, int fd, uint32_t pixelFormat, int format,
                                 std::vector<VideoInfo> &caps)
{
    for (unsigned i = 0; i < kMaxEntries; ++i) {
        v4l2_frmsizeenum size;
        std::memset(&size, 0, sizeof size);
        size.index = i;
        size.pixel_format = pixelFormat;
        if (io.ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) != 0)
            break;
        VideoInfo info;
        info.format = format;
        // A discrete size becomes one VideoInfo whose minimum and maximum are equal; for example,
        // 1280x720 gives minCX = maxCX = 1280.
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            info.minCX = info.maxCX = static_cast<int>(size.discrete.width);
            info.minCY = info.maxCY = static_cast<int>(size.discrete.height);
        } else {
            // Stepwise and continuous ranges come as one entry only.
            info.minCX = static_cast<int>(size.stepwise.min_width);
            info.minCY = static_cast<int>(size.stepwise.min_height);
            info.maxCX = static_cast<int>(size.stepwise.max_width);
            info.maxCY = static_cast<int>(size.stepwise.max_height);
        }
        // Intervals are asked for at the entry's largest size, which for a range is its maximum.
        readIntervals(io, fd, pixelFormat, info.maxCX, info.maxCY, info);
        caps.push_back(info);
        // A non-discrete answer describes every size at once, so no further entries are read.
        if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
            break;
    }
}

void V4l2Capabilities::readIntervals(V4l2Io &io, int fd, uint32_t pixelFormat, int width, int height,
                                     VideoInfo &info)
{
    // Because minInterval starts at 0, the first listed interval sets it, and later ones only
    // lower it or raise maxInterval. For example, intervals of 333333 and 666666 give a minimum of
    // 333333 and a maximum of 666666.
    std::vector<long long> listed;
    for (unsigned i = 0; i < kMaxEntries; ++i) {
        v4l2_frmivalenum ival;
        std::memset(&ival, 0, sizeof ival);
        ival.index = i;
        ival.pixel_format = pixelFormat;
        ival.width = static_cast<uint32_t>(width);
        ival.height = static_cast<uint32_t>(height);
        if (io.ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &ival) != 0)
            break;
        if (ival.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            const long long t = intervalFromFraction(ival.discrete.numerator, ival.discrete.denominator);
            // Intervals that convert to zero or less are skipped and add nothing to the list.
            if (t <= 0)
                continue;
            listed.push_back(t);
            info.minInterval = info.minInterval == 0 ? t : std::min(info.minInterval, t);
            info.maxInterval = std::max(info.maxInterval, t);
        } else {
            // A stepwise or continuous range comes as a single entry, so its bounds overwrite the
            // fields and the opening interval is chosen from them. Continuous ranges pass a step
            // of 0.
            info.minInterval = intervalFromFraction(ival.stepwise.min.numerator, ival.stepwise.min.denominator);
            info.maxInterval = intervalFromFraction(ival.stepwise.max.numerator, ival.stepwise.max.denominator);
            const long long step = ival.type == V4L2_FRMIVAL_TYPE_STEPWISE
                                       ? intervalFromFraction(ival.stepwise.step.numerator,
                                                              ival.stepwise.step.denominator)
                                       : 0;
            info.openInterval = openingInterval(info.minInterval, info.maxInterval, step);
            return;
        }
    }
    // For discrete intervals, the opening interval is chosen from every interval collected; an
    // empty list also reaches this call.
    info.openInterval = openingInterval(listed);
}

}  // namespace capture
