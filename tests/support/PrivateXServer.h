#pragma once
// An X server of the test's own (Xvfb on a free display number) and, on
// demand, a compositing manager on it. Tests that start or stop a compositor
// use it, so other suites sharing the outer display never see the change.
#include "EventLoopWait.h"

#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

class PrivateXServer
{
public:
    ~PrivateXServer()
    {
        stopCompositor();
        stopProcess(m_server);
    }

    // Starts the server; false when Xvfb is missing or does not come up.
    bool start(const QSize &size = QSize(800, 600))
    {
        if (!m_dir.isValid())
            return false;
        const QString numberFile = m_dir.filePath(QStringLiteral("display"));
        // Xvfb picks a free number itself and writes it to descriptor 3.
        // -noreset as in a desktop session: otherwise the server resets when
        // its last client leaves, and a client connecting meanwhile (say a
        // compositor just started while a probe disconnects) is refused.
        m_server.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"), QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp -noreset "
                                                             "3>'%3' 2>/dev/null")
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(numberFile)});
        if (!m_server.waitForStarted(5000))
            return false;
        waitUntil([&] {
            QFile f(numberFile);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = f.readAll();
            if (!line.endsWith('\n'))
                return false;
            m_name = ':' + line.trimmed();
            return true;
        }, 10000);
        return !m_name.isEmpty();
    }

    // ":N", empty until started.
    QByteArray name() const { return m_name; }

    bool startCompositor()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
        m_compositor.setProcessEnvironment(env);
        m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
        return m_compositor.waitForStarted(5000);
    }

    void stopCompositor() { stopProcess(m_compositor); }
    bool compositorRunning() const { return m_compositor.state() == QProcess::Running; }

    // What the compositor said and how it ended, for failure messages.
    QString compositorReport()
    {
        if (compositorRunning())
            return QStringLiteral("running");
        return QStringLiteral("exited %1: %2")
            .arg(m_compositor.exitCode())
            .arg(QString::fromLocal8Bit(m_compositor.readAllStandardError()).trimmed());
    }

private:
    static void stopProcess(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(3000))
            p.kill();
        p.waitForFinished(2000);
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_compositor;
    QByteArray m_name;
};
