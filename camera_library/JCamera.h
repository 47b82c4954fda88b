#pragma once
// A USB camera: finds it by device id, lists its sizes, opens it at a size,
// and turns every captured frame into an I420 picture for the frame callback
// while handing the raw bytes to the owning thread.

#include "FrameBuffer.h"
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

    // 1920x1080 when listed, otherwise the last (largest) entry; invalid for an empty list.
    static QSize chooseOpenSize(const QList<QString> &resolutions);

    // Runs on the capture thread for every frame; the camera is config.user.
    static void video_proc(const capture::VideoConfig &config, unsigned char *data, size_t size,
                           qlonglong startTime, qlonglong stopTime, long rotation);
    static void device_log_cb(capture::LogType type, const char *msg, void *param);

signals:
    void sigFrameBytes(QByteArray buffer, VideoDescription desc);

private:
    void processFrame(const capture::VideoConfig &config, const unsigned char *data, size_t size);
    QByteArray copyRaw(const unsigned char *data, int size);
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
    // Raw copies handed over earlier; one the owning thread has let go of is refilled
    // instead of allocating a new one.
    QByteArray m_rawCopies[3];
    std::mutex m_callbackMutex;
    FrameCallback m_callback;
    QList<QString> m_resolutions;
};
