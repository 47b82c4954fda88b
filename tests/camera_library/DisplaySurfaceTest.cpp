// CSDLShow drawing into a real X window.
#include "CSDLShow.h"
#include "TestPicture.h"
#include "TestSupport.h"

#include <QBuffer>
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray testJpeg(int w, int h, quint32 counter = 0)
{
    return jpegOf(TestPicture::render(w, h, counter));
}

int decode(CSDLShow &show, const QByteArray &jpeg)
{
    return show.decodeJpeg(reinterpret_cast<const uchar *>(jpeg.constData()), jpeg.size());
}

bool isYellow(const QColor &c)
{
    return c.red() > 180 && c.green() > 180 && c.blue() < 110;
}

bool isWhite(const QColor &c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

TEST(DisplaySurface, FirstSurfaceStartsSdlAndLastOneStopsIt)
{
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
    for (const Case &c : cases) {
        show.draw(QRect(100, 50, 400, 300), c.rotation, c.flip);
        QImage shot;
        const bool ok = waitUntil([&] { shot = window.grab(); return isYellow(shot.pixelColor(c.yellow)); }, 3000);
        EXPECT_TRUE(ok) << c.name << " pixel " << qPrintable(shot.pixelColor(c.yellow).name());
        EXPECT_TRUE(isWhite(shot.pixelColor(c.white))) << c.name;
        if (c.rotation == 0) {
            EXPECT_EQ(TestPicture::decodeCounter(shot, QRect(100, 50, 400, 300), c.mirrored), 0x1234) << c.name;
        }
    }
}

TEST(DisplaySurface, BadFramesKeepThePreviousPictureAndSizeChangesRebuild)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    EXPECT_EQ(decode(show, testJpeg(64, 48)), -1) << "no window attached yet";
    ASSERT_TRUE(show.attach(window.handle()));
    show.draw(QRect(0, 0, 640, 480), 0, 0); // no renderer before the first frame: nothing happens

    ASSERT_EQ(decode(show, testJpeg(1280, 720, 7)), 1);
    EXPECT_EQ(show.resetCount(), 0);

    QByteArray corrupt = testJpeg(1280, 720, 8);
    corrupt.truncate(200);
    QByteArray huge = testJpeg(320, 240, 9);
    const int sof = huge.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0xFF); // height 65535
    huge[sof + 6] = char(0xFF);
    huge[sof + 7] = char(0xFF); // width 65535
    huge[sof + 8] = char(0xFF);
    for (const QByteArray &bad : {corrupt, huge, QByteArray("not a jpeg at all")})
        EXPECT_EQ(decode(show, bad), -1);
    EXPECT_EQ(show.decodeJpeg(nullptr, 10), -1);
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 7; }, 3000))
        << "the last good picture must stay";

    ASSERT_EQ(decode(show, testJpeg(1280, 960, 10)), 1);
    EXPECT_EQ(show.resetCount(), 1);
    EXPECT_EQ(show.frameHeight(), 960);
    ASSERT_EQ(decode(show, testJpeg(1920, 1080, 11)), 1);
    EXPECT_EQ(show.resetCount(), 2);
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 11; }, 3000));
}

} // namespace
