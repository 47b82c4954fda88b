/*
 * Drives the wireless camera: a NetworkData worker on its own thread receives the JPEG stream, and
 * each frame reaches takeFrame on that thread. takeFrame keeps the frame as the latest, copies it
 * to the snapshot frame when the busy flag is free, and draws it through the display. currentImage
 * decodes that snapshot frame while holding the busy flag. Size lists, size changes and autofocus
 * go to the camera's command port as UDP datagrams.
 */
#include "WirelessSource.h"

#include "CameraLog.h"
#include "CommandSequence.h"
#include "NetworkData.h"
#include "QCameraFocus.h"
#include "ResolutionReplyParser.h"
#include "SharedView.h"
#include "UdpCommand.h"
#include "include/Ostrel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QImageReader>
#include <QThread>
#include <cstring>

namespace {
// A snapshot larger than this is a corrupt header, not a camera picture.
constexpr qint64 kMaxSnapshotPixels = 8192LL * 8192LL;
constexpr int kStopPollMs = 10;
// At a poll every kStopPollMs, stop asks the worker to end up to about 15000 times before giving
// up.
constexpr int kStopGiveUpMs = 150000;
} // namespace

WirelessSource::WirelessSource(SourceHost &host, SharedView &view, QObject *frameReceiver)
    : m_host(host), m_view(view), m_frameReceiver(frameReceiver)
{
}

WirelessSource::~WirelessSource()
{
    stop();
}

void WirelessSource::init(void *window, const QByteArray &address)
{
    m_display.attach(window);
    m_display.openDecoder(7);
    // At most 29 bytes are copied so the terminator fits; a 40-byte address is cut to its first
    // 29.
    const int n = qMin(address.size(), int(sizeof(m_cameraAddress)) - 1);
    std::memcpy(m_cameraAddress, address.constData(), size_t(n));
    m_cameraAddress[n] = '\0';
}

void WirelessSource::releaseDisplay()
{
    m_display.clear(255, 243, 239, 236);
    m_display.releaseDecoder();
    m_display.releaseRenderer();
}

void WirelessSource::start()
{
    // A running link makes start do nothing, so calling it twice still starts only one thread.
    if (m_link)
        return;
    m_view.freeze.store(false);
    m_latestFrame.clear();
    m_link = new NetworkData(m_frameReceiver);
    m_link->setHost(m_host.deviceId());
    m_link->setPort(m_streamPort);
    m_linkThread = new QThread;
    m_link->moveToThread(m_linkThread);
    // Queued, so the loop runs inside the thread's event loop and quit() after
    // it always ends the thread.
    QObject::connect(m_linkThread, &QThread::started, m_link, &NetworkData::start, Qt::QueuedConnection);
    m_linkThread->start(QThread::InheritPriority);
}

// Ends the link thread and frees it and its worker, so a later start()
// reconnects and no thread outlives the camera object.
void WirelessSource::stop()
{
    if (!m_linkThread)
        return;
    QElapsedTimer waited;
    waited.start();
    m_link->requestStop();
    while (!m_link->isFinished() && waited.elapsed() < kStopGiveUpMs) {
        QThread::msleep(kStopPollMs);
        m_link->requestStop();
    }
    // Either way the thread is waited on before it and its worker are deleted, so neither is freed
    // while still running.
    if (m_link->isFinished()) {
        m_linkThread->quit();
        m_linkThread->wait();
    } else {
        m_linkThread->terminate();
        m_linkThread->wait();
    }
    delete m_link;
    m_link = nullptr;
    delete m_linkThread;
    m_linkThread = nullptr;

    // The flag is held while clearing, so a currentImage already in progress does not lose the
    // bytes it is decoding.
    lockBusy();
    m_currentFrame.clear();
    unlockBusy();
    m_view.freeze.store(false);
    m_latestFrame.clear();
    m_drawnFrame.clear(); // the link thread has ended
    m_commandSocket.close();
}

bool WirelessSource::isConnected() const
{
    return m_linkThread && m_link && m_link->isConnected();
}

bool WirelessSource::isStopped() const
{
    return m_linkThread ? m_link->isFinished() : false;
}

void WirelessSource::lockBusy()
{
    bool expected = false;
    while (!m_busy.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        QThread::yieldCurrentThread();
    }
}

void WirelessSource::takeFrame(int width, int height, const QByteArray &jpeg)
{
    m_view.frameArrived();
    if (!m_view.freeze.load())
        m_latestFrame = jpeg;
    bool expected = false;
    // The flag is tried only once: while a snapshot holds it, this frame is not made current and
    // currentImage keeps the previous one.
    if (m_busy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        m_currentFrame = m_latestFrame;
        m_currentWidth = width;
        m_currentHeight = height;
        unlockBusy();
    }
    // While frozen the same frame is drawn again for every arrival so the view keeps
    // following turns and the show rectangle; decoding it again would only cost time.
    const bool same = m_drawnFrame.constData() == m_latestFrame.constData() && !m_drawnFrame.isEmpty();
    // same is true only when the very buffer drawn last is offered again; two frames with equal
    // bytes in separate buffers are decoded anew.
    const bool shown = m_display.showJpeg(reinterpret_cast<const uchar *>(m_latestFrame.constData()),
                                          m_latestFrame.size(), m_view.showRect(), m_view.rotation.load(),
                                          m_view.flip.load(), same) == 1;
    // A failed show clears the record, so the next arrival is decoded fully even if it is the same
    // frozen frame.
    m_drawnFrame = shown ? m_latestFrame : QByteArray();
    if (m_view.takeNewReportedSize(width, height))
        m_host.announceSize(width, height);
    // The observer gets the arriving frame, even while frozen, when the frame being drawn is an
    // older one.
    if (m_observer)
        m_observer(jpeg);
}

bool WirelessSource::currentImage(STRUCT_IMAGE_DATA *record)
{
    if (!m_link)
        return false;
    lockBusy();
    if (m_currentFrame.isEmpty()) {
        unlockBusy();
        return false;
    }
    record->width = m_currentWidth;
    record->height = m_currentHeight;
    QBuffer device(&m_currentFrame);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "JPG");
    // size reads only the JPEG header, so an oversized picture is refused before anything is
    // decoded; 1920 x 1080 is 2073600 pixels, far under the limit.
    const QSize size = reader.size();
    // A header that cannot be read or is too large still returns true, with a null image and the
    // stored size.
    if (size.isValid() && qint64(size.width()) * size.height() <= kMaxSnapshotPixels)
        record->image = reader.read();
    else
        record->image = QImage();
    unlockBusy();
    return true;
}

void WirelessSource::refreshResolutions(QList<QString> *names)
{
    const QByteArray command = UdpCommand::getResolutionList(CommandSequence::shared().next());
    const QHostAddress target(QString::fromLatin1(m_cameraAddress));
    // Up to three sends are made, each waiting at most 50 ms for a datagram; replies from another
    // sender or not in the usable form are skipped, and the next attempt sends again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qint64 sent = m_commandSocket.writeDatagram(command, target, quint16(m_commandPort));
        if (sent > 0)
            qCDebug(lcCamera) << "发送获取分辨率指令成功:长度 " << sent;
        else
            qCDebug(lcCamera) << "**发送获取分辨率指令失败！ ";
        m_commandSocket.waitForReadyRead(50);
        if (readResolutionReply(target, names))
            return;
    }
}

bool WirelessSource::readResolutionReply(const QHostAddress &target, QList<QString> *names)
{
    while (m_commandSocket.hasPendingDatagrams()) {
        // pendingDatagramSize gives -1 when nothing is pending; clamping to 0 keeps the buffer
        // size valid, and the resize below does the same for a failed read.
        QByteArray datagram(int(qMax<qint64>(m_commandSocket.pendingDatagramSize(), 0)), '\0');
        QHostAddress sender;
        const qint64 got = m_commandSocket.readDatagram(datagram.data(), datagram.size(), &sender);
        datagram.resize(int(qMax<qint64>(got, 0)));
        // Only the camera we asked may set our size list; anyone else on the
        // network could otherwise offer sizes the camera does not have.
        if (!sender.isEqual(target, QHostAddress::ConvertV4MappedToIPv4)) {
            qCDebug(lcCamera) << "reply from another host dropped:" << sender.toString();
            continue;
        }
        // Datagrams without the reply prefix are skipped, and the loop reads the next one.
        if (!datagram.startsWith("RETCMD"))
            continue;
        qCDebug(lcCamera) << "开始解释分辨率报文...";
        if (ResolutionReplyParser::isUsableReply(datagram)) {
            applyResolutionReply(datagram, names);
            return true;
        }
    }
    return false;
}

void WirelessSource::applyResolutionReply(const QByteArray &datagram, QList<QString> *names)
{
    // The parser gets only the bytes after kPayloadOffset; names is rebuilt from the parsed
    // records in the order they were parsed.
    m_resolutions = ResolutionReplyParser::parse(datagram.mid(ResolutionReplyParser::kPayloadOffset));
    names->clear();
    qCDebug(lcCamera) << "m_resoltion_list sorted:";
    for (const RESOLUTION_LIST &r : qAsConst(m_resolutions)) {
        qCDebug(lcCamera) << r.name;
        names->append(r.name);
    }
}

bool WirelessSource::setResolution(int width, int height)
{
    const QByteArray command = UdpCommand::setResolution(width, height, CommandSequence::shared().next());
    const qint64 sent =
        m_commandSocket.writeDatagram(command, QHostAddress(QString::fromLatin1(m_cameraAddress)), quint16(m_commandPort));
    // writeDatagram returns -1 on failure, so anything below 1 byte counts as not sent; true only
    // means the datagram left, not that the camera changed size.
    if (qint32(sent) < 1) {
        qCDebug(lcCamera) << "**发送设置分辨率指令失败！ ";
        return false;
    }
    qCDebug(lcCamera) << "发送设置分辨率指令成功:长度 " << sent;
    return true;
}

// Each focus thread quits once its datagrams are sent; the thread and its
// worker then free themselves.
void WirelessSource::startFocus(bool stayOn, const QString &address)
{
    auto *worker = new ostrel::QCameraFocus(address, m_commandPort, stayOn);
    auto *thread = new QThread;
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::started, worker, &ostrel::QCameraFocus::start, Qt::QueuedConnection);
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}
