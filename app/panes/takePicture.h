#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

// Scan-capture window. Placeholder until the scan window lands: an empty
// window with the interface the main window uses.
class takePicture : public QWidget
{
    Q_OBJECT
public:
    explicit takePicture(QWidget* parent = nullptr);

    void set_language(const QString& language) { m_language = language; }
    void start_camera();

signals:
    // A captured region, for the active multi-view pane and the Library.
    void send_image_to_activewidget(QPixmap image);

public slots:
    void trchange(QString language);

private:
    QString m_language;
};
