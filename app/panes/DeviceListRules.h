#pragma once
// Which attached cameras a pane may take and in what order the chooser shows them.
#include <QList>

#include "panes/CameraDevice.h"

class DeviceListRules
{
public:
    static const char *const kMakerIds;  // "vid_7a2c&pid_51e9"

    // The maker's devices: the ids appear in the device name (Windows) or in
    // the USB ids the platform reports for the node (Linux).
    static bool is_maker_device(const CameraDevice &d);
    // The maker's document camera models ("Mopla1"/"Mopla2", case-sensitive).
    static bool is_model_camera(const CameraDevice &d);

    static QList<CameraDevice> maker_devices(const QList<CameraDevice> &all);
    static QList<CameraDevice> model_cameras(const QList<CameraDevice> &all);
    // Candidates for an automatic start: maker devices narrowed to models,
    // or all maker devices when no model is among them.
    static QList<CameraDevice> automatic_candidates(const QList<CameraDevice> &all);
    // Chooser order: each model camera goes to the front as met, the rest are appended.
    static QList<CameraDevice> chooser_order(const QList<CameraDevice> &devices);
};
