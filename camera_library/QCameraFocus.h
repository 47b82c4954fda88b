#pragma once

#include <QObject>
#include <QString>

// Qt Multimedia has a class of the same name; ours lives in a namespace.
namespace ostrel {

// Sends the autofocus command from a short-lived thread of its own, so the
// 2.5 s focus pulse never blocks the caller.
class QCameraFocus : public QObject
{
    Q_OBJECT
public:
    QCameraFocus(const QString &address, int port, bool stayOn, QObject *parent = nullptr);
    ~QCameraFocus() override;

    static constexpr int kPulseMs = 2500;

public slots:
    void start();

private:
    void send();

    QString m_address = QStringLiteral("192.168.10.123");
    int m_port = 50000;
    bool m_stayOn = true;
};

} // namespace ostrel
