/*
 * Tests the USB frame path. UsbFrameConverter::classify picks a layout from the byte count and the
 * described format, toI420 fills a FrameBuffer's three planes, and snapshot turns one raw frame
 * into a QImage. FrameBufferPool hands out the buffers these conversions write into. The synthetic
 * frames carry a marker in the top-left quarter and a background elsewhere, so single pixels show
 * whether data was converted, turned or cut off.
 */
#include "FrameBuffer.h"
#include "FrameBufferPool.h"
#include "FrameFormat.h"
#include "SyntheticFrames.h"
#include "UsbFrameConverter.h"

#include "CaptureTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using capture::SyntheticFrames;

namespace {

constexpr int W = 64;
constexpr int H = 32;

// Integer RGB-to-luma formula with rounding and an offset of 16. For example, pure red 255 gives
// ((66*255+128)>>8)+16 = 82.
int lumaOfRgb(const uint8_t rgb[3])
{
    return ((66 * rgb[0] + 129 * rgb[1] + 25 * rgb[2] + 128) >> 8) + 16;
}

// Owns a FrameBuffer and reads one sample from each plane. U and V are read at half resolution in
// both directions, so (5,3) reads chroma sample (2,1).
struct I420 {
    explicit I420(int w, int h) : buffer(w, h) { EXPECT_TRUE(buffer.acquire()); }
    int y(int x, int row) const { const VideoFrame f = buffer.frame(); return f.y[row * f.yStride + x]; }
    int u(int x, int row) const { const VideoFrame f = buffer.frame(); return f.u[(row / 2) * f.uStride + x / 2]; }
    int v(int x, int row) const { const VideoFrame f = buffer.frame(); return f.v[(row / 2) * f.vStride + x / 2]; }
    FrameBuffer buffer;
};

// Requires classify to accept the bytes, then converts them into out's frame. It returns toI420's
// result, where 0 means success.
int convert(const std::vector<uint8_t> &bytes, int descFormat, I420 &out, int w = W, int h = H)
{
    UsbFrameConverter::Layout layout;
    EXPECT_TRUE(UsbFrameConverter::classify(bytes.size(), w, h, descFormat, &layout));
    return UsbFrameConverter::toI420(bytes.data(), bytes.size(), layout, out.buffer.frame());
}

}  // namespace

TEST(UsbFrameConverter, ClassifiesByByteCountAndRefusesRawFramesOfTheWrongLength)
{
    struct Row { size_t size; int descFormat; bool accepted; int format; int rotation; };
    const size_t px = 1280 * 720;
    // With 1280x720 (921600 pixels) the byte count decides the layout. Twice the pixels is YUY2
    // even when MJPG or ARGB was described. Four times the pixels is ARGB turned by 180 even when
    // YUY2 was described. Any other nonzero count under MJPG stays MJPG. Raw data of the wrong
    // length, and an empty frame, are refused.
    const Row rows[] = {
        {px * 2, FrameFormat::MJPG, true, FrameFormat::YUY2, 0},
        {px * 2, FrameFormat::ARGB, true, FrameFormat::YUY2, 0},
        {px * 4, FrameFormat::YUY2, true, FrameFormat::ARGB, 180},
        {123456, FrameFormat::MJPG, true, FrameFormat::MJPG, 0},
        {px * 2 - 2, FrameFormat::YUY2, false, 0, 0},  // short YUY2 frame
        {px * 3, FrameFormat::ARGB, false, 0, 0},      // 24-bit data for a 32-bit layout
        {0, FrameFormat::MJPG, false, 0, 0},
    };
    for (const Row &r : rows) {
        UsbFrameConverter::Layout layout;
        EXPECT_EQ(UsbFrameConverter::classify(r.size, 1280, 720, r.descFormat, &layout), r.accepted) << r.size;
        if (r.accepted) {
            EXPECT_EQ(layout.format, r.format) << r.size;
            EXPECT_EQ(layout.rotation, r.rotation) << r.size;
            EXPECT_EQ(layout.fourcc, FrameFormat::fourcc(r.format));
        }
    }
    UsbFrameConverter::Layout layout;
    // A zero width is refused even for a compressed format.
    EXPECT_FALSE(UsbFrameConverter::classify(100, 0, 720, FrameFormat::MJPG, &layout));
}

TEST(UsbFrameConverter, ConvertsYuy2Straight)
{
    I420 out(W, H);
    // The test frame's chroma is neutral, so U and V both read 128.
    ASSERT_EQ(convert(SyntheticFrames::make(capture::FormatYUY2, W, H), FrameFormat::YUY2, out), 0);
    EXPECT_EQ(out.y(0, 0), SyntheticFrames::kMarkerLuma);
    EXPECT_EQ(out.y(W - 1, H - 1), SyntheticFrames::kBackgroundLuma);
    EXPECT_EQ(out.u(0, 0), 128);
    EXPECT_EQ(out.v(W - 1, H - 1), 128);
}

TEST(UsbFrameConverter, ConvertsArgbTurnedHalfway)
{
    I420 out(W, H);
    ASSERT_EQ(convert(SyntheticFrames::make(capture::FormatARGB, W, H), FrameFormat::ARGB, out), 0);
    // The marker quarter (top left) lands bottom right.
    EXPECT_NEAR(out.y(W - 1, H - 1), lumaOfRgb(SyntheticFrames::kMarkerRgb), 2);
    EXPECT_NEAR(out.y(0, 0), lumaOfRgb(SyntheticFrames::kBackgroundRgb), 2);
    // V well above 128 shows that the red marker survived at its turned position.
    EXPECT_GT(out.v(W - 1, H - 1), 200);  // red
}

TEST(UsbFrameConverter, DecodesMjpegAndReportsASizeMismatch)
{
    I420 out(W, H);
    const std::vector<uint8_t> jpeg = SyntheticFrames::make(capture::FormatMJPEG, W, H);
    ASSERT_EQ(convert(jpeg, FrameFormat::MJPG, out), 0);
    EXPECT_NEAR(out.y(2, 2), SyntheticFrames::kMarkerLuma, 4);
    EXPECT_NEAR(out.y(W - 3, H - 3), SyntheticFrames::kBackgroundLuma, 4);

    I420 larger(W * 2, H);
    // A JPEG decoded into a frame of another size reports an error, and so does one cut to a third
    // of its bytes.
    EXPECT_NE(convert(jpeg, FrameFormat::MJPG, larger, W * 2, H), 0);
    std::vector<uint8_t> garbage(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 3));
    EXPECT_NE(convert(garbage, FrameFormat::MJPG, out), 0);
}

TEST(UsbFrameConverter, SnapshotsEachFormat)
{
    // Raw formats are converted into this caller-owned scratch space. The MJPG calls below pass a
    // null buffer of size 0 and still succeed.
    std::vector<uint8_t> conversion(UsbFrameConverter::kSnapshotBufferBytes);
    const auto bytes = [](const std::vector<uint8_t> &v) {
        return QByteArray(reinterpret_cast<const char *>(v.data()), static_cast<int>(v.size()));
    };

    QImage yuy2;
    ASSERT_EQ(UsbFrameConverter::snapshot(bytes(SyntheticFrames::make(capture::FormatYUY2, W, H)), FrameFormat::YUY2,
                                          W, H, conversion.data(), conversion.size(), &yuy2),
              UsbFrameConverter::Snapshot::Made);
    EXPECT_EQ(yuy2.size(), QSize(W, H));
    // The image wraps the scratch buffer instead of owning its pixels, so it changes when that
    // buffer is reused.
    EXPECT_EQ(yuy2.constBits(), conversion.data());  // shares the conversion buffer
    // The expected brightness applies the 1.164 luma expansion. For example, luma 235 gives
    // (235-16)*1164/1000 = 254.
    const int bright = (SyntheticFrames::kMarkerLuma - 16) * 1164 / 1000;
    EXPECT_NEAR(qGray(yuy2.pixel(0, 0)), bright, 3);
    EXPECT_NEAR(qRed(yuy2.pixel(W - 1, H - 1)), (SyntheticFrames::kBackgroundLuma - 16) * 1164 / 1000, 3);

    QImage argb;
    ASSERT_EQ(UsbFrameConverter::snapshot(bytes(SyntheticFrames::make(capture::FormatARGB, W, H)), FrameFormat::ARGB,
                                          W, H, conversion.data(), conversion.size(), &argb),
              UsbFrameConverter::Snapshot::Made);
    EXPECT_EQ(argb.pixel(W - 1, H - 1), qRgb(255, 0, 0));  // turned halfway
    EXPECT_EQ(argb.pixel(0, 0), qRgb(40, 40, 40));

    QImage jpeg;
    ASSERT_EQ(UsbFrameConverter::snapshot(bytes(SyntheticFrames::make(capture::FormatMJPEG, W, H)),
                                          FrameFormat::MJPG, W, H, nullptr, 0, &jpeg),
              UsbFrameConverter::Snapshot::Made);
    EXPECT_NEAR(qGray(jpeg.pixel(2, 2)), SyntheticFrames::kMarkerLuma, 4);

    QImage broken;
    EXPECT_EQ(UsbFrameConverter::snapshot(QByteArray("not a jpeg"), FrameFormat::MJPG, W, H, nullptr, 0, &broken),
              UsbFrameConverter::Snapshot::NotDecoded);
    EXPECT_TRUE(broken.isNull());
}

TEST(UsbFrameConverter, RefusesSnapshotsThatDoNotFit)
{
    std::vector<uint8_t> conversion(UsbFrameConverter::kSnapshotBufferBytes);
    // Each refused call must leave the output image unchanged, so every case starts from a copy of
    // this one.
    const QImage keep(4, 4, QImage::Format_ARGB32);

    // 3000 x 2000 x 4 bytes is more than the 20 MiB conversion buffer.
    QImage big = keep;
    // 3000x2000 at 4 bytes a pixel is 24,000,000 bytes, which is more than 20,971,520. So even a
    // correctly sized YUY2 frame is refused.
    const QByteArray yuy2(3000 * 2000 * 2, '\x80');
    EXPECT_EQ(UsbFrameConverter::snapshot(yuy2, FrameFormat::YUY2, 3000, 2000, conversion.data(), conversion.size(),
                                          &big),
              UsbFrameConverter::Snapshot::Refused);
    EXPECT_EQ(big, keep);

    QImage shortArgb = keep;
    // ARGB data one byte short of W*H*4, or YUY2 data of only W*H bytes, is refused.
    EXPECT_EQ(UsbFrameConverter::snapshot(QByteArray(W * H * 4 - 1, '\0'), FrameFormat::ARGB, W, H, conversion.data(),
                                          conversion.size(), &shortArgb),
              UsbFrameConverter::Snapshot::Refused);
    QImage shortYuy2 = keep;
    EXPECT_EQ(UsbFrameConverter::snapshot(QByteArray(W * H, '\0'), FrameFormat::YUY2, W, H, conversion.data(),
                                          conversion.size(), &shortYuy2),
              UsbFrameConverter::Snapshot::Refused);

    QImage other = keep;
    // NV12 is not handled by snapshot, so it reports UnknownFormat and leaves the image alone.
    EXPECT_EQ(UsbFrameConverter::snapshot(QByteArray(16, '\0'), FrameFormat::NV12, 4, 2, conversion.data(),
                                          conversion.size(), &other),
              UsbFrameConverter::Snapshot::UnknownFormat);
    EXPECT_EQ(other, keep);
}

// One frame at a time, as the capture thread converts: the buffer given back
// is taken again, still warm in the cache, instead of the pool's coldest.
TEST(FrameBufferPool, OneFrameAtATimeReusesTheSameBuffer)
{
    FrameBufferPool pool;
    int index = -1;
    // The first acquire sizes the pool and reports through index which slot it took.
    uint8_t *first = pool.acquire(1920, 1080, &index);
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        pool.release(index);
        EXPECT_EQ(pool.acquire(1920, 1080, &index), first);
    }
}

TEST(FrameBufferPool, HandsOutFiveBuffersAndRemakesThemOnASizeChange)
{
    FrameBufferPool pool;
    int index = -1;
    std::vector<uint8_t *> taken;
    // Slots are handed out in order, 0 up to kBufferCount-1.
    for (int i = 0; i < FrameBufferPool::kBufferCount; ++i) {
        taken.push_back(pool.acquire(1280, 720, &index));
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_EQ(index, i);
    }
    // With every slot busy, acquire returns null and does not grow the pool.
    EXPECT_EQ(pool.acquire(1280, 720, &index), nullptr);  // all five busy
    pool.release(0);
    EXPECT_EQ(pool.acquire(1280, 720, &index), taken[0]);  // reused, not reallocated
    EXPECT_EQ(index, 0);

    pool.release(1);
    // A change in height alone rebuilds the buffers. Writing the last byte of
    // bufferBytes(1280,960) shows that the new allocation is large enough.
    uint8_t *taller = pool.acquire(1280, 960, &index);  // height-only change
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(pool.height(), 960);
    taller[FrameBufferPool::bufferBytes(1280, 960) - 1] = 1;  // whole new size is writable (ASan checks)
}

TEST(FrameBuffer, LaysPlanesBackToBackWithinTheBufferForOddSizes)
{
    for (const QSize size : {QSize(1280, 720), QSize(5, 3)}) {
        FrameBuffer buffer(size.width(), size.height());
        ASSERT_TRUE(buffer.acquire());
        const VideoFrame f = buffer.frame();
        // Chroma sizes round up, so 5x3 gives 3x2 chroma planes of 6 bytes each.
        const int cw = (size.width() + 1) / 2, ch = (size.height() + 1) / 2;
        EXPECT_EQ(f.u, f.y + size.width() * size.height());
        EXPECT_GE(f.v, f.u + cw * ch);
        // U follows directly after the luma plane (15 bytes for 5x3), V starts at least a chroma
        // plane later, and V ends inside bufferBytes. For even widths V starts at exactly 5/4 of
        // the luma size.
        EXPECT_LE(f.v + cw * ch, f.y + FrameBufferPool::bufferBytes(size.width(), size.height()));
        if (size.width() % 2 == 0) {
            EXPECT_EQ(f.v, f.y + size.width() * size.height() * 5 / 4);
        }
        // Releasing gives the slot back and resets the buffer's index to -1.
        buffer.release();
        EXPECT_EQ(buffer.index(), -1);
    }
}
