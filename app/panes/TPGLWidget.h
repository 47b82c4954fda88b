#pragma once
// The scan window's camera pane. Its camera is a PaneCamera like a camera
// pane's, checked every 500 ms; the pane always lets the teacher choose a
// free USB camera (or takes the wireless one when none is free), and in crop
// mode a drag draws the crop box instead of moving the picture.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "panes/CameraPaneBase.h"
#include "panes/CaptureMapping.h"

class CapturingWidget;

class TPGLWidget : public CameraPaneBase
{
    Q_OBJECT
public:
    explicit TPGLWidget(QWidget *parent = nullptr);
    ~TPGLWidget() override;

    // The crop box a drag in crop mode draws or moves.
    void set_crop_box(CapturingWidget *box);
    void set_crop_mode(bool on) { m_crop_mode = on; }
    bool crop_mode() const { return m_crop_mode; }

    void open_camera();
    void close_camera() override;
    void start_usb_camera(QString usb_dev_name) override;
    void start_wifi_camera(QString ip) override;
    void adaptSize(double s);

    // Key under which the crop box is remembered: the device, or the wireless address.
    QString camera_key() const;
    // The newest full-resolution picture, or a null image.
    QImage current_image() const;
    // Where the picture is on the screen, for cutting out the crop box.
    CaptureMapping::View capture_view() const;

signals:
    void send_mplast_mptemp(QPoint mplast, QPoint mptemp);
    // The picture came (true: enable and refill the selector) or went.
    void signal_changed(bool good);
    // A new picture size was fitted into the pane.
    void picture_fitted();

public slots:
    void handleTimeout();
    void camera_action(int actionnum);
    void set_wifiimage_resoltion(int width, int height);
    void set_wifiimage_size(int width, int height);
    void set_imgratio(int slider_value);
    void trchange(QString language);
    void camera_no_image(int camera_type);

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void report_ratio();

    QPointer<CapturingWidget> m_box;
    bool m_crop_mode = false;
    bool m_pressed = false;
    bool m_moving_box = false;
    QPoint m_drag_origin;
    QPoint m_press_origin;
};
