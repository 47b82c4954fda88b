#include "CSDLShow.h"

#include "CameraLog.h"
#include "FfmpegJpegDecoder.h"
#include "SdlRenderers.h"
#include "TurboJpegDecoder.h"
#include "platform/NativeWindowSize.h"

#include <SDL.h>
#include <atomic>
#include <mutex>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {
std::atomic<int> g_liveSurfaces{0};

// SDL keeps its windows in one unguarded list; windows are made and dropped on
// the owning thread and, when a caller's window changed size, on the thread
// that draws.
std::mutex g_windowListLock;

// SDL's YUV conversion setting is process-wide and read while a YUV texture
// is made and drawn; held from setting it until the draw is flushed.
std::mutex g_yuvModeLock;

// How often the caller's window is asked for its size.
constexpr Uint32 kSizeCheckMs = 100;

// Matches the X server's 24-bit visual, so the software renderer copies the
// texture to the window row by row without converting, and libyuv's "ARGB"
// byte order is this format's.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;
} // namespace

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
    m_yuvTexture.reset();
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
    if (m_decoderTried)
        return false;
    m_decoderTried = true;
    // TurboJPEG takes baseline JPEGs faster than any other decoder here and
    // can decode them scaled down; FFmpeg stays behind it for the rest.
    if (codecId == AV_CODEC_ID_MJPEG)
        m_decoder = TurboJpegDecoder::open();
    if (!m_decoder)
        m_decoder = FfmpegJpegDecoder::open(codecId);
    return m_decoder != nullptr;
}

void CSDLShow::releaseDecoder()
{
    m_source = JpegDecoder::Picture(); // its planes may have been the decoder's
    m_decoder.reset();
    m_decoderTried = false;
}

void CSDLShow::releaseRenderer()
{
    m_canvas.detach();
    m_yuvTexture.reset();
    m_inWindow = Shown();
    m_drewDirect = false;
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

bool CSDLShow::ensureTexture(int width, int height)
{
    if (width == 0 || height == 0 || !m_window)
        return false;
    if (!m_renderer) {
        m_renderer.reset(SdlRenderers::create(m_window));
        if (!m_renderer)
            m_renderer.reset(SdlRenderers::create(m_window));
        if (!m_renderer)
            return false;
        m_softwareRenderer = rendererName() == QLatin1String("software");
    }
    if (m_softwareRenderer)
        m_canvas.attach(m_nativeHandle);
    if (m_texture)
        return true;
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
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

void CSDLShow::resetDisplay(int width, int height)
{
    qCDebug(lcCamera) << "reset display ......" << width << m_textureRect.width();
    ++m_resetCount;
    if (width == 0 || (width == m_textureRect.width() && height == m_textureRect.height()))
        return;
    m_scaledTexture.reset();
    m_turnedTexture.reset();
    m_yuvTexture.reset();
    m_texture.reset();
    ensureTexture(width, height);
}

bool CSDLShow::orientsOnCpu(int rotation, int flip) const
{
    return m_softwareRenderer && rotation % 90 == 0 && flip >= 0 && flip <= 3 && m_source.layout != 0;
}

// 0 when SDL turns and mirrors while drawing.
int CSDLShow::orientationFor(int rotation, int flip) const
{
    return orientsOnCpu(rotation, flip) ? PlaneTransforms::orientation(rotation, flip) : 0;
}

// When the software renderer would shrink the picture on screen anyway, it is
// converted at the size shown instead (box filtered, sharper than SDL's
// linear shrink).
QSize CSDLShow::targetFor(int rotation, int flip, const QSize &shown) const
{
    if (!orientsOnCpu(rotation, flip))
        return m_textureRect.size();
    return PlaneTransforms::targetSize(m_textureRect.size(), orientationFor(rotation, flip), shown);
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
// unless it holds them already: flipped, shrunk and turned on the YUV planes,
// each a fraction of the RGB picture's bytes, then converted once.
bool CSDLShow::refresh(int orientation, const QSize &size)
{
    if (m_textureOrientation == orientation && m_textureSize == size)
        return true;
    if (m_source.planes.width == 0 || size.isEmpty())
        return false;
    SDL_Texture *texture = textureFor(orientation, size);
    if (!texture)
        return false;
    const SdlRenderers::TextureLock lock(texture);
    if (!lock.pixels())
        return false;
    const PlaneTransforms::Planes planes =
        PlaneTransforms::oriented(m_source.planes, m_source.layout, orientation, size, m_scaledPlanes, m_turnedPlanes);
    const bool done = planes.width > 0
                      && PlaneTransforms::toArgb(planes, m_source.layout, m_source.fullRange, lock.pixels(), lock.pitch());
    m_textureOrientation = done ? orientation : -1;
    m_textureSize = size;
    return done;
}

// Takes a picture whose planes stay valid until the next one, and converts it
// for the orientation of the last draw, which the next one almost always repeats.
bool CSDLShow::takePicture(const JpegDecoder::Picture &picture)
{
    const int width = picture.fullSize.width();
    const int height = picture.fullSize.height();
    m_source = picture;
    m_decodedDirect = false;
    m_sourceTooSmall = false; // decoded for the last draw's size
    if (!ensureTexture(width, height))
        return false;
    if (width != m_textureRect.width() || height != m_textureRect.height())
        resetDisplay(width, height);
    if (!m_texture) {
        qCDebug(lcCamera) << "sdl texture invalid";
        return false;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    m_textureOrientation = -1;
    ++m_sourceSerial;
    if (m_drewDirect || yuvTextureTakes(picture))
        return true; // converted by the draw that follows, straight into the window or by the renderer
    return refresh(orientationFor(m_rotation, m_flip), targetFor(m_rotation, m_flip, m_shownSize));
}

int CSDLShow::decodeJpeg(const uchar *bytes, int length)
{
    if (!bytes || length <= 0)
        return -1;
    if (!m_decoderTried)
        openDecoder(AV_CODEC_ID_MJPEG);
    // Decoded no larger than the last draw showed it (and the texture, whose
    // size is the frame's, is filled from the smaller planes).
    const QSize target = targetFor(m_rotation, m_flip, m_shownSize);
    const bool sideways = PlaneTransforms::isSideways(orientationFor(m_rotation, m_flip));
    JpegDecoder::Picture picture;
    if (!m_decoder || !m_decoder->decode(bytes, length, sideways ? target.transposed() : target, &picture))
        return -1;
    return takePicture(picture) ? 1 : -1;
}

int CSDLShow::showJpeg(const uchar *bytes, int length, const QRect &rect, int rotation, int flip, bool sameAsLast)
{
    if (sameAsLast && canRedraw()) {
        draw(rect, rotation, flip);
        return 1;
    }
    if (rotation % 360 == 0 && flip == 0 && decodeIntoWindow(bytes, length, rect, sameAsLast))
        return 1;
    if (decodeJpeg(bytes, length) != 1)
        return -1;
    draw(rect, rotation, flip);
    return 1;
}

// Decoding into planes and converting those costs a pass over the picture's
// YUV and RGB bytes more than libjpeg-turbo's own decode to RGB, which
// converts each row while it is still in the cache.
bool CSDLShow::decodeIntoWindow(const uchar *bytes, int length, const QRect &rect, bool sameAsLast)
{
    if (!bytes || length <= 0)
        return false;
    if (!m_decoderTried)
        openDecoder(AV_CODEC_ID_MJPEG);
    const QSize full = m_decoder ? m_decoder->pixelDecodableSize(bytes, length) : QSize();
    const QSize shown = rect.size();
    const bool fits = shown == full || shown == QSize((full.width() + 1) / 2, (full.height() + 1) / 2)
                      || shown == QSize((full.width() + 3) / 4, (full.height() + 3) / 4)
                      || shown == QSize((full.width() + 7) / 8, (full.height() + 7) / 8);
    if (!fits || !ensureTexture(full.width(), full.height()))
        return false;
    if (full != m_textureRect.size())
        resetDisplay(full.width(), full.height());
    followWindowSize();
    const QSize window = windowSize();
    SDL_Surface *surface = m_canvas.usable() ? nullptr : windowSurfaceFor(rect);
    if (!m_texture || !(surface || (m_canvas.usable() && QRect(QPoint(0, 0), window).contains(rect))))
        return false;
    m_frameWidth = full.width();
    m_frameHeight = full.height();
    m_rotation = 0;
    m_flip = 0;
    m_shownSize = shown;
    if (sameAsLast && m_decodedDirect) {
        if (m_canvas.showAgain({rect, 0, m_sourceSerial}))
            return true;
        if (surface && m_inWindow == Shown{rect, 0, m_sourceSerial, surface}) {
            presentThroughSdl();
            return true;
        }
    }
    if (surface) {
        SDL_SetRenderDrawColor(m_renderer.get(), 255, 255, 255, 255);
        if (!bandsStillWhite(rect))
            fillAround(rect);
    }
    int pitch = 0;
    uchar *origin = pixelsFor(surface, window, rect, &pitch);
    if (!origin)
        return false;
    uchar *pixels = origin + ptrdiff_t(rect.y()) * pitch + rect.x() * 4;
    const bool decoded = m_decoder->decodeToPixels(bytes, length, shown, pixels, pitch);
    // The planes of the picture before are no longer what is shown.
    m_source = JpegDecoder::Picture();
    m_textureOrientation = -1;
    ++m_sourceSerial;
    m_decodedDirect = decoded;
    m_drewDirect = decoded;
    drawnOnCpu(surface, Shown{rect, 0, m_sourceSerial, surface}, decoded);
    if (surface && decoded)
        presentThroughSdl();
    return decoded;
}

int CSDLShow::uploadI420(const uchar *buffer, int width, int height, bool fullRange)
{
    if (!buffer || width <= 0 || height <= 0)
        return -1;
    // Kept (in a buffer reused frame after frame) so a draw with another
    // orientation can convert it again; the caller's buffer goes back to its pool.
    JpegDecoder::Picture picture;
    picture.planes = PlaneTransforms::packedPlanes(m_i420, 420, width, height);
    const size_t bytes = size_t(picture.planes.data[2] - picture.planes.data[0])
                         + size_t(picture.planes.pitch[2]) * size_t((height + 1) / 2);
    std::copy(buffer, buffer + bytes, m_i420.begin());
    picture.layout = 420;
    picture.fullRange = fullRange;
    picture.fullSize = QSize(width, height);
    return takePicture(picture) ? 1 : -1;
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
    const PlaneTransforms::Bands bands = PlaneTransforms::bandsAround(picture, m_whiteAroundWindow);
    SDL_Rect rects[4];
    for (int i = 0; i < bands.count; ++i)
        rects[i] = SDL_Rect{bands.rects[i].x(), bands.rects[i].y(), bands.rects[i].width(), bands.rects[i].height()};
    if (bands.count > 0)
        SDL_RenderFillRects(m_renderer.get(), rects, bands.count);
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
        ensureTexture(m_frameWidth, m_frameHeight);
}

// The software renderer draws into the window's own surface, which reaches
// the X server through shared memory; a picture shown 1:1 and wholly inside
// the window is converted straight into it, saving the texture and the copy
// out of it. A picture already there, unchanged, is left as it is.
// The window's surface when the software renderer draws into it and area lies
// wholly inside it; null otherwise.
SDL_Surface *CSDLShow::windowSurfaceFor(const QRect &area) const
{
    if (!m_softwareRenderer || !m_window)
        return nullptr;
    SDL_Surface *surface = SDL_GetWindowSurface(m_window);
    if (!surface || !surface->pixels || surface->format->format != kTextureFormat
        || !QRect(0, 0, surface->w, surface->h).contains(area))
        return nullptr;
    return surface;
}

QSize CSDLShow::windowSize() const
{
    int width = 0, height = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
    return QSize(width, height);
}

void CSDLShow::presentThroughSdl()
{
    m_canvas.forget();
    SDL_RenderPresent(m_renderer.get());
}

// Only the part inside the window is turned and converted: a picture shown
// at its own size may be larger than the window (actual size, turned).
bool CSDLShow::drawIntoWindow(const QRect &covered, int orientation, const QSize &size)
{
    if (covered.size() != size || m_source.planes.width == 0 || !m_window)
        return false;
    const QSize window = windowSize();
    const QRect visible = covered.intersected(QRect(QPoint(0, 0), window));
    SDL_Surface *surface = m_canvas.usable() ? nullptr : windowSurfaceFor(visible);
    if ((!surface && !m_canvas.usable()) || visible.isEmpty())
        return false;
    const Shown wanted{covered, orientation, m_sourceSerial, surface};
    if (surface ? m_inWindow == wanted : m_canvas.showAgain({covered, orientation, m_sourceSerial}))
        return true;
    PlaneTransforms::Planes source = m_source.planes;
    const QRect part = visible.translated(-covered.topLeft());
    if (part.size() != size) {
        const QSize unturned = PlaneTransforms::isSideways(orientation) ? size.transposed() : size;
        if (QSize(source.width, source.height) != unturned)
            return false;
        source = PlaneTransforms::cropped(source, m_source.layout,
                                          PlaneTransforms::sourceRectFor(part, size, orientation));
        if (source.width == 0)
            return false;
    }
    int pitch = 0;
    uchar *origin = pixelsFor(surface, window, covered, &pitch);
    if (!origin)
        return false;
    uchar *pixels = origin + ptrdiff_t(visible.y()) * pitch + visible.x() * 4;
    const PlaneTransforms::Planes planes = PlaneTransforms::oriented(source, m_source.layout, orientation, part.size(),
                                                                     m_scaledPlanes, m_turnedPlanes);
    const bool drawn = planes.width > 0
                       && PlaneTransforms::toArgb(planes, m_source.layout, m_source.fullRange, pixels, pitch);
    drawnOnCpu(surface, wanted, drawn);
    return drawn;
}

// Where a picture drawn on the CPU goes: SDL's window surface, once the
// white around it has been flushed, or a canvas buffer with the white
// around it. Null when neither can take it.
uchar *CSDLShow::pixelsFor(SDL_Surface *surface, const QSize &window, const QRect &picture, int *pitch)
{
    if (!surface)
        return m_canvas.begin(window, picture, pitch);
    SDL_RenderFlush(m_renderer.get());
    *pitch = surface->pitch;
    return static_cast<uchar *>(surface->pixels);
}

void CSDLShow::drawnOnCpu(SDL_Surface *surface, const Shown &picture, bool drawn)
{
    if (surface) {
        m_inWindow = drawn ? picture : Shown();
        return;
    }
    m_inWindow = Shown(); // SDL's surface holds an older picture
    m_canvas.finish({picture.area, picture.orientation, picture.serial}, drawn);
}

bool CSDLShow::yuvTextureTakes(const JpegDecoder::Picture &picture) const
{
    return m_renderer && !m_softwareRenderer && picture.layout == 420
           && QSize(picture.planes.width, picture.planes.height) == m_textureRect.size();
}

bool CSDLShow::drawThroughYuvTexture(const QRect &rect, int rotation, int flip)
{
    if (!yuvTextureTakes(m_source))
        return false;
    const std::lock_guard<std::mutex> lock(g_yuvModeLock);
    SDL_SetYUVConversionMode(m_source.fullRange ? SDL_YUV_CONVERSION_JPEG : SDL_YUV_CONVERSION_BT601);
    if (!m_yuvTexture) {
        m_yuvTexture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                             m_textureRect.width(), m_textureRect.height()));
        if (!m_yuvTexture)
            return false;
        SDL_SetTextureBlendMode(m_yuvTexture.get(), SDL_BLENDMODE_NONE);
        m_yuvTextureSerial = 0;
    }
    const PlaneTransforms::Planes &p = m_source.planes;
    if (m_yuvTextureSerial != m_sourceSerial
        && SDL_UpdateYUVTexture(m_yuvTexture.get(), nullptr, p.data[0], p.pitch[0], p.data[1], p.pitch[1], p.data[2],
                                p.pitch[2])
               != 0)
        return false;
    m_yuvTextureSerial = m_sourceSerial;
    const SDL_Rect destination{rect.x(), rect.y(), rect.width(), rect.height()};
    const SDL_Point centre{rect.width() / 2, rect.height() / 2};
    const int result = SDL_RenderCopyEx(m_renderer.get(), m_yuvTexture.get(), nullptr, &destination, double(rotation),
                                        &centre, SDL_RendererFlip(flip));
    if (result != 0)
        qCDebug(lcCamera) << "sdl render copy ex failed " << SDL_GetError();
    SDL_RenderFlush(m_renderer.get());
    return true;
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
        presentThroughSdl();
        return;
    }
    m_rotation = rotation;
    m_flip = flip;
    const QRect covered = PlaneTransforms::coveredArea(rect, rotation);
    // A picture decoded straight into the shared buffers has no planes left
    // to convert: shown again where it is, as it is.
    if (m_source.planes.width == 0 && m_decodedDirect && rotation % 360 == 0 && flip == 0
        && m_canvas.showAgain({covered, 0, m_sourceSerial}))
        return;
    m_shownSize = covered.size();
    const bool exact = orientsOnCpu(rotation, flip);
    // On the shared buffers the white around is the canvas's own business.
    const bool onCanvas = exact && m_canvas.usable();
    if (!onCanvas && (!exact || !bandsStillWhite(covered))) {
        fillAround(covered);
        m_inWindow = Shown(); // the band inside the picture's edge was painted over
    }
    if (!exact)
        m_whiteAround = QRect(); // SDL's own turned copy may stray a pixel over the edge
    const int orientation = orientationFor(rotation, flip);
    const QSize size = targetFor(rotation, flip, covered.size());
    const QSize unturned = PlaneTransforms::isSideways(orientation) ? size.transposed() : size;
    m_sourceTooSmall = m_source.planes.width < unturned.width() || m_source.planes.height < unturned.height();
    m_drewDirect = exact && drawIntoWindow(covered, orientation, size);
    if (m_drewDirect) {
        if (!onCanvas)
            presentThroughSdl();
        return;
    }
    if (onCanvas && !bandsStillWhite(covered))
        fillAround(covered); // SDL draws this one after all
    m_inWindow = Shown();
    if (!exact && drawThroughYuvTexture(rect, rotation, flip)) {
        presentThroughSdl();
        return;
    }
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
    presentThroughSdl();
}

void CSDLShow::clear(int r, int g, int b, int a)
{
    if (!m_renderer)
        return;
    m_whiteAround = QRect();
    m_inWindow = Shown();
    SDL_SetRenderDrawColor(m_renderer.get(), Uint8(r), Uint8(g), Uint8(b), Uint8(a));
    SDL_RenderClear(m_renderer.get());
    presentThroughSdl();
}
