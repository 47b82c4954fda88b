/*
 * Keeps a map from camera key to resolution text in a small XML file. entries() opens the file and
 * hands it to parse(), and find() looks one key up in that map. store() merges one entry into the
 * map and rewrites the whole document built by toXml(). Nothing is held between calls, so each
 * find or store costs a full read of the file.
 */
#include "CameraMemory.h"

#include "AppPaths.h"
#include "SaveSettings.h"

#include "LogCategories.h"
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString kRoot = QStringLiteral("Parameters");
const QString kEntry = QStringLiteral("CameraResoltion");
} // namespace

CameraMemory::CameraMemory(QString path) : m_path(std::move(path)) {}

CameraMemory::CameraMemory() : m_path(AppPaths::cameraMemoryFile()) {}

// Walks the whole stream and splits each entry element's text at '|'. For example, "USB
// Cam|1280x720" gives key "USB Cam" and value "1280x720". QMap::insert replaces an existing key,
// so a repeated key keeps its last value.
QMap<QString, QString> CameraMemory::parse(QIODevice &device)
{
    QMap<QString, QString> map;
    QXmlStreamReader reader(&device);
    auto *fileDevice = qobject_cast<QFileDevice *>(&device);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == kEntry) {
            const QStringList parts = reader.readElementText().split(QLatin1Char('|'));
            // An empty text splits into one part and "a|b|c" into three, so both are dropped.
            if (parts.size() == 2)
                map.insert(parts[0], parts[1]);
        }
        if (reader.hasError()) {
            // An empty (just created) file is not worth a line.
            if (reader.characterOffset() > 0)
                qCDebug(lcCommon).noquote() << "Error: Failed to parse file " << reader.errorString();
        } else if (fileDevice && fileDevice->error() != QFileDevice::NoError) {
            qCDebug(lcCommon).noquote() << "Error: Cannot read file " << ": " << fileDevice->errorString();
        }
    }
    return map;
}

QMap<QString, QString> CameraMemory::entries() const
{
    qCDebug(lcCommon) << "read_path" << m_path;
    QFile file(m_path);
    // Read-write like the original program: a missing file is created empty.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text)) {
        qCDebug(lcCommon).noquote() << "Error: Cannot read file " << m_path << ": " << file.errorString();
        return {};
    }
    return parse(file);
}

QString CameraMemory::find(const QString &key) const
{
    const QMap<QString, QString> map = entries();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        qCDebug(lcCommon).noquote() << "Iterator " << it.key() << ":" << it.value();
    // A key that is not present yields an empty QString.
    return map.value(key);
}

// QMap iterates in key order, so the file lists entries sorted by key; each is written as key,
// '|', value, the form parse() splits.
QByteArray CameraMemory::toXml(const QMap<QString, QString> &entries)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        w.writeTextElement(kEntry, it.key() + QLatin1Char('|') + it.value());
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool CameraMemory::store(const QString &key, const QString &resolution) const
{
    QMap<QString, QString> map = entries();
    if (!map.contains(key))
        qCDebug(lcCommon).noquote() << "添加" << key << resolution;
    map.insert(key, resolution);

    QString why;
    if (SaveSettings::writeFileAtomically(m_path, toXml(map), &why))
        return true;
    qCDebug(lcCommon).noquote() << "Error: Cannot write file: " << m_path << why;
    return false;
}
