#pragma once

#include "EventLoopWait.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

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
