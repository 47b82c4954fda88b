#include "CSDLShow.h"

#include <QDebug>
#include <atomic>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>

namespace {
std::atomic<int> g_liveSurfaces{0};

// A JPEG header can claim up to 65535 x 65535; refuse to allocate for more
// than any real camera sends.
constexpr int kMaxDecodePixels = 8192 * 8192;

AVPixelFormat plainFormat(AVPixelFormat format, bool *fullRange)
{
    *fullRange = true;
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: *fullRange = false; return format;
    }
}
} // namespace

void CSDLShow::CodecDeleter::operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
void CSDLShow::FrameDeleter::operator()(AVFrame *f) const { av_frame_free(&f); }
void CSDLShow::SwsDeleter::operator()(SwsContext *s) const { sws_freeContext(s); }
void CSDLShow::BufferDeleter::operator()(uchar *b) const { av_free(b); }
void CSDLShow::TextureDeleter::operator()(SDL_Texture *t) const { SDL_DestroyTexture(t); }
void CSDLShow::RendererDeleter::operator()(SDL_Renderer *r) const { SDL_DestroyRenderer(r); }

int CSDLShow::liveSurfaces()
{
    return g_liveSurfaces.load();
}

CSDLShow::CSDLShow()
{
    if (g_liveSurfaces.load() == 0) {
        if (SDL_Init(SDL_INIT_VIDEO) != -1) {
            SDL_SetHint("SDL_RENDER_DIRECT3D_THREADSAFE", "true");
            if (!SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1"))
                qDebug() << "Warning: Linear texture filtering not enabled!";
            // Camera pictures are BT.601 whatever their size; SDL would pick
            // BT.709 for HD textures on its own.
            SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
        }
    }
    ++g_liveSurfaces;
    qDebug() << "CSDLShow() ......";
}

CSDLShow::~CSDLShow()
{
    releaseDecoder();
    m_texture.reset();
    m_renderer.reset();
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (--g_liveSurfaces == 0)
        SDL_Quit();
    qDebug() << "~CSDLShow() ";
}

bool CSDLShow::attach(void *nativeHandle)
{
    if (m_nativeHandle && m_nativeHandle != nativeHandle && m_window) {
        m_texture.reset();
        m_renderer.reset();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_nativeHandle = nativeHandle;
    if (!m_window) {
        m_window = SDL_CreateWindowFrom(nativeHandle);
        if (!m_window) {
            qDebug() << "create sdl win failed" << nativeHandle << SDL_GetError();
            return false;
        }
        SDL_ShowWindow(m_window);
    }
    return true;
}

bool CSDLShow::openDecoder(int codecId)
{
    if (m_decoder)
        return false;
    const AVCodec *codec = avcodec_find_decoder(AVCodecID(codecId));
    if (!codec)
        return false;
    m_decoder.reset(avcodec_alloc_context3(codec));
    if (!m_decoder)
        return false;
    m_decoder->max_pixels = kMaxDecodePixels;
    if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0)
        return false;
    m_decoderOpened = true;
    if (!m_decoded)
        m_decoded.reset(av_frame_alloc());
    if (!m_converted)
        m_converted.reset(av_frame_alloc());
    return true;
}

void CSDLShow::releaseDecoder()
{
    m_decoder.reset();
    m_decoderOpened = false;
    m_decoded.reset();
    m_converted.reset();
    m_scaler.reset();
    m_convertedBuffer.reset();
}

void CSDLShow::releaseRenderer()
{
    m_texture.reset();
    m_renderer.reset();
}

bool CSDLShow::ensureTexture(int width, int height, unsigned pixelFormat)
{
    if (width == 0 || height == 0 || !m_window)
        return false;
    if (!m_renderer) {
        m_renderer.reset(SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC));
        if (!m_renderer)
            m_renderer.reset(SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC));
        if (!m_renderer)
            return false;
    }
    if (m_texture)
        return true;
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!m_texture)
        return false;
    m_frameWidth = width;
    m_frameHeight = height;
    m_textureRect = QRect(0, 0, width, height);
    if (m_nativeHandle)
        emit sig_update_size(width, height);
    return true;
}

void CSDLShow::resetDisplay(int width, int height, unsigned pixelFormat)
{
    qDebug() << "reset display ......" << width << m_textureRect.width();
    ++m_resetCount;
    m_scaler.reset();
    m_convertedBuffer.reset();
    if (width == 0 || (width == m_textureRect.width() && height == m_textureRect.height()))
        return;
    m_texture.reset();
    ensureTexture(width, height, pixelFormat);
}

bool CSDLShow::prepareScaler(int width, int height, int sourceFormat)
{
    if (m_scaler && m_scalerSourceFormat == sourceFormat)
        return true;
    qDebug() << "frame src format :: " << sourceFormat;
    // JPEG pictures come as full-range "J" formats; the scaler wants the plain
    // format plus an explicit range, and squeezes it into video range.
    bool fullRange = false;
    const AVPixelFormat source = plainFormat(AVPixelFormat(sourceFormat), &fullRange);
    m_scaler.reset(sws_getContext(width, height, source, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                  nullptr, nullptr));
    if (!m_scaler) {
        qDebug() << "sws get ctx failed";
        return false;
    }
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(m_scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 0, 0, 1 << 16, 1 << 16);
    m_scalerSourceFormat = sourceFormat;
    const int size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1);
    m_convertedBuffer.reset(size > 0 ? static_cast<uchar *>(av_malloc(size_t(size))) : nullptr);
    if (!m_convertedBuffer) {
        qDebug() << "av malloc failed";
        m_scaler.reset();
        return false;
    }
    av_image_fill_arrays(m_converted->data, m_converted->linesize, m_convertedBuffer.get(), AV_PIX_FMT_YUV420P,
                         width, height, 1);
    return true;
}

int CSDLShow::decodeJpeg(const uchar *bytes, int length)
{
    if (!bytes || length <= 0)
        return -1;
    if (!m_decoder)
        openDecoder(AV_CODEC_ID_MJPEG);
    if (!m_decoder || !m_decoderOpened || !m_decoded || !m_converted)
        return -1;

    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return -1;
    packet->data = const_cast<uchar *>(bytes);
    packet->size = length;
    int result = avcodec_send_packet(m_decoder.get(), packet);
    if (result >= 0)
        result = avcodec_receive_frame(m_decoder.get(), m_decoded.get());
    av_packet_free(&packet);
    if (result < 0)
        return -1;

    const int width = m_decoder->width;
    const int height = m_decoder->height;
    const int format = m_decoded->format;
    if (m_decoded->width != width || m_decoded->height != height) {
        av_frame_unref(m_decoded.get());
        return -1;
    }
    int ret = 1;
    if (!ensureTexture(width, height, SDL_PIXELFORMAT_IYUV)) {
        ret = -1;
    } else {
        if (width != m_textureRect.width() || height != m_textureRect.height())
            resetDisplay(width, height, SDL_PIXELFORMAT_IYUV);
        if (!m_texture) {
            qDebug() << "sdl texture invalid";
            ret = -1;
        }
    }
    if (ret == 1) {
        m_frameWidth = width;
        m_frameHeight = height;
        if (!prepareScaler(width, height, format)) {
            ret = -1;
        } else {
            sws_scale(m_scaler.get(), m_decoded->data, m_decoded->linesize, 0, height, m_converted->data,
                      m_converted->linesize);
            SDL_UpdateYUVTexture(m_texture.get(), nullptr, m_converted->data[0], m_converted->linesize[0],
                                 m_converted->data[1], m_converted->linesize[1], m_converted->data[2],
                                 m_converted->linesize[2]);
        }
    }
    av_frame_unref(m_decoded.get());
    return ret;
}

int CSDLShow::uploadI420(const uchar *buffer, int width, int height)
{
    if (!buffer || !ensureTexture(width, height, SDL_PIXELFORMAT_IYUV))
        return -1;
    if (width != m_textureRect.width() || height != m_textureRect.height())
        resetDisplay(width, height, SDL_PIXELFORMAT_IYUV);
    if (!m_texture) {
        qDebug() << "sdl texture invalid";
        return -1;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    SDL_UpdateTexture(m_texture.get(), nullptr, buffer, width);
    return 1;
}

void CSDLShow::draw(const QRect &rect, int rotation, int flip)
{
    if (!m_renderer)
        return;
    SDL_SetRenderDrawColor(m_renderer.get(), 255, 255, 255, 255);
    SDL_RenderClear(m_renderer.get());
    if (m_texture) {
        const SDL_Rect destination{rect.x(), rect.y(), rect.width(), rect.height()};
        const SDL_Point centre{rect.width() / 2, rect.height() / 2};
        m_rotation = rotation;
        m_flip = flip;
        int result = 0;
        if (rotation % 360 == 0 && flip == 0) {
            // Same picture as the general path, without the rotating copy.
            result = SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &destination);
        } else {
            result = SDL_RenderCopyEx(m_renderer.get(), m_texture.get(), nullptr, &destination, double(rotation),
                                      &centre, SDL_RendererFlip(flip));
        }
        if (result != 0)
            qDebug() << "sdl render copy ex failed " << SDL_GetError();
    }
    SDL_RenderPresent(m_renderer.get());
}

void CSDLShow::clear(int r, int g, int b, int a)
{
    if (!m_renderer)
        return;
    SDL_SetRenderDrawColor(m_renderer.get(), Uint8(r), Uint8(g), Uint8(b), Uint8(a));
    SDL_RenderClear(m_renderer.get());
    SDL_RenderPresent(m_renderer.get());
}
