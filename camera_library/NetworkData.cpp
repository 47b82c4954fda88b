#include "NetworkData.h"

#include "CameraLog.h"
#include "FrameTaker.h"
#include "platform/ThreadPriority.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <exception>

namespace {
// Waits are cut into slices so a stop request is noticed quickly; the overall
// waits stay as long as the camera protocol expects.
constexpr int kSliceMs = 50;
constexpr int kQuietLimitMs = 1500;
} // namespace

NetworkData::NetworkData(QObject *receiver, QObject *parent) : QObject(parent), m_receiver(receiver) {}

NetworkData::~NetworkData()
{
    delete m_socket;
}

void NetworkData::requestStop()
{
    m_stopRequested.store(true);
    m_connected.store(false);
}

void NetworkData::connected()
{
    m_connected.store(true);
}

void NetworkData::disconnected()
{
    m_connected.store(false);
}

bool NetworkData::sleepUnlessStopped(int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (m_stopRequested.load())
            return false;
        QThread::msleep(quint64(qMin<qint64>(kSliceMs, ms - timer.elapsed())));
    }
    return !m_stopRequested.load();
}

void NetworkData::start()
{
    m_finished.store(false);
    // Decoding and drawing a camera's frames must not crowd out the program's
    // interface thread; a frame drawn late is replaced by the next anyway.
    if (!ostrel::lowerCurrentThreadPriority())
        qCDebug(lcCamera) << "link thread keeps its priority";
    // A stop that came before the thread got here ends the worker at once.
    if (!m_stopRequested.load()) {
        try {
            receiveLoop();
        } catch (const std::exception &e) {
            qCWarning(lcCamera) << "link worker stopped by exception:" << e.what();
        } catch (...) {
            qCWarning(lcCamera) << "link worker stopped by unknown exception";
        }
    }
    delete m_socket;
    m_socket = nullptr;
    m_connected.store(false);
    m_finished.store(true);
}

bool NetworkData::connectSocket()
{
    m_socket->abort();
    connect(m_socket, SIGNAL(connected()), this, SLOT(connected()), Qt::UniqueConnection);
    connect(m_socket, SIGNAL(disconnected()), this, SLOT(disconnected()), Qt::UniqueConnection);
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadOnly, QAbstractSocket::AnyIPProtocol);
    QElapsedTimer timer;
    timer.start();
    while (!m_socket->waitForConnected(kSliceMs)) {
        if (m_socket->state() == QAbstractSocket::UnconnectedState || timer.elapsed() >= m_timeout ||
            m_stopRequested.load())
            return false;
    }
    return true;
}

void NetworkData::receiveLoop()
{
    m_socket = new QTcpSocket;
    m_socket->setReadBufferSize(0);
    FrameTaker taker;
    while (!m_stopRequested.load()) {
        if (m_reconnectNeeded.load()) {
            if (!connectSocket()) {
                m_socket->abort();
                sleepUnlessStopped(500);
                continue;
            }
        }
        if (!m_connected.load()) {
            sleepUnlessStopped(100);
            m_reconnectNeeded.store(true);
            continue;
        }
        m_reconnectNeeded.store(false);
        readUntilQuiet(taker);
    }
    m_socket->abort();
}

void NetworkData::readUntilQuiet(FrameTaker &taker)
{
    QElapsedTimer sinceData;
    sinceData.start();
    while (!m_stopRequested.load() && m_connected.load()) {
        QElapsedTimer wait;
        wait.start();
        while (m_socket->bytesAvailable() == 0 && wait.elapsed() < m_timeout && !m_stopRequested.load() &&
               m_connected.load() && !m_socket->waitForReadyRead(kSliceMs)) {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                break;
        }
        const QByteArray bytes = m_socket->readAll();
        if (sinceData.elapsed() > kQuietLimitMs && bytes.isEmpty()) {
            // Silent camera: reconnect; buffered bytes stay and the next
            // marker resynchronises.
            m_reconnectNeeded.store(true);
            return;
        }
        if (!bytes.isEmpty()) {
            taker.append(bytes);
            sinceData.restart();
        }
        deliverNewest(taker);
    }
}

// Takes every complete frame out of the buffer but draws only the newest, so
// a slow display never builds up a backlog.
void NetworkData::deliverNewest(FrameTaker &taker)
{
    TakenFrame frame;
    TakenFrame newest;
    bool any = false;
    while (taker.take(frame)) {
        if (any)
            ++m_framesSuperseded;
        newest = std::move(frame);
        frame = TakenFrame();
        any = true;
        ++m_framesTaken;
    }
    m_frameLength.store(int(taker.lastLength()));
    m_frameWidth.store(taker.lastWidth());
    m_frameHeight.store(taker.lastHeight());
    if (!any || !m_receiver)
        return;
    QString ignored;
    QMetaObject::invokeMethod(m_receiver, "slot_write_frame", Qt::DirectConnection, Q_RETURN_ARG(QString, ignored),
                              Q_ARG(int, newest.width), Q_ARG(int, newest.height), Q_ARG(QByteArray, newest.jpeg));
}
