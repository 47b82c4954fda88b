#pragma once
// Counts a pane's periodic signal checks: when to tell the window the picture
// came or went, when to show the no-signal label and when to restart the
// camera. A camera pane shows the label on the 4th bad tick and restarts on
// the 6th since the last start; the scan window's pane shows it at once and
// restarts on the 11th bad tick since the last good picture.

class SignalMonitor
{
public:
    enum State { Unknown = 0, Good = 1, Lost = 2 };

    struct Policy
    {
        int quiet_bad_ticks = 3;     // bad ticks before the label shows
        int restart_after = 5;       // restart when the bad count exceeds this
        bool good_resets = false;    // a good tick clears the bad counts
    };
    static Policy pane_policy() { return Policy{}; }
    static Policy scan_policy() { return Policy{0, 10, true}; }

    explicit SignalMonitor(const Policy &policy = pane_policy()) : m_policy(policy) {}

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
    Policy m_policy;
    State m_state = Unknown;
    bool m_has_signal = false;
    int m_retry_ticks = 0;
    int m_no_signal_ticks = 0;
};
