#include "V4l2Formats.h"

#include "CaptureTypes.h"

#include <algorithm>
#include <linux/videodev2.h>

namespace capture {
namespace {

struct FormatPair {
    uint32_t pixelFormat;
    int captureFormat;
};

// Only layouts the frame path shows right. The 32-bit RGB layouts are left
// out: the frame path turns every 4-byte-a-pixel frame by 180 degrees, as the
// bottom-up RGB frames of other capture layers need, while V4L2 delivers
// them top-down.
constexpr FormatPair kFormats[] = {
    {V4L2_PIX_FMT_MJPEG, FormatMJPEG},
    {V4L2_PIX_FMT_YUYV, FormatYUY2},
    {V4L2_PIX_FMT_UYVY, FormatUYVY},
};

// 30 frames a second; a listed interval up to 1001/30000 s (29.97) counts as 30.
constexpr long long kThirtyFps = 333333;
constexpr long long kThirtyFpsListed = 333667;

}  // namespace

int captureFormatFromPixelFormat(uint32_t pixelFormat)
{
    for (const FormatPair &f : kFormats)
        if (f.pixelFormat == pixelFormat)
            return f.captureFormat;
    return FormatAny;
}

uint32_t pixelFormatFromCaptureFormat(int captureFormat)
{
    for (const FormatPair &f : kFormats)
        if (f.captureFormat == captureFormat)
            return f.pixelFormat;
    return 0;
}

long long intervalFromFraction(uint32_t numerator, uint32_t denominator)
{
    if (denominator == 0)
        return 0;
    return static_cast<long long>(numerator) * 10000000LL / denominator;
}

long long openingInterval(const std::vector<long long> &listed)
{
    long long fastest = 0;
    long long slowestFastEnough = 0;
    for (const long long t : listed) {
        if (t <= 0)
            continue;
        fastest = fastest == 0 ? t : std::min(fastest, t);
        if (t <= kThirtyFpsListed)
            slowestFastEnough = std::max(slowestFastEnough, t);
    }
    return slowestFastEnough > 0 ? slowestFastEnough : fastest;
}

long long openingInterval(long long min, long long max, long long step)
{
    if (min <= 0 || max < min)
        return 0;
    if (min >= kThirtyFps)
        return min;
    const long long wanted = std::min(max, kThirtyFps);
    return step > 0 ? min + (wanted - min) / step * step : wanted;
}

}  // namespace capture
