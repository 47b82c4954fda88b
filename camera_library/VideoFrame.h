#pragma once

#include <cstdint>

// One I420 picture handed to the frame callback. The three planes lie back to
// back in one buffer, so `y` with `width` as pitch describes the whole picture.
// Valid only during the callback.
struct VideoFrame
{
    uint8_t *y = nullptr;
    int yStride = 0;
    uint8_t *u = nullptr;
    int uStride = 0;
    uint8_t *v = nullptr;
    int vStride = 0;
    int width = 0;
    int height = 0;
    // JPEG pictures decode to full-range YUV; camera YUV and RGB conversions are video range.
    bool fullRange = false;
};
