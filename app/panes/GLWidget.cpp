#include "panes/GLWidget.h"

#include "Ostrel.h"
#include "panes/DeviceListRules.h"
#include "LibraryFileName.h"
#include "panes/PaneHost.h"
#include "panes/ResolutionFetch.h"
#include "panes/UsedDeviceList.h"
#include "platform/UsbDeviceIds.h"
#include "AppPaths.h"
#include "Brand.h"
#include "CameraMemory.h"
#include "shell/CameraShowWidget.h"
#include "shell/ChooseUsbCamera.h"

#include <QCameraInfo>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QGuiApplication>
#include <QGridLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStackedLayout>
#include <QTime>
#include <QTimer>
#include <QTouchEvent>
#include <QWindow>

#include <cmath>

namespace {
const char kWifiAddress[] = "192.168.10.123";

// Panes without a main window (tests, tools) still must not share a USB camera.
UsedDeviceList &fallback_used_list()
{
    static UsedDeviceList list;
    return list;
}

QString button_style(const char *image)
{
    return QStringLiteral("QPushButton{border-image: url(:/image/client/%1.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/client/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(%2%1_down.png);}")
        .arg(QLatin1String(image), QLatin1String(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/"));
}

QString picture_folder(const QString &root, const QString &language)
{
    if (language == QLatin1String("Chinese"))
        return root + QStringLiteral("/资料库/图片/");
    if (language == QLatin1String("English"))
        return root + QStringLiteral("/Library/Image/");
    return QString();
}
} // namespace

GLWidget::GLWidget(QWidget *parent, PaneHost *host)
    : QWidget(parent)
    , m_host(host)
    , m_font_family(QStringLiteral("黑体"))
{
    build_children();
    apply_button_styles();
    m_signal_timer = new QTimer(this);
    m_signal_timer->setInterval(2000);
    connect(m_signal_timer, &QTimer::timeout, this, &GLWidget::handleTimeout);
    // Queued: the auto-hide waits ~1.9 s spinning the event loop and must not
    // do so inside the timer tick that asked for it.
    connect(this, &GLWidget::send_mb_widget_hide, this, &GLWidget::mb_widget_hide, Qt::QueuedConnection);
    adaptSize(1.0);
}

GLWidget::~GLWidget()
{
    close_camera();
}

QString GLWidget::wifi_address()
{
    return QString::fromLatin1(kWifiAddress);
}

void GLWidget::build_children()
{
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAutoFillBackground(false);

    mwifi_widget = new CameraShowWidget(this);
    mwifi_widget->setObjectName(QStringLiteral("mwifi_widget"));
    mwifi_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse and touch go to the pane, whose handlers steer the view.
    mwifi_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(mwifi_widget);
    mwifi_widget->hide();

    // The panel and the label sit over the library's native window, so they
    // need windows of their own stacked above it.
    mb_widget = new QWidget(this);
    mb_widget->setObjectName(QStringLiteral("mb_widget"));
    mb_widget->setAttribute(Qt::WA_NativeWindow);
    mb_widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
    mb_widget->setAttribute(Qt::WA_StyledBackground);
    mb_widget->setMouseTracking(true);
    mb_widget->setGeometry(220, 80, 250, 80);
    mb_widget->setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));

    // Named apart from the main window's toolbar buttons: the window connects
    // its on_<name>_clicked slots by object name over all its children, and
    // the first pane made would otherwise take its "photographbtn" and
    // "selectcamerabtn".
    m_selectcamerabtn = new QPushButton(mb_widget);
    m_selectcamerabtn->setObjectName(QStringLiteral("pane_selectcamerabtn"));
    m_photographbtn = new QPushButton(mb_widget);
    m_photographbtn->setObjectName(QStringLiteral("pane_photographbtn"));
    m_scanmgrbtn = new QPushButton(mb_widget);
    m_scanmgrbtn->setObjectName(QStringLiteral("pane_scanmgrbtn"));
    m_showvideobtn = new QPushButton(mb_widget);
    m_showvideobtn->setObjectName(QStringLiteral("pane_showvideobtn"));
    auto *grid = new QGridLayout(mb_widget);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(2, 2, 2, 0);
    int col = 1;
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn}) {
        b->setMinimumSize(65, 65);
        QFont f(m_font_family);
        f.setPixelSize(11);
        b->setFont(f);
        grid->addWidget(b, 1, col++);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    connect(m_selectcamerabtn, &QPushButton::clicked, this, &GLWidget::on_selectcamerabtn_clicked);
    connect(m_photographbtn, &QPushButton::clicked, this, &GLWidget::on_photographbtn_clicked);
    connect(m_scanmgrbtn, &QPushButton::clicked, this, &GLWidget::on_scanmgrbtn_clicked);
    connect(m_showvideobtn, &QPushButton::clicked, this, &GLWidget::on_showvideobtn_clicked);
    mb_widget->raise();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAttribute(Qt::WA_NativeWindow);
    m_label->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_label->hide();
    m_label->raise();
    apply_texts();
}

void GLWidget::apply_button_styles()
{
    m_selectcamerabtn->setStyleSheet(button_style("client_selectcamera"));
    m_photographbtn->setStyleSheet(button_style("status_photographbtn"));
    m_scanmgrbtn->setStyleSheet(button_style("status_scanmgr"));
    m_showvideobtn->setStyleSheet(button_style("client_local_video"));
    m_label->setStyleSheet(QStringLiteral("QLabel{border-image: url(%1client_viewtip4.png);color: rgb(255, 255, 255);}")
                               .arg(QLatin1String(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/")));
}

void GLWidget::apply_texts()
{
    m_label->setText(tr("暂无信号"));
    m_selectcamerabtn->setText(tr("视频展示\n"));
    m_photographbtn->setText(tr("扫描拍照\n"));
    m_scanmgrbtn->setText(tr("本地图片\n"));
    m_showvideobtn->setText(tr("本地视频\n"));
}

void GLWidget::set_pane_index(int n)
{
    m_pane = n;
    // The single view offers only the device choice.
    const bool cell = n != 0;
    m_photographbtn->setVisible(cell);
    m_scanmgrbtn->setVisible(cell);
    m_showvideobtn->setVisible(cell);
    adaptSize(m_scale);
}

void GLWidget::adaptSize(double s)
{
    m_scale = s;
    m_label->setGeometry(0, 0, int(180 * s), int(40 * s));
    QFont lf(m_font_family);
    lf.setPixelSize(qMax(1, int(14 * s)));
    m_label->setFont(lf);
    QFont bf(m_font_family);
    bf.setPixelSize(qMax(1, int(14 * s)));
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn}) {
        b->setMinimumSize(int(70 * s), int(70 * s));
        b->setFont(bf);
    }
    mb_widget->resize(m_pane == 0 ? int(100 * s) : int(300 * s), int(80 * s));
    update();
}

void GLWidget::trchange(QString language)
{
    if (language == QLatin1String("Chinese"))
        m_font_family = QStringLiteral("黑体");
    else if (language == QLatin1String("English"))
        m_font_family = QStringLiteral("Arial");
    apply_texts();
    QFont lf = m_label->font();
    lf.setFamily(m_font_family);
    m_label->setFont(lf);
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn}) {
        QFont f = b->font();
        f.setFamily(m_font_family);
        b->setFont(f);
    }
}

void GLWidget::set_mb_widget_visible(bool visible)
{
    mb_widget->setVisible(visible);
    m_panel_hidden = !visible;
}

bool GLWidget::mb_widget_visible() const
{
    return !mb_widget->isHidden();
}

void GLWidget::hide_no_signal_label()
{
    m_label->hide();
}

bool GLWidget::no_signal_label_visible() const
{
    return !m_label->isHidden();
}

void GLWidget::set_local_picture(const QPixmap &picture)
{
    m_local_picture = picture;
    m_local_request = 2;
    update();
}

void GLWidget::clear_local_picture()
{
    m_local_picture = QPixmap();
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

UsedDeviceList &GLWidget::used_list()
{
    return m_host ? m_host->used_usb_list() : fallback_used_list();
}

// ---------------------------------------------------------------- view actions

void GLWidget::push_show_rect()
{
    if (mimage)
        mimage->set_show_rect(m_show.x, m_show.y, m_show.w, m_show.h);
}

void GLWidget::apply_fit(bool report)
{
    const FitResult fit = ViewGeometry::fit(width(), height(), m_image_w, m_image_h, m_rotation, device_pixel_ratio());
    m_show = fit.rect;
    if (mimage)
        mimage->set_show_rotation_degree(m_rotation);
    push_show_rect();
    if (report && m_active && m_image_w > 0)
        emit send_imgratio(fit.action_ratio, 0);
}

void GLWidget::apply_action(int n)
{
    if (!mimage)
        return;
    switch (n) {
    case 1: {
        m_display_mode = 1;
        m_show = ViewGeometry::actual_size(width(), height(), m_image_w, m_image_h, device_pixel_ratio());
        qDebug() << "实际大小:" << m_image_w << m_image_h << "窗口大小:" << width() << height() << "计算显示范围"
                 << m_show.x << m_show.y << m_show.w << m_show.h;
        mimage->set_show_rotation_degree(m_rotation);
        push_show_rect();
        if (m_image_w > 0)
            emit send_imgratio(double(m_show.w) / m_image_w, 0);
        break;
    }
    case 2:
        m_display_mode = 2;
        apply_fit(true);
        break;
    case 3:
        m_rotation -= 90;
        qDebug() << "左转";
        mimage->set_show_rotation_degree(m_rotation);
        update();
        refit();
        break;
    case 4:
        m_rotation += 90;
        mimage->set_show_rotation_degree(m_rotation);
        update();
        refit();
        break;
    case 5:
        mimage->lock_image(true);
        break;
    case 6:
        mimage->lock_image(false);
        break;
    case 7:
        mimage->set_auto_focus(false);
        break;
    case 8:
        m_mirrored = !m_mirrored;
        mimage->set_show_view_flip(m_mirrored ? 1 : 0);
        break;
    default:
        break;
    }
}

void GLWidget::set_action_acwidget(int actionnum, int activewidgetnum)
{
    if (activewidgetnum != m_pane)
        return;
    if (m_camera_running) {
        qDebug() << "摄像头模式 acnum:" << actionnum;
        apply_action(actionnum);
    } else {
        m_local_request = actionnum;
        update();
    }
}

void GLWidget::set_imgratio(int slider_value, int activewidgetnum)
{
    if (activewidgetnum != m_pane)
        return;
    const double f = slider_value / 100.0;
    if (m_camera_running) {
        m_show = ViewGeometry::slider_zoom(m_show, m_image_w, m_image_h, f);
        push_show_rect();
        m_display_mode = 1;
    } else if (!m_local_picture.isNull()) {
        m_local = ViewGeometry::slider_zoom(m_local, m_local_picture.width(), m_local_picture.height(), f);
        m_local_mode = 1;
        update();
    }
}

// ---------------------------------------------------------------- input

void GLWidget::mousePressEvent(QMouseEvent *e)
{
    qDebug() << "鼠标单击";
    setFocus();
    if ((e->buttons() & Qt::LeftButton) && !isMaximized()) {
        m_drag_origin = e->globalPos();
        e->ignore();  // the main window also sees the press (hides its menu)
    }
    m_pressed = true;
}

void GLWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (m_two_fingers)
        return;
    if (!((e->buttons() & Qt::LeftButton) && m_pressed)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::OpenHandCursor);
    const QPoint d = e->globalPos() - m_drag_origin;
    m_drag_origin = e->globalPos();
    if (d.isNull())
        return;
    if (m_camera_running) {
        m_show.x += d.x();
        m_show.y += d.y();
        m_display_mode = 1;
        push_show_rect();
    } else {
        m_local.x += d.x();
        m_local.y += d.y();
        m_local_mode = 1;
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
    if (!m_active) {
        emit send_widgetnum(m_pane);
        if (m_camera_running) {
            if (m_image_w > 0)
                emit send_imgratio(double(m_show.w) / m_image_w, 0);
            set_wifiimage_size(m_image_w, m_image_h);
        } else if (!m_local_picture.isNull()) {
            emit send_imgratio(double(m_local.w) / m_local_picture.width(), 0);
        }
    }
    if (m_pane >= 1 && m_pane <= 8) {
        if (mb_widget_visible()) {
            qDebug() << m_pane << "hide";
            set_mb_widget_visible(false);
        } else {
            qDebug() << m_pane << "show";
            set_mb_widget_visible(true);
            if (has_signal())
                emit send_mb_widget_hide();
        }
    }
}

void GLWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    setFocus();
    emit send_widgetnum(m_pane);
    if (m_pane >= 1 && m_pane <= 8) {
        if (m_host)
            m_host->maximise_pane(m_pane, !m_maximised);
        m_maximised = !m_maximised;
    }
    if (m_camera_running) {
        apply_action(2);
    } else {
        m_local_request = 2;
        update();
    }
}

bool GLWidget::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return handle_touch(static_cast<QTouchEvent *>(e));
    default:
        return QWidget::event(e);
    }
}

bool GLWidget::handle_touch(QTouchEvent *e)
{
    const QList<QTouchEvent::TouchPoint> points = e->touchPoints();
    qDebug() << "手指数：" << points.size();
    if (points.size() == 2) {
        m_two_fingers = true;
        const QPointF now = points.first().pos() - points.last().pos();
        const QPointF start = points.first().startPos() - points.last().startPos();
        const double start_len = std::hypot(start.x(), start.y());
        if (start_len > 0) {
            const double d = std::hypot(now.x(), now.y()) / start_len;
            const double ratio = ViewGeometry::pinch_ratio(d);
            if (e->touchPointStates() & Qt::TouchPointReleased) {
                emit send_imgratio(ratio, 2);
                m_two_fingers = false;
            } else {
                emit send_imgratio(ratio, 1);
            }
        }
        e->setAccepted(false);
        update();
    } else if (points.size() == 1) {
        m_two_fingers = false;
    }
    return true;
}

// ---------------------------------------------------------------- painting

void GLWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    mb_widget->move((width() - mb_widget->width()) / 2, height() - mb_widget->height() - 30);
    m_label->move(0, 0);
    if (m_camera_running) {
        refit();
        return;
    }
    paint_local(p);
}

// While a camera runs its opaque surface covers the whole pane, so Qt hardly
// ever paints the pane: turns and resizes refit the picture here as well.
void GLWidget::refit()
{
    if (!m_camera_running || m_display_mode != 2 || m_image_w <= 0 || m_image_h <= 0)
        return;
    const FitResult fit = ViewGeometry::fit(width(), height(), m_image_w, m_image_h, m_rotation, device_pixel_ratio());
    if (fit.rect == m_show)
        return;
    qDebug() << "paint" << "合适大小:" << m_image_w << m_image_h << "窗口大小:" << width() << height();
    m_show = fit.rect;
    push_show_rect();
    if (m_active)
        emit send_imgratio(double(m_show.w) / m_image_w, 0);
}

void GLWidget::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    refit();
}

void GLWidget::paint_local(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int pw = m_local_picture.width();
    const int ph = m_local_picture.height();
    if (pw == 0 || ph == 0) {
        m_local_request = 0;
        return;
    }
    if (m_local_request == 3) {
        m_local_rotation -= 90;
        m_local_mode = 1;
    } else if (m_local_request == 4) {
        m_local_rotation += 90;
        m_local_mode = 1;
    }
    if (m_local_request == 1) {
        m_local_mode = 1;
        m_local = ShowRect{(width() - pw) / 2, (height() - ph) / 2, pw, ph};
        if (m_active)
            emit send_imgratio(1.0, 0);
    }
    if (m_local_request == 2 || m_local_mode == 2) {
        m_local_mode = 2;
        m_local = ViewGeometry::fit(width(), height(), pw, ph, m_local_rotation, 1.0).rect;
        if (m_active && m_local_request == 2)
            emit send_imgratio(double(m_local.w) / pw, 0);
    }
    m_local_request = 0;
    const QRectF target(m_local.x, m_local.y, m_local.w, m_local.h);
    p.translate(target.center());
    p.rotate(m_local_rotation);
    p.translate(-target.center());
    p.drawPixmap(target, m_local_picture, QRectF(m_local_picture.rect()));
}

// ---------------------------------------------------------------- camera lifecycle

QList<CameraDevice> GLWidget::find_usb_cameras(bool only_maker)
{
    QList<CameraDevice> all;
    for (const QCameraInfo &info : QCameraInfo::availableCameras())
        all.append(CameraDevice{info.deviceName(), info.description(), QString::fromStdString(platform::usbVidPidForDevice(info.deviceName().toStdString()))});
    return only_maker ? DeviceListRules::maker_devices(all) : all;
}

QList<CameraDevice> GLWidget::find_varnel_cameras(const QList<CameraDevice> &list)
{
    return DeviceListRules::model_cameras(list);
}

QList<CameraDevice> GLWidget::usable_cameras()
{
    return used_list().filter(find_usb_cameras(false));
}

QString GLWidget::find_camera_resoltion(const QString &key)
{
    return CameraMemory().find(key);
}

void GLWidget::store_camera_resoltion(const QString &key, const QString &resolution)
{
    CameraMemory().store(key, resolution);
}

void *GLWidget::surface_handle()
{
    // Shown first: the native window of a hidden widget keeps the size it was
    // made with, and the library would start drawing for that size.
    mwifi_widget->show();
    // Creating the surface's native window puts it on top of its siblings;
    // the panel and the label must stay above it.
    const WId id = mwifi_widget->winId();
    mb_widget->raise();
    m_label->raise();
    return reinterpret_cast<void *>(id);
}

void GLWidget::init_usb(const CameraDevice &d)
{
    m_camera_created = true;
    used_list().add(d.device_name);
    m_device_name = d.device_name;
    QByteArray name = d.device_name.toLatin1();
    mimage->init(surface_handle(), 1, name.data());
    restore_resoltion(d.device_name);
    m_is_usb = true;
}

void GLWidget::init_wifi(const QString &ip)
{
    QByteArray address = ip.toLatin1();
    mimage->init(surface_handle(), 2, address.data());
    m_camera_created = true;
}

void GLWidget::open_camera()
{
    if (mimage) {
        qDebug() << "mimage还存在";
        return;
    }
    m_label->hide();
    mwifi_widget->setUpdatesEnabled(true);

    QList<CameraDevice> candidates;
    if (m_choose_device) {
        candidates = find_usb_cameras(false);
    } else {
        candidates = DeviceListRules::automatic_candidates(find_usb_cameras(false));
    }
    qDebug() << "camera_count:" << candidates.size();
    candidates = used_list().filter(candidates);
    qDebug() << "camera_start_can_use_usb" << "usb_cameras_lists.count()=" << candidates.size();

    mimage = new Ostrel;
    if (m_choose_device) {
        open_device_chooser(candidates);
        return;
    }
    if (!candidates.isEmpty())
        init_usb(candidates.first());
    else
        init_wifi(wifi_address());
    common_start("摄像头开启");
    mimage->set_auto_focus(true);
}

void GLWidget::open_device_chooser(const QList<CameraDevice> &list)
{
    auto *chooser = new ChooseUsbCamera(this, this);
    chooser->set_pane_index(m_pane);
    chooser->set_kind(ChooseUsbCamera::CameraPane);
    chooser->set_font_family(m_font_family);
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1920, 1080);
    chooser->adaptSize(g.width() / 1920.0);
    chooser->setGeometry(g.x() + g.width() / 12 * 5, g.y() + g.height() / 12 * 5, g.width() / 6, g.height() / 6);
    chooser->show();
    chooser->set_list(list);
    m_chooser = chooser;
}

void GLWidget::common_start(const char *log_line)
{
    m_rotation = 0;
    m_monitor.camera_started();
    m_signal_timer->start(2000);
    connect(mimage, &Ostrel::sig_update_resoltion, this, &GLWidget::set_wifiimage_size);
    connect(mimage, &Ostrel::sig_no_image, this, &GLWidget::camera_no_image);
    qDebug() << log_line;
    mwifi_widget->show();
    mimage->start();
    m_camera_running = true;
}

void GLWidget::start_usb_camera(QString usb_dev_name)
{
    qDebug() << "start:usb_dev_name" << usb_dev_name;
    if (!mimage)
        mimage = new Ostrel;
    const QList<CameraDevice> candidates = used_list().filter(find_usb_cameras(false));
    bool found = false;
    for (const CameraDevice &d : candidates) {
        qDebug() << "start111" << d.device_name;
        if (d.device_name == usb_dev_name) {
            qDebug() << "start222";
            init_usb(d);
            found = true;
            break;
        }
    }
    if (!found)
        init_wifi(wifi_address());
    common_start("start333");
    if (m_is_usb)
        restore_resoltion(m_device_name);
    set_mb_widget_visible(false);
}

void GLWidget::start_wifi_camera(QString ip)
{
    if (mimage) {
        init_wifi(ip);
        common_start("摄像头开启");
    }
    set_mb_widget_visible(false);
}

void GLWidget::restore_resoltion(QString name)
{
    m_config_key = name;
    const QString value = find_camera_resoltion(name);
    if (value.isEmpty())
        return;
    const QStringList parts = value.split(QLatin1Char('x'));
    if (parts.size() == 2 && mimage)
        mimage->set_resoltion(parts[0].toInt(), parts[1].toInt());
}

void GLWidget::close_camera()
{
    if (m_chooser)
        m_chooser->deleteLater();
    if (mimage) {
        m_signal_timer->stop();
        if (m_is_usb)
            used_list().remove(m_device_name);
        m_is_usb = false;
        qDebug() << "开始关闭摄像头";
        disconnect(mimage, nullptr, this, nullptr);
        if (m_camera_created)
            mimage->stop();
        qDebug() << "结束关闭摄像头";
        // An object made for a device dialog that was then cancelled is
        // released too, not forgotten.
        qDebug() << "delete";
        delete mimage;
    }
    mimage = nullptr;
    m_camera_created = false;
    m_rotation = 0;
    m_camera_running = false;
    m_monitor.camera_stopped();
    m_image_w = 0;
    m_image_h = 0;
    m_config_key.clear();
    m_label->hide();
    mwifi_widget->hide();
    update();
}

void GLWidget::handleTimeout()
{
    const bool good = mimage && !mimage->is_stoped() && mimage->is_connected();
    const SignalMonitor::Outcome o = m_monitor.tick(good);
    if (good) {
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
    if (o.became_lost && m_host) {
        m_host->set_resoltion_list_enabled(false);
        m_host->refresh_resoltion_list(true);
    }
    qDebug() << "窗口" << m_pane << " 暂无信号";
    mwifi_widget->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
    if (o.show_label) {
        m_label->show();
        m_label->raise();
    }
    if (o.restart) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qDebug() << "delay_time" << now - m_last_restart_ms;
        m_last_restart_ms = now;
        camera_no_image(m_is_usb ? 1 : 2);
    }
}

void GLWidget::camera_no_image(int camera_type)
{
    qDebug() << "no image---camera_type" << camera_type;
    mwifi_widget->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
    m_label->show();
    m_label->raise();
    if (camera_type == 1) {
        qDebug() << "usb摄像头没有信号！！！";
        close_camera();
        open_camera();
    } else if (camera_type == 2) {
        if (m_pane == 0 && !find_usb_cameras(true).isEmpty()) {
            m_choose_device = false;
            close_camera();
            open_camera();
        }
    }
}

void GLWidget::set_wifiimage_size(int width, int height)
{
    qDebug() << "尺寸初始化---";
    if (!mimage)
        return;
    qDebug() << "camera分辨率改变" << width << height;
    if (width > 4000) {
        qDebug() << "无效分辨率";
        qDebug() << "WIFI断开，设置无效信号，做特殊处理";
        return;
    }
    const ResolutionFetch::Result r = ResolutionFetch::fetch([this] { return mimage->get_resoltion_list(true); });
    if (!r.ok)
        return;
    emit send_update_resoltion(r.list, width, height);
    m_resoltion_list = r.list;
    if (width == m_image_w && height == m_image_h) {
        qDebug() << "相同";
        return;
    }
    m_image_w = width;
    m_image_h = height;
    mwifi_widget->show();
    qDebug() << "set_wifiimage_size设置合适大小显示";
    apply_action(2);
    m_label->hide();
}

void GLWidget::set_wifiimage_resoltion(int width, int height, int activewidgetnum)
{
    if (activewidgetnum != m_pane || !mimage)
        return;
    mimage->set_resoltion(width, height);
    Sleep(200);
    if (!mimage)
        return;  // closed while waiting
    mimage->set_auto_focus(true);
    // Only USB cameras have a config key; a wireless choice must not be
    // remembered under another device's name.
    if (!m_config_key.isEmpty())
        store_camera_resoltion(m_config_key, QStringLiteral("%0x%1").arg(width).arg(height));
}

void GLWidget::Sleep(int msec)
{
    const QTime end = QTime::currentTime().addMSecs(msec);
    while (QTime::currentTime() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void GLWidget::mb_widget_hide()
{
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

QString GLWidget::open_dialog_folder(const QString &chinese_sub, const QString &english_sub) const
{
    const QString root = m_host ? m_host->library_root() : AppPaths::defaultLibraryLocation();
    const QString language = m_host ? m_host->language() : QStringLiteral("English");
    if (language == QLatin1String("Chinese"))
        return root + chinese_sub;
    if (language == QLatin1String("English"))
        return root + english_sub;
    return QString();
}

void GLWidget::on_scanmgrbtn_clicked()
{
    emit send_widgetnum(m_pane);
    const QString folder = open_dialog_folder(QStringLiteral("/资料库/图片"), QStringLiteral("/Library/Image"));
    if (folder.isEmpty())
        return;
    const QString file = QFileDialog::getOpenFileName(this, tr("打开图片"), folder,
                                                      QStringLiteral("Image Files(*.jpg *.png *.jpeg *.bmp *.tif)"));
    if (file.isEmpty())
        return;
    QPixmap picture(file);
    if (picture.isNull())
        return;
    m_local_rotation = 0;
    set_local_picture(picture);
    close_camera();
    m_label->hide();
    set_mb_widget_visible(false);
}

void GLWidget::on_showvideobtn_clicked()
{
    emit send_widgetnum(m_pane);
    const QString folder = open_dialog_folder(QStringLiteral("/资料库/视频"), QStringLiteral("/Library/Video"));
    qDebug() << "openpath:" << folder;
    if (folder.isEmpty())
        return;
    const QString file = QFileDialog::getOpenFileName(this, tr("打开视频"), folder,
                                                      QStringLiteral("Video Files(*.mp3 *.mp4 *.avi *.wmv)"));
    qDebug() << "filename" << file;
    if (file.isEmpty())
        return;
    close();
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
    if (!m_camera_running || !mimage)
        return QStringLiteral("null");
    if (!has_signal())
        return QStringLiteral("errno");
    STRUCT_IMAGE_DATA data;
    data.width = 0;
    data.height = 0;
    mimage->get_current_image(&data);
    if (data.image.isNull()) {
        qDebug() << "写入jpeg文件失败!";
        return QStringLiteral("errno");
    }
    const QString folder = picture_folder(openfilepath, language);
    const QString path = make_unique_library_path(folder, namingmode, namingsuffix, pictrueformat);
    // Written to a temporary file and renamed into place only when complete,
    // so a failed or partial write never leaves a file that looks saved.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QImageWriter writer(&file, pictrueformat.toLatin1());
        ok = writer.write(data.image);
        if (!ok)
            qDebug() << writer.errorString();
    }
    ok = ok ? file.commit() : (file.cancelWriting(), false);
    if (!ok) {
        qDebug() << "写入jpeg文件失败!";
        return QStringLiteral("errno");
    }
    qDebug() << "写入jpeg文件成功!";
    return path;
}

qint64 GLWidget::write_jpeg_file(QString filename, QByteArray &m_write_data)
{
    QFile file(filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    const qint64 written = file.write(m_write_data);
    file.close();
    return written;
}
