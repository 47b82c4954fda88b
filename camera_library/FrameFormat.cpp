/*
 * Translates the library's frame layout codes into libyuv FourCCs, and capture formats into those
 * codes.
 */
#include "FrameFormat.h"

#include "platform/CaptureTypes.h"

#include <libyuv/video_common.h>

namespace FrameFormat {

uint32_t fourcc(int code)
{
    switch (code) {
    case I420: return libyuv::FOURCC_I420;
    case YV12: return libyuv::FOURCC_YV12;
    case BGR24: return libyuv::FOURCC_24BG;
    case ABGR: return libyuv::FOURCC_ABGR;
    case ARGB: return libyuv::FOURCC_ARGB;
    case R444: return libyuv::FOURCC_R444;
    case RGBP: return libyuv::FOURCC_RGBP;
    case RGBO: return libyuv::FOURCC_RGBO;
    case YUY2: return libyuv::FOURCC_YUY2;
    // YV12b names the same FourCC as YV12.
    case YV12b: return libyuv::FOURCC_YV12;
    case UYVY: return libyuv::FOURCC_UYVY;
    case MJPG: return libyuv::FOURCC_MJPG;
    case NV21: return libyuv::FOURCC_NV21;
    case NV12: return libyuv::FOURCC_NV12;
    case BGRA: return libyuv::FOURCC_BGRA;
    // Unknown codes get an all-ones value rather than a FourCC.
    default: return 0xFFFFFFFFu;
    }
}

int fromCaptureFormat(int captureFormat)
{
    switch (captureFormat) {
    // Both 32-bit RGB capture formats map to ARGB.
    case capture::FormatARGB:
    case capture::FormatXRGB:
        return ARGB;
    case capture::FormatYUY2:
        return YUY2;
    case capture::FormatUYVY:
        return UYVY;
    // Every other capture format, listed or not, is reported as MJPG.
    default:
        return MJPG;
    }
}

}  // namespace FrameFormat
