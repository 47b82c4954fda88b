/*
 * Sends the wireless camera's autofocus command over UDP from a worker whose start slot runs on a
 * thread of its own and then ends that thread. Focus is switched on and, unless it should stay on,
 * switched off again after kPulseMs.
 */
#include "QCameraFocus.h"

#include "CameraLog.h"
#include "CommandSequence.h"
#include "UdpCommand.h"

#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>
#include <exception>

namespace ostrel {

QCameraFocus::QCameraFocus(const QString &address, int port, bool stayOn, QObject *parent)
    : QObject(parent), m_address(address), m_port(port), m_stayOn(stayOn)
{
}

QCameraFocus::~QCameraFocus() = default;

void QCameraFocus::start()
{
    // Every exception is caught so none leaves the slot, and the thread is told to quit whether or
    // not sending worked.
    try {
        send();
    } catch (const std::exception &e) {
        qCWarning(lcCamera) << "autofocus stopped by exception:" << e.what();
    } catch (...) {
        qCWarning(lcCamera) << "autofocus stopped by unknown exception";
    }
    // The work is done; let the thread end so it and this worker are freed.
    QThread::currentThread()->quit();
}

void QCameraFocus::send()
{
    const QHostAddress target(m_address);
    QUdpSocket socket;
    QByteArray datagram = UdpCommand::autoFocus(true, CommandSequence::shared().next());
    const qint64 sent = socket.writeDatagram(datagram, target, quint16(m_port));
    // The off command follows only when the on datagram was accepted (sent >= 0), and each
    // datagram takes a fresh sequence number.
    if (sent >= 0 && !m_stayOn) {
        QThread::msleep(kPulseMs);
        datagram = UdpCommand::autoFocus(false, CommandSequence::shared().next());
        socket.writeDatagram(datagram, target, quint16(m_port));
    }
    socket.close();
}

} // namespace ostrel
