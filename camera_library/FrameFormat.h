#pragma once

#include <cstdint>

// The library's own codes for the layout of a raw USB frame, and the libyuv
// FourCC each stands for. The frame path produces only ARGB, YUY2, UYVY and MJPG.
namespace FrameFormat {

enum Code : int {
    I420 = 1,
    YV12 = 2,
    BGR24 = 3,
    ABGR = 4,
    ARGB = 5,
    R444 = 6,
    RGBP = 7,
    RGBO = 8,
    YUY2 = 9,
    YV12b = 10,
    UYVY = 11,
    MJPG = 12,
    NV21 = 13,
    NV12 = 14,
    BGRA = 15,
};

// The FourCC as libyuv numbers it, or 0xFFFFFFFF (-1) for an unknown code.
uint32_t fourcc(int code);

// Code of the frames a capture format delivers, as the description announces them.
int fromCaptureFormat(int captureFormat);

}  // namespace FrameFormat
