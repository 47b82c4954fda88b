/*
 * Serves a simulated camera over two sockets: a TCP server whose clients all receive one shared
 * picture stream, and a UDP socket that answers resolution queries and takes resolution and
 * autofocus commands. listen sets both up, optionally pre-renders a JPEG cache, then starts a
 * timer whose onTick builds each frame, puts any configured fault bytes in front, batches frames
 * and writes them to every client. m_options is shared state: onDatagram may change the frame
 * size, which jpegFor and onTick use from the next tick on. m_resumeAt holds back onTick for both
 * pauses and stalls.
 */
#include "CamSim.h"

#include "TestPicture.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace {
// Writes the low 16 bits of v at offset, low byte first; higher bits are dropped, so a width of
// 70000 would arrive as 4464. b must already hold offset + 2 bytes.
void putLe16(QByteArray &b, int offset, quint32 v)
{
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char((v >> 8) & 0xFF);
}

void putLe32(QByteArray &b, int offset, quint32 v)
{
    putLe16(b, offset, v & 0xFFFF);
    putLe16(b, offset + 2, v >> 16);
}

// Frames a slow client could not take are skipped rather than queued.
constexpr qint64 kMaxClientBacklog = 8 * 1024 * 1024;
} // namespace

CamSim::CamSim(const Options &options, QObject *parent) : QObject(parent), m_options(options)
{
    // A batch of 0 or below behaves as one frame per write.
    m_options.batch = qMax(1, m_options.batch);
}

CamSim::~CamSim()
{
    closeClients();
}

bool CamSim::listen(QString *error)
{
    m_server = new QTcpServer(this);
    // error must point to a QString; it is filled only when this returns false, and nothing is
    // sent before both sockets are bound.
    if (!m_server->listen(m_options.address, m_options.streamPort)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_options.address.toString())
                     .arg(m_options.streamPort)
                     .arg(m_server->errorString());
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &CamSim::onNewConnection);
    m_udp = new QUdpSocket(this);
    if (!m_udp->bind(m_options.address, m_options.commandPort)) {
        *error = QStringLiteral("cannot bind %1:%2: %3")
                     .arg(m_options.address.toString())
                     .arg(m_options.commandPort)
                     .arg(m_udp->errorString());
        return false;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &CamSim::onDatagram);
    // The cache is built before the timer starts, so the first tick already uses it.
    if (m_options.cache > 0)
        renderCache();
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &CamSim::onTick);
    // The interval is truncated to whole milliseconds: at 15 fps it is 66 ms, about 15.2 frames a
    // second, and above 1000 fps it stays at 1 ms.
    m_timer->start(qMax(1, int(1000.0 / m_options.fps)));
    say(QStringLiteral("listening %1 stream %2 commands %3 size %4x%5 fps %6")
            .arg(m_options.address.toString())
            .arg(m_options.streamPort)
            .arg(m_options.commandPort)
            .arg(m_options.size.width())
            .arg(m_options.size.height())
            .arg(m_options.fps));
    return true;
}

void CamSim::say(const QString &line)
{
    emit logLine(line);
}

QByteArray CamSim::frameBytes(const QByteArray &jpeg, int width, int height, quint32 counter)
{
    // A 41-byte header: the start marker at 0, then the counter at 9, the JPEG length at 13, the
    // width at 33 and the height at 37, all little-endian; every other header byte stays zero.
    QByteArray frame(41, '\0');
    frame.replace(0, 9, "BoundaryS");
    putLe32(frame, 9, counter);
    putLe32(frame, 13, quint32(jpeg.size()));
    putLe16(frame, 33, quint32(width));
    putLe16(frame, 37, quint32(height));
    frame.append(jpeg);
    // The JPEG's middle byte goes out inverted, so a client must invert it back before decoding;
    // for a 10-byte JPEG that is frame offset 46. An empty JPEG is left alone, giving a 50-byte
    // frame of header and end marker.
    if (!jpeg.isEmpty()) {
        char *middle = frame.data() + 41 + jpeg.size() / 2;
        *middle = char(~uchar(*middle));
    }
    frame.append("BoundaryE");
    return frame;
}

QByteArray CamSim::resolutionReply(const QList<QSize> &sizes)
{
    // The entry count sits high byte first in bytes 14 and 15, unlike the other fields; each size
    // follows as 5 bytes, width and height little-endian plus one zero byte, so three sizes make
    // 31 bytes.
    QByteArray reply(16, '\0');
    reply.replace(0, 6, "RETCMD");
    reply[14] = char((sizes.size() >> 8) & 0xFF);
    reply[15] = char(sizes.size() & 0xFF);
    for (const QSize &s : sizes) {
        QByteArray entry(5, '\0');
        putLe16(entry, 0, quint32(s.width()));
        putLe16(entry, 2, quint32(s.height()));
        reply.append(entry);
    }
    return reply;
}

QByteArray CamSim::jpegFor(quint32 counter)
{
    // The cache is used only while it holds pictures of the current frame size; counter 10 with 4
    // cached pictures returns picture 2. Otherwise a picture is rendered and encoded on each call.
    if (!m_cache.isEmpty() && m_cacheSize == m_options.size)
        return m_cache.at(int(counter % quint32(m_cache.size())));
    const QImage picture = TestPicture::render(m_options.size.width(), m_options.size.height(), counter);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(m_options.quality);
    writer.write(picture);
    return jpeg;
}

void CamSim::renderCache()
{
    // Clearing first makes the jpegFor calls below render new pictures instead of returning
    // entries of the old cache; the new cache is stored only once complete.
    m_cache.clear();
    m_cacheSize = QSize();
    QVector<QByteArray> cache;
    for (int i = 0; i < m_options.cache; ++i)
        cache.append(jpegFor(quint32(i)));
    m_cache = cache;
    m_cacheSize = m_options.size;
}

void CamSim::onNewConnection()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // LowDelayOption turns off Nagle's algorithm, so each frame leaves at once instead of
        // waiting to be merged with the next.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_clients.append(client);
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_clients.removeAll(client);
            // deleteLater because the socket is still emitting its own disconnected signal.
            client->deleteLater();
        });
        say(QStringLiteral("client connected %1").arg(client->peerAddress().toString()));
    }
}

void CamSim::closeClients()
{
    // Works on a copy and empties m_clients first; disconnect(this) removes the lambda from
    // onNewConnection, so the disconnected signal of abort does not touch the list or delete the
    // socket twice.
    const auto clients = m_clients;
    m_clients.clear();
    for (QTcpSocket *client : clients) {
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
}

void CamSim::writeToClients(const QByteArray &bytes)
{
    for (QTcpSocket *client : qAsConst(m_clients)) {
        // A client with more than 8 MiB unsent misses this whole write, so it only ever gets whole
        // writes rather than a growing queue.
        if (client->bytesToWrite() > kMaxClientBacklog)
            continue;
        if (m_options.byteWrites) {
            for (char c : bytes) {
                client->write(&c, 1);
                client->flush();
            }
        } else {
            client->write(bytes);
            client->flush();
        }
    }
}

void CamSim::onTick()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Serves both the pause and the stall: ticks before m_resumeAt send nothing and do not advance
    // the counter.
    if (now < m_resumeAt)
        return;
    if (m_paused) {
        m_paused = false;
        if (!m_server->isListening())
            m_server->listen(m_options.address, m_options.streamPort);
        say(QStringLiteral("stream resumed"));
    }
    const quint32 counter = quint32(m_counter);
    const QByteArray jpeg = jpegFor(counter);
    QByteArray bytes;
    if (m_options.garbage) {
        // Subtracting one leaves out the terminator; passing the length keeps the embedded zero
        // byte, where an append of a plain C string would stop.
        static const char noise[] = "garbage Boundary\x00\xff no marker here ";
        bytes.append(noise, int(sizeof(noise)) - 1);
    }
    if (m_options.zeroFrames) {
        // A frame with an empty body is 50 bytes; chopping its 9-byte end marker and appending the
        // filler leaves a zero-length header followed by text and then an end marker.
        bytes.append(frameBytes(QByteArray(), m_options.size.width(), m_options.size.height(), counter));
        bytes.chop(9);
        bytes.append("zero-length filler BoundaryE");
    }
    if (m_options.absurdLength) {
        // Only the 41 header bytes are kept, with the length overwritten by a huge value and no
        // body after it; the real frame follows straight away.
        QByteArray absurd = frameBytes(QByteArray(16, 'x'), m_options.size.width(), m_options.size.height(), counter);
        putLe32(absurd, 13, 0xF0000000u);
        bytes.append(absurd.left(41));
    }
    bytes.append(frameBytes(jpeg, m_options.size.width(), m_options.size.height(), counter));
    // Frames collect until batch of them are ready; the hook then runs once per JPEG, after the
    // write, with the bytes as they were before the middle-byte inversion.
    m_pending.append(bytes);
    m_pendingJpegs.append(jpeg);
    ++m_counter;
    if (++m_pendingFrames >= m_options.batch) {
        writeToClients(m_pending);
        if (m_hook) {
            for (const QByteArray &j : qAsConst(m_pendingJpegs))
                m_hook(j);
        }
        m_pending.clear();
        m_pendingJpegs.clear();
        m_pendingFrames = 0;
    }

    // Checked after the increment: closeEvery 3 closes after frames 3, 6 and 9. With batch above
    // 1, frames still pending go to whichever clients connect next.
    if (m_options.closeEvery > 0 && m_counter % m_options.closeEvery == 0) {
        say(QStringLiteral("closing connections after frame %1").arg(m_counter));
        closeClients();
    }
    // Equality fires once; clients are dropped and the server stops accepting until a tick after
    // m_resumeAt listens again.
    if (m_options.pauseAfter > 0 && m_counter == m_options.pauseAfter) {
        say(QStringLiteral("stream stopped for %1 ms").arg(m_options.pauseMs));
        closeClients();
        m_server->close();
        m_paused = true;
        m_resumeAt = now + m_options.pauseMs;
    }
    if (m_options.stallAfter > 0 && m_counter == m_options.stallAfter) {
        say(QStringLiteral("stalling for %1 ms").arg(m_options.stallMs));
        m_resumeAt = now + m_options.stallMs;
    }
    // frames 0 still sends one frame, because the test runs after the first increment; -1 never
    // stops.
    if (m_options.frames >= 0 && m_counter >= m_options.frames) {
        m_timer->stop();
        emit finished();
    }
}

void CamSim::onDatagram()
{
    while (m_udp->hasPendingDatagrams()) {
        // The buffer is sized from the pending datagram, then cut to what was actually read, or to
        // zero on a read error.
        QByteArray datagram(int(qMax<qint64>(0, m_udp->pendingDatagramSize())), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 got = m_udp->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        datagram.resize(int(qMax<qint64>(0, got)));
        const auto *b = reinterpret_cast<const uchar *>(datagram.constData());
        // Commands are told apart by the "SETCMD" prefix and byte 10, or by a three-byte prefix;
        // the byte logged as sequence differs per command.
        if (datagram.size() >= 14 && datagram.startsWith("SETCMD") && b[10] == 0x09) {
            say(QStringLiteral("resolution query seq=%1").arg(b[6]));
            m_udp->writeDatagram(resolutionReply(m_options.sizes), sender, senderPort);
        } else if (datagram.size() >= 19 && datagram.startsWith("SETCMD") && b[10] == 0x08) {
            const int width = b[14] | (b[15] << 8);
            const int height = b[16] | (b[17] << 8);
            say(QStringLiteral("set resolution %1x%2 seq=%3").arg(width).arg(height).arg(b[7]));
            // Any positive size is accepted, whether listed in sizes or not, and the cache is
            // rebuilt for it; a zero width or height is logged and ignored.
            if (width > 0 && height > 0) {
                m_options.size = QSize(width, height);
                if (m_options.cache > 0)
                    renderCache();
            }
        } else if (datagram.size() >= 24 && b[0] == 0x99 && b[1] == 0x99 && b[2] == 0x24) {
            // Autofocus is only logged; it changes nothing in the stream.
            say(QStringLiteral("autofocus %1 seq=%2").arg(b[8] ? QStringLiteral("on") : QStringLiteral("off")).arg(b[4]));
        } else {
            say(QStringLiteral("unknown datagram of %1 bytes").arg(datagram.size()));
        }
    }
}
