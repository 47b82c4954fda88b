#pragma once
// Times the fading of flash lines on a thread of its own: 2 s after a request
// it asks the canvas, one segment every 10 ms, to remove the oldest waiting
// flash-line segment, until none waits; then it sleeps in its event loop
// (no timer runs) until the next request. The scene is only ever changed on
// the GUI thread: the worker just emits `send_remove_oldest`, queued.
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>

class paintFlashline : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelayMs = 2000;
    static constexpr int kStepMs = 10;

    // `waiting` is the canvas's count of waiting segments, kept on the GUI thread.
    explicit paintFlashline(const std::atomic<int> &waiting);
    // Stops the timers and ends the thread before returning.
    ~paintFlashline() override;

    bool running() const { return m_thread.isRunning(); }
    bool active() const { return m_active.load(); }

public slots:
    // Starts a removal round unless one is under way.
    void flashlinedelete_need(bool need);
    // One removal step.
    void flashlinedelete();

signals:
    void send_remove_oldest();

private:
    const std::atomic<int> &m_waiting;
    QThread m_thread;
    QTimer m_delay;
    QTimer m_step;
    std::atomic<bool> m_active{false};
};
