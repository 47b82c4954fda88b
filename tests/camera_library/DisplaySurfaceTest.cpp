// CSDLShow drawing into a real X window.
#include "CSDLShow.h"
#include "DisplayFrames.h"
#include "TestPicture.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <SDL.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <libyuv/convert_from_argb.h>
#include <turbojpeg.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <vector>

namespace {

// Loose thresholds, so a yellow bar still counts after JPEG loss and scaling: red and green must
// be strong and blue low.
bool isYellow(const QColor &c)
{
    return c.red() > 180 && c.green() > 180 && c.blue() < 110;
}

// All three channels must be near full. The surface leaves white around the picture, and this
// allows a few levels of noise on that white.
bool isWhite(const QColor &c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

// Smooth ramps and saturated patches: what a range or matrix mistake shifts.
QImage colourChart(int w, int h)
{
    // The chart has three horizontal bands: a hue ramp in the top third, a black-to-white ramp in
    // the middle and eight flat patches in the rest.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient hues(0, 0, w, 0);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    // Six stops at 0, 0.2, ..., 1.0 spread the hues evenly from the left edge to the right.
    for (int i = 0; i < 6; ++i)
        hues.setColorAt(i / 5.0, stops[i]);
    painter.fillRect(0, 0, w, h / 3, hues);
    QLinearGradient greys(0, 0, w, 0);
    greys.setColorAt(0, Qt::black);
    greys.setColorAt(1, Qt::white);
    painter.fillRect(0, h / 3, w, h / 3, greys);
    const QColor patches[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(30, 60, 190), QColor(20, 20, 20),
                              QColor(235, 235, 235), QColor(240, 200, 160), QColor(90, 120, 140), QColor(128, 128, 128)};
    // The last band's height h - 2*h/3 takes up the rounding, so the patches reach the bottom row.
    // For h = 241 the bands start at 0, 80 and 160, and the last one is 81 rows tall.
    for (int i = 0; i < 8; ++i)
        painter.fillRect(i * w / 8, 2 * h / 3, w / 8, h - 2 * h / 3, patches[i]);
    return image;
}

// Compresses at quality 95 with the given chroma subsampling. Passing bytesPerLine as the pitch
// honours any padding at the end of each scan line.
QByteArray encodeTurbo(const QImage &image, int subsampling)
{
    tjhandle tj = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // TJPF_BGRX matches how Format_RGB32 lies in memory on a little-endian machine. Because out
    // starts null, libjpeg-turbo allocates the buffer itself, and tjFree releases it once its
    // bytes are copied into the QByteArray.
    tjCompress2(tj, image.constBits(), image.width(), image.bytesPerLine(), image.height(), TJPF_BGRX, &out, &size,
                subsampling, 95, 0);
    QByteArray bytes(reinterpret_cast<const char *>(out), int(size));
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// libjpeg-turbo's own decode, the picture the screen must show.
QImage decodeTurbo(const QByteArray &jpeg)
{
    // The header is read first to learn the size. The pixels are then decoded straight into an
    // RGB32 image in the same layout that compare() reads.
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(jpeg.constData());
    tjDecompressHeader3(tj, bytes, jpeg.size(), &w, &h, &sub, &space);
    QImage image(w, h, QImage::Format_RGB32);
    tjDecompress2(tj, bytes, jpeg.size(), image.bits(), w, image.bytesPerLine(), h, TJPF_BGRX, 0);
    tjDestroy(tj);
    return image;
}

// Absolute per-channel differences, in 0..255 levels: their mean and their 99th percentile.
struct ColourError
{
    double mean = 0;
    int p99 = 0;
};

// Per-channel differences between the window area and the reference.
ColourError compare(const QImage &shot, const QImage &reference)
{
    // Three entries per pixel (red, green, blue), so a 640x480 reference gives 921600 differences.
    std::vector<int> diffs;
    diffs.reserve(size_t(reference.width()) * reference.height() * 3);
    // Only the reference's area is walked, so the shot must be at least as large as the reference.
    // A grab of a window of the same size meets this.
    for (int y = 0; y < reference.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            diffs.push_back(std::abs(qRed(a[x]) - qRed(b[x])));
            diffs.push_back(std::abs(qGreen(a[x]) - qGreen(b[x])));
            diffs.push_back(std::abs(qBlue(a[x]) - qBlue(b[x])));
        }
    }
    ColourError error;
    for (int d : diffs)
        error.mean += d;
    error.mean /= double(diffs.size());
    // nth_element only places the value a full sort would put at index size*99/100, which is
    // cheaper than sorting. For 921600 differences that index is 912384, so 1% of channel values
    // may differ by more than p99.
    std::nth_element(diffs.begin(), diffs.begin() + long(diffs.size() * 99 / 100), diffs.end());
    error.p99 = diffs[diffs.size() * 99 / 100];
    return error;
}

// The planes are packed one after another: Y takes w*h bytes, then U and V each take (w/2)*(h/2).
// For 640x480, U starts at 307200, V at 384000, and the total is 460800. J420 uses full-range JPEG
// coefficients; I420 uses video range. Width and height are taken as even.
std::vector<uchar> i420Of(const QImage &image, bool fullRange)
{
    const int w = image.width(), h = image.height();
    std::vector<uchar> planes(size_t(w) * h * 3 / 2);
    uchar *u = planes.data() + w * h;
    uchar *v = u + w * h / 4;
    (fullRange ? libyuv::ARGBToJ420 : libyuv::ARGBToI420)(image.constBits(), image.bytesPerLine(), planes.data(), w,
                                                          u, w / 2, v, w / 2, w, h);
    return planes;
}

// Surfaces share SDL's video subsystem. It comes up with the first live surface and goes down only
// when the count returns to zero.
TEST(DisplaySurface, FirstSurfaceStartsSdlAndLastOneStopsIt)
{
    // No earlier test may leave a surface alive, or SDL would never go down at the end of this
    // test.
    ASSERT_EQ(CSDLShow::liveSurfaces(), 0);
    {
        CSDLShow first;
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        {
            CSDLShow second;
            EXPECT_EQ(CSDLShow::liveSurfaces(), 2);
        }
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "second surface must not shut SDL down";
    }
    EXPECT_EQ(CSDLShow::liveSurfaces(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(DisplaySurface, DrawsTurnedAndMirroredInsideTheShowRectangleOnWhite)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    const QByteArray jpeg = testJpeg(400, 300, 0x1234);
    // decode reports 1 for a frame taken and -1 for one refused.
    ASSERT_EQ(decode(show, jpeg), 1);

    struct Case
    {
        const char *name;
        int rotation;
        int flip;
        QPoint yellow;   // where the yellow bar must land
        QPoint white;    // outside the turned picture
        bool mirrored;
    };
    // Yellow bar centre in the picture: (75, 60) of 400x300, i.e. (-125, -90)
    // from the centre; the rectangle (100, 50, 400, 300) has its centre at (300, 200).
    const Case cases[] = {
        {"plain", 0, 0, {175, 110}, {50, 25}, false},
        {"mirrored", 0, 1, {425, 110}, {550, 400}, true},
        {"turned 90 about the centre", 90, 0, {390, 75}, {110, 60}, false},
        {"turned 450 is turned 90", 450, 0, {390, 75}, {110, 60}, false},
    };
    // Traced: plain puts the bar at (100+75, 50+60) = (175, 110). Flip 1 mirrors x, giving 400-75
    // = 325 and so (425, 110). A clockwise quarter turn sends the offset (-125, -90) to (90,
    // -125), giving (390, 75). 450 must act as 90.
    for (const Case &c : cases) {
        show.draw(QRect(100, 50, 400, 300), c.rotation, c.flip);
        QImage shot;
        // Presentation reaches the X server asynchronously, so grabs are repeated for up to 3 s.
        // shot keeps the last grab for the failure message.
        const bool ok = waitUntil([&] { shot = window.grab(); return isYellow(shot.pixelColor(c.yellow)); }, 3000);
        EXPECT_TRUE(ok) << c.name << " pixel " << qPrintable(shot.pixelColor(c.yellow).name());
        EXPECT_TRUE(isWhite(shot.pixelColor(c.white))) << c.name;
        // decodeCounter reads an upright rectangle, so the counter is checked only for unturned
        // cases, with the mirrored flag for flip 1.
        if (c.rotation == 0) {
            EXPECT_EQ(TestPicture::decodeCounter(shot, QRect(100, 50, 400, 300), c.mirrored), 0x1234) << c.name;
        }
    }
}

// A colour chart through every road into the window, grabbed back from the X
// server and held against the reference picture. Chroma upsampling differs
// a little at sharp colour edges; a wrong range or matrix shifts the mean by
// several levels.
TEST(DisplaySurface, ColoursOnScreenMatchTheReferenceDecode)
{
    constexpr int w = 640, h = 480;
    DisplayWindow window(w, h);
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    // The chart matches the window size, so each road is drawn 1:1 and no scaling filter blurs the
    // comparison.
    const QImage chart = colourChart(w, h);
    struct Case
    {
        const char *name;
        std::function<int()> upload;
        QImage reference;
    };
    // Each JPEG reference is libjpeg-turbo's own decode of the same bytes. Any remaining
    // difference then comes from the surface's colour conversion, not from JPEG loss.
    const QByteArray jpeg420 = encodeTurbo(chart, TJSAMP_420);
    const QByteArray jpeg422 = encodeTurbo(chart, TJSAMP_422);
    const QByteArray jpeg444 = encodeTurbo(chart, TJSAMP_444);
    const QByteArray jpegGrey = encodeTurbo(chart, TJSAMP_GRAY);
    // Both plane sets are compared against the chart itself, since the surface must undo whichever
    // range the planes were made with.
    const std::vector<uchar> video = i420Of(chart, false);
    const std::vector<uchar> full = i420Of(chart, true);
    const Case cases[] = {
        {"JPEG 4:2:0", [&] { return decode(show, jpeg420); }, decodeTurbo(jpeg420)},
        {"JPEG 4:2:0 decoded into the window",
         [&] {
             const auto *bytes = reinterpret_cast<const uchar *>(jpeg420.constData());
             // showJpeg takes the target rectangle, rotation 0 and flip 0 with the bytes. The loop
             // below still calls draw after it, as for every road.
             return show.showJpeg(bytes, jpeg420.size(), QRect(0, 0, w, h), 0, 0, false);
         },
         decodeTurbo(jpeg420)},
        {"JPEG 4:2:2 decoded into the window",
         [&] {
             const auto *bytes = reinterpret_cast<const uchar *>(jpeg422.constData());
             return show.showJpeg(bytes, jpeg422.size(), QRect(0, 0, w, h), 0, 0, false);
         },
         decodeTurbo(jpeg422)},
        {"JPEG 4:2:2", [&] { return decode(show, jpeg422); }, decodeTurbo(jpeg422)},
        {"JPEG 4:4:4", [&] { return decode(show, jpeg444); }, decodeTurbo(jpeg444)},
        {"JPEG grey", [&] { return decode(show, jpegGrey); }, decodeTurbo(jpegGrey)},
        {"I420 video range", [&] { return show.uploadI420(video.data(), w, h); }, chart},
        {"I420 full range", [&] { return show.uploadI420(full.data(), w, h, true); }, chart},
    };
    for (const Case &c : cases) {
        // Every road must accept its frame before draw. ASSERT stops the test, since comparing a
        // stale picture would only add noise.
        ASSERT_EQ(c.upload(), 1) << c.name;
        show.draw(QRect(0, 0, w, h), 0, 0);
        ColourError error;
        // Only the mean decides when to stop waiting. p99 is checked once afterwards, against the
        // last grab taken.
        waitUntil([&] { error = compare(window.grab(), c.reference); return error.mean < 1.5; }, 3000);
        EXPECT_LT(error.mean, 1.5) << c.name;
        EXPECT_LE(error.p99, 12) << c.name;
    }
}

// What SDL's turned and mirrored copy shows: the picture flipped in place,
// then turned clockwise about the rectangle's centre, on white.
QImage turnedReference(const QImage &picture, const QSize &window, const QRect &rect, int rotation, int flip)
{
    // The painter's transforms apply to the picture in reverse order. It is flipped about its own
    // centre, turned clockwise (positive degrees in Qt's y-down space), then moved to the
    // rectangle's centre.
    QImage expected(window, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.translate(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    painter.rotate(rotation);
    // Flip bit 1 mirrors left-right and bit 2 mirrors top-bottom, so code 3 looks like a half
    // turn.
    painter.scale(flip & 1 ? -1 : 1, flip & 2 ? -1 : 1);
    // The picture is scaled to the rectangle's size and drawn centred. For a 320x240 rectangle at
    // (150, 110), the centre is (310, 230) and the drawing starts at (-160, -120) from it. A
    // quarter turn then covers 240x320 about that centre.
    painter.drawImage(QPoint(-rect.width() / 2, -rect.height() / 2),
                      picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return expected;
}

// Every quarter turn with every flip code, for each road a picture takes
// (4:2:0 and 4:2:2 JPEG, USB I420), full size and shrunk, held against the
// same picture turned by Qt.
TEST(DisplaySurface, EveryQuarterTurnAndFlipMatchesTheTurnedPicture)
{
    const QSize windowSize(640, 480);
    DisplayWindow window(windowSize.width(), windowSize.height());
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    // The chart fills rect exactly, while shrunk is three quarters of its size (240x180) and
    // centred on the window.
    const QImage chart = colourChart(320, 240);
    const QRect rect(150, 110, 320, 240);
    const QRect shrunk(200, 150, 240, 180);
    const QByteArray jpeg420 = encodeTurbo(chart, TJSAMP_420);
    const QByteArray jpeg422 = encodeTurbo(chart, TJSAMP_422);
    const std::vector<uchar> planes = i420Of(chart, false);
    struct Road
    {
        const char *name;
        std::function<int()> upload;
        QImage picture;
    };
    const Road roads[] = {
        {"JPEG 4:2:0", [&] { return decode(show, jpeg420); }, decodeTurbo(jpeg420)},
        {"JPEG 4:2:2", [&] { return decode(show, jpeg422); }, decodeTurbo(jpeg422)},
        {"I420", [&] { return show.uploadI420(planes.data(), 320, 240); }, chart},
    };
    for (const Road &road : roads) {
        for (const QRect &target : {rect, shrunk}) {
            // -90 must come out like 270.
            for (int rotation : {0, 90, 180, 270, -90}) {
                for (int flip = 0; flip < 4; ++flip) {
                    // The frame is uploaded again before every orientation, so each draw starts
                    // from a fresh upload.
                    ASSERT_EQ(road.upload(), 1) << road.name;
                    show.draw(target, rotation, flip);
                    const QImage expected = turnedReference(road.picture, windowSize, target, rotation, flip);
                    ColourError error;
                    waitUntil([&] { error = compare(window.grab(), expected); return error.mean < 2.0; }, 3000);
                    EXPECT_LT(error.mean, 2.0) << road.name << " " << target.width() << " wide, rotation "
                                               << rotation << " flip " << flip;
                }
            }
        }
    }
    // A second draw of the same frame with a new orientation turns the kept picture.
    ASSERT_EQ(decode(show, jpeg420), 1);
    // No upload between these two draws: the second one must turn and mirror the picture the
    // surface already holds.
    show.draw(rect, 0, 0);
    show.draw(rect, 90, 1);
    const QImage expected = turnedReference(decodeTurbo(jpeg420), windowSize, rect, 90, 1);
    ColourError error;
    waitUntil([&] { error = compare(window.grab(), expected); return error.mean < 2.0; }, 3000);
    EXPECT_LT(error.mean, 2.0) << "redrawn turned without a new frame";
}

// Shown at its own size a picture may be larger than the window; only the
// part inside is drawn, turned and mirrored as the whole would be.
TEST(DisplaySurface, PictureLargerThanTheWindowShowsTheRightPart)
{
    const QSize windowSize(320, 240);
    DisplayWindow window(windowSize.width(), windowSize.height());
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    // A 400x300 picture in a 320x240 window. At (-40, -30) its centre is the window's (160, 120)
    // and only the middle shows. (-100, 20) and (10, -61) push it off two different sides.
    const QImage chart = colourChart(400, 300);
    const QByteArray jpeg = encodeTurbo(chart, TJSAMP_420);
    const std::vector<uchar> planes = i420Of(chart, false);
    for (const QRect &rect : {QRect(-40, -30, 400, 300), QRect(-100, 20, 400, 300), QRect(10, -61, 400, 300)}) {
        for (int rotation : {0, 90, 270}) {
            for (int flip : {0, 1, 3}) {
                for (const bool usb : {false, true}) {
                    // Each orientation is tried through JPEG and then through I420, and the frame
                    // is uploaded afresh each time.
                    ASSERT_EQ(usb ? show.uploadI420(planes.data(), 400, 300) : decode(show, jpeg), 1);
                    show.draw(rect, rotation, flip);
                    const QImage expected =
                        turnedReference(usb ? chart : decodeTurbo(jpeg), windowSize, rect, rotation, flip);
                    ColourError error;
                    waitUntil([&] { error = compare(window.grab(), expected); return error.mean < 2.0; }, 3000);
                    EXPECT_LT(error.mean, 2.0) << (usb ? "I420 " : "JPEG ") << rect.x() << "," << rect.y()
                                               << " rotation " << rotation << " flip " << flip;
                }
            }
        }
    }
}

// SysV shared memory segments mapped into this process, by size.
std::vector<long> sharedSegments()
{
    // Each /proc/self/maps line begins with "start-end" in hex, up to the first space. A segment's
    // size is end minus start. If the file cannot be opened, the list is empty.
    std::vector<long> sizes;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return sizes;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.contains("/SYSV"))
            continue;
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        sizes.push_back(long(range.value(1).toULongLong(nullptr, 16) - range.value(0).toULongLong(nullptr, 16)));
    }
    return sizes;
}

// Where the X server offers shared memory, finished pictures reach it through
// a segment both map, not copied through the X connection.
TEST(DisplaySurface, PicturesReachTheXServerThroughSharedMemory)
{
    // The extension is queried on a separate connection, closed at once, so the test's own windows
    // are unaffected.
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const bool offered = XShmQueryExtension(display);
    XCloseDisplay(display);
    if (!offered)
        GTEST_SKIP() << "the X server offers no shared memory";
    constexpr int w = 640, h = 480;
    DisplayWindow window(w, h);
    waitUntil([] { return false; }, 200); // let Qt settle its own buffers first
    // Segments that exist before the surface are removed from the later list, leaving only those
    // that appeared afterwards.
    const std::vector<long> before = sharedSegments();
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    ASSERT_EQ(decode(show, testJpeg(w, h, 3)), 1);
    // The renderer is asked for only after the first decoded frame, because no renderer exists
    // before one.
    if (show.rendererName() != QLatin1String("software"))
        GTEST_SKIP() << "presented by OpenGL";
    show.draw(QRect(0, 0, w, h), 0, 0);
    std::vector<long> added = sharedSegments();
    // Only one matching size is removed per earlier segment, so a new segment of the same size as
    // an old one is still counted.
    for (long size : before) {
        const auto it = std::find(added.begin(), added.end(), size);
        if (it != added.end())
            added.erase(it);
    }
    // One whole 32-bit frame needs 640*480*4 = 1228800 bytes, so a segment at least that big can
    // carry the picture.
    EXPECT_TRUE(std::any_of(added.begin(), added.end(), [](long size) { return size >= long(w) * h * 4; }))
        << added.size() << " new segments";
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, w, h)) == 3; }, 3000));
}

// Machines with a GPU draw through OpenGL, where SDL turns and mirrors the
// texture itself; Mesa's software OpenGL stands in for the GPU here.
TEST(DisplaySurface, OpenGlRendererTurnsAndMirrorsLikeTheSoftwareOne)
{
    // Both settings are made before the surface exists and undone at the end, so tests that follow
    // in this process get the default renderer.
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    const QSize windowSize(640, 480);
    DisplayWindow window(windowSize.width(), windowSize.height());
    auto show = std::make_unique<CSDLShow>();
    ASSERT_TRUE(show->attach(window.handle()));
    const QImage chart = colourChart(320, 240);
    const QByteArray jpeg = encodeTurbo(chart, TJSAMP_420);
    const std::vector<uchar> planes = i420Of(chart, false);
    ASSERT_EQ(decode(*show, jpeg), 1);
    // The renderer is chosen when the first frame is decoded, so it can only be checked after
    // that.
    EXPECT_EQ(show->rendererName(), QStringLiteral("opengl"));
    const QRect rect(150, 110, 320, 240);
    for (const bool usb : {false, true}) {
        for (int rotation : {0, 90, 180, 270}) {
            for (int flip = 0; flip < 4; ++flip) {
                ASSERT_EQ(usb ? show->uploadI420(planes.data(), 320, 240) : decode(*show, jpeg), 1);
                show->draw(rect, rotation, flip);
                const QImage expected =
                    turnedReference(usb ? chart : decodeTurbo(jpeg), windowSize, rect, rotation, flip);
                // The renderer converts the planes itself and blends chroma
                // between samples, a little off a reference that repeats
                // them at sharp colour edges; a wrong turn or mirror is off
                // by tens.
                ColourError error;
                // The allowed mean is looser than the software renderer's 2.0, for the reason the
                // comment above gives.
                waitUntil([&] { error = compare(window.grab(), expected); return error.mean < 3.5; }, 3000);
                EXPECT_LT(error.mean, 3.5) << (usb ? "I420" : "JPEG") << " rotation " << rotation << " flip " << flip;
            }
        }
    }
    // The surface is destroyed while the OpenGL settings still hold, and only then are they
    // cleared.
    show.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
}

// Only the picture's own area may keep anything but white, for every quarter
// turn, odd sizes included, after a larger picture was drawn before, and when
// the same picture area is drawn again after the window was painted over.
TEST(DisplaySurface, EverythingOutsideTheTurnedPictureIsWhite)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    // The odd 401x301 size puts the centre on a half pixel, and the dark blue is far from anything
    // isWhite accepts.
    QImage dark(401, 301, QImage::Format_RGB32);
    dark.fill(QColor(20, 30, 90));
    ASSERT_EQ(decode(show, jpegOf(dark)), 1);
    // The expected rectangles differ by a pixel between turns, because an odd side centred on
    // (301, 201) must round one way or the other.
    const QRect rect(101, 51, 401, 301); // centre (301, 201)
    struct Case
    {
        int rotation;
        int flip;
        QRect picture;
    };
    const Case cases[] = {
        {0, 0, rect},
        {90, 1, QRect(151, 1, 301, 401)},
        {180, 2, QRect(100, 50, 401, 301)},
        {-90, 0, QRect(150, 0, 301, 401)},
    };
    // Two setups before each draw. One fills the whole window with the dark picture, as a larger
    // earlier picture would. The other draws and then clears the window to the same dark colour,
    // as if it were painted over.
    const std::function<void(const Case &)> before[] = {
        [&](const Case &) { show.draw(QRect(0, 0, 640, 480), 0, 0); }, // dark everywhere
        [&](const Case &c) {
            show.draw(rect, c.rotation, c.flip);
            show.clear(20, 30, 90, 255);
        },
    };
    // i/2 picks the orientation and i%2 picks the setup, giving all 4 x 2 combinations.
    for (int i = 0; i < 8; ++i) {
        const Case &c = cases[i / 2];
        const int b = i % 2;
        before[b](c);
        show.draw(rect, c.rotation, c.flip);
        QImage shot;
        int stray = 0, holes = 0;
        waitUntil([&] {
            shot = window.grab();
            stray = holes = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const bool white = isWhite(shot.pixelColor(x, y));
                    // One pixel of tolerance either way. Non-white counts as stray only outside
                    // the rectangle grown by 1. White counts as a hole only inside it shrunk by 1.
                    if (!white && !c.picture.adjusted(-1, -1, 1, 1).contains(x, y))
                        ++stray;
                    if (white && c.picture.adjusted(1, 1, -1, -1).contains(x, y))
                        ++holes;
                }
            }
            return stray == 0 && holes == 0;
        }, 3000);
        EXPECT_EQ(stray, 0) << "rotation " << c.rotation << ", before " << b;
        EXPECT_EQ(holes, 0) << "rotation " << c.rotation << ", before " << b;
    }
}

TEST(DisplaySurface, BadFramesKeepThePreviousPictureAndSizeChangesRebuild)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    // Before attach there is no window to draw into, so frames are refused.
    EXPECT_EQ(decode(show, testJpeg(64, 48)), -1) << "no window attached yet";
    ASSERT_TRUE(show.attach(window.handle()));
    show.draw(QRect(0, 0, 640, 480), 0, 0); // no renderer before the first frame: nothing happens

    ASSERT_EQ(decode(show, testJpeg(1280, 720, 7)), 1);
    // Building for the first frame does not count as a reset.
    EXPECT_EQ(show.resetCount(), 0);

    QByteArray corrupt = testJpeg(1280, 720, 8);
    corrupt.truncate(200);
    QByteArray huge = testJpeg(320, 240, 9);
    // After the 0xFFC0 start-of-frame marker, JPEG stores a 2-byte length and a precision byte,
    // then height at +5..+6 and width at +7..+8.
    const int sof = huge.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0xFF); // height 65535
    huge[sof + 6] = char(0xFF);
    huge[sof + 7] = char(0xFF); // width 65535
    huge[sof + 8] = char(0xFF);
    // Each bad input must be refused without disturbing the picture held from frame 7.
    for (const QByteArray &bad : {corrupt, huge, QByteArray("not a jpeg at all")})
        EXPECT_EQ(decode(show, bad), -1);
    EXPECT_EQ(show.decodeJpeg(nullptr, 10), -1);
    // The 1280x720 frame 7 is scaled into 640x360 and must still read as 7.
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 7; }, 3000))
        << "the last good picture must stay";

    // A new frame size counts one rebuild: 1280x720 to 1280x960 makes 1, then 1920x1080 makes 2.
    // The refused frames above added none.
    ASSERT_EQ(decode(show, testJpeg(1280, 960, 10)), 1);
    EXPECT_EQ(show.resetCount(), 1);
    EXPECT_EQ(show.frameHeight(), 960);
    ASSERT_EQ(decode(show, testJpeg(1920, 1080, 11)), 1);
    EXPECT_EQ(show.resetCount(), 2);
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 11; }, 3000));
}

} // namespace
