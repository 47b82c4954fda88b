#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSize>
#include <QVector>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

// Plays the wireless document camera: picture stream on TCP, commands on UDP.
class CamSim : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QHostAddress address{QStringLiteral("192.168.10.123")};
        quint16 streamPort = 7060;
        quint16 commandPort = 50000;
        QSize size{1280, 720};
        QList<QSize> sizes{{1920, 1080}, {1280, 720}, {640, 480}};
        double fps = 15.0;
        int quality = 80;
        int cache = 0;          // pre-rendered pictures to cycle through (0: render every frame)
        qint64 frames = -1;     // quit after this many frames (-1: run forever)
        // Faults.
        int closeEvery = 0;     // close all connections after every N frames
        int pauseAfter = 0;     // after N frames stop the stream (close, stop listening) ...
        int pauseMs = 0;        // ... for this long, then listen again
        int stallAfter = 0;     // after N frames send nothing ...
        int stallMs = 0;        // ... for this long (connections stay open)
        bool garbage = false;   // garbage bytes between frames
        bool zeroFrames = false; // a zero-length header and "BoundaryE" before every frame
        bool byteWrites = false; // one byte per write
        int batch = 1;          // frames per write
        bool absurdLength = false; // a header with an absurd length before every frame
    };

    explicit CamSim(const Options &options, QObject *parent = nullptr);
    ~CamSim() override;

    bool listen(QString *error);
    qint64 framesSent() const { return m_counter; }
    // Picture stream connections open right now.
    int clientCount() const { return m_clients.size(); }
    QSize frameSize() const { return m_options.size; }

    // Called after the last byte of a frame was handed to the kernel, with
    // the JPEG as the library will see it after restoring it.
    void setFrameWrittenHook(std::function<void(const QByteArray &jpeg)> hook) { m_hook = std::move(hook); }

    static QByteArray frameBytes(const QByteArray &jpeg, int width, int height, quint32 counter);
    static QByteArray resolutionReply(const QList<QSize> &sizes);

signals:
    void logLine(const QString &line);
    void finished();

private slots:
    void onNewConnection();
    void onTick();
    void onDatagram();

private:
    QByteArray jpegFor(quint32 counter);
    void renderCache();
    void writeToClients(const QByteArray &bytes);
    void closeClients();
    void say(const QString &line);

    Options m_options;
    QTcpServer *m_server = nullptr;
    QUdpSocket *m_udp = nullptr;
    QTimer *m_timer = nullptr;
    QList<QTcpSocket *> m_clients;
    QVector<QByteArray> m_cache;
    QSize m_cacheSize;
    QByteArray m_pending;
    int m_pendingFrames = 0;
    QList<QByteArray> m_pendingJpegs;
    qint64 m_counter = 0;
    qint64 m_resumeAt = 0;
    bool m_paused = false;
    std::function<void(const QByteArray &)> m_hook;
};
