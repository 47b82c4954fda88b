#include "platform/SharedMemoryCleanup.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSharedMemory>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Keys of our own per test, so runs on the same machine never meet.
struct Keys
{
    QString semaphore;
    QString memory;
    explicit Keys(const char* name)
    {
        const QString tag = QStringLiteral("pz_test_%1_%2").arg(QLatin1String(name)).arg(getpid());
        semaphore = tag + QStringLiteral("_sem");
        memory = tag + QStringLiteral("_mem");
    }
    // The probes end killed, which leaves their segment behind. Its key comes
    // from the inode of a file in the temporary folder, so once that file is
    // gone a later, unrelated key file can reuse the inode and meet the
    // segment: free it while the file is still there.
    ~Keys() { platform::releaseAbandonedSharedMemory(memory); }
};

struct Probe
{
    QProcess process;
    QString line;

    Probe(const Keys& k)
    {
        process.start(QStringLiteral(PZ_INSTANCE_PROBE), {k.semaphore, k.memory});
        EXPECT_TRUE(process.waitForStarted(5000));
        if (process.waitForReadyRead(10000))
            line = QString::fromLatin1(process.readLine()).trimmed();
    }
    ~Probe()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

void killHard(Probe& p)
{
    ::kill(static_cast<pid_t>(p.process.processId()), SIGKILL);
    ASSERT_TRUE(p.process.waitForFinished(5000));
}

} // namespace

TEST(SingleInstance, SecondStartEndsWhileTheFirstRuns)
{
    const Keys keys("running");
    Probe first(keys);
    ASSERT_EQ(first.line, "first");
    Probe second(keys);
    EXPECT_EQ(second.line, "second");
    EXPECT_TRUE(second.process.waitForFinished(5000));
    EXPECT_EQ(second.process.exitCode(), 3);
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

TEST(SingleInstance, StartsAgainAfterTheFirstWasKilledHard)
{
    const Keys keys("killed");
    {
        Probe first(keys);
        ASSERT_EQ(first.line, "first");
        killHard(first);
    }
    Probe next(keys);
    EXPECT_EQ(next.line, "first");
    Probe another(keys);
    EXPECT_EQ(another.line, "second");
}

TEST(SingleInstance, KilledInstanceLeavesTheSegmentThatTheNextStartFrees)
{
    const Keys keys("leftover");
    {
        Probe first(keys);
        ASSERT_EQ(first.line, "first");
        killHard(first);
    }
    // Without the cleanup a plain create fails on the abandoned segment.
    QSharedMemory plain(keys.memory);
    EXPECT_FALSE(plain.create(1));
    EXPECT_EQ(plain.error(), QSharedMemory::AlreadyExists);
    Probe next(keys);
    EXPECT_EQ(next.line, "first");
}
