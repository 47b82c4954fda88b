#include "ZoomSliderModel.h"

#include <algorithm>

int ZoomSliderModel::clamp(int value)
{
    return std::clamp(value, kMinimum, kMaximum);
}

int ZoomSliderModel::onPaneReport(double ratio, int type)
{
    switch (type) {
    case 0: {
        const int target = clamp(static_cast<int>(ratio * 100));
        // The slider emits no change when the value stays the same; arming the
        // silence then would swallow the user's next move instead of the echo.
        if (target == m_value)
            return -1;
        m_silent = true;
        return target;
    }
    case 1:
        if (!m_pinching) {
            m_pinching = true;
            m_pinchBase = m_value;
            return -1;
        }
        return pinched(ratio);
    case 2: {
        const int target = pinched(ratio);
        m_pinching = false;
        m_pinchBase = target;
        return target;
    }
    default:
        return -1;
    }
}

int ZoomSliderModel::pinched(double ratio) const
{
    return std::min(clamp(static_cast<int>(m_pinchBase * ratio)), m_pinchCap);
}

bool ZoomSliderModel::onValueChanged(int value)
{
    m_value = value;
    if (m_silent) {
        m_silent = false;
        return false;
    }
    return true;
}
