#include "CSDLShow.h"

#include <QDebug>
#include <QVector>
#include <atomic>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>
#include <libyuv/convert_argb.h>

namespace {
std::atomic<int> g_liveSurfaces{0};

// Whether the default OpenGL renderer runs on a software rasteriser (Mesa's
// llvmpipe under Xvfb or on a machine without a GPU driver): -1 not known yet.
// There every pixel is shaded on the CPU and every present goes through
// another full-frame copy, so SDL's own software renderer is several times
// faster. Known once per process, like the GL driver itself.
std::atomic<int> g_softwareGl{-1};

// A JPEG header can claim up to 65535 x 65535; refuse to allocate for more
// than any real camera sends.
constexpr int kMaxDecodePixels = 8192 * 8192;

// Matches the X server's 24-bit visual, so the software renderer copies the
// texture to the window row by row without converting, and libyuv's "ARGB"
// byte order is this format's.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

// Keeps a streaming texture locked while a frame is written into it.
class TextureLock
{
public:
    explicit TextureLock(SDL_Texture *texture) : m_texture(texture)
    {
        void *pixels = nullptr;
        if (SDL_LockTexture(texture, nullptr, &pixels, &m_pitch) == 0)
            m_pixels = static_cast<uchar *>(pixels);
    }
    ~TextureLock()
    {
        if (m_pixels)
            SDL_UnlockTexture(m_texture);
    }
    TextureLock(const TextureLock &) = delete;
    TextureLock &operator=(const TextureLock &) = delete;
    uchar *pixels() const { return m_pixels; }
    int pitch() const { return m_pitch; }

private:
    SDL_Texture *m_texture;
    uchar *m_pixels = nullptr;
    int m_pitch = 0;
};

using PlanarToArgb = int (*)(const uint8_t *, int, const uint8_t *, int, const uint8_t *, int, uint8_t *, int,
                             const libyuv::YuvConstants *, int, int);

// The libyuv conversion for a decoder's planar layout; null when the scaler
// has to do it (grey, 4:4:0, 4:1:1 and the like).
PlanarToArgb planarConversion(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUV420P: return libyuv::I420ToARGBMatrix;
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUV422P: return libyuv::I422ToARGBMatrix;
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUV444P: return libyuv::I444ToARGBMatrix;
    default: return nullptr;
    }
}

AVPixelFormat plainFormat(AVPixelFormat format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return format;
    }
}

// JPEG pictures are full range whatever the decoder calls its format.
bool isFullRange(const AVFrame *frame)
{
    return frame->color_range == AVCOL_RANGE_JPEG || plainFormat(AVPixelFormat(frame->format)) != frame->format;
}

// Window area a picture drawn into rect and turned by rotation covers, for
// quarter turns; empty for other angles. SDL turns clockwise about
// (w / 2, h / 2) of the rectangle.
QRect coveredArea(const QRect &rect, int rotation)
{
    const int turn = ((rotation % 360) + 360) % 360;
    if (rect.isEmpty() || turn % 90 != 0)
        return QRect();
    const int cx = rect.width() / 2;
    const int cy = rect.height() / 2;
    const int left = -cx, right = rect.width() - cx, top = -cy, bottom = rect.height() - cy;
    int l = left, r = right, t = top, b = bottom;
    if (turn == 90) { // (x, y) -> (-y, x)
        l = -bottom; r = -top; t = left; b = right;
    } else if (turn == 180) {
        l = -right; r = -left; t = -bottom; b = -top;
    } else if (turn == 270) { // (x, y) -> (y, -x)
        l = top; r = bottom; t = -right; b = -left;
    }
    const QPoint centre = rect.topLeft() + QPoint(cx, cy);
    return QRect(centre + QPoint(l, t), centre + QPoint(r - 1, b - 1));
}

bool isSoftwareRasteriser(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The GL renderer leaves its context current on this thread.
    using GetString = const unsigned char *(*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto *name = getString ? reinterpret_cast<const char *>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name)
        return false;
    for (const char *soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (std::strstr(name, soft))
            return true;
    }
    return false;
}

int softwareDriverIndex()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

// SDL's first choice with vertical sync, unless that is OpenGL on a software
// rasteriser; a driver named in SDL_RENDER_DRIVER is always honoured.
SDL_Renderer *createRenderer(SDL_Window *window)
{
    const char *requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const int software = softwareDriverIndex();
    const bool chooseFreely = !(requested && *requested) && software >= 0;
    if (chooseFreely && g_softwareGl.load() == 1)
        return SDL_CreateRenderer(window, software, SDL_RENDERER_PRESENTVSYNC);
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer || !chooseFreely || g_softwareGl.load() == 0)
        return renderer;
    const bool soft = isSoftwareRasteriser(renderer);
    g_softwareGl = soft ? 1 : 0;
    if (!soft)
        return renderer;
    qDebug() << "OpenGL runs on a software rasteriser; drawing with SDL's software renderer";
    SDL_DestroyRenderer(renderer);
    return SDL_CreateRenderer(window, software, SDL_RENDERER_PRESENTVSYNC);
}
} // namespace

void CSDLShow::CodecDeleter::operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
void CSDLShow::FrameDeleter::operator()(AVFrame *f) const { av_frame_free(&f); }
void CSDLShow::SwsDeleter::operator()(SwsContext *s) const { sws_freeContext(s); }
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
            // Otherwise SDL's software renderer hands each finished picture to
            // an OpenGL texture and presents that: a second full-frame pass.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    return true;
}

void CSDLShow::releaseDecoder()
{
    m_decoder.reset();
    m_decoderOpened = false;
    m_decoded.reset();
    m_scaler.reset();
}

void CSDLShow::releaseRenderer()
{
    m_texture.reset();
    m_renderer.reset();
}

QString CSDLShow::rendererName() const
{
    SDL_RendererInfo info{};
    if (!m_renderer || SDL_GetRendererInfo(m_renderer.get(), &info) != 0)
        return QString();
    return QString::fromLatin1(info.name);
}

bool CSDLShow::ensureTexture(int width, int height, unsigned pixelFormat)
{
    if (width == 0 || height == 0 || !m_window)
        return false;
    if (!m_renderer) {
        m_renderer.reset(createRenderer(m_window));
        if (!m_renderer)
            m_renderer.reset(createRenderer(m_window));
        if (!m_renderer)
            return false;
    }
    if (m_texture)
        return true;
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!m_texture)
        return false;
    SDL_SetTextureBlendMode(m_texture.get(), SDL_BLENDMODE_NONE);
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
    if (width == 0 || (width == m_textureRect.width() && height == m_textureRect.height()))
        return;
    m_texture.reset();
    ensureTexture(width, height, pixelFormat);
}

bool CSDLShow::prepareScaler(int width, int height, int sourceFormat, bool fullRange)
{
    if (m_scaler && m_scalerSourceFormat == sourceFormat)
        return true;
    qDebug() << "frame src format :: " << sourceFormat;
    m_scaler.reset(sws_getContext(width, height, plainFormat(AVPixelFormat(sourceFormat)), width, height,
                                  AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler) {
        qDebug() << "sws get ctx failed";
        return false;
    }
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(m_scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    m_scalerSourceFormat = sourceFormat;
    return true;
}

// Writes the decoded picture into texture memory (libyuv's ARGB byte order).
bool CSDLShow::convertDecoded(uchar *pixels, int pitch)
{
    const AVFrame *frame = m_decoded.get();
    const bool fullRange = isFullRange(frame);
    if (const PlanarToArgb convert = planarConversion(frame->format)) {
        return convert(frame->data[0], frame->linesize[0], frame->data[1], frame->linesize[1], frame->data[2],
                       frame->linesize[2], pixels, pitch,
                       fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants, frame->width,
                       frame->height) == 0;
    }
    if (!prepareScaler(frame->width, frame->height, frame->format, fullRange))
        return false;
    uint8_t *const planes[4] = {pixels, nullptr, nullptr, nullptr};
    const int pitches[4] = {pitch, 0, 0, 0};
    return sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, pitches) > 0;
}

int CSDLShow::decodeJpeg(const uchar *bytes, int length)
{
    if (!bytes || length <= 0)
        return -1;
    if (!m_decoder)
        openDecoder(AV_CODEC_ID_MJPEG);
    if (!m_decoder || !m_decoderOpened || !m_decoded)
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
    int ret = 1;
    if (m_decoded->width != width || m_decoded->height != height || !ensureTexture(width, height, kTextureFormat)) {
        ret = -1;
    } else {
        if (width != m_textureRect.width() || height != m_textureRect.height())
            resetDisplay(width, height, kTextureFormat);
        if (!m_texture) {
            qDebug() << "sdl texture invalid";
            ret = -1;
        }
    }
    if (ret == 1) {
        m_frameWidth = width;
        m_frameHeight = height;
        const TextureLock lock(m_texture.get());
        if (!lock.pixels() || !convertDecoded(lock.pixels(), lock.pitch()))
            ret = -1;
    }
    av_frame_unref(m_decoded.get());
    return ret;
}

int CSDLShow::uploadI420(const uchar *buffer, int width, int height, bool fullRange)
{
    if (!buffer || !ensureTexture(width, height, kTextureFormat))
        return -1;
    if (width != m_textureRect.width() || height != m_textureRect.height())
        resetDisplay(width, height, kTextureFormat);
    if (!m_texture) {
        qDebug() << "sdl texture invalid";
        return -1;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    const int chromaWidth = (width + 1) / 2;
    const uchar *u = buffer + width * height;
    const uchar *v = u + chromaWidth * ((height + 1) / 2);
    const TextureLock lock(m_texture.get());
    if (!lock.pixels())
        return -1;
    libyuv::I420ToARGBMatrix(buffer, width, u, chromaWidth, v, chromaWidth, lock.pixels(), lock.pitch(),
                             fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants, width, height);
    return 1;
}

// Paints white everything the picture will not cover, instead of clearing the
// whole window first: on a software renderer a full clear is another pass
// over every pixel. A one-pixel band inside the picture's edge is painted
// too, so SDL's rounding of turned pictures never leaves a stale pixel.
void CSDLShow::fillAround(const QRect &picture)
{
    int width = 0, height = 0;
    const QRect inner = picture.adjusted(1, 1, -1, -1);
    if (inner.isEmpty() || SDL_GetRendererOutputSize(m_renderer.get(), &width, &height) != 0) {
        SDL_RenderClear(m_renderer.get());
        return;
    }
    const QRect window(0, 0, width, height);
    const QRect bands[] = {
        QRect(0, 0, width, inner.top()),
        QRect(0, inner.bottom() + 1, width, height - inner.bottom() - 1),
        QRect(0, inner.top(), inner.left(), inner.height()),
        QRect(inner.right() + 1, inner.top(), width - inner.right() - 1, inner.height()),
    };
    QVector<SDL_Rect> rects;
    for (const QRect &band : bands) {
        const QRect r = band.intersected(window);
        if (!r.isEmpty())
            rects.append(SDL_Rect{r.x(), r.y(), r.width(), r.height()});
    }
    if (!rects.isEmpty())
        SDL_RenderFillRects(m_renderer.get(), rects.constData(), rects.size());
}

void CSDLShow::draw(const QRect &rect, int rotation, int flip)
{
    if (!m_renderer)
        return;
    SDL_SetRenderDrawColor(m_renderer.get(), 255, 255, 255, 255);
    if (!m_texture) {
        SDL_RenderClear(m_renderer.get());
        SDL_RenderPresent(m_renderer.get());
        return;
    }
    fillAround(coveredArea(rect, rotation));
    const SDL_Rect destination{rect.x(), rect.y(), rect.width(), rect.height()};
    const SDL_Point centre{rect.width() / 2, rect.height() / 2};
    m_rotation = rotation;
    m_flip = flip;
    int result = 0;
    if (rotation % 360 == 0 && flip == 0) {
        // Same picture as the general path, without the rotating copy.
        result = SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &destination);
    } else {
        result = SDL_RenderCopyEx(m_renderer.get(), m_texture.get(), nullptr, &destination, double(rotation), &centre,
                                  SDL_RendererFlip(flip));
    }
    if (result != 0)
        qDebug() << "sdl render copy ex failed " << SDL_GetError();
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
