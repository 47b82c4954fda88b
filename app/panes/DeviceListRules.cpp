/*
 * Filters camera descriptions in two stages: maker ids are matched against the device name or the
 * USB ids, then a model name is matched in the description. Every match is a case-sensitive
 * substring test. automatic_candidates chains both stages, and chooser_order sorts a list for
 * display.
 */
#include "panes/DeviceListRules.h"

#include "panes/PanesLog.h"

const char *const DeviceListRules::kMakerIds = "vid_7a2c&pid_51e9";

bool DeviceListRules::is_maker_device(const CameraDevice &d)
{
    const QLatin1String ids(kMakerIds);
    return d.device_name.contains(ids, Qt::CaseSensitive) || d.usb_ids.contains(ids, Qt::CaseSensitive);
}

bool DeviceListRules::is_model_camera(const CameraDevice &d)
{
    return d.description.contains(QLatin1String("Mopla1"), Qt::CaseSensitive)
        || d.description.contains(QLatin1String("Mopla2"), Qt::CaseSensitive);
}

QList<CameraDevice> DeviceListRules::maker_devices(const QList<CameraDevice> &all)
{
    QList<CameraDevice> out;
    for (const CameraDevice &d : all)
        if (is_maker_device(d))
            out.append(d);
    return out;
}

QList<CameraDevice> DeviceListRules::model_cameras(const QList<CameraDevice> &all)
{
    qCDebug(lcPanes) << "检测varnel设备";
    QList<CameraDevice> out;
    for (const CameraDevice &d : all) {
        qCDebug(lcPanes) << "camerasInfo.description()" << d.description;
        if (is_model_camera(d)) {
            qCDebug(lcPanes) << "有varnel设备";
            out.append(d);
        }
    }
    return out;
}

// Models are looked for only among maker devices, so a camera with a model name but without the
// ids is never a candidate. An empty input gives an empty list.
QList<CameraDevice> DeviceListRules::automatic_candidates(const QList<CameraDevice> &all)
{
    const QList<CameraDevice> maker = maker_devices(all);
    const QList<CameraDevice> models = model_cameras(maker);
    return models.isEmpty() ? maker : models;
}

// Prepending reverses the order of the models among themselves. For example, models A and B
// followed by another camera C come out as B, A, C.
QList<CameraDevice> DeviceListRules::chooser_order(const QList<CameraDevice> &devices)
{
    QList<CameraDevice> out;
    for (const CameraDevice &d : devices) {
        if (is_model_camera(d))
            out.prepend(d);
        else
            out.append(d);
    }
    return out;
}
