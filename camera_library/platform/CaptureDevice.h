#pragma once

#include "CaptureTypes.h"

namespace capture {

// One capture graph: configured for one camera, started and stopped from the
// owning thread; frames arrive on a thread the device owns. stop() returns only
// after the last callback has finished, so the callback's owner may be freed
// right after it.
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    virtual bool resetGraph() = 0;
    // On success the device may adjust cx/cy_abs to what the camera really delivers.
    virtual bool setVideoConfig(VideoConfig *config) = 0;
    virtual bool connectFilters() = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool valid() const = 0;
};

}  // namespace capture
