#pragma once

#include <cstdint>

namespace capture {

// V4L2 pixel format <-> capture layer format number. Layouts we cannot hand
// to the frame path map to FormatAny (0) and are left out of enumeration.
int captureFormatFromPixelFormat(uint32_t pixelFormat);
uint32_t pixelFormatFromCaptureFormat(int captureFormat);

// Frame interval as a fraction of a second -> 100 ns units (0 when undefined).
long long intervalFromFraction(uint32_t numerator, uint32_t denominator);

}  // namespace capture
