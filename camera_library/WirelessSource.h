#pragma once

#include "CSDLShow.h"
#include "CameraSource.h"
#include "RESOLUTION_LIST.h"

#include <QByteArray>
#include <QUdpSocket>
#include <atomic>
#include <functional>

class NetworkData;
class QThread;
class SharedView;

// The wireless camera: the link thread that receives its picture stream, the
// display its frames are drawn into, its current frame for snapshots, and the
// UDP commands for sizes and autofocus.
//
// Threads: construction, init, start, stop, the size commands and autofocus
// on the owning thread; takeFrame on the link thread (called by the link
// worker through QWifiImage::slot_write_frame); currentImage, isConnected
// and isStopped on any caller thread. The current frame is guarded by the
// busy flag: the reader holds it for the whole conversion, the link thread
// only tries it and leaves the current frame alone while it is held.
class WirelessSource : public CameraSource
{
public:
    static constexpr int kCommandPort = 50000;

    // frameReceiver: the object whose slot_write_frame the link worker calls.
    WirelessSource(SourceHost &host, SharedView &view, QObject *frameReceiver);
    ~WirelessSource() override;

    // Attaches the display and makes address the command target.
    void init(void *window, const QByteArray &address);
    void start() override;
    void stop() override;
    bool isConnected() const override;
    bool isStopped() const override;
    bool currentImage(STRUCT_IMAGE_DATA *record) override;
    void refreshResolutions(QList<QString> *names) override;
    bool setResolution(int width, int height) override;
    void autoFocus(bool stayOn) override { startFocus(stayOn, QString::fromLatin1(m_cameraAddress)); }
    void startFocus(bool stayOn, const QString &address);

    // Link thread: accepts and draws one JPEG frame.
    void takeFrame(int width, int height, const QByteArray &jpeg);

    QByteArray commandAddress() const { return QByteArray(m_cameraAddress); }
    QList<RESOLUTION_LIST> resolutionRecords() const { return m_resolutions; }
    void setFrameObserver(std::function<void(const QByteArray &)> observer) { m_observer = std::move(observer); }
    void setStreamPort(quint16 port) { m_streamPort = port; }
    // Owning thread, before destruction, after stop.
    void releaseDisplay();

private:
    void applyResolutionReply(const QByteArray &datagram, QList<QString> *names);
    bool readResolutionReply(const QHostAddress &target, QList<QString> *names);
    void lockBusy();
    void unlockBusy() { m_busy.store(false, std::memory_order_release); }

    SourceHost &m_host;
    SharedView &m_view;
    QObject *m_frameReceiver;
    std::atomic<bool> m_busy{false};
    int m_commandPort = kCommandPort;
    char m_cameraAddress[30] = "192.168.10.123";
    QUdpSocket m_commandSocket;
    NetworkData *m_link = nullptr;
    QThread *m_linkThread = nullptr;
    quint16 m_streamPort = 7060;
    QList<RESOLUTION_LIST> m_resolutions;
    QByteArray m_currentFrame;
    int m_currentWidth = 0;
    int m_currentHeight = 0;
    QByteArray m_latestFrame;
    // Link thread only: the frame the display holds decoded. Holding it keeps
    // its bytes alive, so a new frame can never share their address.
    QByteArray m_drawnFrame;
    CSDLShow m_display;
    std::function<void(const QByteArray &)> m_observer;
};
