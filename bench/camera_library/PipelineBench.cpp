// One 1920x1080 JPEG through decode, convert, upload and draw on one core,
// beside libjpeg-turbo's own decode of the same JPEG to YUV (the limit).
//   bench_ostrel_pipeline /path/to/frame-1080p.jpg [rounds] [only]
// only: run just the variants whose name holds this text, beside the limit
// (for a profiler).
// Needs a display (run under scripts/camera-netns --xvfb).
//
// The machine is shared, so the variants run interleaved in short rounds and
// each figure is the median time per frame over all rounds; the percentages
// compare medians taken under the same load.
#include "CSDLShow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <sched.h>
#include <string>
#include <turbojpeg.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
class Window : public QWidget
{
public:
    Window()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        resize(1920, 1080);
        show();
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
};

struct Variant
{
    std::string name;
    std::function<void()> work;
    std::vector<double> ms;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// FFmpeg's MJPEG decoder alone, to separate its cost from the display's.
class FfmpegDecode
{
public:
    FfmpegDecode()
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        m_context = avcodec_alloc_context3(codec);
        avcodec_open2(m_context, codec, nullptr);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
    }
    ~FfmpegDecode()
    {
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_context);
    }
    void operator()(const uchar *bytes, int size)
    {
        m_packet->data = const_cast<uchar *>(bytes);
        m_packet->size = size;
        if (avcodec_send_packet(m_context, m_packet) >= 0)
            avcodec_receive_frame(m_context, m_frame);
        av_frame_unref(m_frame);
    }

private:
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
};
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FRAME.jpg [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 40;
    constexpr int kFramesPerRound = 8;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof(one), &one);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray jpeg = file.readAll();
    const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());

    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    tjDecompressHeader3(tj, bytes, ulong(jpeg.size()), &w, &h, &sub, &cs);
    std::vector<uchar> yuv(tjBufSizeYUV2(w, 1, h, sub));
    FfmpegDecode ffmpeg;

    Window window;
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    CSDLShow show;
    if (!show.attach(reinterpret_cast<void *>(window.winId())) || show.decodeJpeg(bytes, jpeg.size()) != 1) {
        fprintf(stderr, "display surface could not start\n");
        return 1;
    }
    const auto upload = [&] { show.decodeJpeg(bytes, jpeg.size()); };
    // What a wireless frame costs in the product: decoded and drawn in one call.
    const auto shown = [&](const QRect &rect, int rotation, int flip) {
        show.showJpeg(bytes, jpeg.size(), rect, rotation, flip, false);
    };
    std::vector<Variant> variants = {
        {"libjpeg-turbo decode to YUV (limit)",
         [&] { tjDecompressToYUV2(tj, bytes, ulong(jpeg.size()), yuv.data(), w, 1, h, 0); }, {}},
        {"FFmpeg MJPEG decode alone", [&] { ffmpeg(bytes, jpeg.size()); }, {}},
        {"decode to planes + convert + upload", upload, {}},
        {"draw again, same picture (1920x1080)", [&] { show.draw(QRect(0, 0, 1920, 1080), 0, 0); }, {}},
        {"whole path: decode + draw", [&] { shown(QRect(0, 0, 1920, 1080), 0, 0); }, {}},
        {"same, mirrored", [&] { shown(QRect(0, 0, 1920, 1080), 0, 1); }, {}},
        {"same, turned 90 and mirrored", [&] { shown(QRect(0, 0, 1920, 1080), 90, 1); }, {}},
        {"same, into a 1280x720 rectangle", [&] { shown(QRect(320, 180, 1280, 720), 0, 0); }, {}},
        {"same, into a 960x540 rectangle", [&] { shown(QRect(480, 270, 960, 540), 0, 0); }, {}},
        {"same, into a 480x270 rectangle", [&] { shown(QRect(720, 405, 480, 270), 0, 0); }, {}},
        {"planes path: decode + convert + draw", [&] { upload(); show.draw(QRect(0, 0, 1920, 1080), 0, 0); }, {}},
        // Not the product's path: the limit's own decoder feeding the same
        // display, to show what the display alone leaves of the limit.
        {"libjpeg-turbo decode + upload + draw",
         [&] {
             tjDecompressToYUV2(tj, bytes, ulong(jpeg.size()), yuv.data(), w, 1, h, 0);
             show.uploadI420(yuv.data(), w, h, true);
             show.draw(QRect(0, 0, 1920, 1080), 0, 0);
         },
         {}},
    };
    if (argc > 3) {
        const std::string only = argv[3];
        variants.erase(std::remove_if(variants.begin() + 1, variants.end(),
                                      [&](const Variant &v) { return v.name.find(only) == std::string::npos; }),
                       variants.end());
    }
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        for (Variant &variant : variants) {
            // The surface converts each upload for the previous draw's
            // orientation and size; start every variant from a plain full-size draw.
            show.draw(QRect(0, 0, 1920, 1080), 0, 0);
            variant.work(); // warm the caches after the other variants
            for (int i = 0; i < kFramesPerRound; ++i) {
                timer.start();
                variant.work();
                variant.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    tjDestroy(tj);

    const double limit = median(variants[0].ms);
    printf("frame %dx%d, %d bytes, one core, renderer \"%s\", %d rounds\n", w, h, int(jpeg.size()),
           qPrintable(show.rendererName()), rounds);
    printf("%-40s %8s %8s %8s\n", "", "ms", "fps", "% limit");
    for (const Variant &variant : variants) {
        const double ms = median(variant.ms);
        printf("%-40s %8.2f %8.1f %7.0f%%\n", variant.name.c_str(), ms, 1000.0 / ms, 100.0 * limit / ms);
    }
    return 0;
}
