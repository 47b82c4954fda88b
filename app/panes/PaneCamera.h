#pragma once
// The camera of one pane: makes, starts, watches and closes its CameraLink,
// keeps the used-USB bookkeeping, the remembered resolution per device and
// the picture size with its resolution list. Shared by the camera panes and
// the scan window's pane, which differ only in Policy and in what they show.
// GUI thread only.
#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include "panes/CameraDevice.h"
#include "panes/SignalMonitor.h"

class CameraLink;
class QTimer;
class UsedDeviceList;

class PaneCamera : public QObject
{
    Q_OBJECT
public:
    struct Policy
    {
        int tick_ms = 2000;
        SignalMonitor::Policy signal = SignalMonitor::pane_policy();
        // Pictures wider than this are taken for a broken wireless link.
        int max_width = 4000;
        // Wait after a resolution change before the camera is asked for more.
        int resolution_wait_ms = 200;
    };
    static Policy pane_policy() { return Policy{}; }
    static Policy scan_policy() { return Policy{500, SignalMonitor::scan_policy(), 4000, 500}; }

    using LinkFactory = std::function<std::unique_ptr<CameraLink>()>;
    using DeviceLister = std::function<QList<CameraDevice>()>;
    using UsedListGetter = std::function<UsedDeviceList &()>;
    using SurfaceGetter = std::function<void *()>;

    struct Check
    {
        bool good = false;
        SignalMonitor::Outcome outcome;
    };

    enum class SizeOutcome { NoCamera, Invalid, Same, Changed };

    explicit PaneCamera(const Policy &policy = pane_policy(), QObject *parent = nullptr);
    ~PaneCamera() override;

    // The real camera library and the platform's device list unless replaced.
    void set_link_factory(LinkFactory f) { m_factory = std::move(f); }
    void set_device_lister(DeviceLister f) { m_lister = std::move(f); }
    void set_used_list(UsedListGetter f) { m_used = std::move(f); }
    // Native handle of the surface the camera draws into.
    void set_surface(SurfaceGetter f) { m_surface = std::move(f); }

    static QString wifi_address();

    // Attached devices, every one or (every_device false) the automatic
    // candidates; either way without those other panes use.
    QList<CameraDevice> candidates(bool every_device);
    QList<CameraDevice> attached() const;
    QList<CameraDevice> usable() { return candidates(true); }

    // Lifecycle: create (a link exists, nothing opened: the chooser is up),
    // then init_usb / init_wifi, then start; close undoes all of it.
    void create();
    void init_usb(const CameraDevice &d);
    void init_wifi(const QString &ip);
    // Opens usb_dev_name when it is attached and free, else the wireless camera.
    void init_chosen(const QString &usb_dev_name);
    void start(const char *log_line);
    void close();
    // Asks the camera for the size remembered for name; name becomes the key
    // a chosen resolution is remembered under.
    void restore_resoltion(const QString &name);

    bool exists() const { return m_link != nullptr; }
    bool created() const { return m_created; }
    bool running() const { return m_running; }
    bool is_usb() const { return m_is_usb; }
    QString device_name() const { return m_device_name; }
    QString config_key() const { return m_config_key; }
    CameraLink *link() const { return m_link.get(); }

    // The periodic check: good means a picture arrives.
    Check check_signal();
    bool has_signal() const { return m_monitor.has_signal(); }
    // Whether a snapshot may read the camera's picture: the last check found
    // one, or, before the first check since the start, the camera is linked
    // and running right now (its picture shows long before the first check).
    bool picture_available() const;
    SignalMonitor::State signal_state() const { return m_monitor.state(); }

    // A size announced by the camera; on Changed the new size is stored.
    // The size is taken even when the camera does not answer with its
    // resolution list (the previous list is kept): the picture must still be
    // fitted, and the list only feeds the resolution box.
    SizeOutcome take_size(int width, int height);
    QSize image_size() const { return m_image; }
    QList<QString> resoltion_list() const { return m_list; }

    // The user picked a resolution: switch, wait, then remember it.
    void choose_resoltion(int width, int height, bool focus_after);

    // Waits msec milliseconds while processing events.
    static void wait_processing_events(int msec);

signals:
    // The check timer fired; the pane runs its check.
    void tick_due();
    void size_announced(int width, int height);
    void picture_lost(int camera_type);

private:
    UsedDeviceList &used_list();
    bool link_delivers() const;

    Policy m_policy;
    LinkFactory m_factory;
    DeviceLister m_lister;
    UsedListGetter m_used;
    SurfaceGetter m_surface;
    QTimer *m_timer = nullptr;
    std::unique_ptr<CameraLink> m_link;
    SignalMonitor m_monitor;
    UsedDeviceList *m_used_in = nullptr;  // the list this camera's name went into
    bool m_created = false;
    bool m_running = false;
    bool m_checked = false;  // a signal check ran since the start
    bool m_is_usb = false;
    QString m_device_name;
    QString m_config_key;
    QSize m_image;
    QList<QString> m_list;
};
