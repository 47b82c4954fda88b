#pragma once

#include "CameraSource.h"
#include "VideoDescription.h"
#include "VideoFrame.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <memory>

class CSDLShow;
class JCamera;
class LatestRawFrame;
class SharedView;

// A USB camera: its capture object, the display its frames are drawn into,
// and its latest raw frame for snapshots (kept where the capture layer
// delivered it, see LatestRawFrame; it outlives each capture object, so a
// snapshot after a size change still has the last frame).
//
// Threads: construction, open, start, stop, pause, setResolution and
// storeFrame (queued from the capture thread) on the owning thread; the
// frame callback (drawFrame) on the capture thread; currentImage, isConnected
// and isStopped on any caller thread. The camera is always deleted, its
// capture thread joined, before the display it draws into.
class UsbSource : public CameraSource
{
public:
    static constexpr int kNoImageMs = 4000;
    static constexpr int kConversionBufferSize = 20 * 1024 * 1024;

    // frameReceiver: the object whose slFrameBytes takes the raw frames.
    UsbSource(SourceHost &host, SharedView &view, QObject *frameReceiver);
    ~UsbSource() override;

    // A new camera and display for deviceId, opened at its preferred size;
    // false when the camera lists no size.
    bool open(void *window);
    void start() override;
    void stop() override;
    bool pause(bool paused) override;
    bool watchesPicture() const override { return !m_paused; }
    bool isConnected() const override;
    bool isStopped() const override { return m_camera == nullptr; }
    bool currentImage(STRUCT_IMAGE_DATA *record) override;
    void refreshResolutions(QList<QString> *names) override;
    bool setResolution(int width, int height) override;
    void autoFocus(bool) override {}

    // Owning thread: the raw bytes of a frame, handed over as a copy.
    void storeFrame(const QByteArray &bytes, const VideoDescription &desc);
    // Owning thread, before destruction: stops drawing and clears the window.
    void release();

private:
    void replaceCamera();
    void replaceDisplay();
    void attachFrames();
    void drawFrame(CSDLShow *display, const VideoFrame &frame);
    void lockBusy();
    void unlockBusy() { m_busy.store(false, std::memory_order_release); }

    SourceHost &m_host;
    SharedView &m_view;
    QObject *m_frameReceiver;
    JCamera *m_camera = nullptr;
    CSDLShow *m_display = nullptr;
    void *m_window = nullptr;
    bool m_paused = false;
    std::shared_ptr<LatestRawFrame> m_raw;
    // Held while a snapshot is made from the conversion buffer.
    std::atomic<bool> m_busy{false};
    // ARGB snapshot buffer for YUY2 and UYVY frames (kConversionBufferSize
    // bytes), made once by the first such snapshot.
    std::unique_ptr<uchar[]> m_conversionBuffer;
};
