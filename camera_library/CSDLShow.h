#pragma once

#include "JpegDecoder.h"
#include "PlaneTransforms.h"
#include "WindowCanvas.h"

#include <QObject>
#include <QRect>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// Draws camera frames into a native window owned by the caller, through SDL2.
//
// Threads: constructed, attached, given its decoder (openDecoder), cleared
// and released on the owning thread; decodeJpeg, uploadI420 and draw run on
// the thread that receives frames (the link thread for the wireless display,
// the capture thread for a USB display). Never used by two threads at once,
// so it takes no lock; liveSurfaces() may be read anywhere.
//
// Frames are converted to RGB with libyuv straight into a streaming RGB
// texture, each with its own YUV matrix and range (JPEG pictures are full
// range, USB I420 is video range). SDL's own YUV textures would need the
// process-wide SDL_SetYUVConversionMode, which two surfaces on two threads
// cannot share, and on a software rasteriser they cost two more copies.
//
// A renderer on a GPU is handed 4:2:0 planes as they are, in a YUV texture it
// converts while drawing, with the matrix and range set for each draw (SDL
// has one setting for the whole process, so draws take turns).
//
// SDL's software renderer turns and mirrors by allocating and transforming
// whole frames on every draw; there quarter turns, flips and shrinking are
// instead applied to the YUV planes before conversion (PlaneTransforms), and
// the finished picture is copied 1:1 into the window. The planes of the last
// frame are kept so a draw with another orientation can convert them again.
// Where the window system shares buffers with us (WindowCanvas), such
// pictures go into those instead of SDL's window surface, and the drawing
// thread goes on while the server copies them.
class CSDLShow : public QObject
{
    Q_OBJECT
public:
    CSDLShow();
    ~CSDLShow() override;

    bool attach(void *nativeHandle);
    // False when a decoder exists or was tried already, or none could be opened.
    bool openDecoder(int codecId);
    // 1 when the JPEG was decoded and uploaded, -1 otherwise.
    int decodeJpeg(const uchar *bytes, int length);
    // Decodes and draws in one: a picture shown upright at its own size (or
    // a half, quarter or eighth of it) on the software renderer is decoded
    // straight into the window. sameAsLast: the bytes are the JPEG of the
    // last call, which need not be decoded again. 1 when drawn, -1 otherwise.
    int showJpeg(const uchar *bytes, int length, const QRect &rect, int rotation, int flip, bool sameAsLast);
    // buffer: I420 planes back to back, BT.601; video range unless fullRange
    // (planes taken from a JPEG as they are).
    int uploadI420(const uchar *buffer, int width, int height, bool fullRange = false);
    void draw(const QRect &rect, int rotation, int flip);
    void clear(int r, int g, int b, int a);
    void releaseDecoder();
    void releaseRenderer();

    bool hasWindow() const { return m_window != nullptr; }
    // True while the last decoded or uploaded picture can be drawn again
    // without being handed over anew, and was decoded large enough for the
    // last draw.
    bool canRedraw() const { return m_texture != nullptr && m_source.planes.width > 0 && !m_sourceTooSmall; }
    // Size of the planes the picture on show was decoded to.
    QSize decodedSize() const { return QSize(m_source.planes.width, m_source.planes.height); }
    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }
    int resetCount() const { return m_resetCount; }
    // Name of the SDL render driver in use ("software", "opengl", ...), empty
    // before the first frame.
    QString rendererName() const;

    static int liveSurfaces();

signals:
    void sig_update_size(int w, int h);

private:
    struct TextureDeleter { void operator()(SDL_Texture *t) const; };
    struct RendererDeleter { void operator()(SDL_Renderer *r) const; };

    bool ensureTexture(int width, int height);
    void resetDisplay(int width, int height);
    bool takePicture(const JpegDecoder::Picture &picture);
    bool orientsOnCpu(int rotation, int flip) const;
    int orientationFor(int rotation, int flip) const;
    QSize targetFor(int rotation, int flip, const QSize &shown) const;
    bool refresh(int orientation, const QSize &size);
    bool drawIntoWindow(const QRect &covered, int orientation, const QSize &size);
    QSize windowSize() const;
    uchar *pixelsFor(SDL_Surface *surface, const QSize &window, const QRect &picture, int *pitch);
    void presentThroughSdl();
    bool decodeIntoWindow(const uchar *bytes, int length, const QRect &rect, bool sameAsLast);
    bool yuvTextureTakes(const JpegDecoder::Picture &picture) const;
    bool drawThroughYuvTexture(const QRect &rect, int rotation, int flip);
    SDL_Surface *windowSurfaceFor(const QRect &area) const;
    SDL_Texture *textureFor(int orientation, const QSize &size);
    void fillAround(const QRect &picture);
    bool bandsStillWhite(const QRect &picture) const;
    void followWindowSize();

    std::unique_ptr<JpegDecoder> m_decoder;
    bool m_decoderTried = false;
    std::vector<uchar> m_i420; // copy of the last USB frame
    std::vector<uchar> m_scaledPlanes;
    std::vector<uchar> m_turnedPlanes;
    // The last uploaded picture, as planes still to be converted.
    JpegDecoder::Picture m_source;
    // Orientation (see orientationFor; -1 stale) and size of the picture in
    // the texture, and the size it was last shown at.
    int m_textureOrientation = -1;
    QSize m_textureSize;
    QSize m_shownSize;
    // The kept planes were decoded smaller than the last draw showed them.
    bool m_sourceTooSmall = false;
    // Counts the pictures taken, so one drawn already can be told apart.
    quint64 m_sourceSerial = 0;
    // What the window surface holds from a draw straight into it.
    struct Shown
    {
        QRect area;
        int orientation = -1;
        quint64 serial = 0;
        const void *surface = nullptr;
        bool operator==(const Shown &o) const
        {
            return area == o.area && orientation == o.orientation && serial == o.serial && surface == o.surface;
        }
    };
    // Records what a picture drawn on the CPU left where; drawn false: lost.
    void drawnOnCpu(SDL_Surface *surface, const Shown &picture, bool drawn);
    Shown m_inWindow;
    bool m_drewDirect = false; // the last draw went straight into the window
    bool m_decodedDirect = false; // the last picture was decoded straight into the window
    // Picture area and window size the white around the picture was last
    // painted for; empty when the window holds anything else.
    QRect m_whiteAround;
    QSize m_whiteAroundWindow;
    bool m_softwareRenderer = false;
    WindowCanvas m_canvas; // pictures drawn on the CPU, when the window system shares buffers
    std::unique_ptr<SDL_Texture, TextureDeleter> m_texture;
    std::unique_ptr<SDL_Texture, TextureDeleter> m_turnedTexture; // for quarter and three-quarter turns
    std::unique_ptr<SDL_Texture, TextureDeleter> m_scaledTexture; // for pictures shrunk before conversion
    // Renderers other than the software one convert 4:2:0 pictures themselves.
    std::unique_ptr<SDL_Texture, TextureDeleter> m_yuvTexture;
    quint64 m_yuvTextureSerial = 0; // picture in m_yuvTexture
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_renderer;
    SDL_Window *m_window = nullptr;
    QRect m_textureRect;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_rotation = 0;
    int m_flip = 0;
    int m_resetCount = 0;
    void *m_nativeHandle = nullptr;
    unsigned m_sizeCheckedAt = 0; // SDL ticks of the last look at the window's size
};
