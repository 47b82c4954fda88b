#pragma once
// What a camera pane and the scan window's pane share: the camera
// (PaneCamera), the display surface the camera library draws into, the
// "暂无信号" label, the live view state and two-finger zoom, and the way to
// the main window's used-device list.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "panes/CameraChooserClient.h"
#include "panes/CameraView.h"
#include "panes/PaneCamera.h"
#include "panes/PinchGesture.h"

class CameraLink;
class CameraShowWidget;
class NoSignalLabel;
class PaneHost;
class UsedDeviceList;

class CameraPaneBase : public QWidget, public CameraChooserClient
{
    Q_OBJECT
public:
    CameraPaneBase(const PaneCamera::Policy &policy, QWidget *parent);
    ~CameraPaneBase() override;

    // The window the pane reports to; may stay null (then a process-wide
    // used-device list is kept, so panes without a window never share a camera).
    void set_host(PaneHost *host) { m_host = host; }
    PaneHost *host() const { return m_host; }

    PaneCamera *camera_controller() const { return m_camera; }
    bool camera_running() const { return m_camera->running(); }
    bool has_signal() const { return m_camera->has_signal(); }
    QList<CameraDevice> usable_cameras() override { return m_camera->usable(); }
    void hide_no_signal_label();
    bool no_signal_label_visible() const;
    const CameraView &view() const { return m_view; }

signals:
    void send_imgratio(double imgratio, int twopointtype);
    void send_update_resoltion(QList<QString> wifi_image_list, int width, int height);

protected:
    CameraLink *link() const { return m_camera->link(); }
    UsedDeviceList &used_list();
    // Native window of the surface, shown first: a hidden widget's native
    // window keeps the size it was made with.
    void *surface_handle();
    // Widgets that must stay above the surface once its native window exists.
    virtual void raise_overlays();
    // Turn and show rectangle to the camera.
    void push_view();
    // Touch events become zoom reports; true when e was one.
    bool take_touch(QEvent *e);
    // The chooser is closed with the camera.
    void close_chooser();
    // A size the camera announced: passes its resolution list on and, when
    // the size is new, shows the surface and returns true (the pane fits).
    bool take_announced_size(int width, int height);

    PaneHost *m_host = nullptr;
    PaneCamera *m_camera = nullptr;
    CameraShowWidget *mwifi_widget = nullptr;
    NoSignalLabel *m_label = nullptr;
    QPointer<QWidget> m_chooser;
    CameraView m_view;
    PinchGesture m_pinch;
    QString m_font_family = QStringLiteral("黑体");
};
