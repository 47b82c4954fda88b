// 1080p YUY2 and MJPEG frames through JCamera::video_proc (conversion to
// I420, keeping the raw frame, frame callback) beside libyuv's bare
// conversion of the same frame, on one core; and heap allocations per frame.

#include "JCamera.h"
#include "SyntheticBackend.h"

#include <QCoreApplication>
#include <libyuv.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string>
#include <utility>
#include <vector>

extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *__libc_memalign(size_t, size_t);

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
inline void note()
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// Every heap allocation (C and C++, in any library) passes through these.
extern "C" void *malloc(size_t n) { note(); return __libc_malloc(n); }
extern "C" void *calloc(size_t n, size_t s) { note(); return __libc_calloc(n, s); }
extern "C" void *realloc(void *p, size_t n) { note(); return __libc_realloc(p, n); }
extern "C" int posix_memalign(void **p, size_t a, size_t n)
{
    note();
    *p = __libc_memalign(a, n);
    return *p ? 0 : 12;
}

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double fps;
    double allocationsPerFrame;
};

// Best of several short rounds, the two steps taking turns so both see the
// same load on a shared machine.
template <typename Bare, typename Path>
std::pair<Figures, Figures> measure(int frames, Bare bare, Path path)
{
    for (int i = 0; i < 5; ++i) {
        bare();
        path();
    }
    Figures best[2] = {{0, 0}, {0, 0}};
    for (int round = 0; round < 9; ++round) {
        for (int which = 0; which < 2; ++which) {
            g_allocations = 0;
            g_counting = true;
            const auto start = Clock::now();
            for (int i = 0; i < frames; ++i)
                which == 0 ? bare() : path();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            g_counting = false;
            best[which].allocationsPerFrame = static_cast<double>(g_allocations.load()) / frames;
            best[which].fps = std::max(best[which].fps, frames / seconds);
        }
    }
    return {best[0], best[1]};
}

void report(const char *name, const std::pair<Figures, Figures> &figures)
{
    const Figures &bare = figures.first;
    const Figures &path = figures.second;
    std::printf("%-6s libyuv bare: %7.1f fps (%.2f alloc/frame) | video_proc path: %7.1f fps (%.2f alloc/frame) "
                "| path/bare %.1f %%\n",
                name, bare.fps, bare.allocationsPerFrame, path.fps, path.allocationsPerFrame,
                100.0 * path.fps / bare.fps);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s frame-1080p.jpg [frames [unconnected]]\n", argv[0]);
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    QCoreApplication app(argc, argv);
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (jpeg.empty() || libyuv::MJPGSize(jpeg.data(), jpeg.size(), &w, &h) != 0) {
        std::fprintf(stderr, "cannot read %s as JPEG\n", argv[1]);
        return 1;
    }
    std::printf("frame %dx%d, JPEG %zu bytes, %d frames per round, one core\n", w, h, jpeg.size(), frames);

    // The YUY2 frame is the same picture, so both layouts carry real content.
    std::vector<uint8_t> i420(static_cast<size_t>(w) * h * 3 / 2);
    uint8_t *y = i420.data(), *u = y + w * h, *v = u + w * h / 4;
    libyuv::MJPGToI420(jpeg.data(), jpeg.size(), y, w, u, w / 2, v, w / 2, w, h, w, h);
    std::vector<uint8_t> yuy2(static_cast<size_t>(w) * h * 2);
    libyuv::I420ToYUY2(y, w, u, w / 2, v, w / 2, yuy2.data(), w * 2, w, h);

    JCamera camera(std::make_shared<capture::SyntheticBackend>());
    volatile uint8_t sink = 0;
    camera.setFrameCallback([&sink](const VideoFrame &f) { sink = f.y[f.width / 2]; });
    // The hand-over is queued to the owning thread, as in the library.
    QObject receiver;
    long handed = 0;
    // "unconnected" as third argument leaves only what video_proc itself allocates.
    const bool queued = !(argc > 3 && std::string(argv[3]) == "unconnected");
    if (queued)
        QObject::connect(&camera, &JCamera::sigFrameBytes, &receiver,
                     [&handed](QByteArray b, VideoDescription) { handed += b.size() > 0; }, Qt::QueuedConnection);

    capture::VideoConfig config;
    config.cx = w;
    config.cy_abs = h;
    config.user = &camera;

    const auto bare = [&](uint32_t fourcc, const std::vector<uint8_t> &frame) {
        return [&, fourcc] {
            libyuv::ConvertToI420(frame.data(), frame.size(), y, w, u, w / 2, v, w / 2, 0, 0, w, h, w, h,
                                  libyuv::kRotate0, fourcc);
        };
    };
    const auto path = [&](int format, std::vector<uint8_t> &frame) {
        return [&, format] {
            config.format = format;
            JCamera::video_proc(config, frame.data(), frame.size(), 0, 0, 0);
            g_counting = false;  // delivery belongs to the owning thread, not to the capture path
            QCoreApplication::sendPostedEvents();
            g_counting = true;
        };
    };

    report("YUY2", measure(frames / 4, bare(libyuv::FOURCC_YUY2, yuy2), path(capture::FormatYUY2, yuy2)));
    report("MJPEG", measure(frames / 16, bare(libyuv::FOURCC_MJPG, jpeg), path(capture::FormatMJPEG, jpeg)));
    // What a copy of every raw frame (as the frame path once made) would cost.
    std::vector<uint8_t> copy(yuy2.size());
    const auto memcpyOnly =
        measure(frames / 4, [&] { std::copy(yuy2.begin(), yuy2.end(), copy.begin()); sink = copy[7]; }, [] {});
    std::printf("raw YUY2 copy alone: %7.1f fps\n", memcpyOnly.first.fps);
    std::printf("raw frames handed over as copies: %ld\n", handed);
    return sink == 255 ? 0 : 0;
}
