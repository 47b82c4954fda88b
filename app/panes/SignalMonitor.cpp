#include "panes/SignalMonitor.h"

SignalMonitor::Outcome SignalMonitor::tick(bool good)
{
    Outcome out;
    m_has_signal = good;
    if (good) {
        // In a camera pane a good tick clears neither counter: after a short
        // gap the next loss shows the label and restarts sooner.
        if (m_policy.good_resets) {
            m_retry_ticks = 0;
            m_no_signal_ticks = 0;
        }
        out.became_good = m_state != Good;
        m_state = Good;
        return out;
    }
    out.became_lost = m_state != Lost;
    m_state = Lost;
    if (m_no_signal_ticks < m_policy.quiet_bad_ticks)
        ++m_no_signal_ticks;
    else
        out.show_label = true;
    if (++m_retry_ticks > m_policy.restart_after) {
        m_retry_ticks = 0;
        out.restart = true;
    }
    return out;
}

void SignalMonitor::camera_started()
{
    m_retry_ticks = 0;
    m_no_signal_ticks = 0;
}

void SignalMonitor::camera_stopped()
{
    m_has_signal = false;
    m_no_signal_ticks = 0;
}
