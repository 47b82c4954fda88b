// One 1920x1080 JPEG through decode, convert, upload and draw on one core,
// beside libjpeg-turbo's own decode of the same JPEG to YUV (the limit).
//   bench_ostrel_pipeline /path/to/frame-1080p.jpg [seconds]
// Needs a display (run under scripts/camera-netns --xvfb).
#include "CSDLShow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <sched.h>
#include <turbojpeg.h>
#include <vector>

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

template <typename F>
double framesPerSecond(double seconds, F &&work)
{
    QElapsedTimer timer;
    timer.start();
    int frames = 0;
    while (timer.elapsed() < seconds * 1000) {
        work();
        ++frames;
    }
    return frames * 1000.0 / double(timer.elapsed());
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FRAME.jpg [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? atof(argv[2]) : 5.0;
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
    const double limit = framesPerSecond(seconds, [&] {
        tjDecompressToYUV2(tj, bytes, ulong(jpeg.size()), yuv.data(), w, 1, h, 0);
    });
    tjDestroy(tj);

    Window window;
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    CSDLShow show;
    if (!show.attach(reinterpret_cast<void *>(window.winId())) || show.decodeJpeg(bytes, jpeg.size()) != 1) {
        fprintf(stderr, "display surface could not start\n");
        return 1;
    }
    const QRect rect(0, 0, 1920, 1080);
    const double decodeOnly = framesPerSecond(seconds, [&] { show.decodeJpeg(bytes, jpeg.size()); });
    const double pipeline = framesPerSecond(seconds, [&] {
        show.decodeJpeg(bytes, jpeg.size());
        show.draw(rect, 0, 0);
    });
    const double turned = framesPerSecond(seconds, [&] {
        show.decodeJpeg(bytes, jpeg.size());
        show.draw(rect, 90, 1);
    });
    printf("frame %dx%d, %d bytes, one core\n", w, h, int(jpeg.size()));
    printf("libjpeg-turbo decode to YUV (limit):        %7.1f fps\n", limit);
    printf("decode + convert + upload:                  %7.1f fps\n", decodeOnly);
    printf("decode + convert + upload + draw:           %7.1f fps  (%.0f %% of limit)\n", pipeline,
           100.0 * pipeline / limit);
    printf("same, turned 90 and mirrored:               %7.1f fps\n", turned);
    return 0;
}
