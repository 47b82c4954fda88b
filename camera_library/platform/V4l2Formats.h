#pragma once

#include <cstdint>
#include <vector>

namespace capture {

// V4L2 pixel format <-> capture layer format number. Layouts we cannot hand
// to the frame path map to FormatAny (0) and are left out of enumeration.
int captureFormatFromPixelFormat(uint32_t pixelFormat);
uint32_t pixelFormatFromCaptureFormat(int captureFormat);

// Frame interval as a fraction of a second -> 100 ns units (0 when undefined).
long long intervalFromFraction(uint32_t numerator, uint32_t denominator);

// The interval (100 ns units) to open a size at from the ones the camera
// lists for it: the slowest that still gives 30 frames a second (29.97
// counts), or the fastest listed when none does. 0 for an empty list.
long long openingInterval(const std::vector<long long> &listed);
// The same from a range min..max in steps of step (0: any value in between).
long long openingInterval(long long min, long long max, long long step);

}  // namespace capture
