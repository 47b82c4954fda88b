#include "WindowPresenter.h"

#include "CameraLog.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

// How long a buffer is waited for before the server is taken to have lost
// it (a window destroyed under the presenter, a server that stalls).
constexpr int kBufferWaitMs = 250;

// Replies and errors from XCB are malloc'ed and freed by the caller.
template <typename T> using Freed = std::unique_ptr<T, decltype(&std::free)>;

// Whether the window lays pixels out as B, G, R, unused in 32 bits in memory
// (true colour, depth 24 or 32, little-endian images); its depth goes to depth.
bool bgrxVisual(xcb_connection_t *c, xcb_window_t window, uint8_t *depth)
{
    const Freed<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    const Freed<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                   &std::free);
    if (!attributes || !geometry)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool fourBytes = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        fourBytes |= f.data->depth == geometry->depth && f.data->bits_per_pixel == 32;
    if (!fourBytes)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != attributes->visual)
                    continue;
                *depth = geometry->depth;
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000
                       && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
            }
        }
    }
    return false;
}

class XcbShmPresenter : public WindowPresenter
{
public:
    ~XcbShmPresenter() override
    {
        for (Buffer &b : m_buffers)
            release(b);
        if (m_gc)
            xcb_free_gc(m_connection, m_gc);
        xcb_disconnect(m_connection);
    }

    static std::unique_ptr<WindowPresenter> make(xcb_window_t window)
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        std::unique_ptr<XcbShmPresenter> p(new XcbShmPresenter(c, window));
        if (xcb_connection_has_error(c))
            return nullptr;
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
        if (!shm || !shm->present || !bgrxVisual(c, window, &p->m_depth))
            return nullptr;
        p->m_completion = uint8_t(shm->first_event + XCB_SHM_COMPLETION);
        p->m_gc = xcb_generate_id(c);
        if (xcb_generic_error_t *e = xcb_request_check(c, xcb_create_gc_checked(c, p->m_gc, window, 0, nullptr))) {
            std::free(e);
            p->m_gc = 0;
            return nullptr;
        }
        // A server that cannot attach our memory (another IPC namespace, a
        // display on another machine) refuses the first, small buffer.
        if (!p->allocate(p->m_buffers[0], QSize(16, 16)))
            return nullptr;
        return p;
    }

    Canvas canvas(const QSize &size) override
    {
        if (size.isEmpty() || xcb_connection_has_error(m_connection))
            return Canvas();
        Buffer &b = m_buffers[m_next];
        waitUntilFree(b);
        if (b.size != size && !allocate(b, size))
            return Canvas();
        Canvas canvas{b.pixels, b.pitch, b.size, m_next, b.fresh};
        b.fresh = false;
        m_last = m_next;
        m_next ^= 1;
        return canvas;
    }

    bool present(const QRect &area) override
    {
        if (m_last < 0)
            return false;
        Buffer &b = m_buffers[m_last];
        const QRect r = area.intersected(QRect(QPoint(0, 0), b.size));
        if (r.isEmpty() || !b.segment)
            return false;
        // A buffer changes only after the server is done with it, so a put
        // still pending shows what is in it now; sending more would only
        // queue copies faster than the server makes them.
        takeEvents();
        if (b.busy)
            return true;
        xcb_shm_put_image(m_connection, m_window, m_gc, uint16_t(b.size.width()), uint16_t(b.size.height()),
                          int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), int16_t(r.x()),
                          int16_t(r.y()), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, b.segment, 0);
        b.busy = true;
        xcb_flush(m_connection);
        return !xcb_connection_has_error(m_connection);
    }

private:
    struct Buffer
    {
        xcb_shm_seg_t segment = 0;
        uint8_t *pixels = nullptr;
        int pitch = 0;
        QSize size;
        bool busy = false; // the server may still read it
        bool fresh = false;
    };

    XcbShmPresenter(xcb_connection_t *c, xcb_window_t window) : m_connection(c), m_window(window) {}

    bool allocate(Buffer &b, const QSize &size)
    {
        release(b);
        const int pitch = size.width() * 4;
        const int id = shmget(IPC_PRIVATE, size_t(pitch) * size_t(size.height()), IPC_CREAT | 0600);
        if (id < 0)
            return false;
        void *memory = shmat(id, nullptr, 0);
        const xcb_shm_seg_t segment = xcb_generate_id(m_connection);
        xcb_generic_error_t *error = memory == reinterpret_cast<void *>(-1)
                                         ? nullptr
                                         : xcb_request_check(m_connection,
                                                             xcb_shm_attach_checked(m_connection, segment, id, 0));
        // Marked for removal at once: it goes when both sides have let go,
        // even if this process ends without cleaning up.
        shmctl(id, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void *>(-1))
            return false;
        if (error) {
            std::free(error);
            shmdt(memory);
            return false;
        }
        b = Buffer{segment, static_cast<uint8_t *>(memory), pitch, size, false, true};
        return true;
    }

    // The server keeps its own mapping until it has handled the detach,
    // which it does after every put sent before it: no wait needed.
    void release(Buffer &b)
    {
        if (!b.segment)
            return;
        xcb_shm_detach(m_connection, b.segment);
        xcb_flush(m_connection);
        shmdt(b.pixels);
        b = Buffer();
    }

    void waitUntilFree(Buffer &b)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBufferWaitMs);
        takeEvents();
        while (b.busy && !xcb_connection_has_error(m_connection)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0)
                break;
            takeEvents();
        }
        if (b.busy) {
            qCDebug(lcCamera) << "window presenter: no completion from the server, buffer taken back";
            b.busy = false;
        }
    }

    // Marks buffers the server reports done with. A request that failed
    // (the window is gone) frees every buffer: nothing reads them any more.
    void takeEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == m_completion) {
                const auto *done = reinterpret_cast<xcb_shm_completion_event_t *>(event);
                for (Buffer &b : m_buffers)
                    if (b.segment == done->shmseg)
                        b.busy = false;
            } else if (type == 0) {
                for (Buffer &b : m_buffers)
                    b.busy = false;
            }
            std::free(event);
        }
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    xcb_gcontext_t m_gc = 0;
    uint8_t m_depth = 24;
    uint8_t m_completion = 0;
    Buffer m_buffers[2];
    int m_next = 0;
    int m_last = -1;
};

} // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::open(void *nativeHandle)
{
    if (!nativeHandle)
        return nullptr;
    return XcbShmPresenter::make(xcb_window_t(reinterpret_cast<uintptr_t>(nativeHandle)));
}
