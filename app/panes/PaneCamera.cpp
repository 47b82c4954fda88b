/*
 * Runs one pane's camera through create, init_usb or init_wifi, start and close. Device lists come
 * from the replaceable lister, filtered through the used-USB list, and the link comes from the
 * factory. The timer started in start emits tick_due, and the pane answers by calling
 * check_signal, which feeds SignalMonitor. take_size and choose_resoltion keep the picture size,
 * the resolution list and the resolution remembered per device in CameraMemory. close releases the
 * link and resets every flag, so the object can be started again.
 */
#include "panes/PaneCamera.h"

#include "CameraMemory.h"
#include "EventWait.h"
#include "panes/CameraLink.h"
#include "panes/DeviceListRules.h"
#include "panes/OstrelLink.h"
#include "panes/PanesLog.h"
#include "panes/ResolutionFetch.h"
#include "panes/UsedDeviceList.h"
#include "platform/UsbDeviceIds.h"

#include <QCameraInfo>
#include <QPointer>
#include <QTimer>

namespace {
const char kWifiAddress[] = "192.168.10.123";

// Panes without a main window (tests, tools) still must not share a USB camera.
UsedDeviceList &fallback_used_list()
{
    // Function-local static, so every pane without a used-list getter shares this one list for the
    // whole process.
    static UsedDeviceList list;
    return list;
}

QList<CameraDevice> platform_devices()
{
    QList<CameraDevice> all;
    for (const QCameraInfo &info : QCameraInfo::availableCameras()) {
        // Each device carries the platform's USB id lookup for its device name as its third field.
        const std::string ids = platform::usbVidPidForDevice(info.deviceName().toStdString());
        all.append(CameraDevice{info.deviceName(), info.description(), QString::fromStdString(ids)});
    }
    return all;
}
} // namespace

PaneCamera::PaneCamera(const Policy &policy, QObject *parent)
    : QObject(parent)
    , m_policy(policy)
    , m_factory([] { return std::make_unique<OstrelLink>(); })
    , m_lister(platform_devices)
    , m_monitor(policy.signal)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(policy.tick_ms);
    connect(m_timer, &QTimer::timeout, this, &PaneCamera::tick_due);
}

PaneCamera::~PaneCamera()
{
    close();
}

QString PaneCamera::wifi_address()
{
    return QString::fromLatin1(kWifiAddress);
}

UsedDeviceList &PaneCamera::used_list()
{
    return m_used ? m_used() : fallback_used_list();
}

QList<CameraDevice> PaneCamera::attached() const
{
    return m_lister ? m_lister() : QList<CameraDevice>{};
}

QList<CameraDevice> PaneCamera::candidates(bool every_device)
{
    QList<CameraDevice> list = attached();
    // The candidate rules run before the used filter, so the first count logged still includes
    // cameras that other panes hold.
    if (!every_device)
        list = DeviceListRules::automatic_candidates(list);
    qCDebug(lcPanes) << "camera_count:" << list.size();
    list = used_list().filter(list);
    qCDebug(lcPanes) << "camera_start_can_use_usb" << "usb_cameras_lists.count()=" << list.size();
    return list;
}

void PaneCamera::create()
{
    if (!m_link)
        m_link = m_factory();
}

void PaneCamera::init_usb(const CameraDevice &d)
{
    create();
    m_created = true;
    // The list itself is remembered, so close removes the name from the same list even if the
    // getter would later return another.
    m_used_in = &used_list();
    m_used_in->add(d.device_name);
    m_device_name = d.device_name;
    m_link->init(m_surface ? m_surface() : nullptr, CameraLink::Usb, d.device_name);
    // Runs after init so a remembered resolution reaches an initialised link; it also makes the
    // device name the config key.
    restore_resoltion(d.device_name);
    m_is_usb = true;
}

void PaneCamera::init_wifi(const QString &ip)
{
    create();
    m_link->init(m_surface ? m_surface() : nullptr, CameraLink::Wireless, ip);
    // Nothing goes into the used list here and restore_resoltion is not called, so the config key
    // stays as close left it: empty.
    m_created = true;
}

void PaneCamera::init_chosen(const QString &usb_dev_name)
{
    // usable lists only attached devices no other pane holds, so a name held elsewhere or
    // unplugged falls through to the wireless camera.
    for (const CameraDevice &d : usable()) {
        qCDebug(lcPanes) << "start111" << d.device_name;
        if (d.device_name == usb_dev_name) {
            qCDebug(lcPanes) << "start222";
            init_usb(d);
            return;
        }
    }
    init_wifi(wifi_address());
}

void PaneCamera::start(const char *log_line)
{
    // Without a link (neither create nor an init ran), start does nothing.
    if (!m_link)
        return;
    m_monitor.camera_started();
    // Cleared so that picture_available asks the link directly until the first check after this
    // start.
    m_checked = false;
    m_timer->start(m_policy.tick_ms);
    // UniqueConnection keeps a second start on the same link from doubling each signal.
    connect(m_link.get(), &CameraLink::size_announced, this, &PaneCamera::size_announced, Qt::UniqueConnection);
    connect(m_link.get(), &CameraLink::picture_lost, this, &PaneCamera::picture_lost, Qt::UniqueConnection);
    qCDebug(lcPanes) << log_line;
    m_link->start();
    m_running = true;
}

void PaneCamera::restore_resoltion(const QString &name)
{
    m_config_key = name;
    const QString value = CameraMemory().find(name);
    if (value.isEmpty())
        return;
    // The stored value has the form WIDTHxHEIGHT that choose_resoltion writes: "1920x1080" gives
    // 1920 and 1080. A value that does not split into exactly two parts is ignored, and a part
    // that is not a number becomes 0.
    const QStringList parts = value.split(QLatin1Char('x'));
    if (parts.size() == 2 && m_link)
        m_link->set_resoltion(parts[0].toInt(), parts[1].toInt());
}

void PaneCamera::close()
{
    m_timer->stop();
    if (m_link) {
        // The name is removed from the list it was added to, not from whatever list the getter
        // returns now.
        if (m_is_usb && m_used_in)
            m_used_in->remove(m_device_name);
        qCDebug(lcPanes) << "开始关闭摄像头";
        // Disconnected before stop, so size or no-image signals sent while stopping no longer
        // reach this object.
        m_link->disconnect(this);
        // stop runs only after an init; a link made by create alone was never opened.
        if (m_created)
            m_link->stop();
        qCDebug(lcPanes) << "结束关闭摄像头";
        // An object made for a device dialog that was then cancelled is
        // released too, not forgotten.
        qCDebug(lcPanes) << "delete";
        m_link.reset();
    }
    m_used_in = nullptr;
    m_is_usb = false;
    m_created = false;
    m_running = false;
    m_device_name.clear();
    m_config_key.clear();
    m_image = QSize();
    m_monitor.camera_stopped();
}

bool PaneCamera::link_delivers() const
{
    // A missing link short-circuits before either library call.
    return m_link && !m_link->is_stoped() && m_link->is_connected();
}

PaneCamera::Check PaneCamera::check_signal()
{
    Check c;
    c.good = link_delivers();
    c.outcome = m_monitor.tick(c.good);
    m_checked = true;
    return c;
}

bool PaneCamera::picture_available() const
{
    if (!m_running)
        return false;
    return m_checked ? m_monitor.has_signal() : link_delivers();
}

PaneCamera::SizeOutcome PaneCamera::take_size(int width, int height)
{
    qCDebug(lcPanes) << "尺寸初始化---";
    if (!m_link)
        return SizeOutcome::NoCamera;
    qCDebug(lcPanes) << "camera分辨率改变" << width << height;
    // A max_width of 0 or less turns this check off. With the default 4000, a 4096-wide
    // announcement is Invalid, and neither the size nor the list changes.
    if (m_policy.max_width > 0 && width > m_policy.max_width) {
        qCDebug(lcPanes) << "无效分辨率";
        qCDebug(lcPanes) << "WIFI断开，设置无效信号，做特殊处理";
        return SizeOutcome::Invalid;
    }
    // The list is fetched before the size comparison, so even a Same outcome refreshes the list
    // when the camera answers.
    const ResolutionFetch::Result r = ResolutionFetch::fetch([this] { return m_link->get_resoltion_list(); });
    if (r.ok)
        m_list = r.list;
    // With 1280×720 announced twice, the second call returns Same and leaves the stored size as it
    // is.
    if (QSize(width, height) == m_image) {
        qCDebug(lcPanes) << "相同";
        return SizeOutcome::Same;
    }
    m_image = QSize(width, height);
    return SizeOutcome::Changed;
}

void PaneCamera::choose_resoltion(int width, int height, bool focus_after)
{
    if (!m_link)
        return;
    m_link->set_resoltion(width, height);
    // The wait runs the event loop, which may close or delete this object; the QPointer and the
    // link test catch both cases.
    const QPointer<PaneCamera> self(this);
    wait_processing_events(m_policy.resolution_wait_ms);
    if (!self || !m_link)
        return;  // closed while waiting
    if (focus_after)
        m_link->set_auto_focus(true);
    // Only USB cameras have a config key; a wireless choice must not be
    // remembered under another device's name.
    if (!m_config_key.isEmpty())
        CameraMemory().store(m_config_key, QStringLiteral("%0x%1").arg(width).arg(height));
}

void PaneCamera::wait_processing_events(int msec)
{
    EventWait::wait(msec);
}
