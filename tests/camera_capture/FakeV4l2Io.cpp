/*
 * Implements an in-memory V4L2 device for tests. open maps a new descriptor to a recorded camera
 * by its path, and ioctl answers each request from that camera's description. REQBUFS, mmap, QBUF
 * and DQBUF share one set of heap buffers, so streaming works without a driver. Public fields such
 * as framesPending, unplugged and frameContent steer what DQBUF and poll report, and the
 * requested* fields record what the caller asked for.
 */
#include "FakeV4l2Io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <thread>

// Builds a zeroed frame-size entry so a recorded camera can list fixed sizes. Only the type and
// the discrete size are filled in.
v4l2_frmsizeenum discreteSize(uint32_t w, uint32_t h)
{
    v4l2_frmsizeenum s;
    std::memset(&s, 0, sizeof s);
    s.type = V4L2_FRMSIZE_TYPE_DISCRETE;
    s.discrete.width = w;
    s.discrete.height = h;
    return s;
}

v4l2_frmivalenum discreteInterval(uint32_t num, uint32_t den)
{
    v4l2_frmivalenum i;
    std::memset(&i, 0, sizeof i);
    i.type = V4L2_FRMIVAL_TYPE_DISCRETE;
    i.discrete.numerator = num;
    i.discrete.denominator = den;
    return i;
}

namespace {
// Each fake buffer is 64 KiB. QUERYBUF offsets and mmap both use multiples of this, so offset
// 131072 maps to buffer 2.
constexpr uint32_t kBufferLength = 64 * 1024;
// Sets errno and returns -1, the way the real calls report failure.
int fail(int e)
{
    errno = e;
    return -1;
}
}  // namespace

int FakeV4l2Io::open(const char *path, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!nodes.count(path))
        return fail(ENOENT);
    // m_opened only ever grows. openCount reports m_open's size instead, which close shrinks.
    ++m_opened;
    m_open[m_nextFd] = path;
    // Descriptors start at 100 and are never reused.
    return m_nextFd++;
}

int FakeV4l2Io::close(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open.erase(fd) ? 0 : fail(EBADF);
}

int FakeV4l2Io::openCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_open.size());
}

// The caller must hold m_mutex. An unknown or closed descriptor yields null.
const RecordedCamera *FakeV4l2Io::camera(int fd) const
{
    auto it = m_open.find(fd);
    return it == m_open.end() ? nullptr : &nodes.at(it->second);
}

int FakeV4l2Io::ioctl(int fd, unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const RecordedCamera *cam = camera(fd);
    if (!cam)
        return fail(EBADF);
    return answer(*cam, request, arg);
}

int FakeV4l2Io::answer(const RecordedCamera &cam, unsigned long request, void *arg)
{
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto *c = static_cast<v4l2_capability *>(arg);
        std::snprintf(reinterpret_cast<char *>(c->card), sizeof c->card, "%s", cam.card.c_str());
        c->capabilities = cam.capabilities;
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto *f = static_cast<v4l2_fmtdesc *>(arg);
        if (f->index >= cam.formats.size())
            return fail(EINVAL);
        f->pixelformat = cam.formats[f->index];
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto *s = static_cast<v4l2_frmsizeenum *>(arg);
        auto it = cam.sizes.find(s->pixel_format);
        if (it == cam.sizes.end() || s->index >= it->second.size())
            return fail(EINVAL);
        // The stored entry overwrites the whole struct, so the caller's index and pixel format are
        // saved first and written back afterwards.
        const uint32_t index = s->index, pf = s->pixel_format;
        *s = it->second[index];
        s->index = index;
        s->pixel_format = pf;
        return 0;
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto *i = static_cast<v4l2_frmivalenum *>(arg);
        auto it = cam.intervals.find(i->pixel_format);
        if (it == cam.intervals.end() || i->index >= it->second.size())
            return fail(EINVAL);
        // Works as for sizes, but this query also carries width and height, which must survive the
        // copy.
        const v4l2_frmivalenum in = *i;
        *i = it->second[in.index];
        i->index = in.index;
        i->pixel_format = in.pixel_format;
        i->width = in.width;
        i->height = in.height;
        return 0;
    }
    case VIDIOC_S_FMT: {
        auto *f = static_cast<v4l2_format *>(arg);
        // The request is recorded before any forced value replaces it, so a test can see both what
        // was asked and what was answered.
        requestedFormat = f->fmt.pix;
        if (cam.forcedWidth)
            f->fmt.pix.width = cam.forcedWidth;
        if (cam.forcedHeight)
            f->fmt.pix.height = cam.forcedHeight;
        if (cam.forcedFormat)
            f->fmt.pix.pixelformat = cam.forcedFormat;
        return 0;
    }
    case VIDIOC_S_PARM:
        requestedTimePerFrame = static_cast<v4l2_streamparm *>(arg)->parm.capture.timeperframe;
        return 0;
    case VIDIOC_REQBUFS: {
        auto *r = static_cast<v4l2_requestbuffers *>(arg);
        // Each REQBUFS drops the earlier buffers and allocates count zero-filled ones. A count of
        // 0 leaves no buffers.
        m_buffers.clear();
        for (uint32_t i = 0; i < r->count; ++i)
            m_buffers.emplace_back(new uint8_t[kBufferLength]());
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto *b = static_cast<v4l2_buffer *>(arg);
        if (b->index >= m_buffers.size())
            return fail(EINVAL);
        b->length = kBufferLength;
        b->m.offset = b->index * kBufferLength;
        return 0;
    }
    case VIDIOC_QBUF: {
        if (unplugged)
            return fail(ENODEV);
        m_queued.push_back(static_cast<v4l2_buffer *>(arg)->index);
        return 0;
    }
    case VIDIOC_DQBUF: {
        if (unplugged)
            return fail(ENODEV);
        // A frame is delivered only while a buffer is queued and framesPending is positive.
        // Otherwise the call fails with EAGAIN.
        if (m_queued.empty() || framesPending <= 0)
            return fail(EAGAIN);
        --framesPending;
        auto *b = static_cast<v4l2_buffer *>(arg);
        b->index = m_queued.front();
        // bytesused defaults to frameBytes and the buffer is left untouched. A non-empty
        // frameContent that fits in 64 KiB replaces both the data and the length; a larger one is
        // ignored.
        b->bytesused = static_cast<uint32_t>(frameBytes);
        if (!frameContent.empty() && frameContent.size() <= kBufferLength) {
            std::memcpy(m_buffers[b->index].get(), frameContent.data(), frameContent.size());
            b->bytesused = static_cast<uint32_t>(frameContent.size());
        }
        // Buffers come back in the order they were queued.
        m_queued.pop_front();
        return 0;
    }
    case VIDIOC_STREAMON:
        m_streaming = true;
        return 0;
    case VIDIOC_STREAMOFF:
        m_streaming = false;
        m_queued.clear();
        return 0;
    default:
        return fail(ENOTTY);
    }
}

void *FakeV4l2Io::mmap(size_t length, int, off_t offset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only whole-buffer mappings succeed. The length must be exactly 64 KiB and the offset must
    // fall inside the allocated buffers.
    const size_t index = static_cast<size_t>(offset) / kBufferLength;
    if (length != kBufferLength || index >= m_buffers.size())
        return MAP_FAILED;
    return m_buffers[index].get();
}

int FakeV4l2Io::munmap(void *, size_t)
{
    return 0;
}

// Looks only at fds[0] and does not take the mutex. When unplugged it reports POLLERR, or POLLIN
// if pollReportsLoss is false, so the loss then shows at the next DQBUF. With no frame pending it
// sleeps for the full timeout and reports nothing.
int FakeV4l2Io::poll(pollfd *fds, nfds_t, int timeoutMs)
{
    ++pollCalls;
    if (unplugged) {
        fds[0].revents = pollReportsLoss ? POLLERR : POLLIN;
        return 1;
    }
    if (framesPending > 0) {
        fds[0].revents = POLLIN;
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    fds[0].revents = 0;
    return 0;
}
