#pragma once
// The capture layer's entry point: a backend enumerates cameras and makes
// devices. Production uses the system backend (V4L2 on Linux); tests install
// another one explicitly with installBackend().

#include "CaptureDevice.h"
#include "CaptureTypes.h"

#include <memory>
#include <vector>

namespace capture {

class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;
    virtual bool enumVideoDevices(std::vector<VideoDevice> &devices) = 0;
    virtual std::unique_ptr<CaptureDevice> createDevice(InitGraph init) = 0;
};

// The backend of this operating system; defined once per OS.
std::shared_ptr<CaptureBackend> makeSystemBackend();

// The installed backend, or the system one when none is installed.
std::shared_ptr<CaptureBackend> currentBackend();
// Pass nullptr to return to the system backend.
void installBackend(std::shared_ptr<CaptureBackend> backend);

// Process-wide sink for the layer's own messages.
void setLogCallback(LogCallback callback, void *param);
// Clears the sink only if it still belongs to `param`.
void clearLogCallback(void *param);
void log(LogType type, const char *format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace capture
