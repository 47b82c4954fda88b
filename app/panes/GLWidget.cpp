/*
 * One camera pane. It shows either a live camera driven through m_camera and its link, or a still
 * picture from the library that paintEvent draws through m_local. View actions and zoom arrive
 * tagged with a pane index, and each pane acts only on its own m_pane. The camera's tick runs
 * handleTimeout, which tracks the signal, shows the no-signal label and restarts a camera that
 * keeps losing its picture. open_camera starts the first candidate, falls back to WiFi, or opens a
 * chooser that later calls start_usb_camera or start_wifi_camera.
 */
#include "panes/GLWidget.h"
#include "ui_rules/LanguageFont.h"

#include "AppPaths.h"
#include "panes/CameraLink.h"
#include "panes/CameraShowWidget.h"
#include "panes/ChooseUsbCamera.h"
#include "panes/DeviceListRules.h"
#include "panes/LibraryFileDialog.h"
#include "panes/NoSignalLabel.h"
#include "panes/PaneCamera.h"
#include "panes/PaneHost.h"
#include "panes/PanePanel.h"
#include "panes/PanesLog.h"
#include "panes/SnapshotWriter.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

GLWidget::GLWidget(QWidget *parent, PaneHost *host)
    : CameraPaneBase(PaneCamera::pane_policy(), parent)
{
    set_host(host);
    connect(m_camera, &PaneCamera::tick_due, this, &GLWidget::handleTimeout);
    connect(m_camera, &PaneCamera::size_announced, this, &GLWidget::set_wifiimage_size);
    connect(m_camera, &PaneCamera::picture_lost, this, &GLWidget::camera_no_image);
    build_children();
    // Queued: the auto-hide waits ~1.9 s spinning the event loop and must not
    // do so inside the timer tick that asked for it.
    connect(this, &GLWidget::send_mb_widget_hide, this, &GLWidget::mb_widget_hide, Qt::QueuedConnection);
    // Runs after build_children, so the panel exists when its first size and position are set.
    adaptSize(1.0);
}

GLWidget::~GLWidget()
{
    // close_camera also closes any chooser still open before the camera is released.
    close_camera();
}

void GLWidget::build_children()
{
    setAutoFillBackground(false);
    // The panel and the label sit over the library's native window, so they
    // need windows of their own stacked above it.
    mb_widget = new PanePanel(this);
    connect(mb_widget->selectcamerabtn(), &QPushButton::clicked, this, &GLWidget::on_selectcamerabtn_clicked);
    connect(mb_widget->photographbtn(), &QPushButton::clicked, this, &GLWidget::on_photographbtn_clicked);
    connect(mb_widget->scanmgrbtn(), &QPushButton::clicked, this, &GLWidget::on_scanmgrbtn_clicked);
    connect(mb_widget->showvideobtn(), &QPushButton::clicked, this, &GLWidget::on_showvideobtn_clicked);
    mb_widget->raise();

    m_label->raise();
}

void GLWidget::place_overlays()
{
    // The panel is centred horizontally, 30 pixels above the bottom edge. This depends on both
    // sizes, so it is redone after every resize and scale change.
    mb_widget->move((width() - mb_widget->width()) / 2, height() - mb_widget->height() - 30);
    m_label->move(0, 0);
}

void GLWidget::set_pane_index(int n)
{
    m_pane = n;
    mb_widget->set_single_view(n == 0);
    adaptSize(m_scale);
}

void GLWidget::adaptSize(double s)
{
    m_scale = s;
    m_label->adaptSize(s);
    mb_widget->adaptSize(s);
    place_overlays();
    update();
}

void GLWidget::trchange(QString language)
{
    // The current family is passed as the fallback. Texts are applied before fonts on both
    // children.
    m_font_family = LanguageFont::familyFor(language, m_font_family);
    m_label->apply_texts();
    m_label->set_font_family(m_font_family);
    mb_widget->apply_texts();
    mb_widget->set_font_family(m_font_family);
}

void GLWidget::set_mb_widget_visible(bool visible)
{
    mb_widget->setVisible(visible);
    // m_panel_hidden follows every visibility change, so mb_widget_hide's wait loop notices a hide
    // made elsewhere and stops early.
    m_panel_hidden = !visible;
}

bool GLWidget::mb_widget_visible() const
{
    return !mb_widget->isHidden();
}

void GLWidget::set_local_picture(const QPixmap &picture)
{
    m_local_picture = picture;
    // Resetting to the picture's size before the Fit request means a new picture always starts
    // fitted.
    m_local.reset(picture.size());
    apply_local_request(LocalPictureView::Fit);
}

void GLWidget::clear_local_picture()
{
    m_local_picture = QPixmap();
    m_local.reset(QSize());
    update();
}

void GLWidget::animate()
{
    update();
}

double GLWidget::device_pixel_ratio() const
{
    return devicePixelRatioF();
}

// ---------------------------------------------------------------- view actions

void GLWidget::apply_action(int n)
{
    // Action numbers: 1 actual size, 2 fit, 3 and 4 turn by -90 and +90 degrees, 5 and 6 lock on
    // and off, 7 auto focus off, 8 toggle mirror. Other values do nothing, and nothing at all
    // happens without a link.
    CameraLink *l = link();
    if (!l)
        return;
    const QSize img = image_size();
    switch (n) {
    case 1: {
        const double ratio = m_view.actual_size(size(), img, device_pixel_ratio());
        const ShowRect r = m_view.rect();
        qCDebug(lcPanes) << "实际大小:" << img << "窗口大小:" << size() << "计算显示范围" << r.x << r.y << r.w << r.h;
        push_view();
        if (img.width() > 0)
            emit send_imgratio(ratio, 0);
        break;
    }
    case 2: {
        const double ratio = m_view.fit(size(), img, device_pixel_ratio());
        // A ratio of zero or less means the pane or image has no size yet. The view is then left
        // alone, and the first resize fits it.
        if (ratio <= 0.0)
            break;  // no size yet: the first resize fits
        push_view();
        // Only the active pane reports its ratio, so the shared slider follows the pane in use.
        if (m_active && img.width() > 0)
            emit send_imgratio(ratio, 0);
        break;
    }
    case 3:
    case 4:
        m_view.turn(n == 3 ? -90 : 90);
        if (n == 3)
            qCDebug(lcPanes) << "左转";
        l->set_show_rotation_degree(m_view.rotation());
        update();
        // A turn changes the picture's shape, so refit recomputes the view for the new rotation.
        refit();
        break;
    case 5:
    case 6:
        l->lock_image(n == 5);
        break;
    case 7:
        l->set_auto_focus(false);
        break;
    case 8:
        l->set_show_view_flip(m_view.toggle_mirror());
        break;
    default:
        break;
    }
}

void GLWidget::apply_local_request(int n)
{
    const std::optional<double> ratio = m_local.request(n, size());
    // Only the active pane reports a ratio, and only when the request returns one.
    if (ratio && m_active)
        emit send_imgratio(*ratio, 0);
    update();
}

void GLWidget::set_action_acwidget(int actionnum, int activewidgetnum)
{
    // Actions are sent to every pane; only the pane whose index matches acts.
    if (activewidgetnum != m_pane)
        return;
    if (camera_running()) {
        qCDebug(lcPanes) << "摄像头模式 acnum:" << actionnum;
        apply_action(actionnum);
    } else {
        apply_local_request(actionnum);
    }
}

void GLWidget::set_imgratio(int slider_value, int activewidgetnum)
{
    if (activewidgetnum != m_pane)
        return;
    // The slider works in percent, so 150 becomes a factor of 1.5.
    const double f = slider_value / 100.0;
    if (camera_running()) {
        m_view.zoom(image_size(), f);
        push_view();
    } else if (m_local.has_picture()) {
        m_local.zoom(f);
        update();
    }
}

// While a camera runs its opaque surface covers the whole pane, so Qt hardly
// ever paints the pane: turns and resizes refit the picture here.
void GLWidget::refit()
{
    const QSize img = image_size();
    // Nothing is pushed when no camera runs or when m_view.refit reports no change.
    if (!camera_running() || !m_view.refit(size(), img, device_pixel_ratio()))
        return;
    qCDebug(lcPanes) << "paint" << "合适大小:" << img << "窗口大小:" << size();
    push_view();
    if (m_active)
        emit send_imgratio(m_view.ratio(img), 0);
}

void GLWidget::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    place_overlays();
    // Relayout keeps the still picture's rectangle in step with the new size before the next
    // paint.
    m_local.relayout(size());
    refit();
}

void GLWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // With a camera running only the white fill is painted; a still picture is drawn only when one
    // is loaded.
    if (camera_running() || !m_local.has_picture() || m_local_picture.isNull())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ShowRect r = m_local.rect();
    const QRectF target(r.x, r.y, r.w, r.h);
    // Rotation is about the target's centre: move there, rotate, move back.
    p.translate(target.center());
    p.rotate(m_local.rotation());
    p.translate(-target.center());
    p.drawPixmap(target, m_local_picture, QRectF(m_local_picture.rect()));
}

// ---------------------------------------------------------------- input

void GLWidget::mousePressEvent(QMouseEvent *e)
{
    qCDebug(lcPanes) << "鼠标单击";
    setFocus();
    if ((e->buttons() & Qt::LeftButton) && !isMaximized()) {
        m_drag_origin = e->globalPos();
        // Ignoring the event passes the press on to the parent as well.
        e->ignore();  // the main window also sees the press (hides its menu)
    }
    m_pressed = true;
}

void GLWidget::mouseMoveEvent(QMouseEvent *e)
{
    // Mouse moves are skipped during a pinch, so a touch gesture and a drag don't both move the
    // picture.
    if (m_pinch.active())
        return;
    if (!((e->buttons() & Qt::LeftButton) && m_pressed)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::OpenHandCursor);
    const QPoint d = e->globalPos() - m_drag_origin;
    // The origin follows each move, so d is the step since the last event: a 5-pixel move pans by
    // 5.
    m_drag_origin = e->globalPos();
    if (d.isNull())
        return;
    if (camera_running()) {
        m_view.drag(d.x(), d.y());
        push_view();
    } else {
        m_local.drag(d.x(), d.y());
    }
    update();
}

void GLWidget::mouseReleaseEvent(QMouseEvent *e)
{
    setCursor(Qt::ArrowCursor);
    e->ignore();
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
    // The first release on an inactive pane announces its index and current ratio so the controls
    // switch to this pane.
    if (!m_active) {
        emit send_widgetnum(m_pane);
        const QSize img = image_size();
        if (camera_running()) {
            if (img.width() > 0)
                emit send_imgratio(m_view.ratio(img), 0);
            set_wifiimage_size(img.width(), img.height());
        } else if (m_local.has_picture()) {
            emit send_imgratio(m_local.ratio(), 0);
        }
    }
    // Panes 1 to 8 toggle the panel on each release. Showing it while the signal is good queues
    // the auto-hide.
    if (m_pane >= 1 && m_pane <= 8) {
        const bool show = !mb_widget_visible();
        qCDebug(lcPanes) << m_pane << (show ? "show" : "hide");
        set_mb_widget_visible(show);
        if (show && has_signal())
            emit send_mb_widget_hide();
    }
}

void GLWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    setFocus();
    emit send_widgetnum(m_pane);
    if (m_pane >= 1 && m_pane <= 8) {
        // m_maximised flips even without a host, so the next double click asks for the opposite
        // state.
        if (m_host)
            m_host->maximise_pane(m_pane, !m_maximised);
        m_maximised = !m_maximised;
    }
    // A double click also refits the camera view or the still picture.
    if (camera_running())
        apply_action(2);
    else
        apply_local_request(LocalPictureView::Fit);
}

bool GLWidget::event(QEvent *e)
{
    // Touch events are offered to take_touch first, and any it doesn't take go to QWidget.
    return take_touch(e) || QWidget::event(e);
}

// ---------------------------------------------------------------- camera lifecycle

QList<CameraDevice> GLWidget::find_usb_cameras(bool only_maker)
{
    const QList<CameraDevice> all = m_camera->attached();
    return only_maker ? DeviceListRules::maker_devices(all) : all;
}

QList<CameraDevice> GLWidget::find_varnel_cameras(const QList<CameraDevice> &list)
{
    return DeviceListRules::model_cameras(list);
}

void GLWidget::raise_overlays()
{
    mb_widget->raise();
    m_label->raise();
}

void GLWidget::open_camera()
{
    // An existing camera object means one is already started or a chooser is open, so a second is
    // never made.
    if (m_camera->exists()) {
        qCDebug(lcPanes) << "mimage还存在";
        return;
    }
    m_label->hide();
    mwifi_widget->setUpdatesEnabled(true);
    // Candidates are read before create. On the chooser path the camera is created but not
    // started; the chooser later starts it, or releases it on cancel.
    const QList<CameraDevice> candidates = m_camera->candidates(m_choose_device);
    m_camera->create();
    if (m_choose_device) {
        m_chooser = ChooseUsbCamera::open_centred(this, this, ChooseUsbCamera::CameraPane, m_pane, m_font_family,
                                                  candidates, 12);
        return;
    }
    // Automatic start: the first candidate, or the WiFi address when the list is empty.
    if (!candidates.isEmpty())
        m_camera->init_usb(candidates.first());
    else
        m_camera->init_wifi(PaneCamera::wifi_address());
    common_start("摄像头开启");
    link()->set_auto_focus(true);
}

void GLWidget::common_start(const char *log_line)
{
    m_view.reset();
    mwifi_widget->show();
    m_camera->start(log_line);
}

void GLWidget::start_usb_camera(QString usb_dev_name)
{
    qCDebug(lcPanes) << "start:usb_dev_name" << usb_dev_name;
    m_camera->init_chosen(usb_dev_name);
    common_start("start333");
    // A saved resolution is restored only for a USB camera.
    if (m_camera->is_usb())
        m_camera->restore_resoltion(m_camera->device_name());
    set_mb_widget_visible(false);
}

void GLWidget::start_wifi_camera(QString ip)
{
    // WiFi starts only when open_camera has already created the camera object.
    if (m_camera->exists()) {
        m_camera->init_wifi(ip);
        common_start("摄像头开启");
    }
    set_mb_widget_visible(false);
}

void GLWidget::restore_resoltion(QString name)
{
    m_camera->restore_resoltion(name);
}

void GLWidget::close_camera()
{
    close_chooser();
    m_camera->close();
    m_view.reset();
    m_label->hide();
    mwifi_widget->hide();
    update();
}

void GLWidget::handleTimeout()
{
    // c.good is the current state, and c.outcome carries the transitions and what to do about
    // them.
    const PaneCamera::Check c = m_camera->check_signal();
    const SignalMonitor::Outcome &o = c.outcome;
    if (c.good) {
        // On the change to a good signal, the host's resolution list is enabled and refreshed and
        // the panel's auto-hide is queued. While the signal stays good, updates of the camera
        // surface are turned off.
        if (o.became_good) {
            if (m_host) {
                m_host->set_resoltion_list_enabled(true);
                m_host->refresh_resoltion_list(false);
            }
            emit send_mb_widget_hide();
        }
        m_label->hide();
        mwifi_widget->show();
        mwifi_widget->setUpdatesEnabled(false);
        return;
    }
    // The list is disabled only on the change to a lost signal, not on every bad tick.
    if (o.became_lost && m_host) {
        m_host->set_resoltion_list_enabled(false);
        m_host->refresh_resoltion_list(true);
    }
    qCDebug(lcPanes) << "窗口" << m_pane << " 暂无信号";
    mwifi_widget->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
    if (o.show_label) {
        m_label->show_on_top();
    }
    if (o.restart) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qCDebug(lcPanes) << "delay_time" << now - m_last_restart_ms;
        m_last_restart_ms = now;
        // Type 1 is USB and 2 is WiFi; camera_no_image decides whether to reopen.
        camera_no_image(m_camera->is_usb() ? 1 : 2);
    }
}

void GLWidget::camera_no_image(int camera_type)
{
    qCDebug(lcPanes) << "no image---camera_type" << camera_type;
    mwifi_widget->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
    m_label->show_on_top();
    // A USB camera is always reopened. A WiFi camera is reopened only in pane 0 while a maker USB
    // camera is attached, and with m_choose_device false, so the reopen starts that camera without
    // a chooser.
    if (camera_type == 1) {
        qCDebug(lcPanes) << "usb摄像头没有信号！！！";
        close_camera();
        open_camera();
    } else if (camera_type == 2 && m_pane == 0 && !find_usb_cameras(true).isEmpty()) {
        m_choose_device = false;
        close_camera();
        open_camera();
    }
}

void GLWidget::set_wifiimage_size(int width, int height)
{
    // take_announced_size decides whether this size is taken; only then is the view fitted and the
    // label hidden.
    if (!take_announced_size(width, height))
        return;
    qCDebug(lcPanes) << "set_wifiimage_size设置合适大小显示";
    apply_action(2);
    m_label->hide();
}

void GLWidget::set_wifiimage_resoltion(int width, int height, int activewidgetnum)
{
    if (activewidgetnum == m_pane)
        m_camera->choose_resoltion(width, height, true);
}

void GLWidget::Sleep(int msec)
{
    PaneCamera::wait_processing_events(msec);
}

void GLWidget::mb_widget_hide()
{
    // Waits up to 19 × 100 ms, about 1.9 s, with the event loop running. If the signal is lost or
    // the panel is hidden meanwhile, it returns without acting; otherwise it hides the panel at
    // the end.
    int waits = 0;
    while (has_signal() && !m_panel_hidden) {
        Sleep(100);
        if (++waits >= 19) {
            if (has_signal() && !m_panel_hidden)
                set_mb_widget_visible(false);
            return;
        }
    }
}

// ---------------------------------------------------------------- buttons

void GLWidget::on_selectcamerabtn_clicked()
{
    emit send_widgetnum(m_pane);
    update();
    // m_choose_device is true only across this reopen, so open_camera shows the chooser. It is
    // cleared afterwards so automatic reopens start directly.
    m_choose_device = true;
    close_camera();
    open_camera();
    m_choose_device = false;
    m_label->hide();
}

void GLWidget::on_photographbtn_clicked()
{
    emit send_widgetnum(m_pane);
    emit sig_gl_take_pictrue();
    set_mb_widget_visible(false);
}

QString GLWidget::library_root() const
{
    return m_host ? m_host->library_root() : AppPaths::defaultLibraryLocation();
}

QString GLWidget::language() const
{
    return m_host ? m_host->language() : QStringLiteral("English");
}

void GLWidget::on_scanmgrbtn_clicked()
{
    emit send_widgetnum(m_pane);
    const QString file = LibraryFileDialog::open_picture(this, library_root(), language());
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    // An empty choice or an unreadable file returns before close_camera, so a running camera keeps
    // running.
    if (picture.isNull())
        return;
    close_camera();
    set_local_picture(picture);
    m_label->hide();
    set_mb_widget_visible(false);
}

void GLWidget::on_showvideobtn_clicked()
{
    emit send_widgetnum(m_pane);
    const QString file = LibraryFileDialog::open_video(this, library_root(), language());
    if (file.isEmpty())
        return;
    close();
    // The file and pane index go out for playback before the camera is closed.
    emit send_playfilename(file, m_pane);
    update();
    close_camera();
    m_label->hide();
    set_mb_widget_visible(false);
}

// ---------------------------------------------------------------- snapshots

QString GLWidget::save_camerashot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                                      QString openfilepath, QString language)
{
    // Instead of a path, a sentinel string is returned when no camera runs, and another when no
    // picture is available yet.
    if (!camera_running() || !link())
        return QString::fromLatin1(SnapshotWriter::kNoCamera);
    if (!m_camera->picture_available())
        return QString::fromLatin1(SnapshotWriter::kFailed);
    return SnapshotWriter::write(link()->current_image(), SnapshotWriter::picture_folder(openfilepath, language),
                                 namingmode, namingsuffix, pictrueformat);
}

qint64 GLWidget::write_jpeg_file(QString filename, QByteArray &m_write_data)
{
    return SnapshotWriter::write_bytes(filename, m_write_data);
}
