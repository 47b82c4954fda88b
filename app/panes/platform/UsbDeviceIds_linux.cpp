/*
 * Finds the USB ids of a V4L2 node through sysfs. It starts from the node's device link and climbs
 * parent directories until one holds both idVendor and idProduct.
 */
#include "panes/platform/UsbDeviceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString read_hex_id(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString id = QString::fromLatin1(f.readAll()).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{4}$"));
    // Only exactly four lowercase hex digits are accepted; any other content reads as no id.
    return hex.match(id).hasMatch() ? id : QString();
}
} // namespace

// A V4L2 node hangs off a USB interface; the ids sit on the USB device above it.
QString usb_device_ids(const QString &device_name)
{
    // Only the file name is used, so "/dev/video0" becomes "video0".
    const QString node = QFileInfo(device_name).fileName();
    if (node.isEmpty())
        return QString();
    QString dir = QFileInfo(QStringLiteral("/sys/class/video4linux/") + node + QStringLiteral("/device"))
                      .canonicalFilePath();
    // The climb stops on reaching "/sys" itself or on leaving the sysfs tree.
    while (dir.startsWith(QLatin1String("/sys/")) && dir.size() > 5) {
        const QString vid = read_hex_id(dir + QStringLiteral("/idVendor"));
        const QString pid = read_hex_id(dir + QStringLiteral("/idProduct"));
        if (!vid.isEmpty() && !pid.isEmpty())
            return QStringLiteral("vid_%1&pid_%2").arg(vid, pid);
        dir = QFileInfo(dir).path();
    }
    return QString();
}
