// How large the display decodes a JPEG: no larger than it shows it, down to
// an eighth in the DCT, and back to full size as soon as it is shown larger.
#include "CSDLShow.h"
#include "DisplayFrames.h"
#include "TestPicture.h"
#include "TestSupport.h"
#include "TurboJpegDecoder.h"

#include <gtest/gtest.h>

TEST(DisplayDecode, ScaleDivisorLeavesAtLeastTheShownSize)
{
    struct Case { QSize full; QSize atLeast; int divisor; };
    const Case cases[] = {
        {{1920, 1080}, {}, 1},
        {{1920, 1080}, {1920, 1080}, 1},
        {{1920, 1080}, {961, 540}, 1},  // a pixel wider than half
        {{1920, 1080}, {960, 540}, 2},
        {{1920, 1080}, {960, 541}, 1},
        {{1920, 1080}, {480, 270}, 4},
        {{1920, 1080}, {240, 135}, 8},
        {{1920, 1080}, {10, 10}, 8},    // never below an eighth
        {{1281, 721}, {641, 361}, 2},   // odd sides round up: 641 x 361 at a half
        {{1281, 721}, {321, 181}, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TurboJpegDecoder::scaleDivisor(c.full, c.atLeast), c.divisor)
            << c.full.width() << "x" << c.full.height() << " at least " << c.atLeast.width() << "x"
            << c.atLeast.height();
}

// What a pane in compare mode does: the same camera shown smaller and larger,
// turned and not. The frame size the display reports stays the JPEG's.
TEST(DisplayDecode, DecodesNoLargerThanShownAndFullSizeWhenShownLarger)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    const QByteArray jpeg = testJpeg(1280, 720, 5);
    ASSERT_EQ(decode(show, jpeg), 1);
    if (show.rendererName() != QLatin1String("software"))
        GTEST_SKIP() << "the renderer turns and scales itself; frames are decoded whole";

    struct Case { QRect rect; int rotation; QSize decoded; };
    const Case cases[] = {
        {{0, 0, 1280, 720}, 0, {1280, 720}},
        {{0, 0, 700, 400}, 0, {1280, 720}}, // more than half: full size
        {{0, 0, 640, 360}, 0, {640, 360}},
        {{0, 0, 320, 180}, 0, {320, 180}},
        {{0, 0, 160, 90}, 0, {160, 90}},
        {{0, 0, 100, 60}, 0, {160, 90}},
        {{0, 0, 640, 360}, 90, {640, 360}}, // turned: shown 360 x 640, decoded upright
        {{0, 0, 640, 480}, 0, {1280, 720}},
    };
    for (const Case &c : cases) {
        show.draw(c.rect, c.rotation, 0);
        ASSERT_EQ(decode(show, jpeg), 1);
        EXPECT_EQ(show.decodedSize(), c.decoded) << c.rect.width() << "x" << c.rect.height() << " " << c.rotation;
        EXPECT_EQ(QSize(show.frameWidth(), show.frameHeight()), QSize(1280, 720));
    }

    // Shown at half size the picture on screen is still this frame.
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    ASSERT_EQ(decode(show, testJpeg(1280, 720, 9)), 1);
    ASSERT_EQ(show.decodedSize(), QSize(640, 360));
    show.draw(QRect(0, 0, 640, 360), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 9; }, 3000));

    // Shown larger again, a picture decoded small is not drawn again as it is
    // (a frozen picture is decoded anew instead).
    EXPECT_TRUE(show.canRedraw());
    show.draw(QRect(0, 0, 1280, 720), 0, 0);
    EXPECT_FALSE(show.canRedraw());
    ASSERT_EQ(decode(show, jpeg), 1);
    EXPECT_EQ(show.decodedSize(), QSize(1280, 720));
    EXPECT_TRUE(show.canRedraw());
}

// An upright picture shown at its own size, or at a half, quarter or eighth
// of it, is decoded straight into the window; a frozen one shown turned
// afterwards is decoded again into planes and drawn from them.
TEST(DisplayDecode, UprightPicturesAreDecodedStraightIntoTheWindow)
{
    DisplayWindow window(640, 480);
    CSDLShow show;
    ASSERT_TRUE(show.attach(window.handle()));
    const QByteArray jpeg = testJpeg(640, 360, 4);
    const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
    ASSERT_EQ(show.showJpeg(bytes, jpeg.size(), QRect(0, 0, 640, 360), 0, 0, false), 1);
    if (show.rendererName() != QLatin1String("software"))
        GTEST_SKIP() << "only the software renderer draws into the window itself";
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360)) == 4; }, 3000));
    EXPECT_FALSE(show.canRedraw()) << "no planes were made";
    EXPECT_EQ(QSize(show.frameWidth(), show.frameHeight()), QSize(640, 360));

    const QByteArray next = testJpeg(640, 360, 6);
    ASSERT_EQ(show.showJpeg(reinterpret_cast<const uchar *>(next.constData()), next.size(), QRect(0, 0, 320, 180), 0,
                            0, false),
              1);
    EXPECT_TRUE(waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 320, 180)) == 6; }, 3000))
        << "decoded at half size into the window";
    const QImage shot = window.grab();
    EXPECT_EQ(shot.pixelColor(400, 300), QColor(Qt::white)) << "the rest of the window is white";

    ASSERT_EQ(show.showJpeg(reinterpret_cast<const uchar *>(next.constData()), next.size(), QRect(0, 0, 640, 360), 0,
                            1, true),
              1);
    EXPECT_TRUE(show.canRedraw()) << "a mirrored picture is drawn from planes";
    EXPECT_TRUE(
        waitUntil([&] { return TestPicture::decodeCounter(window.grab(), QRect(0, 0, 640, 360), true) == 6; }, 3000));
}
