// USB cameras as Linux drivers describe them, end to end from the V4L2 calls
// (recorded answers) through JCamera: the rate a size is opened at, the
// colours of every listed layout, and sizes given as a range.
#include "FakeV4l2Io.h"

#include "JCamera.h"
#include "LatestRawFrame.h"
#include "UsbFrameConverter.h"
#include "V4l2Backend.h"
#include "V4l2Formats.h"
#include "WaitFor.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <libyuv.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace capture;

namespace {

// A /dev with one node, video0, answered by a FakeV4l2Io.
class OneCamera
{
public:
    // Makes a fresh directory holding one file named video0, so a directory scan finds exactly one
    // node. The file's contents are never read as camera answers. Those come from io.nodes, keyed
    // by the same full path that id() returns.
    explicit OneCamera(const RecordedCamera &camera)
    {
        char dirTemplate[] = "/tmp/pz-usb-XXXXXX";
        if (mkdtemp(dirTemplate))
            m_dir = dirTemplate;
        std::ofstream(m_dir + "/video0").put('\n');
        io.nodes[id().toStdString()] = camera;
        backend = std::make_shared<V4l2Backend>(io, m_dir);
    }
    // The node file is removed first because rmdir only removes an empty directory.
    ~OneCamera()
    {
        unlink((m_dir + "/video0").c_str());
        rmdir(m_dir.c_str());
    }
    QString id() const { return QString::fromStdString(m_dir + "/video0"); }

    // The tests talk to the camera through this object. They read back what JCamera asked of the
    // driver (requestedTimePerFrame, requestedFormat) and feed frames through frameContent and
    // framesPending.
    FakeV4l2Io io;
    std::shared_ptr<V4l2Backend> backend;

private:
    std::string m_dir;
};

// Builds a recorded camera offering a single pixel format, with its sizes and frame intervals
// filed under that format. By default it offers one discrete interval of 1/30 s.
RecordedCamera camera(uint32_t pixelFormat, std::vector<v4l2_frmsizeenum> sizes,
                      std::vector<v4l2_frmivalenum> intervals = {discreteInterval(1, 30)})
{
    RecordedCamera cam;
    cam.card = "USB Camera";
    cam.formats = {pixelFormat};
    cam.sizes[pixelFormat] = std::move(sizes);
    cam.intervals[pixelFormat] = std::move(intervals);
    return cam;
}

// Starts from a filled discrete entry, then turns it into a continuous range. Here min is the
// shortest time per frame, so {1, 60} means 60 fps is the fastest rate.
v4l2_frmivalenum continuousInterval(v4l2_fract min, v4l2_fract max)
{
    v4l2_frmivalenum i = discreteInterval(0, 0);
    i.type = V4L2_FRMIVAL_TYPE_CONTINUOUS;
    i.stepwise.min = min;
    i.stepwise.max = max;
    return i;
}

// Four bars, left to right.
const QRgb kBars[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(40, 40, 210), qRgb(235, 235, 235)};
// kW divides by 4, so each bar is 8 pixels wide and x / 8 gives the bar index 0 to 3.
constexpr int kW = 32, kH = 16;

QImage bars()
{
    QImage image(kW, kH, QImage::Format_ARGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.setPixel(x, y, kBars[x / (kW / 4)]);
    return image;
}

// Encodes the bars as one frame in the given layout. MJPEG goes through Qt's JPEG writer at
// quality 100. Every other layout is packed 4:2:2 at 2 bytes per pixel, so 32 x 16 gives 1024
// bytes with 64 bytes per row.
std::vector<uint8_t> framed(uint32_t pixelFormat)
{
    const QImage image = bars();
    if (pixelFormat == V4L2_PIX_FMT_MJPEG) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 100);
        return std::vector<uint8_t>(jpeg.begin(), jpeg.end());
    }
    std::vector<uint8_t> packed(kW * kH * 2);
    // Any layout other than UYVY is packed as YUY2 (YUYV byte order).
    const auto convert = pixelFormat == V4L2_PIX_FMT_UYVY ? libyuv::ARGBToUYVY : libyuv::ARGBToYUY2;
    convert(image.constBits(), image.bytesPerLine(), packed.data(), kW * 2, kW, kH);
    return packed;
}

// The middle of each bar, as RGB.
std::vector<QRgb> barCentres(const QImage &image)
{
    // Samples the vertical middle of each bar: bar i is read at x = i * 8 + 4, y = 8, so bar 2 is
    // read at (20, 8). This keeps clear of bar edges, where JPEG and chroma subsampling blend
    // neighbouring colours.
    std::vector<QRgb> centres;
    for (int i = 0; i < 4; ++i)
        centres.push_back(image.pixel(i * (kW / 4) + kW / 8, kH / 2));
    return centres;
}

// Allows 12 per channel for the loss in the round trip through YUV and JPEG. The ASSERT on the
// size only leaves this helper, not the calling test.
void expectBars(const std::vector<QRgb> &seen, const char *what)
{
    ASSERT_EQ(seen.size(), 4u) << what;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(qRed(seen[size_t(i)]), qRed(kBars[i]), 12) << what << " bar " << i;
        EXPECT_NEAR(qGreen(seen[size_t(i)]), qGreen(kBars[i]), 12) << what << " bar " << i;
        EXPECT_NEAR(qBlue(seen[size_t(i)]), qBlue(kBars[i]), 12) << what << " bar " << i;
    }
}

} // namespace

TEST(UsbLinux, EachSizeOpensAtItsFastestRateButNoFasterThanNeededFor30fps)
{
    struct Case { const char *listed; std::vector<v4l2_frmivalenum> intervals; long long expected; };
    // Expected values are times per frame in 100 ns units, where 1/30 s gives 333333. The cases
    // show the rule: take the slowest listed rate that is still at least 30 fps, otherwise the
    // fastest rate listed. So "60 30 15" gives 30, "60 50" gives 50, "25 15" gives 25 and "29.97
    // 15" gives 1001/30000 = 333666. A continuous range that covers 30 gives exactly 30, while
    // 5..10 gives 10 fps = 1000000.
    const Case cases[] = {
        {"30 15 5", {discreteInterval(1, 30), discreteInterval(1, 15), discreteInterval(1, 5)}, 333333},
        {"5 15 30", {discreteInterval(1, 5), discreteInterval(1, 15), discreteInterval(1, 30)}, 333333},
        {"25 15", {discreteInterval(1, 25), discreteInterval(1, 15)}, 400000},
        {"60 30 15", {discreteInterval(1, 60), discreteInterval(1, 30), discreteInterval(1, 15)}, 333333},
        {"60 15", {discreteInterval(1, 60), discreteInterval(1, 15)}, 166666},
        {"60 50", {discreteInterval(1, 60), discreteInterval(1, 50)}, 200000},
        {"29.97 15", {discreteInterval(1001, 30000), discreteInterval(1, 15)}, 333666},
        {"1..60 any", {continuousInterval({1, 60}, {1, 1})}, 333333},
        {"5..10 any", {continuousInterval({1, 10}, {1, 5})}, 1000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        OneCamera cam(camera(V4L2_PIX_FMT_YUYV, {discreteSize(kW, kH)}, c.intervals));
        JCamera jcamera(cam.backend);
        ASSERT_TRUE(jcamera.open(cam.id(), kW, kH, 25));
        // This is the fraction the fake recorded from JCamera's frame-interval request during
        // open.
        const v4l2_fract sent = cam.io.requestedTimePerFrame;
        EXPECT_EQ(intervalFromFraction(sent.numerator, sent.denominator), c.expected)
            << sent.numerator << "/" << sent.denominator;
    }
}

// Every layout the camera layer lists, drawn (I420 for the display) and
// snapshotted (the kept raw frame) with the colours the camera sent.
TEST(UsbLinux, EveryListedLayoutShowsItsColours)
{
    // These are the three layouts the format mapping accepts. Each one must reach the display and
    // the snapshot with the same colours.
    for (const uint32_t pixelFormat : {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_UYVY}) {
        // The four bytes of the fourcc code, read as characters, serve only as a label in failure
        // messages.
        const std::string name(reinterpret_cast<const char *>(&pixelFormat), 4);
        SCOPED_TRACE(name);
        ASSERT_NE(captureFormatFromPixelFormat(pixelFormat), FormatAny);
        OneCamera cam(camera(pixelFormat, {discreteSize(kW, kH)}));
        std::mutex mutex;
        std::vector<QRgb> drawn;
        JCamera jcamera(cam.backend);
        // Rebuilds ARGB from the I420 planes, using the full-range (J420) or limited-range matrix
        // as the frame says. The mutex guards drawn, which is shared with the waiting test thread.
        jcamera.setFrameCallback([&](const VideoFrame &f) {
            QImage rgb(f.width, f.height, QImage::Format_ARGB32);
            const auto toArgb = f.fullRange ? libyuv::J420ToARGB : libyuv::I420ToARGB;
            toArgb(f.y, f.yStride, f.u, f.uStride, f.v, f.vStride, rgb.bits(), rgb.bytesPerLine(), f.width, f.height);
            std::lock_guard<std::mutex> lock(mutex);
            drawn = barCentres(rgb);
        });
        ASSERT_TRUE(jcamera.open(cam.id(), kW, kH, 25));
        // Frame content is set only after open succeeds; framesPending then lets the fake deliver
        // two frames.
        cam.io.frameContent = framed(pixelFormat);
        cam.io.framesPending = 2;
        ASSERT_TRUE(waitFor([&] { std::lock_guard<std::mutex> lock(mutex); return !drawn.empty(); }));
        {
            std::lock_guard<std::mutex> lock(mutex);
            expectBars(drawn, "drawn");
        }

        QByteArray raw;
        VideoDescription desc;
        // Reads back the raw frame JCamera kept, still in the camera's layout. It is converted
        // with a scratch buffer of 4 bytes per pixel, 32 * 16 * 4 = 2048 bytes.
        ASSERT_TRUE(jcamera.rawFrames()->copy(&raw, &desc));
        std::vector<uint8_t> conversion(kW * kH * 4);
        QImage snapshot;
        ASSERT_EQ(UsbFrameConverter::snapshot(raw, desc.format, desc.width, desc.height, conversion.data(),
                                              conversion.size(), &snapshot),
                  UsbFrameConverter::Snapshot::Made);
        expectBars(barCentres(snapshot.convertToFormat(QImage::Format_ARGB32)), "snapshot");
    }
}

// Each camera here offers only a layout the mapping rejects. So it lists no resolutions, and open
// at any size fails.
TEST(UsbLinux, LayoutsTheFramePathWouldShowWrongAreNotListed)
{
    for (const uint32_t pixelFormat : {V4L2_PIX_FMT_ARGB32, V4L2_PIX_FMT_XRGB32, V4L2_PIX_FMT_ABGR32,
                                       V4L2_PIX_FMT_XBGR32, V4L2_PIX_FMT_H264}) {
        OneCamera cam(camera(pixelFormat, {discreteSize(kW, kH)}));
        JCamera jcamera(cam.backend);
        EXPECT_TRUE(jcamera.getCameraResolutionByName(cam.id()).isEmpty()) << pixelFormat;
        EXPECT_FALSE(jcamera.open(cam.id(), kW, kH, 25));
    }
}

TEST(UsbLinux, SizesGivenAsARangeAreListedAndOpen)
{
    // The stepwise fields are min_width 160, max_width 1280, step 16, min_height 120, max_height
    // 720, step 8. Only the largest size is listed. Sizes on the step grid inside the range still
    // open, for example 640 = 160 + 30 * 16 and 480 = 120 + 45 * 8, while 1920 is past max_width.
    v4l2_frmsizeenum range = discreteSize(0, 0);
    range.type = V4L2_FRMSIZE_TYPE_STEPWISE;
    range.stepwise = {160, 1280, 16, 120, 720, 8};
    OneCamera cam(camera(V4L2_PIX_FMT_YUYV, {range}));
    JCamera jcamera(cam.backend);
    EXPECT_EQ(jcamera.getCameraResolutionByName(cam.id()), QList<QString>{"1280x720"});
    for (const QSize size : {QSize(1280, 720), QSize(640, 480), QSize(160, 120)}) {
        ASSERT_TRUE(jcamera.open(cam.id(), size.width(), size.height(), 25)) << size.width();
        EXPECT_EQ(cam.io.requestedFormat.width, uint32_t(size.width()));
        EXPECT_EQ(cam.io.requestedFormat.height, uint32_t(size.height()));
        EXPECT_EQ(cam.io.requestedFormat.pixelformat, V4L2_PIX_FMT_YUYV);
    }
    EXPECT_FALSE(jcamera.open(cam.id(), 1920, 1080, 25)) << "wider than the range";
}

// The latest frame is kept where the capture layer delivered it; a snapshot
// must still read exactly that frame after the layer has reused the bytes of
// earlier ones, and the frame kept while frozen or paused.
TEST(UsbLinux, KeptFrameIsAlwaysOneWholeFrameThoughBuffersAreReused)
{
    std::atomic<bool> frozen{false};
    LatestRawFrame kept(&frozen);
    // Two 64-byte buffers alternate the way driver buffers do, so each offer reuses the buffer
    // from two deliveries back.
    std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(64, 0), std::vector<uint8_t>(64, 0)};
    VideoDescription desc;
    desc.width = 8;
    desc.height = 4;
    desc.format = 9;
    int delivered = 0;
    // As the capture layer does: fill a buffer, hand it over, then give the
    // one handed over before back to the camera, which writes into it.
    const auto deliver = [&](uint8_t value) {
        std::vector<uint8_t> &buffer = buffers[delivered % 2];
        std::fill(buffer.begin(), buffer.end(), value);
        kept.offer(buffer.data(), buffer.size(), desc);
        std::fill(buffers[(delivered + 1) % 2].begin(), buffers[(delivered + 1) % 2].end(), 0xEE);
        ++delivered;
    };
    // Returns -1 when nothing is kept, -2 when the copied bytes differ (a torn frame), otherwise
    // the single value that fills the frame.
    const auto keptValue = [&] {
        QByteArray bytes;
        VideoDescription d;
        if (!kept.copy(&bytes, &d))
            return -1;
        for (char b : bytes)
            if (b != bytes[0])
                return -2; // torn
        return int(uint8_t(bytes[0]));
    };

    EXPECT_EQ(keptValue(), -1);
    for (uint8_t v = 1; v <= 5; ++v) {
        deliver(v);
        EXPECT_EQ(keptValue(), v);
    }
    // While frozen, deliver(6) fills buffers[1] and then writes 0xEE over buffers[0], which still
    // held frame 5. The kept value must stay 5 regardless.
    frozen = true;
    deliver(6);
    deliver(7);
    EXPECT_EQ(keptValue(), 5) << "frozen: the frame of the moment stays, whatever happens to its buffer";
    frozen = false;
    deliver(8);
    EXPECT_EQ(keptValue(), 8);
    // After this call both buffers are overwritten, and the kept frame must no longer depend on
    // them.
    kept.keepOwnCopy(); // capture stopped: the buffers go back to the camera
    std::fill(buffers[0].begin(), buffers[0].end(), 0xEE);
    std::fill(buffers[1].begin(), buffers[1].end(), 0xEE);
    EXPECT_EQ(keptValue(), 8);
}
