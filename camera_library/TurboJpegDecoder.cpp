/*
 * Decodes JPEG frames with TurboJPEG, either into YUV planes reduced by the largest fitting DCT
 * scale or straight into 32-bit BGRX pixels. Anything it cannot take goes to an FFmpeg decoder
 * opened on first need. readHeader decides which JPEGs stay here; decodeOwn writes into a spare
 * buffer and swaps it in only after success. lastFromFallback records which path served the last
 * picture.
 */
#include "TurboJpegDecoder.h"

#include "FfmpegJpegDecoder.h"

#include <turbojpeg.h>
#include <utility>

extern "C" {
#include <libavcodec/codec_id.h>
}

TurboJpegDecoder::~TurboJpegDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

std::unique_ptr<TurboJpegDecoder> TurboJpegDecoder::open()
{
    // If TurboJPEG cannot start, the unique_ptr frees the half-made decoder and null is returned.
    std::unique_ptr<TurboJpegDecoder> decoder(new TurboJpegDecoder);
    decoder->m_handle = tjInitDecompress();
    if (!decoder->m_handle)
        return nullptr;
    return decoder;
}

int TurboJpegDecoder::scaleDivisor(const QSize &full, const QSize &atLeast)
{
    if (atLeast.isEmpty())
        return 1;
    // Tries 8, 4, then 2 and keeps the first whose rounded-up size still covers atLeast: 1920x1080
    // for 480x270 fails at 8 (240x135) and takes 4 (480x270).
    for (int divisor = 8; divisor > 1; divisor /= 2) {
        const tjscalingfactor factor{1, divisor};
        if (TJSCALED(full.width(), factor) >= atLeast.width() && TJSCALED(full.height(), factor) >= atLeast.height())
            return divisor;
    }
    return 1;
}

bool TurboJpegDecoder::decode(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture)
{
    if (!bytes || length <= 0 || !picture)
        return false;
    if (decodeOwn(bytes, length, atLeast, picture)) {
        m_lastFromFallback = false;
        return true;
    }
    return decodeFallback(bytes, length, atLeast, picture);
}

int TurboJpegDecoder::readHeader(const uint8_t *bytes, int length, QSize *size)
{
    int width = 0, height = 0, subsampling = -1, colourspace = -1;
    if (!bytes || length <= 0
        || tjDecompressHeader3(m_handle, bytes, static_cast<unsigned long>(length), &width, &height, &subsampling,
                               &colourspace) != 0)
        return 0;
    // The product is taken in 64 bits so a huge header cannot overflow before the kMaxPixels
    // check; grey and CMYK pictures fail the colourspace test.
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels || colourspace != TJCS_YCbCr)
        return 0;
    *size = QSize(width, height);
    // Other subsamplings, such as 4:4:0, give 0 and so go to the fallback.
    return subsampling == TJSAMP_420 ? 420 : subsampling == TJSAMP_422 ? 422 : subsampling == TJSAMP_444 ? 444 : 0;
}

QSize TurboJpegDecoder::pixelDecodableSize(const uint8_t *bytes, int length)
{
    QSize size;
    return readHeader(bytes, length, &size) != 0 ? size : QSize();
}

bool TurboJpegDecoder::decodeToPixels(const uint8_t *bytes, int length, const QSize &size, uint8_t *pixels, int pitch)
{
    if (!pixels || size.isEmpty())
        return false;
    // TJPF_BGRX writes B, G, R and then a filler byte for each pixel.
    if (tjDecompress2(m_handle, bytes, static_cast<unsigned long>(length), pixels, size.width(), pitch, size.height(),
                      TJPF_BGRX, 0) != 0
        && tjGetErrorCode(m_handle) != TJERR_WARNING) // a damaged stream decodes as far as it goes
        return false;
    m_lastFromFallback = false;
    return true;
}

bool TurboJpegDecoder::decodeOwn(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture)
{
    QSize full;
    const int layout = readHeader(bytes, length, &full);
    if (layout == 0)
        return false;
    const int width = full.width();
    const int height = full.height();
    const tjscalingfactor factor{1, scaleDivisor(QSize(width, height), atLeast)};
    const int scaledWidth = TJSCALED(width, factor);
    const int scaledHeight = TJSCALED(height, factor);
    // Into the spare planes: on failure the picture handed out last stays whole.
    const PlaneTransforms::Planes planes = PlaneTransforms::packedPlanes(m_planesNext, layout, scaledWidth, scaledHeight);
    unsigned char *destinations[3];
    int strides[3];
    for (int i = 0; i < 3; ++i) {
        // planes holds read-only pointers, so writable ones are rebuilt from each plane's offset
        // into the same buffer.
        destinations[i] = m_planesNext.data() + (planes.data[i] - planes.data[0]);
        strides[i] = planes.pitch[i];
    }
    if (tjDecompressToYUVPlanes(m_handle, bytes, static_cast<unsigned long>(length), destinations, scaledWidth,
                                strides, scaledHeight, 0) != 0
        && tjGetErrorCode(m_handle) != TJERR_WARNING) // a damaged stream decodes as far as it goes
        return false;
    // After the swap, m_planes holds the new picture and m_planesNext the one before it, which is
    // reused next time; packedPlanes on a buffer that is already big enough only recomputes
    // pointers.
    std::swap(m_planes, m_planesNext);
    Picture next;
    next.planes = PlaneTransforms::packedPlanes(m_planes, layout, scaledWidth, scaledHeight);
    next.layout = layout;
    // JPEG samples use the full range.
    next.fullRange = true;
    next.fullSize = QSize(width, height);
    *picture = next;
    return true;
}

bool TurboJpegDecoder::decodeFallback(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture)
{
    // FFmpeg is opened at most once; if that fails, every later fallback fails at once.
    if (!m_fallbackTried) {
        m_fallbackTried = true;
        m_fallback = FfmpegJpegDecoder::open(AV_CODEC_ID_MJPEG);
    }
    if (!m_fallback || !m_fallback->decode(bytes, length, atLeast, picture))
        return false;
    m_lastFromFallback = true;
    return true;
}
