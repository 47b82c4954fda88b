// The compositor watch against an X server of the test's own, with xcompmgr
// started and stopped on it the way a desktop session would.
#include "platform/CompositorWatch.h"
#include "PrivateXServer.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositorWatch, FollowsACompositorStartingAndStopping)
{
    PrivateXServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    platform::CompositorWatch watch(x.name());
    EXPECT_FALSE(watch.active()) << "no compositor runs yet";

    QVector<bool> seen;
    QObject::connect(&watch, &platform::CompositorWatch::changed, [&](bool on) { seen << on; });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(x.startCompositor()) << "xcompmgr did not start";
        EXPECT_TRUE(waitUntil([&] { return watch.active(); }, 15000))
            << "start not seen, round " << round << "; compositor: " << x.compositorReport().toStdString();
        x.stopCompositor();
        EXPECT_TRUE(waitUntil([&] { return !watch.active(); }, 15000)) << "stop not seen, round " << round;
    }
    EXPECT_EQ(seen, (QVector<bool>{true, false, true, false})) << "one report per change";
}

TEST(CompositorWatch, SeesACompositorThatRanBeforeIt)
{
    PrivateXServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    ASSERT_TRUE(x.startCompositor());
    // xcompmgr takes the selection shortly after it starts.
    // A fresh watch every 100 ms: each one is a new connection to the server.
    bool seen = false;
    for (int i = 0; i < 150 && !seen; ++i) {
        seen = platform::CompositorWatch(x.name()).active();
        if (!seen)
            spin(100);
    }
    EXPECT_TRUE(seen) << "compositor: " << x.compositorReport().toStdString();
}

TEST(CompositorWatch, UnreachableDisplayCountsAsNoCompositor)
{
    platform::CompositorWatch watch(QByteArray(":4093"));
    EXPECT_FALSE(watch.active());
}

} // namespace
