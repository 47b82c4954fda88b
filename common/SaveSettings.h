#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The ten user settings, held as the strings stored in saveset.xml.
struct SettingsValues {
    QString pictureformat = QStringLiteral("jpg");
    QString namingmode = QStringLiteral("time");
    QString namingsuffix = QStringLiteral("Varnel");
    QString videoformat = QStringLiteral("mp4");
    QString videodefinition = QStringLiteral("1920*1080");
    QString openfilepath;
    QString DPIzoom = QStringLiteral("50");
    QString automode;
    QString language = QStringLiteral("English");
    QString currentscreennum = QStringLiteral("0");

    // Element names in file order; the members above follow the same order.
    static const QStringList &names();
    // Member of that element name, or nullptr for a foreign name.
    QString *field(const QString &name);
    const QString *field(const QString &name) const;

    bool operator==(const SettingsValues &o) const;
    bool operator!=(const SettingsValues &o) const { return !(*this == o); }
};

// Reader and writer of saveset.xml, shared by the main program and the recorder.
// Neither caches anything: each call opens, reads or writes, and closes.
class SaveSettings
{
public:
    enum class ReadStatus {
        Ok,             // whole document read (an empty file counts as read)
        CannotOpen,     // file could not be opened; values untouched
        ParseError,     // malformed XML; values read before the fault are kept
        ForeignElement, // an unknown element stopped the reading; earlier values kept
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Ok;
        QString message; // reader / file error text, empty when Ok
    };

    // Reads the file over `values`: elements found replace members, the rest keep
    // what they held. Like the original program the file is opened read-write, so
    // a missing file is created empty when its folder exists.
    static ReadResult read(const QString &path, SettingsValues &values);
    static ReadResult read(QIODevice &device, SettingsValues &values);

    // The whole document, exactly as written to disk.
    static QByteArray toXml(const SettingsValues &values);

    // Writes the whole document through a temporary file that replaces the old
    // one only once complete, so a crash or a full disk never leaves a cut-off
    // file behind. On failure the old file stays and `error` gets the reason.
    static bool write(const QString &path, const SettingsValues &values, QString *error = nullptr);

    // Replaces the file with `data` (text mode) only once all of it is written;
    // on failure the old file stays as it was. Used for config.xml too.
    static bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

    // The recorder works on one of the first two monitors only: a number below 0
    // or above 1 becomes "0"; text that is not a number is left as it is.
    static QString clampRecorderScreen(const QString &currentscreennum);
};
