#pragma once
// Device names of the USB cameras in use, one entry per pane that runs one,
// so two panes never open the same camera.
#include <QStringList>

#include "panes/CameraDevice.h"

class UsedDeviceList
{
public:
    void add(const QString &device_name);
    // Removes every entry equal to device_name.
    void remove(const QString &device_name);
    bool contains(const QString &device_name) const;
    const QStringList &names() const { return m_names; }
    // The devices not in use, in their given order.
    QList<CameraDevice> filter(const QList<CameraDevice> &devices) const;

private:
    QStringList m_names;
};
