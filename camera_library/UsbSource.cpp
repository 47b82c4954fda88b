#include "UsbSource.h"

#include "CSDLShow.h"
#include "CameraLog.h"
#include "FrameFormat.h"
#include "JCamera.h"
#include "LatestRawFrame.h"
#include "SharedView.h"
#include "UsbFrameConverter.h"
#include "include/Ostrel.h"

#include <QThread>
#include <exception>

UsbSource::UsbSource(SourceHost &host, SharedView &view, QObject *frameReceiver)
    : m_host(host), m_view(view), m_frameReceiver(frameReceiver),
      m_raw(std::make_shared<LatestRawFrame>(&view.freeze))
{
}

UsbSource::~UsbSource()
{
    release();
}

void UsbSource::release()
{
    // The camera's destructor joins its capture thread, so no frame is drawn
    // into the display while it is cleared and deleted below.
    delete m_camera;
    m_camera = nullptr;
    if (m_display) {
        m_display->clear(255, 243, 239, 236);
        m_display->releaseDecoder();
        m_display->releaseRenderer();
        delete m_display;
        m_display = nullptr;
    }
}

bool UsbSource::open(void *window)
{
    // The old camera goes first: its capture thread may still be drawing into the old display.
    replaceCamera();
    replaceDisplay();
    m_display->attach(window);
    m_window = window;

    const QString id = m_host.deviceId();
    const QList<QString> sizes = m_camera->getCameraResolutionByName(id);
    if (sizes.isEmpty())
        return false;
    const QSize size = JCamera::chooseOpenSize(sizes);
    qCDebug(lcCamera) << "get camera last resolution :: " << sizes.last() << id;
    m_camera->open(id, size.width(), size.height(), 25);
    attachFrames();
    return true;
}

// Made anew, the old one deleted (which stops its capture).
void UsbSource::replaceCamera()
{
    JCamera *camera = new JCamera;
    camera->keepRawFramesIn(m_raw);
    delete m_camera;
    m_camera = camera;
}

// Made first and the old one deleted after, so SDL stays initialised in between.
void UsbSource::replaceDisplay()
{
    CSDLShow *display = new CSDLShow;
    delete m_display;
    m_display = display;
}

void UsbSource::attachFrames()
{
    CSDLShow *display = m_display;
    m_camera->setFrameCallback([this, display](const VideoFrame &frame) { drawFrame(display, frame); });
    QObject::connect(m_camera, SIGNAL(sigFrameBytes(QByteArray, VideoDescription)), m_frameReceiver,
                     SLOT(slFrameBytes(QByteArray, VideoDescription)));
}

// Capture thread. The display outlives the capture: the camera is always
// stopped or deleted before its display is.
void UsbSource::drawFrame(CSDLShow *display, const VideoFrame &frame)
{
    try {
        m_view.frameArrived();
        if (m_view.freeze.load())
            return;
        if (m_view.takeNewReportedSize(frame.width, frame.height))
            m_host.announceSize(frame.width, frame.height);
        if (!display)
            return;
        if (display->uploadI420(frame.y, frame.width, frame.height, frame.fullRange) == 1)
            display->draw(m_view.showRect(), m_view.rotation.load(), m_view.flip.load());
    } catch (const std::exception &e) {
        qCWarning(lcCamera) << "usb frame dropped:" << e.what();
    } catch (...) {
        qCWarning(lcCamera) << "usb frame dropped";
    }
}

void UsbSource::start()
{
    if (m_camera)
        m_camera->start();
}

void UsbSource::stop()
{
    if (m_camera)
        m_camera->stop();
}

// A paused camera delivers nothing on purpose; that is not a lost picture.
bool UsbSource::pause(bool paused)
{
    m_paused = paused;
    if (m_camera)
        m_camera->setPaused(paused);
    return true;
}

bool UsbSource::isConnected() const
{
    return m_camera && m_view.msSinceLastFrame() <= kNoImageMs;
}

void UsbSource::storeFrame(const QByteArray &bytes, const VideoDescription &desc)
{
    m_view.frameArrived();
    if (m_view.takeNewReportedSize(desc.width, desc.height))
        m_host.announceSize(desc.width, desc.height);
    m_raw->offerOwned(bytes, desc); // not while frozen
}

void UsbSource::lockBusy()
{
    bool expected = false;
    while (!m_busy.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        QThread::yieldCurrentThread();
    }
}

bool UsbSource::currentImage(STRUCT_IMAGE_DATA *record)
{
    qCDebug(lcCamera) << "1---进入usb数据获取";
    if (!m_camera)
        return false;
    lockBusy();
    // A copy: the capture layer may reuse the kept bytes as soon as a newer
    // frame arrives, and the conversion below takes a while.
    QByteArray frame;
    VideoDescription description;
    const bool kept = m_raw->copy(&frame, &description);
    qCDebug(lcCamera) << "start:当前数据长度" << frame.size();
    if (!kept) {
        unlockBusy();
        return false;
    }
    const int width = description.width;
    const int height = description.height;
    const int format = description.format;
    qCDebug(lcCamera) << "--获取图片数据--start";
    qCDebug(lcCamera) << "获取test1";
    qCDebug(lcCamera) << "获取test3" << width << height;
    qCDebug(lcCamera) << "video des format :: " << format;
    if (format == FrameFormat::MJPG)
        qCDebug(lcCamera) << "获取test2" << frame.size();
    const bool packedYuv = format == FrameFormat::YUY2 || format == FrameFormat::UYVY;
    if (packedYuv && !m_conversionBuffer)
        m_conversionBuffer.reset(new uchar[kConversionBufferSize]);

    int libyuvResult = 0;
    const UsbFrameConverter::Snapshot result =
        UsbFrameConverter::snapshot(frame, format, width, height, m_conversionBuffer.get(),
                                    m_conversionBuffer ? size_t(kConversionBufferSize) : 0, &record->image,
                                    &libyuvResult);
    switch (result) {
    case UsbFrameConverter::Snapshot::Made:
    case UsbFrameConverter::Snapshot::NotDecoded:
        if (format == FrameFormat::MJPG)
            qCDebug(lcCamera) << (result == UsbFrameConverter::Snapshot::Made ? "change jpg succeed" : "change jpg failed");
        if (packedYuv)
            qCDebug(lcCamera) << "libyuv ret :: " << libyuvResult << width << height;
        break;
    case UsbFrameConverter::Snapshot::UnknownFormat:
        qCDebug(lcCamera) << "usb video format invalid";
        break;
    case UsbFrameConverter::Snapshot::Refused:
        // The bytes do not fit their size or the conversion buffer; a picture
        // made from them would be read or written past the end.
        qCDebug(lcCamera) << "usb frame refused for a snapshot" << frame.size() << width << height << format;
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

void UsbSource::refreshResolutions(QList<QString> *names)
{
    if (!m_camera)
        return;
    *names = m_camera->getCameraResolutionByName(m_host.deviceId());
    for (const QString &name : qAsConst(*names))
        qCDebug(lcCamera) << name;
}

bool UsbSource::setResolution(int width, int height)
{
    if (!m_camera) {
        m_host.reportError(QStringLiteral("USB camera not init !!!"));
        return false;
    }
    replaceCamera();
    replaceDisplay();
    m_display->attach(m_window);
    if (!m_camera->open(m_host.deviceId(), width, height, 25)) {
        m_host.reportError(QStringLiteral("USB camera open failed !!!"));
        return false;
    }
    attachFrames();
    return true;
}
