#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class QIODevice;

// config.xml: the resolution last chosen for each USB camera, keyed by the
// camera's device name. Nothing is cached; every call reads the file afresh.
class CameraMemory
{
public:
    explicit CameraMemory(QString path);
    CameraMemory(); // the settings folder's config.xml

    const QString &path() const { return m_path; }

    // Remembered "WxH" text for the exact (case-sensitive) key, or empty.
    QString find(const QString &key) const;

    // Adds or replaces the key's entry and rewrites the file, entries sorted by
    // key. The rewrite goes through a temporary file, so a failed write leaves
    // the previous file intact; false when it failed.
    bool store(const QString &key, const QString &resolution) const;

    // All entries of the file (later duplicates win); reads "key|value" texts,
    // skipping any without exactly one "|".
    QMap<QString, QString> entries() const;

    static QMap<QString, QString> parse(QIODevice &device);
    static QByteArray toXml(const QMap<QString, QString> &entries);

private:
    QString m_path;
};
