#pragma once

#include "CameraSource.h"
#include "RESOLUTION_LIST.h"
#include "SharedView.h"
#include "VideoDescription.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class UsbSource;
class WirelessSource;
struct STRUCT_IMAGE_DATA;

// Does all the work behind the exported facade. The camera type picks one
// source (wireless, USB, or none for other types) in one place, source(),
// and every operation is forwarded to it.
//
// Threads: lives on the owning thread (the thread that made it, which runs an
// event loop): construction, init, start, stop, pause, the check timer,
// slFrameBytes (queued), the size commands and destruction happen there. Any
// caller thread may use the view operations (set_show_*, lock_image),
// get_current_image, is_connected and is_stoped. slot_write_frame runs on
// the link thread, called by the link worker directly; sig_update_resoltion
// may be emitted on the link, capture or owning thread.
class QWifiImage : public QObject, private SourceHost
{
    Q_OBJECT
public:
    static constexpr int kNoImageMs = 4000;

    explicit QWifiImage(QObject *parent = nullptr);
    ~QWifiImage() override;

    bool init(void *window, int cameraType, const char *deviceId);
    void start();
    void stop();
    void pause(bool paused);
    bool is_connected() const;
    bool is_stoped() const;
    void lock_image(bool locked) { m_view.freeze.store(locked); }
    bool get_current_image(STRUCT_IMAGE_DATA *record);
    QList<QString> get_resoltion_list(bool refresh);
    bool set_resoltion(int width, int height);
    bool set_auto_focus(bool stayOn);
    bool set_ip_auto_focus(bool stayOn, const QString &ip);
    void set_device_ip(const QString &id) { m_deviceId = id; }
    void set_show_rect(int x, int y, int width, int height) { m_view.setShowRect(QRect(x, y, width, height)); }
    void set_show_rotation_degree(int degrees) { m_view.rotation.store(degrees); }
    void set_show_view_flip(int flip) { m_view.flip.store(flip); }

    int cameraType() const { return m_cameraType; }
    QByteArray commandAddress() const;
    QList<RESOLUTION_LIST> resolutionRecords() const;

    // Diagnostics for benchmarks: called on the link thread after each frame
    // was presented. Set it before start().
    void setFrameObserver(std::function<void(const QByteArray &jpeg)> observer);
    // Lets tests run the picture stream on another port. Set it before start().
    void setStreamPort(quint16 port);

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
    // The source that serves the current camera type.
    CameraSource &source() const;
    void announceSize(int width, int height) override { emit sig_update_resoltion(width, height); }
    void reportError(const QString &message) override { emit sig_error(message); }
    QString deviceId() const override { return m_deviceId; }

    int m_cameraType = 1;
    QString m_deviceId;
    SharedView m_view;
    QList<QString> m_resoltion_list;
    QTimer *m_checkTimer = nullptr;
    std::unique_ptr<WirelessSource> m_wireless;
    std::unique_ptr<UsbSource> m_usb;
    std::unique_ptr<CameraSource> m_none;
};
