#pragma once
// Plain records that cross the capture layer: what a camera offers, what we
// ask of it, and the signature of the per-frame callback.

#include <cstddef>
#include <string>
#include <vector>

namespace capture {

// Pixel layouts as the capture layer numbers them. Callers compare against
// these numbers, so they must not be renumbered.
enum VideoFormat : int {
    FormatAny = 0,
    FormatARGB = 100,
    FormatXRGB = 101,
    FormatYUY2 = 301,
    FormatUYVY = 302,
    FormatMJPEG = 400,
};

enum class InitGraph { False, True };

enum class LogType { Error, Warning, Info, Debug };

// One size/format/rate range a camera offers. Frame intervals are in 100 ns units.
struct VideoInfo {
    int minCX = 0;
    int minCY = 0;
    int maxCX = 0;
    int maxCY = 0;
    long long minInterval = 0;
    long long maxInterval = 0;
    int format = FormatAny;
    // The interval this size is best opened at, when the layer chose one (0: none).
    long long openInterval = 0;
};

struct VideoDevice {
    std::string name;  // human-readable card name
    std::string path;  // stable device path; device ids end with it
    std::vector<VideoInfo> caps;
};

struct VideoConfig;

// Runs on the capture layer's own thread, once per delivered frame. `data`
// stays valid until the call for the next frame has returned, or until the
// device is started again, given another configuration or destroyed.
using VideoProc = void (*)(const VideoConfig &config, unsigned char *data, size_t size,
                           long long startTime, long long stopTime, long rotation);

struct VideoConfig {
    std::string name;
    std::string path;
    bool useDefaultConfig = false;
    VideoProc callback = nullptr;
    int cx = 0;
    int cy_abs = 0;
    bool cy_flip = false;
    long long frameInterval = 0;
    int internalFormat = FormatAny;
    int format = FormatAny;
    void *user = nullptr;  // handed back untouched with every frame
};

using LogCallback = void (*)(LogType type, const char *msg, void *param);

}  // namespace capture
