/*
 * Drives one USB camera through a capture backend: it lists a device's sizes, opens the device in
 * the best format it offers and turns each delivered frame into an I420 picture. Frames arrive on
 * the capture thread in video_proc, which hands them to processFrame. processFrame converts into a
 * pool buffer, offers the raw bytes to m_raw and passes the picture to the frame callback under
 * m_callbackMutex. m_raw->keepOwnCopy() is called before any step that frees or reuses the
 * device's buffers.
 */
#include "JCamera.h"

#include "CameraLog.h"
#include "FrameFormat.h"
#include "UsbFrameConverter.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace {

// "1280x720" gives 1280 x 720; a name without 'x' gives its number with height 0, and text that is
// not a number counts as 0.
QSize parseResolution(const QString &name)
{
    const int x = name.indexOf(QLatin1Char('x'));
    if (x < 0)
        return QSize(name.toInt(), 0);
    return QSize(name.left(x).toInt(), name.mid(x + 1).toInt());
}

bool deviceMatches(const QString &name, const capture::VideoDevice &device)
{
    // An empty path would be a suffix of every name.
    return !device.path.empty() && name.endsWith(QString::fromStdString(device.path));
}

}  // namespace

// With no backend given, the process's current one is used.
JCamera::JCamera(std::shared_ptr<capture::CaptureBackend> backend, QObject *parent)
    : QObject(parent), m_backend(backend ? std::move(backend) : capture::currentBackend())
{
    qRegisterMetaType<VideoDescription>("VideoDescription");
    capture::setLogCallback(&JCamera::device_log_cb, this);
    m_device = m_backend->createDevice(capture::InitGraph::False);
    m_device->resetGraph();
    qCDebug(lcCamera) << "JCamera() ..... ";
}

// Stopping first joins the capture thread, so the steps after it cannot race a frame; the callback
// is cleared last, under its lock.
JCamera::~JCamera()
{
    // The device joins its capture thread here, so no frame reaches this object afterwards.
    if (m_device)
        m_device->stop();
    m_raw->keepOwnCopy(); // the device's buffers go with it
    qCDebug(lcCamera) << "~JCamera() ..... ";
    capture::clearLogCallback(this);
    m_frameBuffers.reset();
    m_device.reset();
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = nullptr;
}

void JCamera::logCapability(const capture::VideoInfo &cap)
{
    qCDebug(lcCamera) << "camera info " << cap.maxCX << cap.maxCY << cap.format << cap.maxInterval;
}

QList<QString> JCamera::getCameraResolutionByName(const QString &name)
{
    qCDebug(lcCamera) << "getCameraResolutionByName >>> " << name;
    // The list is cached: once filled, it is returned for any name without asking the backend
    // again.
    if (!m_resolutions.isEmpty())
        return m_resolutions;
    if (!m_device)
        m_device = m_backend->createDevice(capture::InitGraph::True);

    std::vector<capture::VideoDevice> devices;
    m_backend->enumVideoDevices(devices);
    QSet<QString> names;
    for (const capture::VideoDevice &device : devices) {
        if (!deviceMatches(name, device))
            continue;
        for (const capture::VideoInfo &cap : device.caps) {
            logCapability(cap);
            // Widths at or above kMaxListedWidth are left out, and the set drops sizes listed
            // twice.
            if (cap.maxCX < kMaxListedWidth)
                names.insert(QStringLiteral("%1x%2").arg(cap.maxCX).arg(cap.maxCY));
        }
    }
    m_resolutions = names.values();
    // Sorted by number, width then height, so 640x480 comes before 1280x720, which a text sort
    // would reverse.
    std::sort(m_resolutions.begin(), m_resolutions.end(), [](const QString &a, const QString &b) {
        const QSize sa = parseResolution(a);
        const QSize sb = parseResolution(b);
        return sa.width() != sb.width() ? sa.width() < sb.width() : sa.height() < sb.height();
    });
    return m_resolutions;
}

QSize JCamera::chooseOpenSize(const QList<QString> &resolutions)
{
    if (resolutions.isEmpty())
        return QSize();
    // 1920x1080 wins when offered; otherwise the last, largest entry of a sorted list is used.
    if (resolutions.contains(QStringLiteral("1920x1080")))
        return QSize(1920, 1080);
    return parseResolution(resolutions.last());
}

bool JCamera::configure(const capture::VideoDevice &device, const capture::VideoInfo &cap, int format, int width,
                        int height)
{
    capture::VideoConfig config;
    config.name = device.name;
    config.path = device.path;
    config.useDefaultConfig = false;
    config.callback = &JCamera::video_proc;
    config.cx = width;
    config.cy_abs = height;
    config.cy_flip = false;
    // A layer that chose a rate for this size (V4L2 lists the slowest as the
    // maximum interval) is opened at it.
    config.frameInterval = cap.openInterval > 0 ? cap.openInterval : cap.maxInterval;
    config.internalFormat = capture::FormatAny;
    config.format = format;
    config.user = this;
    m_raw->keepOwnCopy(); // a new configuration frees the device's buffers
    // Filters are connected and the device started whatever setVideoConfig answered; the answer is
    // only returned.
    const bool accepted = m_device->setVideoConfig(&config);
    m_device->connectFilters();
    m_device->start();
    return accepted;
}

bool JCamera::open(const QString &name, int width, int height, int frameRate)
{
    // The frame rate is not used; the capability's interval decides it.
    Q_UNUSED(frameRate);
    qCDebug(lcCamera) << "select camera name :: " << name << width << height;
    if (!m_device)
        m_device = m_backend->createDevice(capture::InitGraph::True);

    std::vector<capture::VideoDevice> devices;
    m_backend->enumVideoDevices(devices);
    for (const capture::VideoDevice &device : devices) {
        if (!deviceMatches(name, device))
            continue;
        qCDebug(lcCamera) << "list camera name :: " << QString::fromStdString(device.name);
        for (const capture::VideoInfo &cap : device.caps)
            logCapability(cap);

        // The height is not compared: a camera may offer one width at several
        // heights. A range of sizes (min < max) opens at any width inside it.
        const auto find = [&](auto formatOk) -> const capture::VideoInfo * {
            for (const capture::VideoInfo &cap : device.caps)
                if (formatOk(cap.format) && cap.minCX <= width && width <= std::max(cap.minCX, cap.maxCX)
                    && cap.minCY != 0)
                    return &cap;
            return nullptr;
        };
        // Formats are tried in order: MJPEG, then 32-bit RGB, then anything. The first matching
        // device with a usable capability decides the result; a matching device with none falls
        // through to the next device.
        if (const capture::VideoInfo *cap = find([](int f) { return f == capture::FormatMJPEG; })) {
            const bool ok = configure(device, *cap, capture::FormatMJPEG, width, height);
            qCDebug(lcCamera) << "MJPEG open camera :: " << ok << width << height << capture::FormatMJPEG;
            return ok;
        }
        if (const capture::VideoInfo *cap =
                find([](int f) { return f == capture::FormatARGB || f == capture::FormatXRGB; })) {
            const bool ok = configure(device, *cap, cap->format, width, height);
            qCDebug(lcCamera) << "RGB  open camera :: " << ok << width << height << cap->format;
            return ok;
        }
        if (const capture::VideoInfo *cap = find([](int) { return true; })) {
            const bool ok = configure(device, *cap, cap->format, width, height);
            qCDebug(lcCamera) << "default open camera :: " << ok << width << height << cap->format;
            return ok;
        }
    }
    return false;
}

void JCamera::start()
{
    // Only a device that reports itself valid is restarted.
    if (m_device && m_device->valid()) {
        m_raw->keepOwnCopy(); // starting hands every buffer back to the camera
        m_device->start();
    }
}

void JCamera::stop()
{
    if (m_device) {
        m_device->stop();
        m_raw->keepOwnCopy();
    }
}

void JCamera::setFrameCallback(FrameCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = std::move(callback);
}

void JCamera::device_log_cb(capture::LogType type, const char *msg, void *param)
{
    Q_UNUSED(param);
    qCDebug(lcCamera) << static_cast<int>(type) << msg;
}

// Static entry point on the capture thread; config.user carries the JCamera set in configure.
void JCamera::video_proc(const capture::VideoConfig &config, unsigned char *data, size_t size, qlonglong startTime,
                         qlonglong stopTime, long rotation)
{
    Q_UNUSED(startTime);
    Q_UNUSED(stopTime);
    Q_UNUSED(rotation);
    auto *camera = static_cast<JCamera *>(config.user);
    if (!camera)
        return;
    // Frames that arrive while paused are dropped without conversion.
    if (camera->m_paused.load()) {
        camera->m_raw->keepOwnCopy(); // the frame kept so far is about to be reused
        return;
    }
    camera->processFrame(config, data, size);
}

void JCamera::processFrame(const capture::VideoConfig &config, const unsigned char *data, size_t size)
{
    VideoDescription desc;
    desc.width = config.cx;
    desc.height = config.cy_abs;
    desc.constant = 15;
    desc.format = FrameFormat::fromCaptureFormat(config.format);

    UsbFrameConverter::Layout layout;
    // Sizes above INT_MAX, and byte counts that fit no layout for the announced size and format,
    // are refused; classify may also replace the format.
    if (!data || size > static_cast<size_t>(INT_MAX) ||
        !UsbFrameConverter::classify(size, desc.width, desc.height, desc.format, &layout)) {
        qCDebug(lcCamera) << "frame size invalid " << size << desc.width << desc.height << config.format;
        m_raw->keepOwnCopy();
        return;
    }
    desc.format = layout.format;

    // A new size makes a new FrameBuffer, and with it a new pool.
    if (!m_frameBuffers || desc.width != m_frameWidth || desc.height != m_frameHeight) {
        m_frameBuffers = std::make_unique<FrameBuffer>(desc.width, desc.height);
        m_frameWidth = desc.width;
        m_frameHeight = desc.height;
    }
    // With no free buffer the frame is dropped.
    if (!m_frameBuffers->acquire()) {
        qCDebug(lcCamera) << "frame data invalid ";
        m_raw->keepOwnCopy();
        return;
    }
    VideoFrame frame = m_frameBuffers->frame();
    // JPEG frames carry full-range samples; raw ones are treated as video range.
    frame.fullRange = desc.format == FrameFormat::MJPG;
    const int result = UsbFrameConverter::toI420(data, size, layout, frame);
    if (result != 0)
        qCDebug(lcCamera) << "res :: " << result << desc.width << desc.height << size << config.format << layout.fourcc;

    // The raw bytes are offered whatever the conversion result.
    m_raw->offer(data, size, desc);

    // A partly failed conversion (result > 0) leaves a stale pool buffer; drawing it would show an old picture.
    if (result == 0) {
        // Holding the lock keeps setFrameCallback and the destructor from replacing the callback
        // while it runs.
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        if (m_callback)
            m_callback(frame);
    }
    // The buffer goes back to the pool here, so the callback must be done with the frame's planes
    // before it returns.
    m_frameBuffers->release();
}
