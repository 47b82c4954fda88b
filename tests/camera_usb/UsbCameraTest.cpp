// USB cameras through the exported facade: the synthetic capture backend
// plays the camera, the library draws into a real X window.
#include "DisplayWindow.h"
#include "QWifiImage.h"
#include "SyntheticBackend.h"
#include "include/Ostrel.h"

#include <QColor>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace capture;

namespace {

// Taken with its comment, the unit is 100 ns. cap offers half of it, 20 ms, as the shortest
// interval.
constexpr long long kInterval = 400000;  // 40 ms between synthetic frames
// The probe points sit at quarter fractions of this size: (160, 90) and (480, 270) on screen.
constexpr int kWindowW = 640;
constexpr int kWindowH = 360;

// Each capability offers a single size, since its minimum and maximum are equal on both axes, so
// one camera lists one entry per size and format.
VideoInfo cap(int format, int w, int h)
{
    VideoInfo c;
    c.minCX = c.maxCX = w;
    c.minCY = c.maxCY = h;
    c.minInterval = kInterval / 2;
    c.maxInterval = kInterval;
    c.format = format;
    return c;
}

// The path is what init ids are matched against. The name is the same for every synthetic camera.
VideoDevice camera(const char *path, std::vector<VideoInfo> caps)
{
    return VideoDevice{"Synthetic camera", path, std::move(caps)};
}

// Each check needs all three channels in range. A white pixel also passes isBrightGrey, because
// every channel is above 170.
bool isBrightGrey(const QColor &c)
{
    return c.red() > 170 && c.green() > 170 && c.blue() > 170;
}
bool isDark(const QColor &c)
{
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}
bool isRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}
bool isWhite(const QColor &c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

// Each spy entry is one emission, and its first two arguments are taken as the width and the
// height.
bool announced(const QSignalSpy &spy, int w, int h)
{
    for (const QList<QVariant> &args : spy)
        if (args.at(0).toInt() == w && args.at(1).toInt() == h)
            return true;
    return false;
}

int announcedCount(const QSignalSpy &spy, int w, int h)
{
    int n = 0;
    for (const QList<QVariant> &args : spy)
        n += args.at(0).toInt() == w && args.at(1).toInt() == h;
    return n;
}

class UsbCameraTest : public ::testing::Test
{
protected:
    // A new backend is installed before the library object is created, and TearDown destroys the
    // object before removing the backend. The table tests call TearDown and SetUp once per row, so
    // each row gets a fresh backend and library object but keeps the same window.
    void SetUp() override
    {
        backend = std::make_shared<SyntheticBackend>();
        installBackend(backend);
        ostrel = std::make_unique<Ostrel>();
    }
    void TearDown() override
    {
        ostrel.reset();
        installBackend(nullptr);
    }
    // The API takes a non-const char pointer, hence the const_cast. The window handle and the 1
    // are the same for every init call in these tests.
    bool init(const char *id) { return ostrel->init(window.handle(), 1, const_cast<char *>(id)); }
    // Every call grabs the whole window from the X server just to read one pixel.
    QColor pixel(int x, int y) const { return window.grab().pixelColor(x, y); }

    DisplayWindow window{kWindowW, kWindowH};
    std::shared_ptr<SyntheticBackend> backend;
    std::unique_ptr<Ostrel> ostrel;
};

TEST_F(UsbCameraTest, InitOpensTheFullHdSizeElseTheLargestListedAndListsSizesSmallestFirst)
{
    struct Row {
        const char *name;
        const char *id;
        std::vector<VideoInfo> caps;
        int width, height, format;
        QList<QString> sizes;
    };
    // Row 1: 3840 wide is excluded, and 1920x1080 wins over the larger 2560x1440. Row 2: with 3840
    // excluded, the largest size left is 1280x720, offered as both YUY2 and MJPEG, and MJPEG is
    // opened; that size is listed only once. Row 3: only the path at the end of the id is matched.
    const Row rows[] = {
        {"1920x1080 beats larger sizes",
         "/dev/video2",
         {cap(FormatYUY2, 640, 360), cap(FormatMJPEG, 2560, 1440), cap(FormatMJPEG, 1920, 1080),
          cap(FormatMJPEG, 3840, 2160)},
         1920, 1080, FormatMJPEG,
         {"640x360", "1920x1080", "2560x1440"}},
        {"largest under 3840 wide, MJPEG preferred at that width",
         "/dev/video2",
         {cap(FormatMJPEG, 3840, 2160), cap(FormatYUY2, 1280, 720), cap(FormatYUY2, 640, 480),
          cap(FormatMJPEG, 1280, 720)},
         1280, 720, FormatMJPEG,
         {"640x480", "1280x720"}},
        {"device id carrying a prefix before the path",
         "usb-camera:/dev/video2",
         {cap(FormatYUY2, 320, 240), cap(FormatYUY2, 640, 480)},
         640, 480, FormatYUY2,
         {"320x240", "640x480"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        // The decoy at /dev/video1 also offers 1920x1080, so a config accepted for /dev/video2
        // shows that the id picked the camera.
        backend->addCamera(camera("/dev/video1", {cap(FormatMJPEG, 1920, 1080)}));
        backend->addCamera(camera("/dev/video2", r.caps));

        ASSERT_TRUE(init(r.id));
        const std::vector<VideoConfig> configs = backend->acceptedConfigs();
        ASSERT_EQ(configs.size(), 1u);
        EXPECT_EQ(configs[0].path, "/dev/video2");
        EXPECT_EQ(configs[0].cx, r.width);
        EXPECT_EQ(configs[0].cy_abs, r.height);
        EXPECT_EQ(configs[0].format, r.format);

        // Before any request the list is empty. The call with true builds it, and a later call
        // with false returns the same built list.
        EXPECT_TRUE(ostrel->get_resoltion_list(false).isEmpty()) << "the list is built only on request";
        EXPECT_EQ(ostrel->get_resoltion_list(true), r.sizes);
        EXPECT_EQ(ostrel->get_resoltion_list(false), r.sizes);
    }
}

TEST_F(UsbCameraTest, InitRefusesMissingIdsUnknownDevicesAndCamerasWithOnlyWideSizes)
{
    // /dev/video4 offers only 3840- and 4096-wide sizes, so it is refused. The working /dev/video0
    // is refused only because of the trailing slash in its id.
    backend->addCamera(camera("/dev/video4", {cap(FormatMJPEG, 3840, 2160), cap(FormatYUY2, 4096, 2160)}));
    backend->addCamera(camera("/dev/video0", {cap(FormatYUY2, 320, 240)}));
    STRUCT_IMAGE_DATA record;
    EXPECT_FALSE(ostrel->get_current_image(&record)) << "no camera yet";

    EXPECT_FALSE(ostrel->init(window.handle(), 1, nullptr));
    EXPECT_FALSE(init(""));
    EXPECT_FALSE(init("/dev/video9"));
    EXPECT_FALSE(init("/dev/video4"));
    EXPECT_FALSE(init("/dev/video0/")) << "the path must end the id";

    // No refused id opened anything: no config reached the backend and no device is capturing.
    EXPECT_TRUE(backend->acceptedConfigs().empty());
    EXPECT_EQ(backend->runningDevices(), 0);
    EXPECT_FALSE(ostrel->get_current_image(&record)) << "no frame ever arrived";
    EXPECT_EQ(record.width, 0);
    EXPECT_TRUE(record.image.isNull());
}

// Each format is drawn into the show rectangle (ARGB turned by 180), its size
// announced once, and its raw frame turned into a snapshot.
TEST_F(UsbCameraTest, DrawsAnnouncesAndSnapshotsEachCapturedFormat)
{
    struct Row {
        const char *name;
        int format;
        // False for ARGB: its picture appears upside down, so the marker lands at the bottom-right
        // both on screen and in the snapshot.
        bool markerTopLeft;  // where the camera's top-left marker ends up, on screen and in the snapshot
        bool (*isMarker)(const QColor &);
    };
    const Row rows[] = {
        {"YUY2", FormatYUY2, true, isBrightGrey},
        {"ARGB", FormatARGB, false, isRed},
        {"MJPEG", FormatMJPEG, true, isBrightGrey},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        backend->addCamera(camera("/dev/video3", {cap(r.format, 320, 240)}));
        QSignalSpy sizes(ostrel.get(), &Ostrel::sig_update_resoltion);
        // With the show rect filling the 640x360 window, screen points (160, 90) and (480, 270)
        // correspond to the 320x240 frame's quarter points (80, 60) and (240, 180).
        ostrel->set_show_rect(0, 0, kWindowW, kWindowH);
        ASSERT_TRUE(init("/dev/video3"));
        ostrel->start();

        const QPoint topLeft(kWindowW / 4, kWindowH / 4);
        const QPoint bottomRight(kWindowW * 3 / 4, kWindowH * 3 / 4);
        const QPoint marker = r.markerTopLeft ? topLeft : bottomRight;
        const QPoint other = r.markerTopLeft ? bottomRight : topLeft;
        EXPECT_TRUE(waitUntil([&] {
            const QImage shot = window.grab();
            return r.isMarker(shot.pixelColor(marker)) && isDark(shot.pixelColor(other));
        }, 8000)) << "marker " << qPrintable(pixel(marker.x(), marker.y()).name()) << " other "
                  << qPrintable(pixel(other.x(), other.y()).name());

        // Frames keep arriving during the extra 300 ms, so exactly one announcement shows the size
        // is not announced again with each frame.
        spin(300);
        EXPECT_EQ(announcedCount(sizes, 320, 240), 1);
        EXPECT_EQ(sizes.count(), 1);
        EXPECT_TRUE(ostrel->is_connected());
        EXPECT_FALSE(ostrel->is_stoped());

        STRUCT_IMAGE_DATA record;
        ASSERT_TRUE(ostrel->get_current_image(&record));
        EXPECT_EQ(record.width, 320);
        EXPECT_EQ(record.height, 240);
        ASSERT_EQ(record.image.size(), QSize(320, 240));
        const QImage image = record.image.copy();
        // The snapshot is the raw 320x240 frame, not the scaled screen picture, so it is probed at
        // frame coordinates.
        const QPoint imageMarker = r.markerTopLeft ? QPoint(80, 60) : QPoint(240, 180);
        const QPoint imageOther = r.markerTopLeft ? QPoint(240, 180) : QPoint(80, 60);
        EXPECT_TRUE(r.isMarker(image.pixelColor(imageMarker))) << qPrintable(image.pixelColor(imageMarker).name());
        EXPECT_TRUE(isDark(image.pixelColor(imageOther))) << qPrintable(image.pixelColor(imageOther).name());
        ostrel->stop();
    }
}

TEST_F(UsbCameraTest, SetResoltionReopensAtTheNewSizeIncludingAHeightOnlyChange)
{
    backend->addCamera(camera("/dev/video5", {cap(FormatMJPEG, 640, 480), cap(FormatYUY2, 320, 240)}));
    QSignalSpy sizes(ostrel.get(), &Ostrel::sig_update_resoltion);
    ostrel->set_show_rect(0, 0, kWindowW, kWindowH);
    ASSERT_TRUE(init("/dev/video5"));
    ostrel->start();
    // Before the first reopen, the start must have announced the size opened first, 640x480 MJPEG.
    ASSERT_TRUE(waitUntil([&] { return announced(sizes, 640, 480); }, 5000));

    struct Step { int width, height, format; };
    // The height is not compared when opening: 320 x 180 uses the 320-wide capability.
    const Step steps[] = {{320, 240, FormatYUY2}, {320, 180, FormatYUY2}};
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ASSERT_TRUE(ostrel->set_resoltion(s.width, s.height));
        // back() is the config accepted by the most recent open.
        const VideoConfig config = backend->acceptedConfigs().back();
        EXPECT_EQ(config.cx, s.width);
        EXPECT_EQ(config.cy_abs, s.height);
        EXPECT_EQ(config.format, s.format);
        EXPECT_EQ(backend->runningDevices(), 1) << "the old camera stopped capturing";
        ASSERT_TRUE(waitUntil([&] { return announced(sizes, s.width, s.height); }, 5000));

        STRUCT_IMAGE_DATA record;
        // Waiting for a record of the new height skips any frame still left over from the old
        // size.
        ASSERT_TRUE(waitUntil([&] { return ostrel->get_current_image(&record) && record.height == s.height; }, 5000));
        EXPECT_EQ(record.width, s.width);
        EXPECT_EQ(record.image.size(), QSize(s.width, s.height));
        EXPECT_TRUE(waitUntil([&] {
            const QImage shot = window.grab();
            // The same quarter points are probed after each reopen, so the marker and the dark
            // corner must follow the new display into the same window.
            return isBrightGrey(shot.pixelColor(kWindowW / 4, kWindowH / 4)) &&
                   isDark(shot.pixelColor(kWindowW * 3 / 4, kWindowH * 3 / 4));
        }, 5000)) << "the new display draws into the same window";
    }
}

// The error texts are only visible on the internal object.
TEST_F(UsbCameraTest, SetResoltionReportsAMissingCameraAndAFailedReopen)
{
    backend->addCamera(camera("/dev/video6", {cap(FormatYUY2, 320, 240)}));
    QWifiImage image;
    QSignalSpy errors(&image, &QWifiImage::sig_error);

    // Before init, this call fails and emits exactly one error.
    EXPECT_FALSE(image.set_resoltion(320, 240));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("USB camera not init !!!"));

    ASSERT_TRUE(image.init(window.handle(), 1, "/dev/video6"));
    // 1000 is offered by no capability, so the reopen fails. The old capture has stopped, and
    // nothing runs until the next successful set_resoltion.
    EXPECT_FALSE(image.set_resoltion(1000, 500));
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(1).at(0).toString(), QStringLiteral("USB camera open failed !!!"));
    EXPECT_EQ(backend->runningDevices(), 0);
    EXPECT_FALSE(image.is_stoped()) << "the failed camera object stays";

    EXPECT_TRUE(image.set_resoltion(320, 240)) << "a later reopen at an offered size works";
}

TEST_F(UsbCameraTest, PauseDropsFramesWithoutReportingALostPicture)
{
    backend->addCamera(camera("/dev/video7", {cap(FormatMJPEG, 320, 240)}));
    QSignalSpy noImage(ostrel.get(), &Ostrel::sig_no_image);
    // The picture fills the window's top-left quarter; the rest is the white background.
    ostrel->set_show_rect(0, 0, kWindowW / 2, kWindowH / 2);
    ASSERT_TRUE(init("/dev/video7"));
    ostrel->start();
    const QPoint outside(kWindowW * 7 / 8, kWindowH * 7 / 8);
    ASSERT_TRUE(waitUntil([&] {
        const QImage shot = window.grab();
        return isBrightGrey(shot.pixelColor(kWindowW / 8, kWindowH / 8)) && isWhite(shot.pixelColor(outside));
    }, 8000));

    ostrel->pause(true);
    spin(200);
    // The show rect is enlarged while paused, so any frame drawn now would cover the outside point
    // with dark picture.
    ostrel->set_show_rect(0, 0, kWindowW, kWindowH);
    // Past two ticks of the 4 s check: it would have fired by now without the pause.
    spin(8600);
    EXPECT_TRUE(isWhite(pixel(outside.x(), outside.y()))) << "a paused camera draws nothing";
    // While paused, no frames count as arriving, yet the periodic check stays silent.
    EXPECT_FALSE(ostrel->is_connected());
    EXPECT_EQ(noImage.count(), 0);

    ostrel->pause(false);
    // (560, 315) maps to the picture's lower right, which is dark, so a dark pixel there proves
    // drawing into the enlarged rect has resumed.
    EXPECT_TRUE(waitUntil([&] { return isDark(pixel(outside.x(), outside.y())); }, 5000))
        << "drawn again, now into the whole window";
    EXPECT_TRUE(ostrel->is_connected());
}

TEST_F(UsbCameraTest, FrozenPictureStaysWhileFramesStillCountAsArriving)
{
    backend->addCamera(camera("/dev/video7", {cap(FormatYUY2, 320, 240)}));
    ostrel->set_show_rect(0, 0, kWindowW / 2, kWindowH / 2);
    ASSERT_TRUE(init("/dev/video7"));
    ostrel->start();
    const QPoint outside(kWindowW * 7 / 8, kWindowH * 7 / 8);
    ASSERT_TRUE(waitUntil([&] { return isWhite(pixel(outside.x(), outside.y())) &&
                                       isBrightGrey(pixel(kWindowW / 8, kWindowH / 8)); }, 8000));

    // Unlike pause, a lock keeps frames counted as arriving and keeps the snapshot fresh; only the
    // redraw stops, so the enlarged rect is not drawn.
    ostrel->lock_image(true);
    spin(200);
    ostrel->set_show_rect(0, 0, kWindowW, kWindowH);
    spin(800);
    EXPECT_TRUE(isWhite(pixel(outside.x(), outside.y()))) << "the frozen window is not redrawn";
    EXPECT_TRUE(ostrel->is_connected());
    STRUCT_IMAGE_DATA record;
    EXPECT_TRUE(ostrel->get_current_image(&record));
    EXPECT_EQ(record.image.size(), QSize(320, 240));

    ostrel->lock_image(false);
    EXPECT_TRUE(waitUntil([&] { return isDark(pixel(outside.x(), outside.y())); }, 5000));
}

TEST_F(UsbCameraTest, UnplugWhileCapturingEndsFramesAndReportsNoImage)
{
    backend->addCamera(camera("/dev/video8", {cap(FormatYUY2, 320, 240)}));
    QSignalSpy noImage(ostrel.get(), &Ostrel::sig_no_image);
    ASSERT_TRUE(init("/dev/video8"));
    ostrel->start();
    ASSERT_TRUE(waitUntil([&] { return ostrel->is_connected(); }, 5000));

    // After the unplug, the capture thread must end within 2 s. The frame count is noted then, to
    // prove that no frame arrives later.
    backend->unplug("/dev/video8");
    ASSERT_TRUE(waitUntil([&] { return backend->runningDevices() == 0; }, 2000)) << "capture thread ended";
    const int delivered = backend->framesDelivered();
    EXPECT_TRUE(waitUntil([&] { return noImage.count() > 0; }, 10000));
    ASSERT_GT(noImage.count(), 0);
    // The first argument of the no-image signal is 1 here.
    EXPECT_EQ(noImage.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(ostrel->is_connected());
    EXPECT_EQ(backend->framesDelivered(), delivered);

    STRUCT_IMAGE_DATA record;
    EXPECT_TRUE(ostrel->get_current_image(&record)) << "the last frame stays";
    EXPECT_EQ(record.image.size(), QSize(320, 240));
    // The library object is stopped and destroyed inside the test, so TearDown finds it already
    // gone.
    ostrel->stop();
    ostrel.reset();
}

} // namespace
