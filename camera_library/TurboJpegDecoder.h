#pragma once

#include "JpegDecoder.h"

#include <memory>
#include <vector>

class FfmpegJpegDecoder;

// libjpeg-turbo's TurboJPEG decoder, straight into YUV planes and, when the
// picture is shown smaller, scaled down by 2, 4 or 8 inside the inverse DCT.
// JPEGs it does not take (grey, CMYK, 4:4:0, 4:1:1, anything it fails on) go
// to FFmpeg's decoder, opened the first time one comes. Made and released on
// the owning thread, decoding on the thread that draws.
class TurboJpegDecoder : public JpegDecoder
{
public:
    ~TurboJpegDecoder() override;
    // Null when TurboJPEG cannot be started.
    static std::unique_ptr<TurboJpegDecoder> open();

    bool decode(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture) override;
    QSize pixelDecodableSize(const uint8_t *bytes, int length) override;
    bool decodeToPixels(const uint8_t *bytes, int length, const QSize &size, uint8_t *pixels, int pitch) override;

    // 1, 2, 4 or 8: the largest divisor that still leaves a full x full
    // picture at least atLeast (empty: 1).
    static int scaleDivisor(const QSize &full, const QSize &atLeast);
    // True when the last picture came from FFmpeg.
    bool lastFromFallback() const { return m_lastFromFallback; }

private:
    TurboJpegDecoder() = default;
    bool decodeOwn(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture);
    // Size and layout (420, 422, 444) of a JPEG this decoder takes; layout 0 otherwise.
    int readHeader(const uint8_t *bytes, int length, QSize *size);
    bool decodeFallback(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture);

    void *m_handle = nullptr;
    // The planes handed out last, and the next picture's while it is decoded.
    std::vector<uint8_t> m_planes;
    std::vector<uint8_t> m_planesNext;
    std::unique_ptr<FfmpegJpegDecoder> m_fallback;
    bool m_fallbackTried = false;
    bool m_lastFromFallback = false;
};
