/*
 * Maps the ten string members of SettingsValues to same-named XML elements under a Parameters
 * root. kMembers and names() are parallel lists, so field() finds a member by element name, and
 * toXml() and operator== visit every member. Keeping both lists in the same order is what makes
 * reading and writing agree. read() parses a document over existing values. write() serialises
 * with toXml() and replaces the file through writeFileAtomically(), which CameraMemory also uses.
 */
#include "SaveSettings.h"

#include <QCoreApplication>
#include "LogCategories.h"
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

using Member = QString SettingsValues::*;

// Same order as SettingsValues::names().
const Member kMembers[] = {
    &SettingsValues::pictureformat, &SettingsValues::namingmode, &SettingsValues::namingsuffix,
    &SettingsValues::videoformat,   &SettingsValues::videodefinition, &SettingsValues::openfilepath,
    &SettingsValues::DPIzoom,       &SettingsValues::automode,   &SettingsValues::language,
    &SettingsValues::currentscreennum,
};

const QString kRoot = QStringLiteral("Parameters");

} // namespace

const QStringList &SettingsValues::names()
{
    static const QStringList n = {
        QStringLiteral("pictureformat"), QStringLiteral("namingmode"),   QStringLiteral("namingsuffix"),
        QStringLiteral("videoformat"),   QStringLiteral("videodefinition"), QStringLiteral("openfilepath"),
        QStringLiteral("DPIzoom"),       QStringLiteral("automode"),     QStringLiteral("language"),
        QStringLiteral("currentscreennum"),
    };
    return n;
}

QString *SettingsValues::field(const QString &name)
{
    const int i = names().indexOf(name);
    // The names() index selects the member pointer, so an unknown name (-1) gives nullptr.
    return i < 0 ? nullptr : &(this->*kMembers[i]);
}

const QString *SettingsValues::field(const QString &name) const
{
    // Reuses the non-const lookup; the result is only returned as const.
    return const_cast<SettingsValues *>(this)->field(name);
}

bool SettingsValues::operator==(const SettingsValues &o) const
{
    for (Member m : kMembers)
        if (this->*m != o.*m)
            return false;
    return true;
}

SaveSettings::ReadResult SaveSettings::read(const QString &path, SettingsValues &values)
{
    qCDebug(lcCommon) << "read_path" << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text)) {
        qCDebug(lcCommon).noquote() << "Error: Cannot read file " << path << ": " << file.errorString();
        return {ReadStatus::CannotOpen, file.errorString()};
    }
    ReadResult r = read(file, values);
    file.close();
    return r;
}

SaveSettings::ReadResult SaveSettings::read(QIODevice &device, SettingsValues &values)
{
    // fileDevice is null for devices that are not files, such as a QBuffer, which skips the
    // read-error check.
    QXmlStreamReader reader(&device);
    auto *fileDevice = qobject_cast<QFileDevice *>(&device);
    ReadResult result;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            // Any element with the root's name, at any depth, is passed through so its children
            // are read.
            if (name == kRoot) {
                // step into it
            } else if (QString *member = values.field(name)) {
                // readElementText() fails on a nested element, which then ends the read as
                // ParseError and leaves the member unchanged.
                const QString text = reader.readElementText();
                if (!reader.hasError()) {
                    *member = text;
                    qCDebug(lcCommon).noquote() << name << text;
                }
            } else {
                qCDebug(lcCommon) << "--------------------";
                const QString text = reader.readElementText();
                qCDebug(lcCommon).noquote() << name << text;
                // Raising an error ends the loop at the next atEnd() check. Because the status is
                // no longer Ok, the check below keeps ForeignElement rather than ParseError.
                reader.raiseError(QCoreApplication::translate("SaveSettings", "非选项文件"));
                result = {ReadStatus::ForeignElement, reader.errorString()};
            }
        }
        if (reader.hasError()) {
            qCDebug(lcCommon).noquote() << "Error: Failed to parse file " << reader.errorString();
            if (result.status == ReadStatus::Ok)
                result = {ReadStatus::ParseError, reader.errorString()};
        } else if (fileDevice && fileDevice->error() != QFileDevice::NoError) {
            qCDebug(lcCommon).noquote() << "Error: Cannot read file " << ": " << fileDevice->errorString();
        }
    }
    // An empty file is "premature end of document" to the reader; it just means
    // nothing was stored yet.
    if (result.status == ReadStatus::ParseError
        && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
        && reader.characterOffset() == 0)
        result = {};
    return result;
}

QByteArray SaveSettings::toXml(const SettingsValues &values)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    const QStringList &names = SettingsValues::names();
    // Every member is written in names() order, empty ones as empty elements.
    for (int i = 0; i < names.size(); ++i)
        w.writeTextElement(names[i], values.*kMembers[i]);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool SaveSettings::writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so a failing write is seen here and not lost in a flush at
    // commit time; the old file is only replaced once everything is on disk.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        // A short write or a failed commit both count as failure; cancelWriting() drops the
        // temporary file so the old one remains.
        if (file.write(data) == data.size() && file.commit())
            return true;
        file.cancelWriting();
    }
    if (error)
        *error = file.errorString();
    return false;
}

bool SaveSettings::write(const QString &path, const SettingsValues &values, QString *error)
{
    QString why;
    if (!writeFileAtomically(path, toXml(values), &why)) {
        qCDebug(lcCommon).noquote() << "Error: Cannot write file: " << path << why;
        if (error)
            *error = why;
        return false;
    }
    qCDebug(lcCommon) << "写了！！！！................";
    return true;
}

QString SaveSettings::clampRecorderScreen(const QString &currentscreennum)
{
    bool ok = false;
    const int n = currentscreennum.toInt(&ok);
    // "2" and "-1" become "0" and "1" stays. "abc" and an empty string fail toInt() and come back
    // unchanged.
    if (ok && (n < 0 || n > 1))
        return QStringLiteral("0");
    return currentscreennum;
}
