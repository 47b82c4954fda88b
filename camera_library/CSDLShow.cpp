#include "CSDLShow.h"
#include "CameraLog.h"
#include "platform/NativeWindowSize.h"

#include <QVector>
#include <atomic>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}
#include <SDL.h>
#include <libyuv/convert_argb.h>
#include <libyuv/rotate.h>

namespace {
std::atomic<int> g_liveSurfaces{0};

// SDL keeps its windows in one unguarded list; windows are made and dropped on
// the owning thread and, when a caller's window changed size, on the thread
// that draws.
std::mutex g_windowListLock;

// How often the caller's window is asked for its size.
constexpr Uint32 kSizeCheckMs = 100;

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

// A picture as three planes in one of libyuv's planar layouts.
struct Planes
{
    const uint8_t *data[3] = {nullptr, nullptr, nullptr};
    int pitch[3] = {0, 0, 0};
    int width = 0;
    int height = 0;
};

// Planar layouts libyuv converts, scales and turns; others (grey, 4:4:0,
// 4:1:1 and the like) go through the scaler.
int layoutOf(int format)
{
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

QSize chromaSize(int layout, int width, int height)
{
    return QSize(layout == 444 ? width : (width + 1) / 2, layout == 420 ? (height + 1) / 2 : height);
}

// Tightly packed planes of that size in buffer, which grows only when needed.
Planes packedPlanes(std::vector<uchar> &buffer, int layout, int width, int height)
{
    const QSize chroma = chromaSize(layout, width, height);
    const size_t luma = size_t(width) * size_t(height);
    const size_t chromaBytes = size_t(chroma.width()) * size_t(chroma.height());
    if (buffer.size() < luma + 2 * chromaBytes)
        buffer.resize(luma + 2 * chromaBytes);
    Planes planes;
    planes.data[0] = buffer.data();
    planes.data[1] = buffer.data() + luma;
    planes.data[2] = buffer.data() + luma + chromaBytes;
    planes.pitch[0] = width;
    planes.pitch[1] = planes.pitch[2] = chroma.width();
    planes.width = width;
    planes.height = height;
    return planes;
}

uchar *writable(const uint8_t *plane)
{
    return const_cast<uchar *>(plane); // planes made by packedPlanes over our own buffer
}

// The same picture upside down, read from the last row up.
Planes bottomUp(Planes planes, int layout)
{
    const int chromaRows = chromaSize(layout, planes.width, planes.height).height();
    for (int i = 0; i < 3; ++i) {
        planes.data[i] += ptrdiff_t((i == 0 ? planes.height : chromaRows) - 1) * planes.pitch[i];
        planes.pitch[i] = -planes.pitch[i];
    }
    return planes;
}

// Box-filtered to a smaller size; width 0 on failure.
Planes scaled(const Planes &from, int layout, const QSize &size, std::vector<uchar> &buffer)
{
    if (size == QSize(from.width, from.height))
        return from;
    Planes to = packedPlanes(buffer, layout, size.width(), size.height());
    const auto scale = layout == 420 ? libyuv::I420Scale : layout == 422 ? libyuv::I422Scale : libyuv::I444Scale;
    if (scale(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2], from.width,
              from.height, writable(to.data[0]), to.pitch[0], writable(to.data[1]), to.pitch[1], writable(to.data[2]),
              to.pitch[2], to.width, to.height, libyuv::kFilterBox) != 0)
        return Planes();
    return to;
}

// Turned clockwise by quarters x 90 degrees; width 0 on failure.
Planes turned(const Planes &from, int layout, int quarters, std::vector<uchar> &buffer)
{
    if (quarters == 0)
        return from;
    const bool sideways = quarters % 2 != 0;
    Planes to = packedPlanes(buffer, layout, sideways ? from.height : from.width, sideways ? from.width : from.height);
    const auto rotate = layout == 420 ? libyuv::I420Rotate : layout == 422 ? libyuv::I422Rotate : libyuv::I444Rotate;
    if (rotate(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2],
               writable(to.data[0]), to.pitch[0], writable(to.data[1]), to.pitch[1], writable(to.data[2]), to.pitch[2],
               from.width, from.height, libyuv::RotationMode(quarters * 90)) != 0)
        return Planes();
    return to;
}

// Into libyuv's ARGB byte order, which is the texture format's.
bool toArgb(const Planes &from, int layout, bool fullRange, uchar *pixels, int pitch)
{
    const auto convert = layout == 420 ? libyuv::I420ToARGBMatrix
                                       : layout == 422 ? libyuv::I422ToARGBMatrix : libyuv::I444ToARGBMatrix;
    return convert(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2], pixels, pitch,
                   fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants, from.width,
                   from.height) == 0;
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
// rasteriser; a driver named in SDL_RENDER_DRIVER is always honoured. Two
// surfaces may make their renderers at once on two threads, and loading the
// GL driver for the first look is not thread-safe in SDL.
SDL_Renderer *createRenderer(SDL_Window *window)
{
    static std::mutex probing;
    const std::lock_guard<std::mutex> lock(probing);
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
    qCDebug(lcCamera) << "OpenGL runs on a software rasteriser; drawing with SDL's software renderer";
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
        // SDL would turn SIGINT and SIGTERM into quit events that nobody
        // reads, and the program could no longer be ended by them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != -1) {
            SDL_SetHint("SDL_RENDER_DIRECT3D_THREADSAFE", "true");
            if (!SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1"))
                qCDebug(lcCamera) << "Warning: Linear texture filtering not enabled!";
            // Otherwise SDL's software renderer hands each finished picture to
            // an OpenGL texture and presents that: a second full-frame pass.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    ++g_liveSurfaces;
    qCDebug(lcCamera) << "CSDLShow() ......";
}

CSDLShow::~CSDLShow()
{
    releaseDecoder();
    m_scaledTexture.reset();
    m_turnedTexture.reset();
    m_texture.reset();
    m_renderer.reset();
    if (m_window) {
        std::lock_guard<std::mutex> lock(g_windowListLock);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (--g_liveSurfaces == 0)
        SDL_Quit();
    qCDebug(lcCamera) << "~CSDLShow() ";
}

bool CSDLShow::attach(void *nativeHandle)
{
    std::lock_guard<std::mutex> lock(g_windowListLock);
    if (m_nativeHandle && m_nativeHandle != nativeHandle && m_window) {
        releaseRenderer();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_nativeHandle = nativeHandle;
    if (!m_window) {
        m_window = SDL_CreateWindowFrom(nativeHandle);
        if (!m_window) {
            qCDebug(lcCamera) << "create sdl win failed" << nativeHandle << SDL_GetError();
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
    if (!m_incoming)
        m_incoming.reset(av_frame_alloc());
    return true;
}

void CSDLShow::releaseDecoder()
{
    m_decoder.reset();
    m_decoderOpened = false;
    m_decoded.reset();
    m_incoming.reset();
    m_scaler.reset();
    m_source = Source(); // its planes may have been the decoded frame's
}

void CSDLShow::releaseRenderer()
{
    m_scaledTexture.reset();
    m_turnedTexture.reset();
    m_texture.reset();
    m_renderer.reset();
    m_textureOrientation = -1;
    m_whiteAround = QRect();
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
        m_softwareRenderer = rendererName() == QLatin1String("software");
    }
    if (m_texture)
        return true;
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!m_texture)
        return false;
    SDL_SetTextureBlendMode(m_texture.get(), SDL_BLENDMODE_NONE);
    m_textureOrientation = -1;
    m_frameWidth = width;
    m_frameHeight = height;
    m_textureRect = QRect(0, 0, width, height);
    if (m_nativeHandle)
        emit sig_update_size(width, height);
    return true;
}

void CSDLShow::resetDisplay(int width, int height, unsigned pixelFormat)
{
    qCDebug(lcCamera) << "reset display ......" << width << m_textureRect.width();
    ++m_resetCount;
    m_scaler.reset();
    if (width == 0 || (width == m_textureRect.width() && height == m_textureRect.height()))
        return;
    m_scaledTexture.reset();
    m_turnedTexture.reset();
    m_texture.reset();
    ensureTexture(width, height, pixelFormat);
}

bool CSDLShow::prepareScaler(int width, int height, int sourceFormat, bool fullRange)
{
    if (m_scaler && m_scalerSourceFormat == sourceFormat)
        return true;
    qCDebug(lcCamera) << "frame src format :: " << sourceFormat;
    m_scaler.reset(sws_getContext(width, height, plainFormat(AVPixelFormat(sourceFormat)), width, height,
                                  AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler) {
        qCDebug(lcCamera) << "sws get ctx failed";
        return false;
    }
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(m_scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    m_scalerSourceFormat = sourceFormat;
    return true;
}

bool CSDLShow::orientsOnCpu(int rotation, int flip) const
{
    return m_softwareRenderer && rotation % 90 == 0 && flip >= 0 && flip <= 3 && m_source.layout != 0;
}

// 0 to 7: quarter turns clockwise times two, plus one for a vertical flip
// applied first. SDL mirrors before it turns; a left-right mirror is a
// vertical flip and a half turn, both flips are a half turn.
int CSDLShow::orientationFor(int rotation, int flip) const
{
    if (!orientsOnCpu(rotation, flip))
        return 0;
    int quarters = ((rotation % 360) + 360) % 360 / 90;
    const bool vertical = flip == SDL_FLIP_HORIZONTAL || flip == SDL_FLIP_VERTICAL;
    if (flip & SDL_FLIP_HORIZONTAL)
        quarters += 2;
    return (quarters % 4) * 2 + (vertical ? 1 : 0);
}

// Size of the converted picture: the frame's, turned; or, when the software
// renderer would shrink it on screen anyway, the size shown, so that fewer
// pixels are converted and copied (box filtered, sharper than SDL's linear
// shrink).
QSize CSDLShow::targetFor(int rotation, int flip, const QSize &shown) const
{
    const bool sideways = (orientationFor(rotation, flip) / 2) % 2 != 0;
    const QSize full = sideways ? m_textureRect.size().transposed() : m_textureRect.size();
    if (!orientsOnCpu(rotation, flip) || shown.isEmpty() || shown.width() >= full.width()
        || shown.height() >= full.height())
        return full;
    return shown;
}

SDL_Texture *CSDLShow::textureFor(int orientation, const QSize &size)
{
    if (size == m_textureRect.size() && (orientation / 2) % 2 == 0)
        return m_texture.get();
    std::unique_ptr<SDL_Texture, TextureDeleter> &texture =
        size == m_textureRect.size().transposed() ? m_turnedTexture : m_scaledTexture;
    int w = 0, h = 0;
    if (texture && (SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h) != 0 || QSize(w, h) != size))
        texture.reset();
    if (!texture && m_renderer) {
        texture.reset(SDL_CreateTexture(m_renderer.get(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, size.width(),
                                        size.height()));
        if (texture)
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    }
    return texture.get();
}

// Converts the kept planes into the texture for that orientation and size,
// unless it holds them already.
bool CSDLShow::refresh(int orientation, const QSize &size)
{
    if (m_textureOrientation == orientation && m_textureSize == size)
        return true;
    if (m_source.width == 0 || size.isEmpty())
        return false;
    SDL_Texture *texture = textureFor(orientation, size);
    if (!texture)
        return false;
    const TextureLock lock(texture);
    if (!lock.pixels())
        return false;
    const bool done = m_source.layout != 0 ? convertPlanar(orientation, size, lock.pixels(), lock.pitch())
                                           : convertWithScaler(lock.pixels(), lock.pitch());
    m_textureOrientation = done ? orientation : -1;
    m_textureSize = size;
    return done;
}

// Flipped, shrunk and turned on the YUV planes, each a fraction of the RGB
// picture's bytes, then converted once.
bool CSDLShow::convertPlanar(int orientation, const QSize &size, uchar *pixels, int pitch)
{
    const int layout = m_source.layout;
    Planes planes;
    for (int i = 0; i < 3; ++i) {
        planes.data[i] = m_source.planes[i];
        planes.pitch[i] = m_source.pitches[i];
    }
    planes.width = m_source.width;
    planes.height = m_source.height;
    if (orientation % 2 != 0)
        planes = bottomUp(planes, layout);
    const int quarters = orientation / 2;
    planes = scaled(planes, layout, quarters % 2 != 0 ? size.transposed() : size, m_scaledPlanes);
    if (planes.width > 0)
        planes = turned(planes, layout, quarters, m_turnedPlanes);
    return planes.width > 0 && toArgb(planes, layout, m_source.fullRange, pixels, pitch);
}

bool CSDLShow::convertWithScaler(uchar *pixels, int pitch)
{
    const AVFrame *frame = m_decoded.get();
    if (!frame || !frame->data[0] || !prepareScaler(frame->width, frame->height, frame->format, isFullRange(frame)))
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
    if (!m_decoder || !m_decoderOpened || !m_decoded || !m_incoming)
        return -1;

    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return -1;
    packet->data = const_cast<uchar *>(bytes);
    packet->size = length;
    int result = avcodec_send_packet(m_decoder.get(), packet);
    if (result >= 0)
        result = avcodec_receive_frame(m_decoder.get(), m_incoming.get());
    av_packet_free(&packet);
    if (result < 0)
        return -1;

    const int width = m_decoder->width;
    const int height = m_decoder->height;
    int ret = 1;
    if (m_incoming->width != width || m_incoming->height != height || !ensureTexture(width, height, kTextureFormat)) {
        ret = -1;
    } else {
        if (width != m_textureRect.width() || height != m_textureRect.height())
            resetDisplay(width, height, kTextureFormat);
        if (!m_texture) {
            qCDebug(lcCamera) << "sdl texture invalid";
            ret = -1;
        }
    }
    if (ret == 1) {
        // The previous picture stays until this one has been decoded whole.
        av_frame_unref(m_decoded.get());
        av_frame_move_ref(m_decoded.get(), m_incoming.get());
        m_frameWidth = width;
        m_frameHeight = height;
        m_source = Source();
        m_source.width = width;
        m_source.height = height;
        m_source.layout = layoutOf(m_decoded->format);
        m_source.fullRange = isFullRange(m_decoded.get());
        for (int i = 0; i < 3; ++i) {
            m_source.planes[i] = m_decoded->data[i];
            m_source.pitches[i] = m_decoded->linesize[i];
        }
        m_textureOrientation = -1;
        // Converted for the orientation of the last draw, which the next one
        // almost always repeats.
        if (!refresh(orientationFor(m_rotation, m_flip), targetFor(m_rotation, m_flip, m_shownSize)))
            ret = -1;
    }
    av_frame_unref(m_incoming.get());
    return ret;
}

int CSDLShow::uploadI420(const uchar *buffer, int width, int height, bool fullRange)
{
    if (!buffer || !ensureTexture(width, height, kTextureFormat))
        return -1;
    if (width != m_textureRect.width() || height != m_textureRect.height())
        resetDisplay(width, height, kTextureFormat);
    if (!m_texture) {
        qCDebug(lcCamera) << "sdl texture invalid";
        return -1;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    // Kept (in a buffer reused frame after frame) so a draw with another
    // orientation can convert it again; the caller's buffer goes back to its pool.
    const size_t lumaSize = size_t(width) * size_t(height);
    const int chromaWidth = (width + 1) / 2;
    const size_t chromaBytes = size_t(chromaWidth) * size_t((height + 1) / 2);
    m_i420.assign(buffer, buffer + lumaSize + 2 * chromaBytes);
    m_source = Source();
    m_source.width = width;
    m_source.height = height;
    m_source.layout = 420;
    m_source.fullRange = fullRange;
    m_source.planes[0] = m_i420.data();
    m_source.planes[1] = m_i420.data() + lumaSize;
    m_source.planes[2] = m_i420.data() + lumaSize + chromaBytes;
    m_source.pitches[0] = width;
    m_source.pitches[1] = m_source.pitches[2] = chromaWidth;
    m_textureOrientation = -1;
    return refresh(orientationFor(m_rotation, m_flip), targetFor(m_rotation, m_flip, m_shownSize)) ? 1 : -1;
}

// Paints white everything the picture will not cover, instead of clearing the
// whole window first: on a software renderer a full clear is another pass
// over every pixel. A one-pixel band inside the picture's edge is painted
// too, so SDL's rounding of turned pictures never leaves a stale pixel.
void CSDLShow::fillAround(const QRect &picture)
{
    m_whiteAround = QRect();
    int width = 0, height = 0;
    const QRect inner = picture.adjusted(1, 1, -1, -1);
    if (inner.isEmpty() || SDL_GetRendererOutputSize(m_renderer.get(), &width, &height) != 0) {
        SDL_RenderClear(m_renderer.get());
        return;
    }
    m_whiteAround = picture;
    m_whiteAroundWindow = QSize(width, height);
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

// The software renderer draws into a window surface that keeps its pixels
// from one present to the next, and a picture turned on the CPU covers its
// area exactly; so the white around an unchanged picture area is still there
// and painting it again for every frame is wasted. Other renderers start
// each frame from an undefined back buffer.
bool CSDLShow::bandsStillWhite(const QRect &picture) const
{
    int width = 0, height = 0;
    return m_softwareRenderer && !m_whiteAround.isEmpty() && picture == m_whiteAround &&
           SDL_GetRendererOutputSize(m_renderer.get(), &width, &height) == 0 &&
           QSize(width, height) == m_whiteAroundWindow;
}

// The window's size is what SDL read when it was attached (a hidden widget's
// window may still be 100 x 30 then) until SDL hears otherwise, which on X11
// it never does for a window it did not make. So the window is asked now and
// then, and taken up afresh when its size changed; the kept picture is
// converted again by the draw that follows.
void CSDLShow::followWindowSize()
{
    if (!m_window || !m_nativeHandle || SDL_GetTicks() - m_sizeCheckedAt < kSizeCheckMs)
        return;
    m_sizeCheckedAt = SDL_GetTicks();
    const QSize actual = ostrel::nativeWindowSize(m_window);
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (!actual.isValid() || actual == QSize(width, height))
        return;
    qCDebug(lcCamera) << "window resized" << width << height << "->" << actual;
    releaseRenderer();
    {
        std::lock_guard<std::mutex> lock(g_windowListLock);
        SDL_DestroyWindow(m_window);
        m_window = SDL_CreateWindowFrom(m_nativeHandle);
    }
    if (m_window && m_frameWidth > 0 && m_frameHeight > 0)
        ensureTexture(m_frameWidth, m_frameHeight, kTextureFormat);
}

void CSDLShow::draw(const QRect &rect, int rotation, int flip)
{
    followWindowSize();
    if (!m_renderer)
        return;
    SDL_SetRenderDrawColor(m_renderer.get(), 255, 255, 255, 255);
    if (!m_texture) {
        m_whiteAround = QRect();
        SDL_RenderClear(m_renderer.get());
        SDL_RenderPresent(m_renderer.get());
        return;
    }
    m_rotation = rotation;
    m_flip = flip;
    const QRect covered = coveredArea(rect, rotation);
    m_shownSize = covered.size();
    const bool exact = orientsOnCpu(rotation, flip);
    if (!exact || !bandsStillWhite(covered))
        fillAround(covered);
    if (!exact)
        m_whiteAround = QRect(); // SDL's own turned copy may stray a pixel over the edge
    const int orientation = orientationFor(rotation, flip);
    const QSize size = targetFor(rotation, flip, covered.size());
    refresh(orientation, size); // on failure the picture already there is drawn
    int result = 0;
    if (m_textureOrientation != orientation || m_textureSize != size) {
        // nothing usable in the texture
    } else if (orientsOnCpu(rotation, flip) || (rotation % 360 == 0 && flip == 0)) {
        const QRect target = orientsOnCpu(rotation, flip) ? covered : rect;
        const SDL_Rect destination{target.x(), target.y(), target.width(), target.height()};
        result = SDL_RenderCopy(m_renderer.get(), textureFor(orientation, size), nullptr, &destination);
    } else {
        const SDL_Rect destination{rect.x(), rect.y(), rect.width(), rect.height()};
        const SDL_Point centre{rect.width() / 2, rect.height() / 2};
        result = SDL_RenderCopyEx(m_renderer.get(), m_texture.get(), nullptr, &destination, double(rotation), &centre,
                                  SDL_RendererFlip(flip));
    }
    if (result != 0)
        qCDebug(lcCamera) << "sdl render copy ex failed " << SDL_GetError();
    SDL_RenderPresent(m_renderer.get());
}

void CSDLShow::clear(int r, int g, int b, int a)
{
    if (!m_renderer)
        return;
    m_whiteAround = QRect();
    SDL_SetRenderDrawColor(m_renderer.get(), Uint8(r), Uint8(g), Uint8(b), Uint8(a));
    SDL_RenderClear(m_renderer.get());
    SDL_RenderPresent(m_renderer.get());
}
