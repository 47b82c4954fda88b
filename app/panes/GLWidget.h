#pragma once
// One camera view pane: shows a camera (drawn by the camera library into
// mwifi_widget), a local picture, or white with "暂无信号". The main window
// broadcasts actions with a pane number; a pane acts only on its own.
// The camera itself is PaneCamera's, the still picture's layout
// LocalPictureView's, the buttons PanePanel's, snapshots SnapshotWriter's.
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "panes/CameraDevice.h"
#include "panes/CameraPaneBase.h"
#include "panes/LocalPictureView.h"
#include "panes/SignalMonitor.h"
#include "panes/ViewGeometry.h"

class QMouseEvent;
class PanePanel;

class GLWidget : public CameraPaneBase
{
    Q_OBJECT
public:
    explicit GLWidget(QWidget *parent = nullptr, PaneHost *host = nullptr);
    ~GLWidget() override;

    void set_pane_index(int n);
    int pane_index() const { return m_pane; }
    void set_active(bool active) { m_active = active; }
    bool is_active() const { return m_active; }
    // The main window clears the double-click toggle on layout changes.
    void set_maximised(bool on) { m_maximised = on; }
    bool is_maximised() const { return m_maximised; }
    void set_choose_device(bool on) { m_choose_device = on; }

    // Camera lifecycle.
    void open_camera();
    void close_camera() override;
    void start_usb_camera(QString usb_dev_name) override;
    void start_wifi_camera(QString ip) override;
    void restore_resoltion(QString name);
    SignalMonitor::State signal_state() const { return m_camera->signal_state(); }
    QString device_name() const { return m_camera->device_name(); }

    // Device lists (from the platform's enumeration).
    QList<CameraDevice> find_usb_cameras(bool only_maker);
    static QList<CameraDevice> find_varnel_cameras(const QList<CameraDevice> &list);

    // Still picture (local file, or a scan result handed in by the main window).
    void set_local_picture(const QPixmap &picture);
    void clear_local_picture();
    QPixmap local_picture() const { return m_local_picture; }
    const LocalPictureView &local_view() const { return m_local; }

    void set_mb_widget_visible(bool visible);
    bool mb_widget_visible() const;
    void adaptSize(double s);

    QString save_camerashot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                                QString openfilepath, QString language);

    // Current view state, for the main window and tests.
    ShowRect show_rect() const { return m_view.rect(); }
    int rotation() const { return m_view.rotation(); }
    bool mirrored() const { return m_view.mirrored(); }
    int display_mode() const { return m_view.mode(); }
    QSize image_size() const { return m_camera->image_size(); }
    QList<QString> resoltion_list() const { return m_camera->resoltion_list(); }

signals:
    void send_widgetnum(int widgetnum);
    void send_playfilename(QString filename, int widgetnum);
    void send_mb_widget_hide();
    void sig_gl_take_pictrue();

public slots:
    void set_action_acwidget(int actionnum, int activewidgetnum);
    void set_imgratio(int slider_value, int activewidgetnum);
    void set_wifiimage_resoltion(int width, int height, int activewidgetnum);
    void set_wifiimage_size(int width, int height);
    void camera_no_image(int camera_type) override;
    void handleTimeout();
    void Sleep(int msec);
    void animate();
    void mb_widget_hide();
    qint64 write_jpeg_file(QString filename, QByteArray &m_write_data);
    void trchange(QString language);
    void on_selectcamerabtn_clicked();
    void on_photographbtn_clicked();
    void on_scanmgrbtn_clicked();
    void on_showvideobtn_clicked();

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void build_children();
    void place_overlays();
    void raise_overlays() override;
    void apply_action(int n);
    void apply_local_request(int n);
    void refit();
    void common_start(const char *log_line);
    double device_pixel_ratio() const;
    QString library_root() const;
    QString language() const;

    PanePanel *mb_widget = nullptr;

    QPixmap m_local_picture;
    LocalPictureView m_local;
    int m_pane = -1;
    bool m_active = false;
    bool m_maximised = false;
    bool m_choose_device = false;
    qint64 m_last_restart_ms = 0;
    bool m_panel_hidden = false;
    QPoint m_drag_origin;
    bool m_pressed = false;
    double m_scale = 1.0;
};
