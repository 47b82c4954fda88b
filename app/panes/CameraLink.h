#pragma once
// The calls a pane makes to its camera, so the pane's camera handling can be
// driven by a fake in tests. OstrelLink is the real one (camera library).
// GUI thread only; the two signals arrive on it too.
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include "panes/ViewGeometry.h"

class CameraLink : public QObject
{
    Q_OBJECT
public:
    enum Type { Usb = 1, Wireless = 2 };

    using QObject::QObject;
    ~CameraLink() override = default;

    // window: native handle the camera draws into; id: device name or address.
    virtual bool init(void *window, int type, const QString &id) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool is_connected() = 0;
    virtual bool is_stoped() = 0;
    virtual void lock_image(bool locked) = 0;
    virtual bool set_auto_focus(bool stay_on) = 0;
    virtual bool set_resoltion(int width, int height) = 0;
    virtual QList<QString> get_resoltion_list() = 0;
    // The newest full-resolution picture as an image of its own (a deep copy),
    // or a null image.
    virtual QImage current_image() = 0;
    virtual void set_show_rect(const ShowRect &r) = 0;
    virtual void set_show_rotation_degree(int degrees) = 0;
    virtual void set_show_view_flip(int flip) = 0;

signals:
    void size_announced(int width, int height);
    void picture_lost(int camera_type);
};
