#pragma once
// One V4L2 capture node streamed through mmap buffers on a thread of its own.
// The buffer of the last delivered frame is given back to the driver only
// after the next frame was delivered (see VideoProc).
// The thread waits in poll() with a timeout, so stop() never hangs on a quiet
// camera, and it ends by itself when the node reports the camera gone.

#include "CaptureDevice.h"
#include "V4l2Io.h"

#include <atomic>
#include <thread>
#include <vector>

namespace capture {

class V4l2Device final : public CaptureDevice {
public:
    explicit V4l2Device(V4l2Io &io = V4l2Io::system());
    ~V4l2Device() override;

    bool resetGraph() override;
    bool setVideoConfig(VideoConfig *config) override;
    bool connectFilters() override;
    bool start() override;
    void stop() override;
    bool valid() const override;

    // True once the capture thread has ended on its own (camera gone or a fatal error).
    bool lost() const { return m_lost.load(); }

    static constexpr int kBufferCount = 4;
    static constexpr int kPollTimeoutMs = 100;

private:
    struct Buffer {
        void *start = nullptr;
        size_t length = 0;
    };

    void captureLoop();
    bool deliverOne();  // false: end the loop
    bool requeue(uint32_t index);
    bool queueAll();
    void releaseBuffers();
    void closeNode();

    V4l2Io &m_io;
    int m_fd = -1;
    VideoConfig m_config;
    std::vector<Buffer> m_buffers;
    std::thread m_thread;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_lost{false};
    bool m_streaming = false;
    int m_held = -1;  // buffer of the frame handed over last, kept from the driver until the next one
};

}  // namespace capture
