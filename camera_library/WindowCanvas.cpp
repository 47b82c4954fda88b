/*
 * Carries the CPU-drawn camera picture into the window through a WindowPresenter's two shared
 * buffers. attach looks for a presenter once per native handle. begin hands out a buffer and
 * paints white around the picture only when that buffer's picture or window size has changed. The
 * caller draws into it, then finish presents the whole window and records what is shown, so that
 * showAgain can present it again without drawing.
 */
#include "WindowCanvas.h"

#include "CameraLog.h"
#include "PlaneTransforms.h"

#include <algorithm>

namespace {
void paintWhite(uint8_t *origin, int pitch, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(origin + ptrdiff_t(y) * pitch) + r.x();
        std::fill_n(row, r.width(), 0xffffffffu);
    }
}
} // namespace

void WindowCanvas::attach(void *nativeHandle)
{
    // A new handle drops the old presenter and state; the same handle after a try returns at the
    // next check, so a missing presenter is not looked for again.
    if (nativeHandle != m_handle)
        detach();
    if (m_tried || !nativeHandle)
        return;
    m_tried = true;
    m_handle = nativeHandle;
    m_presenter = WindowPresenter::open(nativeHandle);
    qCDebug(lcCamera) << "window presenter" << (m_presenter ? "shares buffers with the window system" : "not offered");
}

void WindowCanvas::detach()
{
    m_presenter.reset();
    m_handle = nullptr;
    m_tried = false;
    m_bands[0] = m_bands[1] = Bands();
    m_index = -1;
    m_shown = Shown();
}

bool WindowCanvas::showAgain(const Shown &picture)
{
    // A serial of 0 marks that nothing known is shown, so after detach or a lost picture nothing
    // is sent again.
    if (!m_presenter || m_shown.serial == 0 || !(m_shown == picture))
        return false;
    m_presenter->present(QRect(QPoint(0, 0), m_window));
    return true;
}

uint8_t *WindowCanvas::begin(const QSize &window, const QRect &picture, int *pitch)
{
    if (!m_presenter)
        return nullptr;
    const WindowPresenter::Canvas canvas = m_presenter->canvas(window);
    // Only two buffers have band records, so an index outside 0 and 1 counts as no buffer;
    // dropping the presenter makes usable() false from then on.
    if (!canvas.pixels || canvas.index < 0 || canvas.index > 1) {
        qCDebug(lcCamera) << "window presenter: no buffer, drawing through SDL";
        m_presenter.reset();
        m_shown = Shown();
        return nullptr;
    }
    m_index = canvas.index;
    m_window = window;
    Bands &bands = m_bands[m_index];
    if (canvas.fresh || bands.picture != picture || bands.window != window) {
        const PlaneTransforms::Bands around = PlaneTransforms::bandsAround(picture, window);
        for (int i = 0; i < around.count; ++i)
            paintWhite(canvas.pixels, canvas.pitch, around.rects[i]);
        bands = Bands{picture, window};
    }
    *pitch = canvas.pitch;
    return canvas.pixels;
}

void WindowCanvas::finish(const Shown &picture, bool drawn)
{
    if (!m_presenter || m_index < 0)
        return;
    if (!drawn) {
        m_bands[m_index] = Bands(); // what the picture's band holds is unknown now
        m_shown = Shown();
        return;
    }
    // The whole window every time: it has no background of its own, so
    // whatever lay over it (a menu, a dialog) stays in the parts not sent.
    m_presenter->present(QRect(QPoint(0, 0), m_window));
    m_shown = picture;
}
