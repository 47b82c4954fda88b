// The link threads give way to the program's interface thread.
#include "NetworkData.h"
#include "platform/ThreadPriority.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int niceOf(pid_t thread)
{
    // With PRIO_PROCESS and a thread id from gettid, Linux returns that single thread's nice
    // value.
    return getpriority(PRIO_PROCESS, id_t(thread));
}

// Nice value of every thread of this process, by thread id.
QMap<int, int> threadNices()
{
    QMap<int, int> out;
    // Each entry under /proc/self/task is the id of one thread of this process.
    for (const QString &tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.insert(tid.toInt(), niceOf(pid_t(tid.toInt())));
    return out;
}

TEST(ThreadPriority, LowersTheCallingThreadOnly)
{
    const pid_t main = gettid();
    const int mainBefore = niceOf(main);
    bool lowered = false;
    int before = 0, after = 0;
    // The lowering runs on a fresh thread, so the test can check that the main thread's nice value
    // is left unchanged.
    std::thread worker([&] {
        before = niceOf(gettid());
        lowered = ostrel::lowerCurrentThreadPriority();
        after = niceOf(gettid());
    });
    worker.join();
    ASSERT_TRUE(lowered);
    EXPECT_GT(after, before);
    EXPECT_EQ(niceOf(main), mainBefore);
}

TEST(ThreadPriority, LinkThreadRunsBelowTheOwner)
{
    // Threads already present are excluded, so any thread id seen later was started by the QThread
    // or the link.
    const QMap<int, int> before = threadNices();
    const int mainNice = niceOf(gettid());

    // Nothing listens there: the loop keeps trying to connect until stopped.
    NetworkData link(nullptr);
    link.setHost(QStringLiteral("127.0.0.1"));
    link.setPort(9);
    QThread thread;
    link.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &link, &NetworkData::start, Qt::QueuedConnection);
    thread.start();

    int linkNice = mainNice;
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, for up to 10 s, until some new thread's nice value rises above the main
    // thread's.
    while (linkNice <= mainNice && waited.elapsed() < 10000) {
        QThread::msleep(20);
        const QMap<int, int> now = threadNices();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!before.contains(it.key()))
                linkNice = qMax(linkNice, it.value());
    }
    // The link must report finished, within 20 s of the start, before its thread is told to quit
    // and joined.
    link.requestStop();
    while (!link.isFinished() && waited.elapsed() < 20000)
        QThread::msleep(20);
    thread.quit();
    thread.wait();

    EXPECT_GT(linkNice, mainNice);
    EXPECT_EQ(niceOf(gettid()), mainNice);
}

} // namespace
