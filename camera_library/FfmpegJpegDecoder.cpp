/*
 * Decodes JPEG frames with FFmpeg into planes the caller can convert or transform. Layouts that
 * layoutOf recognises are handed out as the decoder's own planes. Any other layout goes through a
 * cached swscale context into packed 4:4:4 planes, kept in two buffers that are swapped. A new
 * picture replaces the one handed out only once it has decoded whole, so a failed decode leaves
 * the last picture's planes valid.
 */
#include "FfmpegJpegDecoder.h"

#include "CameraLog.h"

#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

// Planar layouts libyuv converts, scales and turns.
int layoutOf(int format)
{
    // 0 marks a layout that must go through toPlanar444.
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUV420P: return 420;
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUV422P: return 422;
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUV444P: return 444;
    default: return 0;
    }
}

AVPixelFormat plainFormat(AVPixelFormat format)
{
    // Maps the full-range JPEG variants to their plain formats; the range is given to the scaler
    // separately, in toPlanar444.
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

} // namespace

void FfmpegJpegDecoder::CodecDeleter::operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
void FfmpegJpegDecoder::FrameDeleter::operator()(AVFrame *f) const { av_frame_free(&f); }
void FfmpegJpegDecoder::PacketDeleter::operator()(AVPacket *p) const { av_packet_free(&p); }
void FfmpegJpegDecoder::SwsDeleter::operator()(SwsContext *s) const { sws_freeContext(s); }

FfmpegJpegDecoder::~FfmpegJpegDecoder() = default;

std::unique_ptr<FfmpegJpegDecoder> FfmpegJpegDecoder::open(int codecId)
{
    const AVCodec *codec = avcodec_find_decoder(AVCodecID(codecId));
    if (!codec)
        return nullptr;
    std::unique_ptr<FfmpegJpegDecoder> decoder(new FfmpegJpegDecoder);
    decoder->m_codec.reset(avcodec_alloc_context3(codec));
    if (!decoder->m_codec)
        return nullptr;
    // The decoder refuses frames above this pixel count.
    decoder->m_codec->max_pixels = kMaxPixels;
    if (avcodec_open2(decoder->m_codec.get(), codec, nullptr) < 0)
        return nullptr;
    decoder->m_decoded.reset(av_frame_alloc());
    decoder->m_incoming.reset(av_frame_alloc());
    decoder->m_packet.reset(av_packet_alloc());
    if (!decoder->m_decoded || !decoder->m_incoming || !decoder->m_packet)
        return nullptr;
    return decoder;
}

// The size hint is ignored: pictures always come at their coded size.
bool FfmpegJpegDecoder::decode(const uint8_t *bytes, int length, const QSize &, Picture *picture)
{
    if (!bytes || length <= 0 || !picture)
        return false;
    // The packet only borrows the caller's bytes for this call; clearing it afterwards keeps it
    // from pointing at them.
    m_packet->data = const_cast<uint8_t *>(bytes);
    m_packet->size = length;
    int result = avcodec_send_packet(m_codec.get(), m_packet.get());
    if (result >= 0)
        result = avcodec_receive_frame(m_codec.get(), m_incoming.get());
    m_packet->data = nullptr;
    m_packet->size = 0;
    // Frames that are empty or differ in size from the context are refused; unreferencing the
    // incoming frame leaves m_decoded as it was.
    if (result < 0 || m_incoming->width != m_codec->width || m_incoming->height != m_codec->height
        || m_incoming->width <= 0 || m_incoming->height <= 0) {
        av_frame_unref(m_incoming.get());
        return false;
    }
    // The previous picture stays until this one has been decoded whole.
    Picture next;
    next.layout = layoutOf(m_incoming->format);
    next.fullRange = true;
    // Layouts libyuv takes skip the scaler; any other layout must convert now, before anything
    // handed out is touched.
    if (next.layout == 0 && !toPlanar444(m_incoming.get(), &next)) {
        av_frame_unref(m_incoming.get());
        return false;
    }
    // Only now is the previous picture released and the new frame moved into its place.
    av_frame_unref(m_decoded.get());
    av_frame_move_ref(m_decoded.get(), m_incoming.get());
    if (next.layout == 0) {
        // The planes just written into m_planarNext now belong to m_planar; the old buffer is
        // reused by the next conversion.
        std::swap(m_planar, m_planarNext);
        next.layout = 444;
    } else {
        // Planar layouts are handed out as pointers into the decoder's frame, valid until the next
        // successful decode.
        const AVFrame *frame = m_decoded.get();
        for (int i = 0; i < 3; ++i) {
            next.planes.data[i] = frame->data[i];
            next.planes.pitch[i] = frame->linesize[i];
        }
        next.planes.width = frame->width;
        next.planes.height = frame->height;
    }
    next.fullSize = QSize(next.planes.width, next.planes.height);
    *picture = next;
    return true;
}

// Into m_planarNext; the planes handed out stay meanwhile in m_planar.
bool FfmpegJpegDecoder::toPlanar444(const AVFrame *frame, Picture *picture)
{
    const QSize size(frame->width, frame->height);
    if (!m_scaler || m_scalerFormat != frame->format || m_scalerSize != size) {
        qCDebug(lcCamera) << "frame src format :: " << frame->format;
        m_scaler.reset(sws_getContext(size.width(), size.height(), plainFormat(AVPixelFormat(frame->format)),
                                      size.width(), size.height(), AV_PIX_FMT_YUV444P, SWS_BICUBIC, nullptr, nullptr,
                                      nullptr));
        if (!m_scaler) {
            qCDebug(lcCamera) << "sws get ctx failed";
            return false;
        }
        // The same BT.601 matrix on both sides, with full range in and out, brightness 0 and unit
        // contrast and saturation, so only the layout changes.
        const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
        // JPEG pictures are full range whatever the decoder calls their
        // format (it leaves grey ones unmarked); kept so through the scaler.
        sws_setColorspaceDetails(m_scaler.get(), coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
        m_scalerFormat = frame->format;
        m_scalerSize = size;
    }
    const PlaneTransforms::Planes planes =
        PlaneTransforms::packedPlanes(m_planarNext, 444, size.width(), size.height());
    // The destinations are rebuilt as offsets from the start of m_planarNext.
    uint8_t *const to[4] = {m_planarNext.data(), m_planarNext.data() + (planes.data[1] - planes.data[0]),
                            m_planarNext.data() + (planes.data[2] - planes.data[0]), nullptr};
    const int pitches[4] = {planes.pitch[0], planes.pitch[1], planes.pitch[2], 0};
    // sws_scale returns the rows it wrote; zero or less means nothing was converted.
    if (sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, to, pitches) <= 0)
        return false;
    picture->planes = planes;
    return true;
}
