/*
 * Drives one V4L2 node through the CaptureDevice steps. setVideoConfig opens the node and sets
 * format and rate, and connectFilters maps the driver's buffers. start queues the buffers, turns
 * streaming on and runs a thread that polls the node and hands each filled buffer to the callback.
 * stop joins that thread and turns streaming off, while closeNode unmaps and frees the buffers and
 * closes the node. A thread that meets an error sets m_lost, which makes start refuse until
 * closeNode runs.
 */
#include "V4l2Device.h"

#include "CaptureBackend.h"
#include "V4l2Formats.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

namespace capture {

V4l2Device::V4l2Device(V4l2Io &io) : m_io(io) {}

// The thread is joined and streaming stopped before buffers are unmapped, so the callback never
// sees unmapped memory.
V4l2Device::~V4l2Device()
{
    stop();
    closeNode();
}

bool V4l2Device::resetGraph()
{
    stop();
    closeNode();
    m_config = VideoConfig();
    return true;
}

bool V4l2Device::setVideoConfig(VideoConfig *config)
{
    if (!config)
        return false;
    // Any earlier stream and node are closed first, so each configuration starts from a fresh
    // open.
    stop();
    closeNode();
    const uint32_t pixelFormat = pixelFormatFromCaptureFormat(config->format);
    if (pixelFormat == 0 || config->cx <= 0 || config->cy_abs <= 0) {
        log(LogType::Error, "format %d at %dx%d cannot be captured", config->format, config->cx, config->cy_abs);
        return false;
    }
    m_fd = m_io.open(config->path.c_str(), O_RDWR | O_NONBLOCK);
    if (m_fd < 0) {
        log(LogType::Error, "cannot open %s: %s", config->path.c_str(), std::strerror(errno));
        return false;
    }

    v4l2_format fmt;
    std::memset(&fmt, 0, sizeof fmt);
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<uint32_t>(config->cx);
    fmt.fmt.pix.height = static_cast<uint32_t>(config->cy_abs);
    fmt.fmt.pix.pixelformat = pixelFormat;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    if (m_io.ioctl(m_fd, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != pixelFormat) {
        log(LogType::Error, "%s refused format %d at %dx%d", config->path.c_str(), config->format, config->cx,
            config->cy_abs);
        closeNode();
        return false;
    }
    // Drivers round to a size they have; frames are described by what they really deliver.
    config->cx = static_cast<int>(fmt.fmt.pix.width);
    config->cy_abs = static_cast<int>(fmt.fmt.pix.height);

    if (config->frameInterval > 0) {
        v4l2_streamparm parm;
        std::memset(&parm, 0, sizeof parm);
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The rate is a fraction of a second: frameInterval in 100 ns units over 10,000,000, so
        // 333333 asks for 1/30 s. A refusal only logs a warning, and the format stays set.
        parm.parm.capture.timeperframe.numerator = static_cast<uint32_t>(config->frameInterval);
        parm.parm.capture.timeperframe.denominator = 10000000;
        if (m_io.ioctl(m_fd, VIDIOC_S_PARM, &parm) != 0)
            log(LogType::Warning, "%s keeps its own frame rate", config->path.c_str());
    }
    m_config = *config;
    return true;
}

bool V4l2Device::connectFilters()
{
    if (m_fd < 0)
        return false;
    // Buffers already mapped are kept; a new configuration closes the node and clears them first.
    if (!m_buffers.empty())
        return true;
    v4l2_requestbuffers req;
    std::memset(&req, 0, sizeof req);
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    // The driver may grant fewer buffers than requested, and the loop maps only as many as it
    // granted.
    if (m_io.ioctl(m_fd, VIDIOC_REQBUFS, &req) != 0 || req.count == 0) {
        log(LogType::Error, "%s: no capture buffers", m_config.path.c_str());
        return false;
    }
    for (uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer buf;
        std::memset(&buf, 0, sizeof buf);
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (m_io.ioctl(m_fd, VIDIOC_QUERYBUF, &buf) != 0) {
            // A failure part way through unmaps the buffers already mapped, which leaves the
            // device invalid.
            releaseBuffers();
            return false;
        }
        void *p = m_io.mmap(buf.length, m_fd, static_cast<off_t>(buf.m.offset));
        if (p == MAP_FAILED) {
            releaseBuffers();
            return false;
        }
        m_buffers.push_back({p, buf.length});
    }
    return true;
}

bool V4l2Device::queueAll()
{
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        v4l2_buffer buf;
        std::memset(&buf, 0, sizeof buf);
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = static_cast<uint32_t>(i);
        if (m_io.ioctl(m_fd, VIDIOC_QBUF, &buf) != 0)
            return false;
    }
    return true;
}

bool V4l2Device::start()
{
    if (m_streaming)
        return true;
    // A lost node must be configured again before it can stream; doing so closes it, which clears
    // the flag.
    if (!valid() || m_lost.load())
        return false;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (!queueAll() || m_io.ioctl(m_fd, VIDIOC_STREAMON, &type) != 0) {
        log(LogType::Error, "%s: cannot start streaming: %s", m_config.path.c_str(), std::strerror(errno));
        return false;
    }
    m_streaming = true;
    m_stopRequested = false;
    // The stop flag is cleared before the thread starts, so a flag left by an earlier stop cannot
    // end the new thread at once.
    m_thread = std::thread(&V4l2Device::captureLoop, this);
    return true;
}

void V4l2Device::stop()
{
    if (!m_streaming)
        return;
    // The thread checks this flag after each poll, and a poll waits at most kPollTimeoutMs, so the
    // join never waits for a frame that does not come.
    m_stopRequested = true;
    if (m_thread.joinable())
        m_thread.join();
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    m_io.ioctl(m_fd, VIDIOC_STREAMOFF, &type);  // also takes every buffer back from the driver
    m_streaming = false;
    // No buffer is held any more, because STREAMOFF took them all back.
    m_held = -1;
}

bool V4l2Device::valid() const
{
    return m_fd >= 0 && !m_buffers.empty();
}

void V4l2Device::captureLoop()
{
    try {
        while (!m_stopRequested.load()) {
            pollfd pfd{m_fd, POLLIN, 0};
            // The timeout lets the loop recheck the stop flag even when no frame arrives.
            const int r = m_io.poll(&pfd, 1, kPollTimeoutMs);
            if (r < 0 && errno == EINTR)
                continue;
            // An error other than an interrupted call, or an error or hang-up flag on the node,
            // means the camera is gone, and the thread ends.
            if (r < 0 || (pfd.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                log(LogType::Warning, "%s: camera lost", m_config.path.c_str());
                m_lost = true;
                return;
            }
            if (r == 0)
                continue;
            if (!deliverOne()) {
                m_lost = true;
                return;
            }
        }
    } catch (...) {
        log(LogType::Error, "%s: capture thread ended by an exception", m_config.path.c_str());
        m_lost = true;
    }
}

bool V4l2Device::deliverOne()
{
    v4l2_buffer buf;
    std::memset(&buf, 0, sizeof buf);
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (m_io.ioctl(m_fd, VIDIOC_DQBUF, &buf) != 0) {
        // EAGAIN on the non-blocking node only means no buffer was ready yet.
        if (errno == EAGAIN)
            return true;
        log(LogType::Warning, "%s: camera lost (%s)", m_config.path.c_str(), std::strerror(errno));
        return false;
    }
    // Out-of-range indexes, buffers the driver marked bad, and frames with no callback go straight
    // back to the driver without being delivered.
    if (buf.index >= m_buffers.size() || (buf.flags & V4L2_BUF_FLAG_ERROR) || !m_config.callback)
        return requeue(buf.index);
    const Buffer &b = m_buffers[buf.index];
    // bytesused is clamped to the mapped length, so the callback never reads past the mapping.
    const size_t used = buf.bytesused <= b.length ? buf.bytesused : b.length;
    // Kernel timestamps become 100 ns units; for example, 2 s and 500 µs give 20,005,000.
    const long long start = static_cast<long long>(buf.timestamp.tv_sec) * 10000000LL +
                            static_cast<long long>(buf.timestamp.tv_usec) * 10LL;
    m_config.callback(m_config, static_cast<unsigned char *>(b.start), used, start, start + m_config.frameInterval, 0);
    // This frame's bytes stay untouched until the next one has been handed
    // over, so the frame path can keep the latest frame without copying it.
    const int previous = m_held;
    m_held = static_cast<int>(buf.index);
    // Only the previous frame's buffer is returned. For example, delivering buffer 1 while 0 is
    // held requeues 0 and holds 1. The first frame after start has nothing to return.
    return previous < 0 || requeue(static_cast<uint32_t>(previous));
}

bool V4l2Device::requeue(uint32_t index)
{
    v4l2_buffer buf;
    std::memset(&buf, 0, sizeof buf);
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = index;
    if (m_io.ioctl(m_fd, VIDIOC_QBUF, &buf) != 0) {
        log(LogType::Warning, "%s: camera lost (%s)", m_config.path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void V4l2Device::releaseBuffers()
{
    for (const Buffer &b : m_buffers)
        m_io.munmap(b.start, b.length);
    m_buffers.clear();
}

void V4l2Device::closeNode()
{
    releaseBuffers();
    if (m_fd >= 0) {
        v4l2_requestbuffers req;
        std::memset(&req, 0, sizeof req);
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        // Comes after releaseBuffers, so no mapping of the driver's buffers remains when they are
        // freed.
        m_io.ioctl(m_fd, VIDIOC_REQBUFS, &req);  // count 0 frees the driver's buffers
        m_io.close(m_fd);
        m_fd = -1;
    }
    // Closing clears a lost state, so a later configuration and start can proceed.
    m_lost = false;
}

}  // namespace capture
