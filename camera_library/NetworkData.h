/*
 * State read from other threads is held in atomics, so requestStop, isFinished, isConnected and
 * the frame counters are usable while start runs the receive loop on the worker thread; that loop
 * creates the socket and deletes it when start returns.
 */
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class QTcpSocket;
class FrameTaker;

// The link worker: receives the wireless camera's picture stream on its own
// thread and hands each frame to the receiver's slot_write_frame directly.
class NetworkData : public QObject
{
    Q_OBJECT
public:
    explicit NetworkData(QObject *receiver, QObject *parent = nullptr);
    ~NetworkData() override;

    void setHost(const QString &host) { m_host = host; }
    void setPort(quint16 port) { m_port = port; }
    // The loop notices this within one 50 ms wait slice; start then marks the worker finished.
    void requestStop();
    // Also true before start has run, since the flag starts set.
    bool isFinished() const { return m_finished.load(); }
    bool isConnected() const { return m_connected.load(); }
    quint64 framesTaken() const { return m_framesTaken.load(); }
    // Complete frames skipped because a newer one arrived in the same batch.
    quint64 framesSuperseded() const { return m_framesSuperseded.load(); }

signals:
    void signal_image_data(QByteArray p_data);

public slots:
    void start();
    void connected();
    void disconnected();

private:
    void receiveLoop();
    bool connectSocket();
    void readUntilQuiet(FrameTaker &taker);
    void deliverNewest(FrameTaker &taker);
    bool sleepUnlessStopped(int ms) const;

    QTcpSocket *m_socket = nullptr;
    QString m_host = QStringLiteral("192.168.10.123");
    quint16 m_port = 7060;
    // Milliseconds allowed for connecting and for each wait for data.
    int m_timeout = 2000;
    std::atomic<int> m_frameLength{0};
    std::atomic<int> m_frameWidth{0};
    std::atomic<int> m_frameHeight{0};
    QObject *m_receiver = nullptr;
    std::atomic<bool> m_finished{true};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_connected{false};
    // Starts set, so the first loop pass connects.
    std::atomic<bool> m_reconnectNeeded{true};
    std::atomic<quint64> m_framesTaken{0};
    std::atomic<quint64> m_framesSuperseded{0};
};
