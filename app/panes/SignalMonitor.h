#pragma once
// Counts the pane's 2-second signal checks: when to tell the main window the
// picture came or went, when to show the no-signal label (4th bad tick) and
// when to restart the camera (6th bad tick since the last start).

class SignalMonitor
{
public:
    enum State { Unknown = 0, Good = 1, Lost = 2 };

    struct Outcome
    {
        bool became_good = false;  // enable and refill the resolution selector
        bool became_lost = false;  // disable and clear it
        bool show_label = false;   // show "暂无信号"
        bool restart = false;      // close and reopen the camera
    };

    Outcome tick(bool good);
    // A camera started: both counters from zero.
    void camera_started();
    // A camera stopped.
    void camera_stopped();

    bool has_signal() const { return m_has_signal; }
    State state() const { return m_state; }
    int retry_ticks() const { return m_retry_ticks; }
    int no_signal_ticks() const { return m_no_signal_ticks; }

private:
    State m_state = Unknown;
    bool m_has_signal = false;
    int m_retry_ticks = 0;
    int m_no_signal_ticks = 0;
};
