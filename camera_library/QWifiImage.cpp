/*
 * Forwards each camera operation to the source picked by the camera type, and watches for pictures
 * that stop coming. init stores the type and device id and prepares the wireless link or the USB
 * device. start runs the source and a repeating check timer that reports a disconnect when no
 * frame has come for kNoImageMs. The sources share m_view with this object and call back through
 * SourceHost for size announcements, errors and the device id.
 */
#include "QWifiImage.h"

#include "CameraLog.h"
#include "UsbSource.h"
#include "WirelessSource.h"
#include "include/Ostrel.h"

#include <QTimer>
#include <exception>

namespace {

// Camera types other than 1 and 2: nothing to start, no picture, every
// request answered as done. A wireless link still running from an earlier
// type is stopped with them.
class NoSource : public CameraSource
{
public:
    explicit NoSource(WirelessSource &wireless) : m_wireless(wireless) {}
    void start() override {}
    void stop() override { m_wireless.stop(); }
    bool isConnected() const override { return false; }
    bool isStopped() const override { return false; }
    bool currentImage(STRUCT_IMAGE_DATA *) override { return true; }
    void refreshResolutions(QList<QString> *) override {}
    bool setResolution(int, int) override { return true; }
    void autoFocus(bool) override {}

private:
    WirelessSource &m_wireless;
};

} // namespace

// Members are built in declaration order, so m_view exists before the sources take a reference to
// it, and m_wireless exists before m_none borrows it.
QWifiImage::QWifiImage(QObject *parent)
    : QObject(parent), m_wireless(new WirelessSource(*this, m_view, this)), m_usb(new UsbSource(*this, m_view, this)),
      m_none(new NoSource(*m_wireless))
{
    // Registered so these types can travel through queued connections such as the one to
    // slFrameBytes.
    qRegisterMetaType<VideoDescription>("VideoDescription");
    qRegisterMetaType<RESOLUTION_LIST>("RESOLUTION_LIST");
}

QWifiImage::~QWifiImage()
{
    // stop() reaches only the current source, so the wireless link is stopped directly too, before
    // the sources let go of their device and display.
    stop();
    m_wireless->stop();
    m_usb->release();
    m_wireless->releaseDisplay();
}

CameraSource &QWifiImage::source() const
{
    switch (m_cameraType) {
    case 1: return *m_usb;
    case 2: return *m_wireless;
    default: return *m_none;
    }
}

bool QWifiImage::init(void *window, int cameraType, const char *deviceId)
{
    const QString id = deviceId ? QString::fromLatin1(deviceId) : QString();
    // A null or empty id fails, leaving the stored type and id unchanged.
    if (id.isEmpty())
        return false;
    m_cameraType = cameraType;
    m_deviceId = id;
    if (cameraType == 2) {
        m_wireless->init(window, id.toLatin1());
        return true;
    }
    return m_usb->open(window); // every other type is taken as USB here
}

void QWifiImage::start()
{
    if (m_deviceId.isEmpty()) {
        emit sig_error(QStringLiteral("请先设置设备标识"));
        return;
    }
    source().start();
    // The timer is made once and restarted on every start, firing every kNoImageMs.
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        connect(m_checkTimer, SIGNAL(timeout()), this, SLOT(connected_timerUpdate()));
    }
    m_checkTimer->start(kNoImageMs);
}

void QWifiImage::stop()
{
    if (m_checkTimer)
        m_checkTimer->stop();
    source().stop();
}

void QWifiImage::pause(bool paused)
{
    // A source that handles pausing itself returns true; otherwise pausing falls back to a full
    // stop or start.
    if (source().pause(paused))
        return;
    if (paused)
        stop();
    else
        start();
}

bool QWifiImage::is_connected() const
{
    return source().isConnected();
}

bool QWifiImage::is_stoped() const
{
    return source().isStopped();
}

void QWifiImage::connected_timerUpdate()
{
    if (!source().watchesPicture())
        return;
    const qint64 elapsed = m_view.msSinceLastFrame();
    // With kNoImageMs at 4000, a tick 4500 ms after the last frame emits sig_disconnected, and
    // each later tick emits it again until a frame arrives.
    if (elapsed > kNoImageMs) {
        qCDebug(lcCamera) << "time update timeout, camera type: " << m_cameraType << elapsed;
        emit sig_disconnected(m_cameraType);
    }
}

QString QWifiImage::slot_write_frame(int image_width, int image_height, QByteArray write_buffer)
{
    // Errors are caught so none reaches the link worker; "True" is returned even for a dropped
    // frame.
    try {
        m_wireless->takeFrame(image_width, image_height, write_buffer);
    } catch (const std::exception &e) {
        qCWarning(lcCamera) << "frame dropped:" << e.what();
    } catch (...) {
        qCWarning(lcCamera) << "frame dropped";
    }
    return QStringLiteral("True");
}

void QWifiImage::slFrameBytes(QByteArray buffer, VideoDescription desc)
{
    m_usb->storeFrame(buffer, desc);
}

bool QWifiImage::get_current_image(STRUCT_IMAGE_DATA *record)
{
    // A null record fails without asking the source.
    return record && source().currentImage(record);
}

QList<QString> QWifiImage::get_resoltion_list(bool refresh)
{
    // Without refresh, the list from the last refresh is returned; it starts empty.
    if (refresh)
        source().refreshResolutions(&m_resoltion_list);
    return m_resoltion_list;
}

bool QWifiImage::set_resoltion(int width, int height)
{
    return source().setResolution(width, height);
}

bool QWifiImage::set_auto_focus(bool stayOn)
{
    source().autoFocus(stayOn);
    return true;
}

bool QWifiImage::set_ip_auto_focus(bool stayOn, const QString &ip)
{
    // Goes to the wireless source whatever the camera type, as do the command address, records,
    // observer and port below.
    m_wireless->startFocus(stayOn, ip);
    return true;
}

QByteArray QWifiImage::commandAddress() const
{
    return m_wireless->commandAddress();
}

QList<RESOLUTION_LIST> QWifiImage::resolutionRecords() const
{
    return m_wireless->resolutionRecords();
}

void QWifiImage::setFrameObserver(std::function<void(const QByteArray &)> observer)
{
    m_wireless->setFrameObserver(std::move(observer));
}

void QWifiImage::setStreamPort(quint16 port)
{
    m_wireless->setStreamPort(port);
}
