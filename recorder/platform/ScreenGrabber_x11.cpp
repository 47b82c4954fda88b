// X11 side of the screen grab: libavdevice's x11grab (XCB with shared memory).
#include "ScreenGrabber.h"

#include "FfmpegHandles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

namespace {

// Wraps one x11grab input. open reads width, height, pixel format and row stride from the opened
// stream, and grab reads one packet per call from that same input.
class X11Grabber final : public ScreenGrabber
{
public:
    void open(const QRect &region, int fps) override
    {
        // Device registration and the log level are set once per process, even if several grabbers
        // open at the same time.
        static std::once_flag once;
        std::call_once(once, [] {
            avdevice_register_all();
            // Encoder banners and statistics are noise in the program's log.
            av_log_set_level(AV_LOG_WARNING);
        });
        const AVInputFormat *fmt = av_find_input_format("x11grab");
        if (!fmt)
            throw ffh::Failure(4, "x11grab input is not available");
        // When DISPLAY is unset, the grab falls back to display ":0".
        const char *display = std::getenv("DISPLAY");
        ffh::Dict opts;
        opts.set("framerate", std::to_string(fps));
        // The size is passed as "WxH", for example "1280x720" for a 1280 by 720 region.
        opts.set("video_size", std::to_string(region.width()) + "x" + std::to_string(region.height()));
        opts.set("grab_x", std::to_string(region.x()));
        opts.set("grab_y", std::to_string(region.y()));
        opts.set("draw_mouse", "1");
        AVFormatContext *raw = nullptr;
        ffh::check(avformat_open_input(&raw, display ? display : ":0", fmt, opts.ptr()), 4,
                   "cannot open the screen grab");
        // Ownership is taken only after a successful open, so a failed reopen leaves the earlier
        // input in place.
        m_input.reset(raw);
        if (m_input->nb_streams < 1)
            throw ffh::Failure(4, "screen grab has no picture");
        const AVCodecParameters *par = m_input->streams[0]->codecpar;
        m_width = par->width;
        m_height = par->height;
        m_format = static_cast<AVPixelFormat>(par->format);
        // Plane 0's linesize is the bytes per row. For a format with four bytes per pixel at width
        // 1920 that is 7680.
        int lines[4] = {0};
        ffh::check(av_image_fill_linesizes(lines, m_format, m_width), 4, "unknown screen pixel layout");
        m_stride = lines[0];
    }

    void grab(AVPacket *pkt) override
    {
        // Releases what the packet held from the previous grab before reading into it again.
        av_packet_unref(pkt);
        ffh::check(av_read_frame(m_input.get(), pkt), 4, "screen grab failed");
        // A packet must hold at least stride × height bytes, for example 7680 × 1080 = 8294400.
        if (pkt->size < m_stride * m_height)
            throw ffh::Failure(4, "screen grab returned a short picture");
    }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int stride() const override { return m_stride; }
    AVPixelFormat pixelFormat() const override { return m_format; }

private:
    ffh::Input m_input;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    AVPixelFormat m_format = AV_PIX_FMT_NONE;
};

} // namespace

QString ScreenGrabber::unsupportedReason()
{
    // Under Wayland an X11 grab sees only X clients (or nothing), which would
    // give black videos; refuse instead.
    const QString platform = QGuiApplication::platformName();
    // Either a Wayland Qt platform or a Wayland session type is enough to refuse.
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    if (platform.startsWith(QLatin1String("wayland")) || session == "wayland")
        return QCoreApplication::translate("Sollun", "Screen recording is not supported on a Wayland session yet; "
                                                    "please log in to an X11 session.");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QCoreApplication::translate("Sollun", "No X11 display to record.");
    return QString();
}

QRect ScreenGrabber::monitorGeometry(int monitor)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // An out-of-range index gives a default QRect, which is invalid.
    if (monitor < 0 || monitor >= screens.size())
        return QRect();
    const QScreen *s = screens.at(monitor);
    // Qt geometry is in logical pixels, so multiplying by the ratio gives device pixels. For
    // example, 1920 at a ratio of 1.5 becomes 2880.
    const qreal dpr = s->devicePixelRatio();
    const QRect g = s->geometry();
    return QRect(qRound(g.x() * dpr), qRound(g.y() * dpr), qRound(g.width() * dpr), qRound(g.height() * dpr));
}

std::unique_ptr<ScreenGrabber> ScreenGrabber::create()
{
    // The X11 grabber is the only implementation this function returns.
    return std::make_unique<X11Grabber>();
}
