#include "EventWait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <time.h>

namespace {
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace

// Panes and the recorder wait this way after clicks and during the
// countdown; a wait that spins keeps a core busy for the whole wait.
TEST(EventWait, ServesEventsAndSleepsWhileNothingIsPending)
{
    bool served = false;
    QTimer::singleShot(50, [&] { served = true; });
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = threadCpuMs();
    EventWait::wait(400);
    const double cpu = threadCpuMs() - cpu0;
    EXPECT_TRUE(served);
    EXPECT_GE(wall.elapsed(), 395);
    EXPECT_LT(cpu, 200.0) << "the wait used the processor for most of its time";
}
