/*
 * Tests JCamera against a SyntheticBackend that lists recorded cameras and delivers synthetic
 * frames on its own thread. The tests cover resolution listing, matching a device id to a path,
 * choosing the capture format, converting each format while keeping the raw bytes, pausing,
 * stopping and restarting, and unplugging. DirectFeed calls JCamera::video_proc directly, with the
 * camera as the config's user pointer, to test frame handling without capture running. Tests that
 * need real delivery poll with waitFor, because frames arrive on another thread.
 */
#include "JCamera.h"

#include "FrameFormat.h"
#include "SyntheticBackend.h"
#include "SyntheticFrames.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace capture;

namespace {

// Intervals are in 100-nanosecond units, so 100000 is 10 ms and 333333 is about 33 ms.
constexpr long long kFast = 100000;  // 10 ms between synthetic frames

// Builds a capability with one fixed size. The minimum interval is half of kFast and the maximum
// defaults to kFast, so the chosen entry can be told apart by its maximum interval.
VideoInfo cap(int format, int w, int h, long long maxInterval = kFast)
{
    VideoInfo c;
    c.minCX = c.maxCX = w;
    c.minCY = c.maxCY = h;
    c.minInterval = kFast / 2;
    c.maxInterval = maxInterval;
    c.format = format;
    return c;
}

// What the frame callback saw, copied out on the capture thread.
struct Seen {
    std::mutex mutex;
    int frames = 0;
    int width = 0, height = 0;
    int topLeft = -1, bottomRight = -1;

    JCamera::FrameCallback callback()
    {
        return [this](const VideoFrame &f) {
            std::lock_guard<std::mutex> lock(mutex);
            ++frames;
            width = f.width;
            height = f.height;
            // Samples luma two pixels in from the top-left corner and three in from the
            // bottom-right corner. The values are copied while the frame is still valid.
            topLeft = f.y[f.yStride * 2 + 2];
            bottomRight = f.y[f.yStride * (f.height - 3) + f.width - 3];
        };
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
};

class JCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<SyntheticBackend>();
        // Sizes out of order, a duplicate size in two formats, and 4K entries that are never listed.
        backend->addCamera({"Desk camera", "/dev/video0",
                            {cap(FormatYUY2, 1920, 1080), cap(FormatMJPEG, 1280, 960, 333333),
                             cap(FormatYUY2, 1280, 720), cap(FormatMJPEG, 1280, 720, 666666),
                             cap(FormatMJPEG, 3840, 2160), cap(FormatYUY2, 640, 480), cap(FormatMJPEG, 4096, 2160)}});
        // UYVY is listed before YUY2 and neither is MJPEG or RGB, so open falls back to the first
        // entry offered.
        backend->addCamera({"Packed only", "/dev/video1", {cap(FormatUYVY, 1280, 720), cap(FormatYUY2, 1280, 720)}});
        backend->addCamera({"Rgb too", "/dev/video2", {cap(FormatYUY2, 1280, 720), cap(FormatXRGB, 1280, 720)}});
        backend->addCamera({"4K only", "/dev/video3", {cap(FormatMJPEG, 3840, 2160), cap(FormatYUY2, 4096, 2160)}});
        // One size for each conversion path: 64x32 and 64x48 YUY2, 96x48 ARGB and 128x64 MJPEG.
        backend->addCamera({"Small", "/dev/video4",
                            {cap(FormatYUY2, 64, 32), cap(FormatYUY2, 64, 48), cap(FormatARGB, 96, 48),
                             cap(FormatMJPEG, 128, 64)}});
    }

    std::shared_ptr<SyntheticBackend> backend;
};

}  // namespace

TEST_F(JCameraTest, ListsSizesUnder3840SmallestFirstAndOnlyOnce)
{
    JCamera camera(backend);
    const QList<QString> expected = {"640x480", "1280x720", "1280x960", "1920x1080"};
    // The list runs smallest first, leaves out the 3840 and 4096 entries, and merges 1280x720,
    // which is offered in two formats, into one.
    EXPECT_EQ(camera.getCameraResolutionByName("/dev/video0"), expected);
    EXPECT_EQ(camera.getCameraResolutionByName("/dev/video0"), expected);
    // The second call reuses the first enumeration instead of asking the backend again.
    EXPECT_EQ(backend->enumerationCount(), 1);

    JCamera wide(backend);
    // A camera offering only 4K sizes lists nothing, and so does an unknown path.
    EXPECT_TRUE(wide.getCameraResolutionByName("/dev/video3").isEmpty());
    JCamera none(backend);
    EXPECT_TRUE(none.getCameraResolutionByName("/dev/video9").isEmpty());
}

TEST_F(JCameraTest, MatchesTheDeviceWhosePathEndsTheDeviceId)
{
    struct Row { const char *id; int sizes; };
    const Row rows[] = {
        {"@device:pnp:/dev/video4", 4},  // a prefixed id still selects the device
        {"/dev/video4", 4},
        {"/dev/video44", 0},
        {"/dev/video", 0},
        {"video4", 0},  // the path must be a suffix of the id, not the other way round
    };
    // The device path must match exactly at the end of the id, so /dev/video44, a bare /dev/video,
    // and an id that is only the path's tail all find no device.
    for (const Row &r : rows) {
        JCamera camera(backend);
        EXPECT_EQ(camera.getCameraResolutionByName(r.id).size(), r.sizes) << r.id;
    }
}

TEST_F(JCameraTest, OpensInThreePassesMjpegThenRgbThenFirstOffered)
{
    struct Row { const char *id; int width; int height; int format; long long interval; };
    const Row rows[] = {
        // MJPEG beats the YUY2 listed before it; the height is not compared, so the first
        // MJPEG entry of width 1280 (1280x960) is taken for 720 and 1024 alike.
        {"/dev/video0", 1280, 720, FormatMJPEG, 333333},
        {"/dev/video0", 1280, 1024, FormatMJPEG, 333333},
        {"/dev/video2", 1280, 720, FormatXRGB, kFast},     // RGB beats YUY2
        {"/dev/video1", 1280, 720, FormatUYVY, kFast},     // first of any format
        {"/dev/video0", 640, 480, FormatYUY2, kFast},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.id + std::string(" ") + std::to_string(r.width));
        // A fresh backend copied from the shared one makes acceptedConfigs hold only this open's
        // configuration.
        auto fresh = std::make_shared<SyntheticBackend>();
        std::vector<VideoDevice> all;
        backend->enumVideoDevices(all);
        for (const VideoDevice &d : all)
            fresh->addCamera(d);
        JCamera camera(fresh);
        EXPECT_TRUE(camera.open(r.id, r.width, r.height, 25));
        const std::vector<VideoConfig> configs = fresh->acceptedConfigs();
        ASSERT_EQ(configs.size(), 1u);
        EXPECT_EQ(configs[0].format, r.format);
        EXPECT_EQ(configs[0].cx, r.width);
        EXPECT_EQ(configs[0].cy_abs, r.height);
        EXPECT_EQ(configs[0].frameInterval, r.interval);
        // The accepted config carries the camera as its user pointer, which is how video_proc
        // reaches this camera.
        EXPECT_EQ(configs[0].user, &camera);
        EXPECT_EQ(fresh->runningDevices(), 1);  // capture starts inside open
    }

    JCamera camera(backend);
    // No listed width is 800 in any pass, and an unknown path finds no device. Neither failure
    // leaves a capture running.
    EXPECT_FALSE(camera.open("/dev/video0", 800, 600, 25));
    EXPECT_FALSE(camera.open("/dev/video9", 1280, 720, 25));
    EXPECT_EQ(backend->runningDevices(), 0);
}

TEST(JCameraSize, Prefers1920x1080ElseTheLargestListed)
{
    // 1920x1080 wins even when a larger size is listed. Otherwise the largest entry is chosen, and
    // an empty list gives an invalid size.
    EXPECT_EQ(JCamera::chooseOpenSize({"640x480", "1920x1080", "2560x1440"}), QSize(1920, 1080));
    EXPECT_EQ(JCamera::chooseOpenSize({"640x480", "1280x720"}), QSize(1280, 720));
    EXPECT_FALSE(JCamera::chooseOpenSize({}).isValid());
}

TEST_F(JCameraTest, ConvertsEachCapturedFormatAndKeepsTheRawBytes)
{
    struct Row { int width; int height; int descFormat; size_t bytes; int topLeft; int bottomRight; int tolerance; };
    // Red 255 gives ((66*255+128)>>8)+16 = 82, and grey 40 gives ((220*40+128)>>8)+16 = 50.
    const int red = ((66 * 255 + 128) >> 8) + 16;
    const int grey = (((66 + 129 + 25) * 40 + 128) >> 8) + 16;
    // The ARGB frame arrives turned by 180, so its top-left sample reads the grey background and
    // its bottom-right sample reads the red marker.
    const Row rows[] = {
        {64, 32, FrameFormat::YUY2, 64 * 32 * 2, SyntheticFrames::kMarkerLuma, SyntheticFrames::kBackgroundLuma, 0},
        {96, 48, FrameFormat::ARGB, 96 * 48 * 4, grey, red, 2},  // drawn turned by 180
        {128, 64, FrameFormat::MJPG, 0, SyntheticFrames::kMarkerLuma, SyntheticFrames::kBackgroundLuma, 4},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.descFormat);
        Seen seen;
        QByteArray raw;
        VideoDescription desc;
        {
            JCamera camera(backend);
            ASSERT_TRUE(camera.open("/dev/video4", r.width, r.height, 25));
            camera.setFrameCallback(seen.callback());
            // Waits until a frame reached the callback and a raw copy can be taken. The camera is
            // destroyed at the end of the block, so the checks below read settled values.
            ASSERT_TRUE(waitFor([&] { return seen.count() > 0 && camera.rawFrames()->copy(&raw, &desc); }));
        }
        std::lock_guard<std::mutex> lock(seen.mutex);
        EXPECT_EQ(seen.width, r.width);
        EXPECT_EQ(seen.height, r.height);
        EXPECT_NEAR(seen.topLeft, r.topLeft, r.tolerance);
        EXPECT_NEAR(seen.bottomRight, r.bottomRight, r.tolerance);
        EXPECT_EQ(desc.width, r.width);
        EXPECT_EQ(desc.height, r.height);
        EXPECT_EQ(desc.constant, 15);
        EXPECT_EQ(desc.format, r.descFormat);
        if (r.bytes) {
            EXPECT_EQ(static_cast<size_t>(raw.size()), r.bytes);
        } else {
            // MJPG raw bytes are the JPEG itself, which starts with the FF D8 marker.
            EXPECT_TRUE(raw.startsWith("\xff\xd8"));
        }
    }
}

namespace {

// Feeds frames by hand, as the capture thread would, keeping each frame's
// bytes until the next one was handed over, as a capture layer does.
struct DirectFeed {
    // The callback is installed before any feed, and config.user points at the camera so the
    // static video_proc delivers to it.
    explicit DirectFeed(JCamera &camera) : camera(camera)
    {
        camera.setFrameCallback(seen.callback());
        config.user = &camera;
    }
    ~DirectFeed() { camera.rawFrames()->keepOwnCopy(); } // as stopping the capture does
    void feed(int format, int w, int h, std::vector<uint8_t> bytes)
    {
        config.format = format;
        config.cx = w;
        config.cy_abs = h;
        JCamera::video_proc(config, bytes.data(), bytes.size(), 0, 0, 0);
        // The bytes are moved in only after video_proc returns, replacing the previous frame's
        // bytes.
        delivered = std::move(bytes);
    }
    bool kept() const { return !camera.rawFrames()->isEmpty(); }
    JCamera &camera;
    VideoConfig config;
    Seen seen;
    std::vector<uint8_t> delivered;
};

}  // namespace

TEST_F(JCameraTest, DropsFramesWhoseLengthFitsNoSize)
{
    JCamera camera(backend);
    DirectFeed feed(camera);
    std::vector<uint8_t> yuy2 = SyntheticFrames::make(FormatYUY2, 64, 32);
    yuy2.pop_back();
    // A YUY2 frame one byte short, 24-bit data for a 32-bit ARGB layout, and a zero width are all
    // dropped before the raw store or the callback sees them.
    feed.feed(FormatYUY2, 64, 32, yuy2);
    feed.feed(FormatARGB, 64, 32, std::vector<uint8_t>(64 * 32 * 3));
    feed.feed(FormatYUY2, 0, 32, SyntheticFrames::make(FormatYUY2, 64, 32));
    EXPECT_FALSE(feed.kept());
    EXPECT_EQ(feed.seen.count(), 0);

    // A compressed stream may have any length; a JPEG that does not decode is kept but not drawn.
    feed.feed(FormatMJPEG, 64, 32, std::vector<uint8_t>(777, 0x11));
    EXPECT_TRUE(feed.kept());
    EXPECT_EQ(feed.seen.count(), 0);
}

TEST_F(JCameraTest, RemakesTheBuffersWhenOnlyTheHeightChanges)
{
    JCamera camera(backend);
    DirectFeed feed(camera);
    feed.feed(FormatYUY2, 64, 32, SyntheticFrames::make(FormatYUY2, 64, 32));
    // Same width with a taller frame, so the conversion needs buffers remade for 64x48.
    feed.feed(FormatYUY2, 64, 48, SyntheticFrames::make(FormatYUY2, 64, 48));
    ASSERT_EQ(feed.seen.count(), 2);
    EXPECT_EQ(feed.seen.height, 48);
    // The last rows of the taller picture were converted, not cut off or written past the buffer.
    EXPECT_EQ(feed.seen.bottomRight, SyntheticFrames::kBackgroundLuma);
    QByteArray raw;
    VideoDescription desc;
    ASSERT_TRUE(camera.rawFrames()->copy(&raw, &desc));
    EXPECT_EQ(desc.height, 48);
    EXPECT_EQ(raw.size(), 64 * 48 * 2);
}

TEST_F(JCameraTest, PausedCameraDropsFramesAndResumes)
{
    JCamera camera(backend);
    DirectFeed feed(camera);
    // While paused, frames are neither kept nor converted.
    camera.setPaused(true);
    feed.feed(FormatYUY2, 64, 32, SyntheticFrames::make(FormatYUY2, 64, 32));
    EXPECT_FALSE(feed.kept());
    EXPECT_EQ(feed.seen.count(), 0);

    ASSERT_TRUE(camera.open("/dev/video4", 64, 32, 25));
    const int before = backend->framesDelivered();
    // More than three deliveries must pass, so that a callback count of 0 shows the frames were
    // really dropped.
    ASSERT_TRUE(waitFor([&] { return backend->framesDelivered() > before + 3; }));
    EXPECT_EQ(feed.seen.count(), 0);  // the graph runs, the frames are dropped
    camera.setPaused(false);
    ASSERT_TRUE(waitFor([&] { return feed.seen.count() > 0; }));
}

TEST_F(JCameraTest, StopAndStartAndReopenInANewObject)
{
    auto first = std::make_unique<JCamera>(backend);
    ASSERT_TRUE(first->open("/dev/video4", 64, 32, 25));
    // stop ends the capture and start resumes it on the same object.
    first->stop();
    EXPECT_EQ(backend->runningDevices(), 0);
    first->start();
    EXPECT_EQ(backend->runningDevices(), 1);

    // Reopening at another size: the new object is made first, the old one's capture ends with it.
    Seen seen;
    auto second = std::make_unique<JCamera>(backend);
    // Destroying the first camera ends its capture even though the second object for the same
    // device already exists.
    first.reset();
    EXPECT_EQ(backend->runningDevices(), 0);
    ASSERT_TRUE(second->open("/dev/video4", 64, 48, 25));
    second->setFrameCallback(seen.callback());
    ASSERT_TRUE(waitFor([&] { return seen.count() > 0; }));
    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ(seen.height, 48);
}

TEST_F(JCameraTest, UnplugWhileCapturingEndsTheFramesCleanly)
{
    Seen seen;
    JCamera camera(backend);
    ASSERT_TRUE(camera.open("/dev/video4", 64, 32, 25));
    camera.setFrameCallback(seen.callback());
    ASSERT_TRUE(waitFor([&] { return seen.count() > 2; }));

    // After the unplug, capture ends, no frames arrive during the next 100 ms, and neither a
    // restart nor a new open succeeds.
    backend->unplug("/dev/video4");
    ASSERT_TRUE(waitFor([&] { return backend->runningDevices() == 0; }));
    const int frames = seen.count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(seen.count(), frames);

    camera.start();  // the caller's restart finds nothing to start
    EXPECT_EQ(backend->runningDevices(), 0);
    JCamera again(backend);
    EXPECT_FALSE(again.open("/dev/video4", 64, 32, 25));
}
