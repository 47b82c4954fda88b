#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <functional>

// Spins the event loop until pred holds or ms pass.
inline bool waitUntil(const std::function<bool()> &pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

inline void spin(int ms)
{
    waitUntil([] { return false; }, ms);
}

// A native child window the camera library draws into; Qt never paints it.
class DisplayWindow : public QWidget
{
public:
    DisplayWindow(int w, int h)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(w, h);
        show();
        waitUntil([this] { return isVisible(); }, 2000);
        spin(100);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
    void *handle() { return reinterpret_cast<void *>(winId()); }
    QImage grab() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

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
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_log;
    }
    int count(const QString &text) { return log().count(text); }

private:
    QProcess m_process;
    QString m_log;
};
