#pragma once
// One recording: a capture thread that grabs the screen at the frame rate and
// stamps each picture from the clock, and an encoder thread that converts,
// encodes and writes. Created by Sollun::start, ended by stop().
//
// The capture thread opens the grab and the file, reports `started`, and then
// holds its first picture until beginFrames(): whoever asked for the recording
// first clears its own windows (a countdown) off the recorded area.
//
// Threads: launch, beginFrames, pause, resume and stop are called from one
// controlling thread; the callbacks run on the capture or encoder thread.
#include "CaptureGeometry.h"
#include "RecordingClock.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class FragmentedMp4Writer;
class FrameQueue;

class RecordingSession
{
public:
    struct Params {
        CaptureGeometry geometry;
        QString file;
        int fps = 25;
    };
    struct Callbacks {
        std::function<void()> started;
        std::function<void(int type, const QString &message)> error;
    };

    RecordingSession(Params params, Callbacks callbacks);
    ~RecordingSession();

    void launch();
    // Lets the capture thread take pictures; until then it waits after `started`.
    void beginFrames();
    void pause();
    void resume();
    // Stops the threads and finishes the file; true when a playable file exists.
    bool stop();
    // True once a worker has failed (the error callback has run).
    bool failed() const { return m_failed.load(); }

    std::int64_t captured() const { return m_captured.load(); }
    std::int64_t encoded() const { return m_encoded.load(); }
    std::int64_t dropped() const { return m_dropped.load(); }

private:
    void captureMain();
    void encoderMain();
    void fail(int type, const QString &message);
    void requestStop();
    // Capture thread: returns once pictures are allowed or the session stops.
    void waitForFirstFrame();
    void joinAll();

    const Params m_params;
    const Callbacks m_callbacks;
    RecordingClock m_clock;
    std::unique_ptr<FrameQueue> m_queue;
    std::unique_ptr<FragmentedMp4Writer> m_writer;
    std::thread m_capture;
    std::thread m_encoder;
    std::atomic<bool> m_stop{false};
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    bool m_framesAllowed = false; // guarded by m_gateMutex
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_written{false};
    std::atomic<std::int64_t> m_captured{0};
    std::atomic<std::int64_t> m_encoded{0};
    std::atomic<std::int64_t> m_dropped{0};
};
