#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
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

// A native window the camera library draws into; Qt never paints it.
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
    // What the X server shows in the window.
    QImage grab() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};
