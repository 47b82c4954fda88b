#pragma once

#include <QCameraInfo>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#if defined(OSTREL_LIBRARY)
#define OSTREL_EXPORT Q_DECL_EXPORT
#else
#define OSTREL_EXPORT Q_DECL_IMPORT
#endif

class QWifiImage;

// Filled by Ostrel::get_current_image; owned by the caller.
struct OSTREL_EXPORT STRUCT_IMAGE_DATA
{
    int width = 0;
    int height = 0;
    QImage image;
};

// One camera shown in one native window owned by the caller.
// Camera type 1 is a USB camera, 2 the wireless document camera.
// Create, init, start, stop and delete on a thread with a running event loop.
class OSTREL_EXPORT Ostrel : public QObject
{
    Q_OBJECT
public:
    Ostrel();
    virtual ~Ostrel();

    bool init(void *window, int camera_type, char *device_id);
    void start();
    void stop();
    void pause(bool paused);
    bool is_connected();
    bool is_stoped();
    void lock_image(bool locked);
    bool get_current_image(STRUCT_IMAGE_DATA *record);
    QList<QString> get_resoltion_list(bool refresh);
    QList<QCameraInfo> get_usb_cameras(bool refresh);
    bool set_resoltion(int width, int height);
    bool set_auto_focus(bool stay_on);
    bool set_ip_auto_focus(bool stay_on, QString ip);
    void set_device_ip(QString id);
    void set_show_rect(int x, int y, int width, int height);
    void set_show_rotation_degree(int degrees);
    void set_show_view_flip(int flip);

signals:
    void sig_update_resoltion(int width, int height);
    void sig_no_image(int camera_type);

public slots:
    void slot_update_resoltion(int width, int height);
    void slot_image_disconnected(int camera_type);

private:
    Q_DISABLE_COPY(Ostrel)
    QWifiImage *m_image;
};
