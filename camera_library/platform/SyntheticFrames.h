#pragma once
// Generated camera pictures: the top-left quarter is the bright "marker",
// the rest is dark, so a test can tell a turned picture from a straight one.

#include <cstdint>
#include <vector>

namespace capture {

class SyntheticFrames {
public:
    static constexpr uint8_t kMarkerLuma = 200;  // YUY2/UYVY/MJPEG marker brightness
    static constexpr uint8_t kBackgroundLuma = 50;
    // ARGB/XRGB: marker pure red, background dark grey (B, G, R, A in memory).
    static constexpr uint8_t kMarkerRgb[3] = {255, 0, 0};
    static constexpr uint8_t kBackgroundRgb[3] = {40, 40, 40};

    // Empty for a format it cannot make or a size below 2x2.
    static std::vector<uint8_t> make(int format, int width, int height);
    static bool inMarker(int x, int y, int width, int height) { return x < width / 2 && y < height / 2; }

private:
    static std::vector<uint8_t> packed422(int width, int height, bool lumaFirst);
    static std::vector<uint8_t> argb(int width, int height);
    static std::vector<uint8_t> jpeg(int width, int height);
};

}  // namespace capture
