#include "panes/SignalMonitor.h"

#include <gtest/gtest.h>

namespace {

TEST(SignalMonitor, LabelOnFourthBadTickRestartOnSixth)
{
    SignalMonitor m;
    m.camera_started();
    // tick:          1      2      3      4     5     6     7     8     9     10    11    12
    const bool label[] = {false, false, false, true, true, true, true, true, true, true, true, true};
    const bool restart[] = {false, false, false, false, false, true, false, false, false, false, false, true};
    for (int i = 0; i < 12; ++i) {
        const SignalMonitor::Outcome o = m.tick(false);
        EXPECT_EQ(o.show_label, label[i]) << "tick " << i + 1;
        EXPECT_EQ(o.restart, restart[i]) << "tick " << i + 1;
        EXPECT_EQ(o.became_lost, i == 0) << "tick " << i + 1;
        EXPECT_FALSE(m.has_signal());
    }
}

TEST(SignalMonitor, RestartedCameraCountsFromZero)
{
    SignalMonitor m;
    m.camera_started();
    for (int i = 0; i < 6; ++i)
        m.tick(false);
    // The pane closes and reopens the camera on a restart.
    m.camera_stopped();
    m.camera_started();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(m.tick(false).show_label) << i;
    EXPECT_TRUE(m.tick(false).show_label);
    EXPECT_FALSE(m.tick(false).restart);
    EXPECT_TRUE(m.tick(false).restart);
}

TEST(SignalMonitor, GoodTicksKeepTheCountsSoTheNextLossActsSooner)
{
    SignalMonitor m;
    m.camera_started();
    m.tick(false);
    m.tick(false);
    m.tick(false);
    const SignalMonitor::Outcome back = m.tick(true);
    EXPECT_TRUE(back.became_good);
    EXPECT_TRUE(m.has_signal());
    EXPECT_FALSE(m.tick(true).became_good);  // only the change is reported
    const SignalMonitor::Outcome lost = m.tick(false);
    EXPECT_TRUE(lost.became_lost);
    EXPECT_TRUE(lost.show_label);  // fourth bad tick overall
    m.tick(false);
    EXPECT_TRUE(m.tick(false).restart);  // sixth bad tick since the start
}

TEST(SignalMonitor, StateChangesAreReportedOncePerChange)
{
    SignalMonitor m;
    EXPECT_EQ(m.state(), SignalMonitor::Unknown);
    EXPECT_TRUE(m.tick(true).became_good);
    EXPECT_EQ(m.state(), SignalMonitor::Good);
    EXPECT_TRUE(m.tick(false).became_lost);
    EXPECT_FALSE(m.tick(false).became_lost);
    EXPECT_EQ(m.state(), SignalMonitor::Lost);
    EXPECT_TRUE(m.tick(true).became_good);
}

} // namespace

namespace {

// The scan window's pane: the label at once, a restart only after eleven bad
// ticks in a row, so short drops spread over a lesson never restart it.
TEST(SignalMonitor, ScanPolicyCountsBadTicksSinceTheLastGoodPicture)
{
    struct Case { const char *ticks; int first_restart; } cases[] = {
        {"BBBBBBBBBBB", 11},                      // eleven in a row
        {"BBBBBBBBBBGBBBBBBBBBB", 0},             // ten, a picture, ten: no restart
        {"BBBBBGBBBBBBBBBBBB", 17},               // counts again from the good tick
    };
    for (const Case &c : cases) {
        SignalMonitor m(SignalMonitor::scan_policy());
        m.camera_started();
        int restart_at = 0;
        for (int i = 0; c.ticks[i]; ++i) {
            const bool good = c.ticks[i] == 'G';
            const SignalMonitor::Outcome o = m.tick(good);
            EXPECT_EQ(o.show_label, !good) << c.ticks << " tick " << i + 1;
            if (o.restart && !restart_at)
                restart_at = i + 1;
        }
        EXPECT_EQ(restart_at, c.first_restart) << c.ticks;
    }
}

} // namespace
