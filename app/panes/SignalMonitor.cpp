#include "panes/SignalMonitor.h"

SignalMonitor::Outcome SignalMonitor::tick(bool good)
{
    Outcome out;
    m_has_signal = good;
    if (good) {
        // A good tick clears neither counter: after a short gap the next loss
        // shows the label and restarts sooner.
        out.became_good = m_state != Good;
        m_state = Good;
        return out;
    }
    out.became_lost = m_state != Lost;
    m_state = Lost;
    if (m_no_signal_ticks < 3)
        ++m_no_signal_ticks;
    else
        out.show_label = true;
    if (++m_retry_ticks > 5) {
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
