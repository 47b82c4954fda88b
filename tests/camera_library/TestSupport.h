#pragma once

#include "DisplayWindow.h"
#include "EventLoopWait.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the camsim program on loopback and collects its log lines.
class CamSimProcess
{
public:
    explicit CamSimProcess(const QStringList &extra)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(CAMSIM_PATH), QStringList{QStringLiteral("--address"), QStringLiteral("127.0.0.1")} + extra);
        m_process.waitForStarted(5000);
        waitUntil([this] { return log().contains(QStringLiteral("listening")); }, 10000);
    }
    ~CamSimProcess() { kill(); }
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString log()
    {
        // Appends rather than replaces, because reading drains QProcess's stdout buffer.
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_log;
    }
    int count(const QString &text) { return log().count(text); }

private:
    QProcess m_process;
    QString m_log;
};
