#pragma once

// The zoom slider's rules, kept apart from the widget: range 0..500, steps of
// the +/- buttons and the wheel, and the conversion of the zoom reports a pane
// sends (type 0 plain ratio, 1 pinch moving, 2 pinch ended) into positions.
class ZoomSliderModel
{
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 500;
    static constexpr int kButtonStep = 10;
    static constexpr int kWheelStep = 5;

    // A pinch never takes the slider beyond pinchCap (the scan window: 300).
    explicit ZoomSliderModel(int pinchCap = kMaximum) : m_pinchCap(pinchCap) {}

    int value() const { return m_value; }
    bool pinching() const { return m_pinching; }
    int pinchBase() const { return m_pinchBase; }

    static int clamp(int value);
    // Target of a -/+ press (sign -1 or +1) and of a wheel turn by angle.
    int afterButton(int sign) const { return clamp(m_value + sign * kButtonStep); }
    int afterWheel(int angleDelta) const { return clamp(m_value + (angleDelta > 0 ? kWheelStep : -kWheelStep)); }

    // A zoom report from a pane. Returns the slider position to set, or -1
    // when the slider stays where it is.
    int onPaneReport(double ratio, int type);

    // The slider took a new value. Returns true when it must be sent to the
    // active pane (false for the echo of a pane's own type-0 report).
    bool onValueChanged(int value);

private:
    int pinched(double ratio) const;

    int m_pinchCap;
    int m_value = 0;
    int m_pinchBase = 0;
    bool m_pinching = false;
    bool m_silent = false;
};
