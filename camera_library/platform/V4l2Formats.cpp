#include "V4l2Formats.h"

#include "CaptureTypes.h"

#include <linux/videodev2.h>

namespace capture {
namespace {

struct FormatPair {
    uint32_t pixelFormat;
    int captureFormat;
};

// V4L2's ARGB32/XRGB32 lie in memory as B, G, R, A/X: the layout the frame
// path calls ARGB.
constexpr FormatPair kFormats[] = {
    {V4L2_PIX_FMT_MJPEG, FormatMJPEG},
    {V4L2_PIX_FMT_YUYV, FormatYUY2},
    {V4L2_PIX_FMT_UYVY, FormatUYVY},
    {V4L2_PIX_FMT_ARGB32, FormatARGB},
    {V4L2_PIX_FMT_XRGB32, FormatXRGB},
};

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

}  // namespace capture
