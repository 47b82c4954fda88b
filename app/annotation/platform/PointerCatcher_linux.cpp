#include "PointerCatcher.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QX11Info>

// After Qt: Xlib's macros clash with Qt's templates.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace platform {

// An InputOnly window on a connection of its own: it has no pixels, so what
// lies below keeps showing and updating, and its events never reach Qt.
struct PointerCatcher::Impl
{
    Display *dpy = nullptr;
    Window window = 0;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Impl()
    {
        notifier.reset();
        if (dpy)
            XCloseDisplay(dpy);
    }
};

PointerCatcher::PointerCatcher(QObject *parent) : QObject(parent), d(new Impl)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !QX11Info::display())
        return;
    d->dpy = XOpenDisplay(DisplayString(QX11Info::display()));
    if (!d->dpy)
        return;
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.event_mask = ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
    d->window = XCreateWindow(d->dpy, DefaultRootWindow(d->dpy), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                              CWOverrideRedirect | CWEventMask, &a);
    XStoreName(d->dpy, d->window, "annotation input");
    // The role Qt gives the canvas and toolbar windows too, so tools can tell them apart.
    const char role[] = "annotation-input";
    XChangeProperty(d->dpy, d->window, XInternAtom(d->dpy, "WM_WINDOW_ROLE", False), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(role), int(sizeof role - 1));
    XFlush(d->dpy);
    d->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(d->dpy), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        while (XPending(d->dpy) > 0) {
            XEvent e;
            XNextEvent(d->dpy, &e);
            if (e.type == MotionNotify) {
                // Only the newest position of a burst matters for drawing.
                while (XCheckTypedWindowEvent(d->dpy, d->window, MotionNotify, &e)) {
                }
                emit moved(QPoint(e.xmotion.x_root, e.xmotion.y_root));
            } else if (e.type == ButtonPress && e.xbutton.button == Button1) {
                emit pressed(QPoint(e.xbutton.x_root, e.xbutton.y_root));
            } else if (e.type == ButtonRelease && e.xbutton.button == Button1) {
                emit released(QPoint(e.xbutton.x_root, e.xbutton.y_root));
            }
        }
    });
}

PointerCatcher::~PointerCatcher() = default;

void PointerCatcher::cover(const QRect &area)
{
    if (!d->dpy)
        return;
    XMoveResizeWindow(d->dpy, d->window, area.x(), area.y(), unsigned(qMax(1, area.width())),
                      unsigned(qMax(1, area.height())));
    XMapRaised(d->dpy, d->window);
    // The server must have it on top before the caller raises the toolbar
    // over it on Qt's own connection.
    XSync(d->dpy, False);
    m_covering = true;
}

void PointerCatcher::uncover()
{
    if (!d->dpy)
        return;
    XUnmapWindow(d->dpy, d->window);
    XSync(d->dpy, False);
    m_covering = false;
}

}  // namespace platform
