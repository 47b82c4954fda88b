#pragma once
#include <QString>
#include <QWidget>

// Library file manager window. Placeholder until the file manager lands: an
// empty window that keeps the settings it is given.
class FileManager : public QWidget
{
    Q_OBJECT
public:
    explicit FileManager(QWidget* parent = nullptr);

    // Set by its close button; the main window rebuilds a closed file manager.
    bool is_closed() const { return m_closed; }
    void set_closed(bool closed) { m_closed = closed; }

    void set_filemanager_sysset(QString pictureformat, QString namingmode, QString namingsuffix,
                                QString openfilepath, QString language);

public slots:
    void trchange(QString language);

private:
    bool m_closed = false;
    QString m_openfilepath;
    QString m_language;
};
