#pragma once
// Runs one disabled test ("Child.DISABLED_<name>") of the same test binary in a
// child process: for work that must be killed, hold a resource, or run on an
// X display of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

namespace ChildTest {

// env: "NAME=value" entries added to this process's environment.
inline QProcess *start(const char *test, const QStringList &env)
{
    auto *p = new QProcess;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString &kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=Child.DISABLED_") + QString::fromLatin1(test)});
    return p;
}

inline bool waitForOutput(QProcess *p, const QByteArray &marker, int ms)
{
    QByteArray seen;
    p->waitForStarted(5000);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && p->state() == QProcess::Running) {
        p->waitForReadyRead(100);
        seen += p->readAll();
        if (seen.contains(marker))
            return true;
    }
    return false;
}

} // namespace ChildTest
