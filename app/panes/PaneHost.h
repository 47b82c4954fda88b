#pragma once
// What a camera pane needs from the window that holds it. The main window
// implements this and hands itself to each pane (GLWidget::set_host), so a
// change of the widget tree cannot silently cut the link. Every pane also
// works without a host (tests, the scan window): then it keeps a process-wide
// used-device list and touches no resolution selector.
#include <QString>

class UsedDeviceList;

class PaneHost
{
public:
    virtual ~PaneHost() = default;
    // Device names of the USB cameras that panes have open.
    virtual UsedDeviceList &used_usb_list() = 0;
    // Refill (empty = false) or clear (empty = true) the resolution selector.
    virtual void refresh_resoltion_list(bool empty) = 0;
    // Enable or disable the resolution selector.
    virtual void set_resoltion_list_enabled(bool enabled) = 0;
    // Enlarge (on) or restore a multi-view cell after a double click.
    virtual void maximise_pane(int pane, bool on) = 0;
    // Settings the local picture and video dialogs need.
    virtual QString library_root() const = 0;
    virtual QString language() const = 0;
};
