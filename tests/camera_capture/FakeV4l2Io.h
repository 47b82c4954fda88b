#pragma once
// Answers V4L2 calls from a recorded camera description and streams frames
// from plain memory, so the backend runs without a /dev/video node.

#include "V4l2Io.h"

#include <linux/videodev2.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct RecordedCamera {
    std::string card;
    uint32_t capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    std::vector<uint32_t> formats;
    std::map<uint32_t, std::vector<v4l2_frmsizeenum>> sizes;             // by pixel format
    std::map<uint32_t, std::vector<v4l2_frmivalenum>> intervals;         // by pixel format
    // What S_FMT answers; 0 keeps the requested value.
    uint32_t forcedWidth = 0, forcedHeight = 0, forcedFormat = 0;
};

v4l2_frmsizeenum discreteSize(uint32_t w, uint32_t h);
v4l2_frmivalenum discreteInterval(uint32_t num, uint32_t den);

class FakeV4l2Io : public capture::V4l2Io {
public:
    std::map<std::string, RecordedCamera> nodes;  // by path
    std::atomic<bool> unplugged{false};
    // Unplug seen by poll() as POLLERR, or only by the next DQBUF as ENODEV.
    std::atomic<bool> pollReportsLoss{true};
    std::atomic<int> framesPending{0};
    std::atomic<int> pollCalls{0};
    size_t frameBytes = 0;
    // Written into each buffer as it is dequeued, when set (frameBytes is then its size).
    std::vector<uint8_t> frameContent;
    // What the last S_FMT and S_PARM asked for.
    v4l2_pix_format requestedFormat{};
    v4l2_fract requestedTimePerFrame{};

    int open(const char *path, int flags) override;
    int close(int fd) override;
    int ioctl(int fd, unsigned long request, void *arg) override;
    void *mmap(size_t length, int fd, off_t offset) override;
    int munmap(void *addr, size_t length) override;
    int poll(pollfd *fds, nfds_t count, int timeoutMs) override;

    int openCount() const;

private:
    const RecordedCamera *camera(int fd) const;
    int answer(const RecordedCamera &cam, unsigned long request, void *arg);

    mutable std::mutex m_mutex;
    std::map<int, std::string> m_open;
    int m_nextFd = 100;
    int m_opened = 0;
    std::vector<std::unique_ptr<uint8_t[]>> m_buffers;
    std::deque<uint32_t> m_queued;
    bool m_streaming = false;
};
