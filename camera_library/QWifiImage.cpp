#include "QWifiImage.h"

#include "CameraLog.h"
#include "CommandSequence.h"
#include "FrameFormat.h"
#include "JCamera.h"
#include "NetworkData.h"
#include "QCameraFocus.h"
#include "ResolutionReplyParser.h"
#include "UdpCommand.h"
#include "UsbFrameConverter.h"
#include "include/Ostrel.h"

#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QImageReader>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <exception>

namespace {
// A snapshot larger than this is a corrupt header, not a camera picture.
constexpr qint64 kMaxSnapshotPixels = 8192LL * 8192LL;
constexpr int kStopPollMs = 10;
constexpr int kStopGiveUpMs = 150000;
} // namespace

QWifiImage::QWifiImage(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<VideoDescription>("VideoDescription");
    qRegisterMetaType<RESOLUTION_LIST>("RESOLUTION_LIST");
}

QWifiImage::~QWifiImage()
{
    stop();
    // The camera's destructor joins its capture thread, so no frame is drawn
    // into the USB display while it is cleared and deleted below, whatever
    // type the object was switched to last.
    delete m_usbCamera;
    m_usbCamera = nullptr;
    m_wirelessDisplay.clear(255, 243, 239, 236);
    m_wirelessDisplay.releaseDecoder();
    m_wirelessDisplay.releaseRenderer();
    if (m_usbDisplay) {
        m_usbDisplay->clear(255, 243, 239, 236);
        m_usbDisplay->releaseDecoder();
        m_usbDisplay->releaseRenderer();
        delete m_usbDisplay;
        m_usbDisplay = nullptr;
    }
}

qint64 QWifiImage::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool QWifiImage::init(void *window, int cameraType, const char *deviceId)
{
    const QString id = deviceId ? QString::fromLatin1(deviceId) : QString();
    if (id.isEmpty())
        return false;
    m_cameraType = cameraType;
    m_deviceId = id;
    if (cameraType == 2) {
        m_wirelessDisplay.attach(window);
        m_wirelessDisplay.openDecoder(7);
        const QByteArray latin = id.toLatin1();
        const int n = qMin(latin.size(), int(sizeof(m_cameraAddress)) - 1);
        std::memcpy(m_cameraAddress, latin.constData(), size_t(n));
        m_cameraAddress[n] = '\0';
        return true;
    }
    return initUsb(window);
}

bool QWifiImage::initUsb(void *window)
{
    // The old camera goes first: its capture thread may still be drawing into the old display.
    replaceUsbCamera();
    replaceUsbDisplay();
    m_usbDisplay->attach(window);
    m_window = window;

    const QList<QString> sizes = m_usbCamera->getCameraResolutionByName(m_deviceId);
    if (sizes.isEmpty())
        return false;
    const QSize size = JCamera::chooseOpenSize(sizes);
    qCDebug(lcCamera) << "get camera last resolution :: " << sizes.last() << m_deviceId;
    m_usbCamera->open(m_deviceId, size.width(), size.height(), 25);
    attachUsbFrames();
    return true;
}

// Made anew, the old one deleted (which stops its capture).
void QWifiImage::replaceUsbCamera()
{
    JCamera *camera = new JCamera;
    delete m_usbCamera;
    m_usbCamera = camera;
}

// Made first and the old one deleted after, so SDL stays initialised in between.
void QWifiImage::replaceUsbDisplay()
{
    CSDLShow *display = new CSDLShow;
    delete m_usbDisplay;
    m_usbDisplay = display;
}

void QWifiImage::attachUsbFrames()
{
    CSDLShow *display = m_usbDisplay;
    m_usbCamera->setFrameCallback([this, display](const VideoFrame &frame) { drawUsbFrame(display, frame); });
    connect(m_usbCamera, &JCamera::sigFrameBytes, this, &QWifiImage::slFrameBytes);
}

// Capture thread. The display outlives the capture: the camera is always
// stopped or deleted before its display is.
void QWifiImage::drawUsbFrame(CSDLShow *display, const VideoFrame &frame)
{
    try {
        m_lastFrameTime.store(nowMs());
        if (m_freeze.load())
            return;
        if (takeNewReportedSize(frame.width, frame.height))
            emit sig_update_resoltion(frame.width, frame.height);
        if (!display)
            return;
        if (display->uploadI420(frame.y, frame.width, frame.height, frame.fullRange) == 1)
            display->draw(showRect(), m_rotation.load(), m_flip.load());
    } catch (const std::exception &e) {
        qCWarning(lcCamera) << "usb frame dropped:" << e.what();
    } catch (...) {
        qCWarning(lcCamera) << "usb frame dropped";
    }
}

bool QWifiImage::takeNewReportedSize(int width, int height)
{
    const qint64 packed = (qint64(width) << 32) | quint32(height);
    return m_reportedSize.exchange(packed) != packed;
}

void QWifiImage::start()
{
    if (m_deviceId.isEmpty()) {
        emit sig_error(QStringLiteral("请先设置设备标识"));
        return;
    }
    if (m_cameraType == 1 && m_usbCamera)
        m_usbCamera->start();
    if (m_cameraType == 2 && !m_link)
        startLink();
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        connect(m_checkTimer, SIGNAL(timeout()), this, SLOT(connected_timerUpdate()));
    }
    m_checkTimer->start(kNoImageMs);
}

void QWifiImage::startLink()
{
    m_freeze.store(false);
    m_latestFrame.clear();
    m_link = new NetworkData(this);
    m_link->setHost(m_deviceId);
    m_link->setPort(m_streamPort);
    m_linkThread = new QThread;
    m_link->moveToThread(m_linkThread);
    // Queued, so the loop runs inside the thread's event loop and quit() after
    // it always ends the thread.
    connect(m_linkThread, &QThread::started, m_link, &NetworkData::start, Qt::QueuedConnection);
    m_linkThread->start(QThread::InheritPriority);
}

void QWifiImage::stop()
{
    if (m_checkTimer)
        m_checkTimer->stop();
    if (m_cameraType == 1) {
        if (m_usbCamera)
            m_usbCamera->stop();
        return;
    }
    if (m_linkThread)
        stopLink();
}

// Ends the link thread and frees it and its worker, so a later start()
// reconnects and no thread outlives the camera object.
void QWifiImage::stopLink()
{
    QElapsedTimer waited;
    waited.start();
    m_link->requestStop();
    while (!m_link->isFinished() && waited.elapsed() < kStopGiveUpMs) {
        QThread::msleep(kStopPollMs);
        m_link->requestStop();
    }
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

    lockBusy();
    m_currentFrame.clear();
    unlockBusy();
    m_freeze.store(false);
    m_latestFrame.clear();
    m_drawnFrame.clear(); // the link thread has ended
    m_commandSocket.close();
}

void QWifiImage::pause(bool paused)
{
    if (m_cameraType == 1) {
        // A paused camera delivers nothing on purpose; that is not a lost picture.
        if (m_checkTimer) {
            if (paused)
                disconnect(m_checkTimer, SIGNAL(timeout()), this, SLOT(connected_timerUpdate()));
            else
                connect(m_checkTimer, SIGNAL(timeout()), this, SLOT(connected_timerUpdate()), Qt::UniqueConnection);
        }
        if (m_usbCamera)
            m_usbCamera->setPaused(paused);
        return;
    }
    if (paused)
        stop();
    else
        start();
}

bool QWifiImage::is_connected() const
{
    if (m_cameraType == 2)
        return m_linkThread && m_link && m_link->isConnected();
    if (m_cameraType == 1)
        return m_usbCamera && nowMs() - m_lastFrameTime.load() <= kNoImageMs;
    return false;
}

bool QWifiImage::is_stoped() const
{
    if (m_cameraType == 2)
        return m_linkThread ? m_link->isFinished() : false;
    if (m_cameraType == 1)
        return m_usbCamera == nullptr;
    return false;
}

void QWifiImage::connected_timerUpdate()
{
    const qint64 elapsed = nowMs() - m_lastFrameTime.load();
    if (elapsed > kNoImageMs) {
        qCDebug(lcCamera) << "time update timeout, camera type: " << m_cameraType << elapsed;
        emit sig_disconnected(m_cameraType);
    }
}

void QWifiImage::lockBusy()
{
    bool expected = false;
    while (!m_busy.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        QThread::yieldCurrentThread();
    }
}

QRect QWifiImage::showRect() const
{
    while (m_showRectLock.fetch_or(1, std::memory_order_acquire) & 1)
        QThread::yieldCurrentThread();
    const QRect copy = m_showRect;
    m_showRectLock.fetch_and(~1, std::memory_order_release);
    return copy;
}

void QWifiImage::set_show_rect(int x, int y, int width, int height)
{
    while (m_showRectLock.fetch_or(1, std::memory_order_acquire) & 1)
        QThread::yieldCurrentThread();
    m_showRect = QRect(x, y, width, height);
    m_showRectLock.fetch_and(~1, std::memory_order_release);
}

QString QWifiImage::slot_write_frame(int image_width, int image_height, QByteArray write_buffer)
{
    try {
        m_lastFrameTime.store(nowMs());
        if (!m_freeze.load())
            m_latestFrame = write_buffer;
        bool expected = false;
        if (m_busy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
            m_currentFrame = m_latestFrame;
            m_currentWidth = image_width;
            m_currentHeight = image_height;
            unlockBusy();
        }
        // While frozen the same frame is drawn again for every arrival so the view keeps
        // following turns and the show rectangle; decoding it again would only cost time.
        bool ready = m_drawnFrame.constData() == m_latestFrame.constData() && !m_drawnFrame.isEmpty()
                     && m_wirelessDisplay.canRedraw();
        if (!ready) {
            ready = m_wirelessDisplay.decodeJpeg(reinterpret_cast<const uchar *>(m_latestFrame.constData()),
                                                 m_latestFrame.size()) == 1;
            m_drawnFrame = ready ? m_latestFrame : QByteArray();
        }
        if (ready)
            m_wirelessDisplay.draw(showRect(), m_rotation.load(), m_flip.load());
        if (takeNewReportedSize(image_width, image_height))
            emit sig_update_resoltion(image_width, image_height);
        if (m_observer)
            m_observer(write_buffer);
    } catch (const std::exception &e) {
        qCWarning(lcCamera) << "frame dropped:" << e.what();
    } catch (...) {
        qCWarning(lcCamera) << "frame dropped";
    }
    return QStringLiteral("True");
}

// Owning thread, queued from the capture thread.
void QWifiImage::slFrameBytes(QByteArray buffer, VideoDescription desc)
{
    m_lastFrameTime.store(nowMs());
    if (takeNewReportedSize(desc.width, desc.height))
        emit sig_update_resoltion(desc.width, desc.height);
    if (m_freeze.load())
        return;
    // The description and size travel with the bytes: a snapshot in progress
    // keeps reading the frame it started with, described as it was.
    bool expected = false;
    if (m_busy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        m_latestFrame = buffer;
        m_currentFrame = buffer;
        m_usbDescription = desc;
        m_currentWidth = desc.width;
        m_currentHeight = desc.height;
        unlockBusy();
    }
}

bool QWifiImage::get_current_image(STRUCT_IMAGE_DATA *record)
{
    if (!record)
        return false;
    if (m_cameraType == 1)
        return usbCurrentImage(record);
    if (m_cameraType != 2)
        return true;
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
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() <= kMaxSnapshotPixels)
        record->image = reader.read();
    else
        record->image = QImage();
    unlockBusy();
    return true;
}

bool QWifiImage::usbCurrentImage(STRUCT_IMAGE_DATA *record)
{
    qCDebug(lcCamera) << "1---进入usb数据获取";
    if (!m_usbCamera)
        return false;
    lockBusy();
    qCDebug(lcCamera) << "start:当前数据长度" << m_currentFrame.size();
    if (m_currentFrame.isEmpty()) {
        unlockBusy();
        return false;
    }
    const int width = m_currentWidth;
    const int height = m_currentHeight;
    const int format = m_usbDescription.format;
    qCDebug(lcCamera) << "--获取图片数据--start";
    qCDebug(lcCamera) << "获取test1";
    qCDebug(lcCamera) << "获取test3" << width << height;
    qCDebug(lcCamera) << "video des format :: " << format;
    if (format == FrameFormat::MJPG)
        qCDebug(lcCamera) << "获取test2" << m_currentFrame.size();
    if (format == FrameFormat::YUY2 && !m_conversionBuffer)
        m_conversionBuffer.reset(new uchar[kConversionBufferSize]);

    int libyuvResult = 0;
    const UsbFrameConverter::Snapshot result =
        UsbFrameConverter::snapshot(m_currentFrame, format, width, height, m_conversionBuffer.get(),
                                    m_conversionBuffer ? size_t(kConversionBufferSize) : 0, &record->image,
                                    &libyuvResult);
    switch (result) {
    case UsbFrameConverter::Snapshot::Made:
    case UsbFrameConverter::Snapshot::NotDecoded:
        if (format == FrameFormat::MJPG)
            qCDebug(lcCamera) << (result == UsbFrameConverter::Snapshot::Made ? "change jpg succeed" : "change jpg failed");
        if (format == FrameFormat::YUY2)
            qCDebug(lcCamera) << "libyuv ret :: " << libyuvResult << width << height;
        break;
    case UsbFrameConverter::Snapshot::UnknownFormat:
        qCDebug(lcCamera) << "usb video format invalid";
        break;
    case UsbFrameConverter::Snapshot::Refused:
        // The bytes do not fit their size or the conversion buffer; a picture
        // made from them would be read or written past the end.
        qCDebug(lcCamera) << "usb frame refused for a snapshot" << m_currentFrame.size() << width << height << format;
        unlockBusy();
        return false;
    }
    qCDebug(lcCamera) << "--获取图片数据--end";
    record->width = width;
    record->height = height;
    qCDebug(lcCamera) << "存入结构体的宽高：" << width << height;
    unlockBusy();
    return true;
}

QList<QString> QWifiImage::get_resoltion_list(bool refresh)
{
    if (refresh && m_cameraType == 1 && m_usbCamera) {
        m_resoltion_list = m_usbCamera->getCameraResolutionByName(m_deviceId);
        for (const QString &name : qAsConst(m_resoltion_list))
            qCDebug(lcCamera) << name;
    }
    if (refresh && m_cameraType == 2) {
        const QByteArray command = UdpCommand::getResolutionList(CommandSequence::shared().next());
        const QHostAddress target(QString::fromLatin1(m_cameraAddress));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const qint64 sent = m_commandSocket.writeDatagram(command, target, quint16(m_commandPort));
            if (sent > 0)
                qCDebug(lcCamera) << "发送获取分辨率指令成功:长度 " << sent;
            else
                qCDebug(lcCamera) << "**发送获取分辨率指令失败！ ";
            m_commandSocket.waitForReadyRead(50);
            bool parsed = false;
            while (m_commandSocket.hasPendingDatagrams()) {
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
                if (!datagram.startsWith("RETCMD"))
                    continue;
                qCDebug(lcCamera) << "开始解释分辨率报文...";
                if (ResolutionReplyParser::isUsableReply(datagram)) {
                    applyResolutionReply(datagram);
                    parsed = true;
                    break;
                }
            }
            if (parsed)
                break;
        }
    }
    return m_resoltion_list;
}

void QWifiImage::applyResolutionReply(const QByteArray &datagram)
{
    m_resolutions = ResolutionReplyParser::parse(datagram.mid(ResolutionReplyParser::kPayloadOffset));
    m_resoltion_list.clear();
    qCDebug(lcCamera) << "m_resoltion_list sorted:";
    for (const RESOLUTION_LIST &r : qAsConst(m_resolutions)) {
        qCDebug(lcCamera) << r.name;
        m_resoltion_list.append(r.name);
    }
}

bool QWifiImage::set_resoltion(int width, int height)
{
    if (m_cameraType == 1)
        return reopenUsb(width, height);
    if (m_cameraType != 2)
        return true;
    const QByteArray command = UdpCommand::setResolution(width, height, CommandSequence::shared().next());
    const qint64 sent =
        m_commandSocket.writeDatagram(command, QHostAddress(QString::fromLatin1(m_cameraAddress)), quint16(m_commandPort));
    if (qint32(sent) < 1) {
        qCDebug(lcCamera) << "**发送设置分辨率指令失败！ ";
        return false;
    }
    qCDebug(lcCamera) << "发送设置分辨率指令成功:长度 " << sent;
    return true;
}

bool QWifiImage::reopenUsb(int width, int height)
{
    if (!m_usbCamera) {
        emit sig_error(QStringLiteral("USB camera not init !!!"));
        return false;
    }
    replaceUsbCamera();
    replaceUsbDisplay();
    m_usbDisplay->attach(m_window);
    if (!m_usbCamera->open(m_deviceId, width, height, 25)) {
        emit sig_error(QStringLiteral("USB camera open failed !!!"));
        return false;
    }
    attachUsbFrames();
    return true;
}

bool QWifiImage::set_auto_focus(bool stayOn)
{
    if (m_cameraType == 2)
        startFocus(stayOn, QString::fromLatin1(m_cameraAddress));
    return true;
}

bool QWifiImage::set_ip_auto_focus(bool stayOn, const QString &ip)
{
    startFocus(stayOn, ip);
    return true;
}

// Each focus thread quits once its datagrams are sent; the thread and its
// worker then free themselves.
void QWifiImage::startFocus(bool stayOn, const QString &address)
{
    auto *worker = new ostrel::QCameraFocus(address, m_commandPort, stayOn);
    auto *thread = new QThread;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &ostrel::QCameraFocus::start, Qt::QueuedConnection);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_focus = worker;
    m_focusThread = thread;
    thread->start(QThread::InheritPriority);
}
