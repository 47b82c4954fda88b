#include "RecordingSession.h"

#include "FfmpegHandles.h"
#include "FragmentedMp4Writer.h"
#include "FrameQueue.h"
#include "Mp4Finisher.h"
#include "ScreenGrabber.h"

#include "platform/RecordingLibraryLog.h"

namespace {
// Room for a hiccup of the encoder (about a quarter second); beyond that
// pictures are dropped. At 1080p each held picture is 8 MB.
constexpr std::size_t kQueueDepth = 6;
} // namespace

RecordingSession::RecordingSession(Params params, Callbacks callbacks)
    : m_params(std::move(params)), m_callbacks(std::move(callbacks)), m_clock(1000000 / m_params.fps),
      m_queue(std::make_unique<FrameQueue>(kQueueDepth))
{
}

RecordingSession::~RecordingSession()
{
    requestStop();
    m_queue->close();
    joinAll();
}

void RecordingSession::launch()
{
    m_capture = std::thread([this] { captureMain(); });
}

void RecordingSession::beginFrames()
{
    {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_framesAllowed = true;
    }
    m_gate.notify_all();
}

// Under the gate's lock, so a capture thread about to wait cannot miss it.
void RecordingSession::requestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_stop = true;
    }
    m_gate.notify_all();
}

void RecordingSession::waitForFirstFrame()
{
    std::unique_lock<std::mutex> lock(m_gateMutex);
    m_gate.wait(lock, [this] { return m_framesAllowed || m_stop.load(); });
}

void RecordingSession::pause()
{
    m_clock.pause(RecordingClock::monotonicNowUs());
}

void RecordingSession::resume()
{
    m_clock.resume(RecordingClock::monotonicNowUs());
}

void RecordingSession::fail(int type, const QString &message)
{
    qCWarning(lcRecordingLibrary).noquote() << "recording failed:" << message;
    if (!m_failed.exchange(true) && m_callbacks.error)
        m_callbacks.error(type, message);
    requestStop();
}

void RecordingSession::captureMain()
{
    try {
        const CaptureGeometry &g = m_params.geometry;
        std::unique_ptr<ScreenGrabber> grabber = ScreenGrabber::create();
        grabber->open(g.region, m_params.fps);
        m_writer = std::make_unique<FragmentedMp4Writer>();
        m_writer->open(m_params.file, QSize(grabber->width(), grabber->height()), grabber->pixelFormat(),
                       grabber->stride(), g.output, m_params.fps);
        m_encoder = std::thread([this] { encoderMain(); });
        if (m_callbacks.started)
            m_callbacks.started();
        waitForFirstFrame();
        // The grab paces its frames from the moment it was opened: after the
        // wait it would hand over the missed ones in a burst. Open it anew so
        // the first frames keep the frame interval.
        if (!m_stop.load())
            grabber->open(g.region, m_params.fps);
        while (!m_stop.load()) {
            FrameQueue::Item item;
            item.packet.reset(av_packet_alloc());
            if (!item.packet)
                throw ffh::Failure(4, "out of memory");
            grabber->grab(item.packet.get());
            item.timeUs = m_clock.frameTime(RecordingClock::monotonicNowUs());
            if (item.timeUs < 0)
                continue;
            ++m_captured;
            if (!m_queue->push(item))
                ++m_dropped;
        }
    } catch (const ffh::Failure &e) {
        fail(e.type, QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        fail(4, QString::fromStdString(e.what()));
    } catch (...) {
        fail(4, QStringLiteral("unexpected failure in the screen grab"));
    }
    m_queue->close();
}

void RecordingSession::encoderMain()
{
    try {
        FrameQueue::Item item;
        while (m_queue->pop(item)) {
            m_writer->write(item.packet->data, item.timeUs);
            m_encoded = m_writer->framesWritten();
            item.packet.reset();
        }
        m_written = m_writer->close();
        m_encoded = m_writer->framesWritten();
    } catch (const ffh::Failure &e) {
        fail(e.type, QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        fail(5, QString::fromStdString(e.what()));
    } catch (...) {
        fail(5, QStringLiteral("unexpected failure in the encoder"));
    }
    // Whatever happened, release the file now (a failed one stays as the
    // fragmented MP4 written so far).
    m_writer.reset();
}

void RecordingSession::joinAll()
{
    if (m_capture.joinable())
        m_capture.join();
    if (m_encoder.joinable())
        m_encoder.join();
}

bool RecordingSession::stop()
{
    requestStop();
    joinAll();
    if (!m_written.load())
        return false;
    QString why;
    if (!Mp4Finisher::finish(m_params.file, &why))
        qCWarning(lcRecordingLibrary).noquote() << "recording kept as fragmented MP4:" << why;
    return true;
}
