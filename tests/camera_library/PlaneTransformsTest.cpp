// The display's turning, mirroring and shrinking on YUV planes, held against
// what SDL shows for the same draw: the texture mirrored first (flip bit 1
// left-right, bit 2 upside down), then turned clockwise about its centre.
#include "PlaneTransforms.h"

#include <gtest/gtest.h>

#include <vector>

using namespace PlaneTransforms;

namespace {

struct Picture
{
    int width;
    int height;
    std::vector<uint8_t> bytes;
    Planes planes;
};

// Every luma sample different (for pictures up to 255 pixels), every chroma
// sample too, offset so no plane could be taken for another.
Picture numbered(int layout, int width, int height)
{
    Picture p{width, height, {}, {}};
    p.planes = packedPlanes(p.bytes, layout, width, height);
    const QSize chroma = chromaSize(layout, width, height);
    for (int i = 0; i < width * height; ++i)
        p.bytes[size_t(i)] = uint8_t(i + 1);
    for (int plane = 1; plane < 3; ++plane) {
        auto *d = const_cast<uint8_t *>(p.planes.data[plane]);
        for (int i = 0; i < chroma.width() * chroma.height(); ++i)
            d[i] = uint8_t(100 * plane + i);
    }
    return p;
}

// Where SDL puts source pixel (x, y) of a w x h texture drawn with rotation and flip.
QPoint shownAt(int x, int y, int w, int h, int rotation, int flip)
{
    if (flip & 1)
        x = w - 1 - x;
    if (flip & 2)
        y = h - 1 - y;
    for (int q = ((rotation % 360) + 360) % 360 / 90; q > 0; --q) {
        const int turnedX = h - 1 - y; // a quarter turn clockwise
        y = x;
        x = turnedX;
        std::swap(w, h);
    }
    return QPoint(x, y);
}

uint8_t sample(const Planes &p, int plane, int x, int y)
{
    return p.data[plane][ptrdiff_t(y) * p.pitch[plane] + x];
}

} // namespace

// Every rotation and flip SDL takes, on pictures with odd sides (no half
// chroma sample to hide behind) wider and taller than they are high.
TEST(PlaneTransforms, EveryOrientationShowsWhatSdlWouldShow)
{
    const QSize sizes[] = {{5, 3}, {3, 5}, {7, 1}, {1, 1}, {9, 7}};
    for (const int layout : {444, 422, 420}) {
        for (const QSize size : sizes) {
            for (const int rotation : {0, 90, 180, 270, -90, 450}) {
                for (int flip = 0; flip < 4; ++flip) {
                    SCOPED_TRACE(testing::Message() << layout << " " << size.width() << "x" << size.height()
                                                    << " rotation " << rotation << " flip " << flip);
                    const Picture source = numbered(layout, size.width(), size.height());
                    const int o = orientation(rotation, flip);
                    ASSERT_GE(o, 0);
                    ASSERT_LT(o, 8);
                    const QSize shown = isSideways(o) ? size.transposed() : size;
                    ASSERT_EQ(shown, targetSize(size, o, QSize()));
                    std::vector<uint8_t> scaledBuffer, turnedBuffer;
                    const Planes out = oriented(source.planes, layout, o, shown, scaledBuffer, turnedBuffer);
                    ASSERT_EQ(QSize(out.width, out.height), shown);
                    for (int y = 0; y < size.height(); ++y) {
                        for (int x = 0; x < size.width(); ++x) {
                            const QPoint at = shownAt(x, y, size.width(), size.height(), rotation, flip);
                            ASSERT_EQ(sample(out, 0, at.x(), at.y()), sample(source.planes, 0, x, y))
                                << "pixel " << x << "," << y << " should show at " << at.x() << "," << at.y();
                            if (layout == 444) {
                                ASSERT_EQ(sample(out, 1, at.x(), at.y()), sample(source.planes, 1, x, y));
                                ASSERT_EQ(sample(out, 2, at.x(), at.y()), sample(source.planes, 2, x, y));
                            }
                        }
                    }
                }
            }
        }
    }
}

// Shrunk pictures keep their place: a flat picture with one bright quarter
// still has it in the corner SDL would show it in.
TEST(PlaneTransforms, ShrunkPictureKeepsItsCornerInEveryOrientation)
{
    const int w = 64, h = 32;
    Picture source = numbered(444, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source.bytes[size_t(y * w + x)] = (x < w / 2 && y < h / 2) ? 250 : 10;
    for (int rotation : {0, 90, 180, 270}) {
        for (int flip = 0; flip < 4; ++flip) {
            const int o = orientation(rotation, flip);
            const QSize shown = isSideways(o) ? QSize(h / 4, w / 4) : QSize(w / 4, h / 4);
            ASSERT_EQ(targetSize(QSize(w, h), o, shown), shown);
            std::vector<uint8_t> a, b;
            const Planes out = oriented(source.planes, 444, o, shown, a, b);
            ASSERT_EQ(QSize(out.width, out.height), shown);
            const QPoint corner = shownAt(0, 0, w, h, rotation, flip);
            const int x = corner.x() * out.width / (isSideways(o) ? h : w);
            const int y = corner.y() * out.height / (isSideways(o) ? w : h);
            EXPECT_EQ(sample(out, 0, x, y), 250) << "rotation " << rotation << " flip " << flip;
        }
    }
}

TEST(PlaneTransforms, ConvertedSizeIsTheFramesUnlessShownSmallerBothWays)
{
    const QSize frame(1920, 1080);
    struct Case { int orientation; QSize shown; QSize expected; };
    const Case cases[] = {
        {0, {}, {1920, 1080}},
        {0, {1920, 1080}, {1920, 1080}},
        {0, {960, 540}, {960, 540}},
        {1, {961, 1080}, {1920, 1080}}, // as high as the frame: nothing to save
        {2, {1080, 960}, {1080, 1920}}, // turned a quarter: the frame's sides swap
        {3, {540, 960}, {540, 960}},
        {6, {1079, 1919}, {1079, 1919}},
        {4, {3840, 2160}, {1920, 1080}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(targetSize(frame, c.orientation, c.shown), c.expected) << c.orientation << " " << c.shown.width();
}

TEST(PlaneTransforms, CoveredAreaOfQuarterTurnsAboutTheRectanglesCentre)
{
    struct Case { QRect rect; int rotation; QRect expected; };
    const Case cases[] = {
        {{100, 50, 400, 300}, 0, {100, 50, 400, 300}},
        {{100, 50, 400, 300}, 90, {150, 0, 300, 400}}, // about (300, 200)
        {{100, 50, 400, 300}, -270, {150, 0, 300, 400}},
        {{100, 50, 400, 300}, 180, {100, 50, 400, 300}},
        // About (2, 1), not the middle: odd sides move the turned picture.
        {{0, 0, 5, 3}, 90, {0, -1, 3, 5}},   // [0,5]x[0,3] -> (3 - y, x - 1)
        {{0, 0, 5, 3}, 270, {1, -2, 3, 5}},  // -> (y + 1, 3 - x)
        {{0, 0, 5, 3}, 180, {-1, -1, 5, 3}}, // -> (4 - x, 2 - y)
        {{0, 0, 5, 3}, 45, {}},
        {{0, 0, 0, 3}, 90, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(coveredArea(c.rect, c.rotation), c.expected) << c.rotation;
}

// Only the visible part of a picture larger than the window is turned and
// converted: the part cut from the source first must come out as the same
// part of the whole picture turned.
TEST(PlaneTransforms, PartOfTheSourceTurnsIntoThatPartOfThePicture)
{
    int checked = 0;
    for (const int layout : {444, 422, 420}) {
        for (const QSize size : {QSize(12, 8), QSize(9, 7)}) {
            const Picture source = numbered(layout, size.width(), size.height());
            for (int o = 0; o < 8; ++o) {
                const QSize shown = isSideways(o) ? size.transposed() : size;
                std::vector<uint8_t> a, b, c, d;
                const Planes whole = oriented(source.planes, layout, o, shown, a, b);
                for (const QRect part : {QRect(QPoint(0, 0), shown), QRect(2, 2, 4, 3), QRect(0, 4, shown.width(), 2),
                                         QRect(1, 1, 3, 5)}) {
                    SCOPED_TRACE(testing::Message() << layout << " " << size.width() << "x" << size.height()
                                                    << " orientation " << o << " part " << part.x() << ","
                                                    << part.y() << " " << part.width() << "x" << part.height());
                    const QRect from = sourceRectFor(part, shown, o);
                    ASSERT_TRUE(QRect(QPoint(0, 0), size).contains(from));
                    const Planes cut = cropped(source.planes, layout, from);
                    if (cut.width == 0)
                        continue; // its corner splits a chroma sample; the caller draws otherwise
                    const Planes out = oriented(cut, layout, o, part.size(), c, d);
                    ASSERT_EQ(QSize(out.width, out.height), part.size());
                    for (int y = 0; y < part.height(); ++y)
                        for (int x = 0; x < part.width(); ++x)
                            ASSERT_EQ(sample(out, 0, x, y), sample(whole, 0, part.x() + x, part.y() + y))
                                << "at " << x << "," << y;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(PlaneTransforms, WhiteBandsCoverTheWindowOutsideThePictureAndItsEdge)
{
    struct Case { QRect picture; QSize window; int count; };
    const Case cases[] = {
        {{10, 20, 100, 50}, {200, 100}, 4},
        {{0, 0, 200, 100}, {200, 100}, 4},     // only the one-pixel edge inside
        {{-50, -50, 400, 300}, {200, 100}, 0}, // larger than the window all round
        {{-50, 10, 400, 50}, {200, 100}, 2},   // above and below only
    };
    for (const Case &c : cases) {
        const Bands bands = bandsAround(c.picture, c.window);
        EXPECT_EQ(bands.count, c.count) << c.picture.x() << "," << c.picture.y();
        const QRect inner = c.picture.adjusted(1, 1, -1, -1);
        // Every window pixel is in exactly one band or inside the inner picture.
        for (int y = 0; y < c.window.height(); ++y) {
            for (int x = 0; x < c.window.width(); ++x) {
                int in = inner.contains(x, y) ? 1 : 0;
                for (int i = 0; i < bands.count; ++i)
                    in += bands.rects[i].contains(x, y) ? 1 : 0;
                ASSERT_EQ(in, 1) << "pixel " << x << "," << y;
            }
        }
    }
}
