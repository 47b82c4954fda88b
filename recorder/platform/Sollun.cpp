#include "Sollun.h"

#include "CaptureGeometry.h"
#include "RecordingSession.h"
#include "ScreenGrabber.h"

#include "platform/RecordingLibraryLog.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kFramesPerSecond = 25;
}

Sollun::Sollun(QObject *parent) : QObject(parent) {}

Sollun::~Sollun()
{
    if (m_session)
        m_session->stop();
}

bool Sollun::start(QRect rect, QString file, QString audio_device, int width, int height, bool flag, int monitor)
{
    Q_UNUSED(audio_device);
    Q_UNUSED(flag);
    // Refusals are reported after returning, like every other outcome, so the
    // caller sees the same order of events whichever way the start goes.
    auto refuse = [this](int type, const QString &why) {
        QTimer::singleShot(0, this, [this, type, why] { emit sig_record_error(type, why); });
        return false;
    };
    if (isRecording())
        return refuse(ErrorBusy, tr("A recording is already running."));
    if (m_session) // a failed earlier attempt
        m_session.reset();
    const QString unsupported = ScreenGrabber::unsupportedReason();
    if (!unsupported.isEmpty())
        return refuse(ErrorUnsupported, unsupported);
    if (file.isEmpty())
        return refuse(ErrorArguments, tr("No file name for the recording."));
    const QRect monitorRect = ScreenGrabber::monitorGeometry(monitor);
    if (!monitorRect.isValid())
        return refuse(ErrorArguments, tr("Monitor %1 does not exist.").arg(monitor));
    const QList<QScreen *> screens = QGuiApplication::screens();
    const double dpr = screens.at(monitor)->devicePixelRatio();
    const CaptureGeometry geometry = CaptureGeometry::compute(rect, monitorRect, dpr, width, height);
    if (!geometry.valid)
        return refuse(ErrorArguments, tr("The recording region lies outside monitor %1.").arg(monitor));

    qCDebug(lcRecordingLibrary) << "recording" << geometry.region << "to" << geometry.output << file;
    RecordingSession::Callbacks callbacks;
    // The start is reported on this object's thread, and the first picture is
    // taken only once the receivers have returned: they take their countdown
    // and other overlays off the screen first, so the video never opens on them.
    callbacks.started = [this] {
        QMetaObject::invokeMethod(this, [this] {
            const QPointer<Sollun> alive(this); // receivers wait with events served
            emit sig_record_started();
            if (alive && m_session) // a receiver may have stopped the recording meanwhile
                m_session->beginFrames();
        }, Qt::QueuedConnection);
    };
    callbacks.error = [this](int type, const QString &message) { emit sig_record_error(type, message); };
    m_session = std::make_unique<RecordingSession>(RecordingSession::Params{geometry, file, kFramesPerSecond},
                                                   std::move(callbacks));
    m_session->launch();
    return true;
}

void Sollun::SetDataPath(QString path)
{
    m_dataPath = path;
}

void Sollun::pause()
{
    if (m_session)
        m_session->pause();
}

void Sollun::resume()
{
    if (m_session)
        m_session->resume();
}

bool Sollun::stop()
{
    if (!m_session)
        return false;
    const bool ok = m_session->stop();
    m_lastStats = {m_session->captured(), m_session->encoded(), m_session->dropped()};
    m_session.reset();
    emit sig_record_stopped();
    return ok;
}

bool Sollun::isRecording() const
{
    return m_session && !m_session->failed();
}

Sollun::Stats Sollun::stats() const
{
    if (m_session)
        return {m_session->captured(), m_session->encoded(), m_session->dropped()};
    return m_lastStats;
}

void Sollun::slot_record_return_info(QString err_info)
{
    emit sig_record_return_info(err_info);
}
