#pragma once

#include "CSDLShow.h"
#include "RESOLUTION_LIST.h"
#include "VideoDescription.h"
#include "VideoFrame.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUdpSocket>
#include <atomic>
#include <functional>
#include <memory>

class JCamera;
class NetworkData;
namespace ostrel {
class QCameraFocus;
}
class QThread;
class QTimer;
struct STRUCT_IMAGE_DATA;

// Does all the work behind the exported facade: camera-type dispatch, the
// wireless link's lifecycle, the frame path and the current image.
class QWifiImage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNoImageMs = 4000;
    static constexpr int kCommandPort = 50000;
    static constexpr int kConversionBufferSize = 20 * 1024 * 1024;

    explicit QWifiImage(QObject *parent = nullptr);
    ~QWifiImage() override;

    bool init(void *window, int cameraType, const char *deviceId);
    void start();
    void stop();
    void pause(bool paused);
    bool is_connected() const;
    bool is_stoped() const;
    void lock_image(bool locked) { m_freeze.store(locked); }
    bool get_current_image(STRUCT_IMAGE_DATA *record);
    QList<QString> get_resoltion_list(bool refresh);
    bool set_resoltion(int width, int height);
    bool set_auto_focus(bool stayOn);
    bool set_ip_auto_focus(bool stayOn, const QString &ip);
    void set_device_ip(const QString &id) { m_deviceId = id; }
    void set_show_rect(int x, int y, int width, int height);
    void set_show_rotation_degree(int degrees) { m_rotation.store(degrees); }
    void set_show_view_flip(int flip) { m_flip.store(flip); }

    int cameraType() const { return m_cameraType; }
    QByteArray commandAddress() const { return QByteArray(m_cameraAddress); }
    QList<RESOLUTION_LIST> resolutionRecords() const { return m_resolutions; }

    // Diagnostics for benchmarks: called on the link thread after each frame
    // was presented. Set it before start().
    void setFrameObserver(std::function<void(const QByteArray &jpeg)> observer) { m_observer = std::move(observer); }
    // Lets tests run the picture stream on another port. Set it before start().
    void setStreamPort(quint16 port) { m_streamPort = port; }

signals:
    void sig_error(QString error_msg);
    void sig_receive_data(QByteArray m_data);
    void sig_update_resoltion_list(QList<QString> m_list);
    void sig_update_resoltion(int width, int height);
    void sig_disconnected(int type);

public slots:
    void connected_timerUpdate();
    QString slot_write_frame(int image_width, int image_height, QByteArray write_buffer);
    void slFrameBytes(QByteArray buffer, VideoDescription desc);

private:
    void startLink();
    void stopLink();
    void applyResolutionReply(const QByteArray &datagram);
    void startFocus(bool stayOn, const QString &address);
    QRect showRect() const;
    // USB cameras.
    bool initUsb(void *window);
    void replaceUsbCamera();
    void replaceUsbDisplay();
    void attachUsbFrames();
    void drawUsbFrame(CSDLShow *display, const VideoFrame &frame);
    bool usbCurrentImage(STRUCT_IMAGE_DATA *record);
    bool reopenUsb(int width, int height);
    // True when (width, height) differs from the size last announced; then it becomes that size.
    bool takeNewReportedSize(int width, int height);

    void lockBusy();
    void unlockBusy() { m_busy.store(false, std::memory_order_release); }
    static qint64 nowMs();

    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_freeze{false};
    int m_cameraType = 1;
    int m_commandPort = kCommandPort;
    char m_cameraAddress[30] = "192.168.10.123";
    QUdpSocket m_commandSocket;
    QString m_deviceId;
    NetworkData *m_link = nullptr;
    QThread *m_linkThread = nullptr;
    quint16 m_streamPort = 7060;
    QRect m_showRect{0, 0, 1920, 1080};
    mutable std::atomic<int> m_showRectLock{0};
    std::atomic<int> m_rotation{0};
    std::atomic<int> m_flip{0};
    QList<QString> m_resoltion_list;
    QList<RESOLUTION_LIST> m_resolutions;
    QByteArray m_currentFrame;
    QByteArray m_latestFrame;
    // Link thread only: the frame the wireless display holds decoded. Holding
    // it keeps its bytes alive, so a new frame can never share their address.
    QByteArray m_drawnFrame;
    ostrel::QCameraFocus *m_focus = nullptr;
    QThread *m_focusThread = nullptr;
    int m_currentWidth = 0;
    int m_currentHeight = 0;
    // Announced size, width in the high half: the capture thread and the
    // owning thread both announce USB sizes, so it is swapped atomically.
    std::atomic<qint64> m_reportedSize{0};
    std::atomic<qint64> m_lastFrameTime{0};
    QTimer *m_checkTimer = nullptr;
    JCamera *m_usbCamera = nullptr;
    void *m_window = nullptr;
    CSDLShow m_wirelessDisplay;
    CSDLShow *m_usbDisplay = nullptr;
    // ARGB snapshot buffer for USB YUY2 frames (kConversionBufferSize bytes),
    // made once by the first such snapshot; wireless cameras never need it.
    std::unique_ptr<uchar[]> m_conversionBuffer;
    // Describes m_currentFrame for a USB camera; written with it under the busy flag.
    VideoDescription m_usbDescription;
    std::function<void(const QByteArray &)> m_observer;
};
