#pragma once
// Pure conversions of raw USB frames: to I420 for drawing, and to a QImage
// for a snapshot. Both check the byte count against the picture size first,
// so a short or oversized frame is refused instead of read or written past
// its end.

#include "VideoDescription.h"
#include "VideoFrame.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

class UsbFrameConverter
{
public:
    // Bytes of the ARGB conversion buffer a snapshot of a YUY2 or UYVY frame is written into.
    static constexpr size_t kSnapshotBufferBytes = 20971520;

    struct Layout {
        int format = 0;       // frame format code the bytes turned out to hold
        uint32_t fourcc = 0;  // libyuv's name for that layout
        int rotation = 0;     // degrees the picture is turned while converting
    };

    // What a frame of `size` bytes and width x height pixels holds: YUY2 (or
    // UYVY when the description says so) when it has exactly 2 bytes a pixel, ARGB (drawn turned by 180) when it has
    // 4, else the compressed layout of `descriptionFormat`. False when the
    // byte count fits no layout the description allows.
    static bool classify(size_t size, int width, int height, int descriptionFormat, Layout *layout);

    // libyuv's result (0 on success) of converting into `dst`, whose size
    // must be width x height.
    static int toI420(const uint8_t *data, size_t size, const Layout &layout, const VideoFrame &dst);

    enum class Snapshot {
        Made,           // image holds the picture
        NotDecoded,     // compressed bytes that do not decode: image is null
        UnknownFormat,  // image left as it was
        Refused,        // byte count or size does not fit: image left as it was
    };

    // A picture of a stored raw frame of frame format code `format`, `width` x `height`
    // being the stored frame's size. A YUY2 or UYVY frame is converted into
    // `conversionBuffer` and the image refers to that buffer without copying;
    // ARGB frames come out turned by 180 degrees; MJPEG frames are decoded.
    static Snapshot snapshot(const QByteArray &bytes, int format, int width, int height,
                             uint8_t *conversionBuffer, size_t conversionBytes, QImage *image,
                             int *libyuvResult = nullptr);
};
