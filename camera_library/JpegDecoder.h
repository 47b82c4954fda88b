#pragma once

#include "PlaneTransforms.h"

#include <QSize>
#include <cstdint>

// The display's seam to a JPEG decoder. One decoder belongs to one display
// surface and is used only by the thread that feeds that surface.
class JpegDecoder
{
public:
    // A decoded picture as planes in a layout libyuv converts (420, 422 or
    // 444). Valid until the next successful decode or the decoder's end.
    struct Picture
    {
        PlaneTransforms::Planes planes;
        int layout = 0;
        bool fullRange = true; // JPEG pictures are full range
        // The JPEG's own size; the planes may be smaller (decoded scaled down).
        QSize fullSize;
    };

    // A JPEG header can claim up to 65535 x 65535; no decoder allocates for
    // more than any real camera sends.
    static constexpr int kMaxPixels = 8192 * 8192;

    virtual ~JpegDecoder() = default;
    // False when the bytes do not decode; the previous picture then stays.
    // atLeast: the smallest planes the picture is shown from, or empty for
    // full size; a decoder may decode at a smaller scale down to that.
    virtual bool decode(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture) = 0;

    // The size of the JPEG when this decoder can also decode it straight
    // into pixels (decodeToPixels); invalid otherwise.
    virtual QSize pixelDecodableSize(const uint8_t *bytes, int length)
    {
        (void)bytes;
        (void)length;
        return QSize();
    }
    // Straight into 32-bit pixels, B, G, R, X in memory, of size: the JPEG's
    // own or scaled down by 2, 4 or 8 (sides rounded up). False on failure;
    // the pixels may then hold part of the picture.
    virtual bool decodeToPixels(const uint8_t *bytes, int length, const QSize &size, uint8_t *pixels, int pitch)
    {
        (void)bytes;
        (void)length;
        (void)size;
        (void)pixels;
        (void)pitch;
        return false;
    }
};
