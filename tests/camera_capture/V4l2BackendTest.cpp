/*
 * Tests the V4L2 layer against FakeV4l2Io nodes answering like recorded cameras. Coverage spans
 * pixel-format and interval conversion, building capability lists from one node, scanning a
 * directory for video nodes, and the V4l2Device lifecycle. The device tests follow the order
 * setVideoConfig, connectFilters, start, stop. They check that start works again after stop and
 * that nothing stays open afterwards. The webcam() fixture and the FrameLog callback are shared,
 * and the callback's counters are polled with waitFor. Unplugging, a driver that changes the
 * format or size, and a camera that never sends are covered as well.
 */
#include "FakeV4l2Io.h"

#include "CaptureTypes.h"
#include "V4l2Backend.h"
#include "V4l2Capabilities.h"
#include "V4l2Device.h"
#include "V4l2Formats.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace capture;

namespace {

// A typical UVC webcam: MJPEG at two sizes, YUYV at one, and an H.264 stream we cannot use.
RecordedCamera webcam()
{
    // The intervals give 1/30 s = 333333 and 1/15 s = 666666 for MJPEG, and 1/10 s = 1000000 for
    // YUYV. H.264 has no intervals recorded.
    RecordedCamera cam;
    cam.card = "HD Pro Webcam";
    cam.formats = {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_H264, V4L2_PIX_FMT_YUYV};
    cam.sizes[V4L2_PIX_FMT_MJPEG] = {discreteSize(1920, 1080), discreteSize(1280, 720)};
    cam.sizes[V4L2_PIX_FMT_H264] = {discreteSize(1920, 1080)};
    cam.sizes[V4L2_PIX_FMT_YUYV] = {discreteSize(640, 480)};
    cam.intervals[V4L2_PIX_FMT_MJPEG] = {discreteInterval(1, 30), discreteInterval(1, 15)};
    cam.intervals[V4L2_PIX_FMT_YUYV] = {discreteInterval(1, 10)};
    return cam;
}

// The counters are atomic because the callback writes them on the capture thread while the test
// thread polls them.
struct FrameLog {
    std::atomic<int> frames{0};
    std::atomic<size_t> lastSize{0};
    std::atomic<int> lastWidth{0};
};

// Matches the VideoConfig callback signature and finds its FrameLog through config.user. The
// unnamed arguments are ignored.
void countFrame(const VideoConfig &config, unsigned char *, size_t size, long long, long long, long)
{
    auto *log = static_cast<FrameLog *>(config.user);
    log->lastSize = size;
    log->lastWidth = config.cx;
    ++log->frames;
}

// A 32 x 16 YUY2 request at 333333 (1/30 s in 100 ns units) on /dev/video0, the path the device
// tests register.
VideoConfig yuy2Config(FrameLog *log, int w = 32, int h = 16)
{
    VideoConfig c;
    c.path = "/dev/video0";
    c.callback = &countFrame;
    c.cx = w;
    c.cy_abs = h;
    c.format = FormatYUY2;
    c.frameInterval = 333333;
    c.user = log;
    return c;
}

}  // namespace

TEST(V4l2Formats, MapsTheLayoutsTheFramePathKnows)
{
    struct Row { uint32_t pixelFormat; int format; };
    const Row rows[] = {
        {V4L2_PIX_FMT_MJPEG, FormatMJPEG}, {V4L2_PIX_FMT_YUYV, FormatYUY2}, {V4L2_PIX_FMT_UYVY, FormatUYVY},
        // 32-bit RGB would be drawn upside down by the frame path: left out.
        {V4L2_PIX_FMT_ARGB32, FormatAny},  {V4L2_PIX_FMT_XRGB32, FormatAny}, {V4L2_PIX_FMT_ABGR32, FormatAny},
        {V4L2_PIX_FMT_H264, FormatAny},    {V4L2_PIX_FMT_NV12, FormatAny},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(captureFormatFromPixelFormat(r.pixelFormat), r.format) << r.pixelFormat;
        if (r.format != FormatAny) {
            EXPECT_EQ(pixelFormatFromCaptureFormat(r.format), r.pixelFormat);
        }
    }
    // FormatAny has no pixel format and maps to 0.
    EXPECT_EQ(pixelFormatFromCaptureFormat(FormatAny), 0u);
    EXPECT_EQ(intervalFromFraction(1, 30), 333333);
    EXPECT_EQ(intervalFromFraction(1001, 30000), 333666);
    // A zero denominator yields 0 instead of a division by zero.
    EXPECT_EQ(intervalFromFraction(1, 0), 0);
}

// One capability per format and size: two for MJPEG and one for YUYV, with H.264 dropped.
// minInterval comes from the fastest listed rate and maxInterval from the slowest.
TEST(V4l2Capabilities, BuildsCapabilitiesFromRecordedAnswers)
{
    FakeV4l2Io io;
    io.nodes["/dev/video0"] = webcam();
    const int fd = io.open("/dev/video0", 0);
    VideoDevice device;
    ASSERT_TRUE(V4l2Capabilities::readDevice(io, fd, "/dev/video0", device));
    EXPECT_EQ(device.name, "HD Pro Webcam");
    EXPECT_EQ(device.path, "/dev/video0");
    // Driver order kept; H.264 left out; intervals: fastest as minimum, slowest as maximum.
    ASSERT_EQ(device.caps.size(), 3u);
    const VideoInfo &first = device.caps[0];
    EXPECT_EQ(first.format, FormatMJPEG);
    EXPECT_EQ(first.minCX, 1920);
    EXPECT_EQ(first.maxCX, 1920);
    EXPECT_EQ(first.minCY, 1080);
    EXPECT_EQ(first.maxCY, 1080);
    EXPECT_EQ(first.minInterval, 333333);
    EXPECT_EQ(first.maxInterval, 666666);
    EXPECT_EQ(device.caps[1].minCX, 1280);
    EXPECT_EQ(device.caps[2].format, FormatYUY2);
    EXPECT_EQ(device.caps[2].maxInterval, 1000000);
}

// The stepwise entry becomes one capability spanning its range, and the discrete 5 x 5 listed
// after it adds none. The continuous interval gives 1/60 = 166666 as the minimum and 1/1 =
// 10000000 as the maximum, and the node opens at 333333, which is 30 fps and inside the range.
TEST(V4l2Capabilities, TakesStepwiseSizesAsOneRangeAndSkipsNonCaptureNodes)
{
    FakeV4l2Io io;
    RecordedCamera ranged;
    ranged.card = "virtual";
    ranged.formats = {V4L2_PIX_FMT_UYVY};
    v4l2_frmsizeenum step = discreteSize(0, 0);
    step.type = V4L2_FRMSIZE_TYPE_STEPWISE;
    step.stepwise = {64, 1920, 8, 48, 1080, 8};
    ranged.sizes[V4L2_PIX_FMT_UYVY] = {step, discreteSize(5, 5)};
    v4l2_frmivalenum ival = discreteInterval(0, 0);
    ival.type = V4L2_FRMIVAL_TYPE_CONTINUOUS;
    ival.stepwise.min = {1, 60};
    ival.stepwise.max = {1, 1};
    ranged.intervals[V4L2_PIX_FMT_UYVY] = {ival};
    io.nodes["/dev/video3"] = ranged;

    RecordedCamera metadata = webcam();
    // The card streams video, but this node only carries metadata.
    metadata.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_DEVICE_CAPS;
    io.nodes["/dev/video1"] = metadata;

    VideoDevice device;
    ASSERT_TRUE(V4l2Capabilities::readDevice(io, io.open("/dev/video3", 0), "/dev/video3", device));
    ASSERT_EQ(device.caps.size(), 1u);
    EXPECT_EQ(device.caps[0].minCX, 64);
    EXPECT_EQ(device.caps[0].maxCX, 1920);
    EXPECT_EQ(device.caps[0].minCY, 48);
    EXPECT_EQ(device.caps[0].maxCY, 1080);
    EXPECT_EQ(device.caps[0].minInterval, 166666);
    EXPECT_EQ(device.caps[0].maxInterval, 10000000);
    EXPECT_EQ(device.caps[0].openInterval, 333333);

    VideoDevice meta;
    EXPECT_FALSE(V4l2Capabilities::readDevice(io, io.open("/dev/video1", 0), "/dev/video1", meta));
}

TEST(V4l2Backend, EnumeratesVideoNodesInNumericOrder)
{
    char dirTemplate[] = "/tmp/pz-dev-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    // videoX and vbi0 are not video nodes and are skipped. Numeric order puts video10 after
    // video2, where plain string order would put it first.
    for (const char *n : {"video10", "video2", "video0", "videoX", "vbi0"})
        std::ofstream(dir + "/" + n).put('\n');

    EXPECT_EQ(V4l2Backend::videoNodes(dir),
              (std::vector<std::string>{dir + "/video0", dir + "/video2", dir + "/video10"}));

    FakeV4l2Io io;
    io.nodes[dir + "/video2"] = webcam();
    RecordedCamera output = webcam();
    output.capabilities = V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING;
    io.nodes[dir + "/video10"] = output;
    V4l2Backend backend(io, dir);
    std::vector<VideoDevice> devices;
    ASSERT_TRUE(backend.enumVideoDevices(devices));
    ASSERT_EQ(devices.size(), 1u);  // video0 does not open, video10 is an output
    EXPECT_EQ(devices[0].path, dir + "/video2");
    // A count of zero means every node opened during enumeration was closed again.
    EXPECT_EQ(io.openCount(), 0);

    for (const char *n : {"video10", "video2", "video0", "videoX", "vbi0"})
        unlink((dir + "/" + n).c_str());
    rmdir(dir.c_str());
}

// The driver answers with height 24 instead of the asked 16, and setVideoConfig writes that back
// into config.cy_abs. frameBytes is then 32 * 24 * 2 = 1536. Six frames arrive, then two more
// after a restart, making 8. All nodes are closed once the device leaves scope.
TEST(V4l2Device, StreamsFramesAndTakesTheDriversSize)
{
    FakeV4l2Io io;
    RecordedCamera cam = webcam();
    cam.forcedHeight = 24;  // the driver rounds the height
    io.nodes["/dev/video0"] = cam;
    io.frameBytes = 32 * 24 * 2;
    FrameLog log;
    {
        V4l2Device device(io);
        VideoConfig config = yuy2Config(&log);
        ASSERT_TRUE(device.setVideoConfig(&config));
        EXPECT_EQ(config.cy_abs, 24);
        ASSERT_TRUE(device.connectFilters());
        ASSERT_TRUE(device.valid());
        ASSERT_TRUE(device.start());
        io.framesPending = 6;
        ASSERT_TRUE(waitFor([&] { return log.frames.load() == 6; }));
        EXPECT_EQ(log.lastSize.load(), io.frameBytes);
        device.stop();
        // Restart after stop requeues the buffers.
        ASSERT_TRUE(device.start());
        io.framesPending = 2;
        ASSERT_TRUE(waitFor([&] { return log.frames.load() == 8; }));
    }
    EXPECT_EQ(io.openCount(), 0);
}

// The driver replies with MJPEG to a YUY2 request, so setVideoConfig fails and every later step
// refuses. A path with no recorded node fails as well.
TEST(V4l2Device, RefusesAFormatTheDriverReplaces)
{
    FakeV4l2Io io;
    RecordedCamera cam = webcam();
    cam.forcedFormat = V4L2_PIX_FMT_MJPEG;
    io.nodes["/dev/video0"] = cam;
    FrameLog log;
    V4l2Device device(io);
    VideoConfig config = yuy2Config(&log);
    EXPECT_FALSE(device.setVideoConfig(&config));
    EXPECT_FALSE(device.connectFilters());
    EXPECT_FALSE(device.start());
    EXPECT_EQ(io.openCount(), 0);

    config.path = "/dev/video9";
    EXPECT_FALSE(device.setVideoConfig(&config));
}

// The unplug is shown once through poll reporting an error and once without it, under the trace
// name ENODEV. After lost(), the poll count must stay fixed for 250 ms, no more frames arrive, and
// start refuses.
TEST(V4l2Device, UnplugEndsTheCaptureThreadWithoutSpinning)
{
    for (const bool pollReportsLoss : {true, false}) {
        SCOPED_TRACE(pollReportsLoss ? "POLLERR" : "ENODEV");
        FakeV4l2Io io;
        io.nodes["/dev/video0"] = webcam();
        io.frameBytes = 32 * 16 * 2;
        io.pollReportsLoss = pollReportsLoss;
        FrameLog log;
        V4l2Device device(io);
        VideoConfig config = yuy2Config(&log);
        ASSERT_TRUE(device.setVideoConfig(&config));
        ASSERT_TRUE(device.connectFilters());
        ASSERT_TRUE(device.start());
        io.framesPending = 3;
        ASSERT_TRUE(waitFor([&] { return log.frames.load() == 3; }));

        io.unplugged = true;
        ASSERT_TRUE(waitFor([&] { return device.lost(); }));
        const int polls = io.pollCalls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(io.pollCalls.load(), polls);  // the thread is gone, not polling a dead node
        EXPECT_EQ(log.frames.load(), 3);
        device.stop();
        EXPECT_FALSE(device.start());
    }
}

// The camera never sends a frame, so stop has to return without one. Being silent does not count
// as lost.
TEST(V4l2Device, StopsWhileTheCameraIsSilent)
{
    FakeV4l2Io io;
    io.nodes["/dev/video0"] = webcam();
    FrameLog log;
    V4l2Device device(io);
    VideoConfig config = yuy2Config(&log);
    ASSERT_TRUE(device.setVideoConfig(&config));
    ASSERT_TRUE(device.connectFilters());
    ASSERT_TRUE(device.start());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    device.stop();  // would hang on a blocking read
    EXPECT_EQ(log.frames.load(), 0);
    EXPECT_FALSE(device.lost());
}
