/*
 * A facade over one QWifiImage that it creates and deletes: almost every method forwards its
 * arguments unchanged and returns the image's result, and the image's resolution and disconnect
 * signals are re-emitted as this object's own signals. The constructor also logs libavcodec's
 * build configuration and version. get_usb_cameras alone does its own work, listing cameras
 * through QCameraInfo.
 */
#include "include/Ostrel.h"

#include "CameraLog.h"
#include "QWifiImage.h"

#include <QCamera>

extern "C" {
#include <libavcodec/avcodec.h>
}

Ostrel::Ostrel() : m_image(new QWifiImage)
{
    // SIGNAL/SLOT connections are matched by name at run time, so these strings must equal the
    // declarations in QWifiImage and Ostrel exactly; a mismatch only logs a warning and the signal
    // is not relayed.
    connect(m_image, SIGNAL(sig_update_resoltion(int, int)), this, SLOT(slot_update_resoltion(int, int)));
    connect(m_image, SIGNAL(sig_disconnected(int)), this, SLOT(slot_image_disconnected(int)));
    qCDebug(lcCamera) << "-------------------------------------------";
    qCDebug(lcCamera) << avcodec_configuration();
    // avcodec_version gives the packed integer, printed as one number rather than split into
    // major, minor and micro parts.
    qCDebug(lcCamera) << QStringLiteral("version%1").arg(avcodec_version());
    qCDebug(lcCamera) << "-------------------------------------------";
}

Ostrel::~Ostrel()
{
    // The image was created by the constructor and is released here together with its connections.
    delete m_image;
}

bool Ostrel::init(void *window, int camera_type, char *device_id)
{
    return m_image->init(window, camera_type, device_id);
}

void Ostrel::start() { m_image->start(); }
void Ostrel::stop() { m_image->stop(); }
void Ostrel::pause(bool paused) { m_image->pause(paused); }
bool Ostrel::is_connected() { return m_image->is_connected(); }
bool Ostrel::is_stoped() { return m_image->is_stoped(); }
void Ostrel::lock_image(bool locked) { m_image->lock_image(locked); }
bool Ostrel::get_current_image(STRUCT_IMAGE_DATA *record) { return m_image->get_current_image(record); }
QList<QString> Ostrel::get_resoltion_list(bool refresh) { return m_image->get_resoltion_list(refresh); }

// The bool argument is ignored; every call queries the system afresh.
QList<QCameraInfo> Ostrel::get_usb_cameras(bool)
{
    // UnspecifiedPosition asks Qt for cameras of every position, not only those without a known
    // position.
    const QList<QCameraInfo> cameras = QCameraInfo::availableCameras(QCamera::UnspecifiedPosition);
    qCDebug(lcCamera) << "usb camera num ::: " << cameras.size();
    for (const QCameraInfo &camera : cameras)
        qCDebug(lcCamera) << ">>>> " << camera.deviceName() << camera.description();
    return cameras;
}

bool Ostrel::set_resoltion(int width, int height) { return m_image->set_resoltion(width, height); }
bool Ostrel::set_auto_focus(bool stay_on) { return m_image->set_auto_focus(stay_on); }
bool Ostrel::set_ip_auto_focus(bool stay_on, QString ip) { return m_image->set_ip_auto_focus(stay_on, ip); }
void Ostrel::set_device_ip(QString id) { m_image->set_device_ip(id); }
void Ostrel::set_show_rect(int x, int y, int width, int height) { m_image->set_show_rect(x, y, width, height); }
void Ostrel::set_show_rotation_degree(int degrees) { m_image->set_show_rotation_degree(degrees); }
void Ostrel::set_show_view_flip(int flip) { m_image->set_show_view_flip(flip); }

void Ostrel::slot_update_resoltion(int width, int height)
{
    emit sig_update_resoltion(width, height);
}

// The camera type is passed through unchanged.
void Ostrel::slot_image_disconnected(int camera_type)
{
    emit sig_no_image(camera_type);
}
