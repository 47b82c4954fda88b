#pragma once
// A USB camera: finds it by device id, lists its sizes, opens it at a size,
// and turns every captured frame into an I420 picture for the frame callback
// while keeping the raw frame, where it was delivered, for a snapshot.
//
// Threads: construction, the size list, open, start, stop and destruction on
// the owning thread; video_proc and the frame callback on the capture
// thread; setPaused and setFrameCallback on any thread.

#include "FrameBuffer.h"
#include "LatestRawFrame.h"
#include "VideoDescription.h"
#include "VideoFrame.h"
#include "platform/CaptureBackend.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class JCamera : public QObject
{
    Q_OBJECT
public:
    using FrameCallback = std::function<void(const VideoFrame &)>;

    // Sizes of this width and wider are never offered.
    static constexpr int kMaxListedWidth = 3840;

    // `backend` null: the capture layer's current backend.
    explicit JCamera(std::shared_ptr<capture::CaptureBackend> backend = nullptr, QObject *parent = nullptr);
    ~JCamera() override;

    // "WxH" names the matching camera offers, smallest first; built once per object.
    QList<QString> getCameraResolutionByName(const QString &name);
    // Configures and starts capture; the frame rate is not used.
    bool open(const QString &name, int width, int height, int frameRate);
    void start();
    void stop();
    void setPaused(bool paused) { m_paused.store(paused); }
    bool isPaused() const { return m_paused.load(); }
    // May be called while capturing.
    void setFrameCallback(FrameCallback callback);

    // Where the latest raw frame is kept; shared so it outlives the camera.
    // Set before open.
    void keepRawFramesIn(std::shared_ptr<LatestRawFrame> raw) { m_raw = std::move(raw); }
    const std::shared_ptr<LatestRawFrame> &rawFrames() const { return m_raw; }

    // 1920x1080 when listed, otherwise the last (largest) entry; invalid for an empty list.
    static QSize chooseOpenSize(const QList<QString> &resolutions);

    // Runs on the capture thread for every frame; the camera is config.user.
    static void video_proc(const capture::VideoConfig &config, unsigned char *data, size_t size,
                           qlonglong startTime, qlonglong stopTime, long rotation);
    static void device_log_cb(capture::LogType type, const char *msg, void *param);

signals:
    // Raw bytes handed over as a copy. Frames are kept in place instead
    // (rawFrames()), so this capture layer never emits it.
    void sigFrameBytes(QByteArray buffer, VideoDescription desc);

private:
    void processFrame(const capture::VideoConfig &config, const unsigned char *data, size_t size);
    bool configure(const capture::VideoDevice &device, const capture::VideoInfo &cap, int format,
                   int width, int height);
    static void logCapability(const capture::VideoInfo &cap);

    std::shared_ptr<capture::CaptureBackend> m_backend;
    std::unique_ptr<capture::CaptureDevice> m_device;
    std::atomic<bool> m_paused{false};
    // Touched only on the capture thread while capture runs.
    std::unique_ptr<FrameBuffer> m_frameBuffers;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::shared_ptr<LatestRawFrame> m_raw = std::make_shared<LatestRawFrame>();
    std::mutex m_callbackMutex;
    FrameCallback m_callback;
    QList<QString> m_resolutions;
};
