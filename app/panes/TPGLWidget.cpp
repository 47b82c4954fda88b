/*
 * Camera pane of the scan window, built on CameraPaneBase with the scan signal policy.
 * PaneCamera's tick, size and loss signals drive handleTimeout, set_wifiimage_size and
 * camera_no_image. Every view change goes through m_view and then push_view. A left-button drag
 * either moves the crop box, reports corners for drawing it, or pans the picture, depending on
 * crop mode.
 */
#include "panes/TPGLWidget.h"
#include "ui_rules/LanguageFont.h"

#include "panes/CameraLink.h"
#include "panes/CameraShowWidget.h"
#include "panes/CapturingWidget.h"
#include "panes/ChooseUsbCamera.h"
#include "panes/NoSignalLabel.h"
#include "panes/PaneCamera.h"
#include "panes/PanesLog.h"

#include <QMouseEvent>
#include <QPainter>

TPGLWidget::TPGLWidget(QWidget *parent)
    : CameraPaneBase(PaneCamera::scan_policy(), parent)
{
    // Each periodic check arrives here. Together with picture_lost below, it can end in
    // camera_no_image closing and reopening the camera.
    connect(m_camera, &PaneCamera::tick_due, this, &TPGLWidget::handleTimeout);
    connect(m_camera, &PaneCamera::size_announced, this, &TPGLWidget::set_wifiimage_size);
    connect(m_camera, &PaneCamera::picture_lost, this, &TPGLWidget::camera_no_image);
}

void TPGLWidget::set_crop_box(CapturingWidget *box)
{
    m_box = box;
}

TPGLWidget::~TPGLWidget()
{
    close_camera();
}

QString TPGLWidget::camera_key() const
{
    // ScanBook stores and looks up remembered crops under this key, so a USB device and the
    // wireless camera never share one.
    return m_camera->is_usb() ? m_camera->device_name() : PaneCamera::wifi_address();
}

QImage TPGLWidget::current_image() const
{
    // A null image means no link or a stopped camera; the window then shows its no-picture hint.
    return link() && camera_running() ? link()->current_image() : QImage();
}

CaptureMapping::View TPGLWidget::capture_view() const
{
    CaptureMapping::View v;
    // The origin is global because the crop box is a window placed in global coordinates.
    v.surface_origin = mwifi_widget->mapToGlobal(QPoint(0, 0));
    v.show = m_view.rect();
    v.dpr = devicePixelRatioF();
    v.rotation = m_view.rotation();
    v.mirrored = m_view.mirrored();
    // This is the camera's announced size. on_photographbtn_clicked overrides it with the size of
    // the picture it actually grabbed.
    v.frame = m_camera->image_size();
    return v;
}

void TPGLWidget::adaptSize(double s)
{
    m_label->adaptSize(s);
}

void TPGLWidget::trchange(QString language)
{
    m_font_family = LanguageFont::familyFor(language, m_font_family);
    m_label->apply_texts();
    m_label->set_font_family(m_font_family);
}

// ---------------------------------------------------------------- camera

void TPGLWidget::open_camera()
{
    // If a camera object already exists, nothing happens. This is why camera_no_image must close
    // the camera before calling here.
    if (m_camera->exists())
        return;
    // When no usable USB camera is listed, the wireless camera starts at once and no chooser
    // opens.
    const QList<CameraDevice> usable = m_camera->candidates(true);
    qCDebug(lcPanes) << "usb_can_use_list.count()" << usable.size();
    if (usable.isEmpty()) {
        start_wifi_camera(PaneCamera::wifi_address());
        return;
    }
    m_camera->create();
    m_chooser = ChooseUsbCamera::open_centred(this, this, ChooseUsbCamera::ScanPane, -1, m_font_family, usable, 16);
}

void TPGLWidget::start_usb_camera(QString usb_dev_name)
{
    qCDebug(lcPanes) << "start:usb_dev_name" << usb_dev_name;
    // The previous camera's zoom, turn and mirror are dropped before the new camera starts.
    m_view.reset();
    m_camera->init_chosen(usb_dev_name);
    mwifi_widget->show();
    m_camera->start("start333");
    // init_chosen can leave a camera that is not USB; only such a camera gets auto focus.
    if (!m_camera->is_usb())
        link()->set_auto_focus(true);
}

void TPGLWidget::start_wifi_camera(QString ip)
{
    m_view.reset();
    m_camera->init_wifi(ip);
    mwifi_widget->show();
    m_camera->start("摄像头开启");
    // The wireless camera always gets auto focus.
    link()->set_auto_focus(true);
}

void TPGLWidget::close_camera()
{
    // The chooser closes before the camera. The view returns to a default CameraView, so the next
    // camera starts unzoomed and unturned.
    close_chooser();
    m_camera->close();
    m_view = CameraView();
    m_label->hide();
    mwifi_widget->hide();
    update();
}

void TPGLWidget::handleTimeout()
{
    // Under the scan policy, the label shows on the first bad tick, a restart comes when the bad
    // count passes 10, and a good tick clears both counters.
    const PaneCamera::Check c = m_camera->check_signal();
    if (c.good) {
        if (c.outcome.became_good) {
            qCDebug(lcPanes) << "combobox show";
            // Emitted only on the transition, so the window refills its selector once per regained
            // signal.
            emit signal_changed(true);
        }
        m_label->hide();
        mwifi_widget->show();
        mwifi_widget->setUpdatesEnabled(false);
        return;
    }
    if (c.outcome.became_lost) {
        qCDebug(lcPanes) << "combobox hide";
        emit signal_changed(false);
    }
    mwifi_widget->setUpdatesEnabled(true);
    if (c.outcome.show_label) {
        qCDebug(lcPanes) << "label show";
        m_label->show_on_top();
    }
    // A restart passes 1 for USB and 2 for wireless; either value closes and reopens the camera.
    if (c.outcome.restart)
        camera_no_image(m_camera->is_usb() ? 1 : 2);
}

void TPGLWidget::camera_no_image(int camera_type)
{
    qCDebug(lcPanes) << "no image---camera_type" << camera_type;
    m_label->show_on_top();
    // Any other camera_type only shows the no-signal label.
    if (camera_type == 1 || camera_type == 2) {
        close_camera();
        open_camera();
    }
}

void TPGLWidget::set_wifiimage_size(int width, int height)
{
    // The picture is refitted only for a size that take_announced_size accepts.
    if (!take_announced_size(width, height))
        return;
    qCDebug(lcPanes) << "合适大小显示";
    // The picture is fitted first, so the window's remembered crop box is placed over the fitted
    // picture.
    camera_action(2);
    m_label->hide();
    emit picture_fitted();
}

void TPGLWidget::set_wifiimage_resoltion(int width, int height)
{
    // The wait inside lets other events run; the window may be gone after it.
    const QPointer<TPGLWidget> self(this);
    m_camera->choose_resoltion(width, height, false);
    if (self)
        camera_action(2);
}

// ---------------------------------------------------------------- view

void TPGLWidget::report_ratio()
{
    // No width yet means no picture, so no ratio is reported.
    const QSize img = m_camera->image_size();
    if (img.width() > 0)
        emit send_imgratio(m_view.ratio(img), 0);
}

void TPGLWidget::camera_action(int actionnum)
{
    // Without a link, every action, including mirroring, is ignored.
    if (!link())
        return;
    const QSize img = m_camera->image_size();
    switch (actionnum) {
    case 1:
    case 2:
        // Both show the picture unturned, and the camera is told so: a turn
        // the camera kept would make the crop cut the wrong region.
        m_view.set_rotation(0);
        // Action 1 shows the picture at actual size; action 2 fits it into the pane.
        if (actionnum == 1)
            m_view.actual_size(size(), img, devicePixelRatioF());
        else
            m_view.fit(size(), img, devicePixelRatioF());
        push_view();
        // The ratio is reported so the window's slider follows the new size.
        report_ratio();
        break;
    case 3:
    case 4:
        // Action 3 turns left by 90 degrees and action 4 turns right. refit then keeps the turned
        // picture inside the pane.
        m_view.turn(actionnum == 3 ? -90 : 90);
        m_view.refit(size(), img, devicePixelRatioF());
        push_view();
        break;
    case 5:
        // toggle_mirror returns the new mirror state, and the camera is told to flip its shown
        // view to match.
        link()->set_show_view_flip(m_view.toggle_mirror());
        break;
    default:
        break;
    }
}

void TPGLWidget::set_imgratio(int slider_value)
{
    if (!camera_running())
        return;
    // The slider value is a percentage: 150 becomes factor 1.5 of the picture size.
    m_view.zoom(m_camera->image_size(), slider_value / 100.0);
    push_view();
}

void TPGLWidget::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // refit reports whether the rectangle changed; the view is pushed only then.
    if (camera_running() && m_view.refit(size(), m_camera->image_size(), devicePixelRatioF()))
        push_view();
}

void TPGLWidget::paintEvent(QPaintEvent *)
{
    // White shows wherever the camera surface does not cover the pane.
    QPainter(this).fillRect(rect(), Qt::white);
}

// ---------------------------------------------------------------- input

void TPGLWidget::mousePressEvent(QMouseEvent *e)
{
    // The drag origin moves with every panning step, while the press origin stays put as the fixed
    // corner of a crop drag.
    m_drag_origin = e->globalPos();
    m_press_origin = e->globalPos();
    m_pressed = (e->buttons() & Qt::LeftButton) != 0;
    // Without a compositor the box shows only its frame and lets clicks
    // inside it through to the pane: moving it from inside is done here.
    m_moving_box = m_pressed && m_crop_mode && m_box && m_box->isVisible() &&
                   m_box->geometry().contains(e->globalPos());
    if (m_moving_box)
        m_box->begin_move(e->globalPos());
}

void TPGLWidget::mouseMoveEvent(QMouseEvent *e)
{
    // During a pinch, without the left button, or without a press seen by this pane, only the
    // cursor is updated.
    if (m_pinch.active() || !(e->buttons() & Qt::LeftButton) || !m_pressed) {
        setCursor(m_crop_mode ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    if (m_moving_box && m_box) {
        m_box->continue_move(e->globalPos());
        return;
    }
    if (m_crop_mode) {
        setCursor(Qt::CrossCursor);
        // Both points are global. takePicture connects this signal to the box's set_geometry_size,
        // which draws the box between them.
        emit send_mplast_mptemp(m_press_origin, e->globalPos());
        return;
    }
    if (!link() || !camera_running() || !link()->is_connected())
        return;
    setCursor(Qt::OpenHandCursor);
    // Panning is incremental: a move from (100,100) to (103,98) drags by (3,-2), then the origin
    // becomes (103,98) for the next step.
    const QPoint d = e->globalPos() - m_drag_origin;
    m_drag_origin = e->globalPos();
    m_view.drag(d.x(), d.y());
    push_view();
}

void TPGLWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_moving_box && m_box)
        m_box->finish_move(e->globalPos());
    // Every release ends both the box move and the press, whatever the button.
    m_moving_box = false;
    m_pressed = false;
    setCursor(m_crop_mode ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TPGLWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double click fits the picture, the same as action 2.
    camera_action(2);
}

bool TPGLWidget::event(QEvent *e)
{
    // A touch event that take_touch handles never reaches QWidget::event.
    return take_touch(e) || QWidget::event(e);
}
