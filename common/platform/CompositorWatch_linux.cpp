#include "CompositorWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QX11Info>

// After Qt: Xlib's macros (None, Bool, ...) clash with Qt's templates.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {

// A connection of its own, so selection events never mix with Qt's and the
// watch costs nothing until the owner of the selection changes.
struct CompositorWatch::Impl
{
    Display *dpy = nullptr;
    Atom selection = 0;
    int fixesEventBase = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Impl()
    {
        notifier.reset();
        if (dpy)
            XCloseDisplay(dpy);
    }

    bool owned() const { return XGetSelectionOwner(dpy, selection) != 0; }

    // Reads every queued event; true when one reported a new selection owner.
    bool ownerChanged()
    {
        bool changed = false;
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (fixesEventBase >= 0 && e.type == fixesEventBase + XFixesSelectionNotify)
                changed = true;
        }
        return changed;
    }
};

namespace {

QByteArray applicationDisplay()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::display())
        return QByteArray(DisplayString(QX11Info::display()));
    return QByteArray();
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

CompositorWatch::CompositorWatch(QObject *parent) : CompositorWatch(applicationDisplay(), parent)
{
    // Wayland compositors are the display server: blending is always there.
    if (!d->dpy && onWayland())
        m_active = true;
}

CompositorWatch::CompositorWatch(const QByteArray &x11Display, QObject *parent) : QObject(parent), d(new Impl)
{
    if (x11Display.isEmpty())
        return;
    d->dpy = XOpenDisplay(x11Display.constData());
    if (!d->dpy)
        return;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d->dpy));
    d->selection = XInternAtom(d->dpy, name.constData(), False);
    int errorBase = 0;
    if (XFixesQueryExtension(d->dpy, &d->fixesEventBase, &errorBase)) {
        XFixesSelectSelectionInput(d->dpy, DefaultRootWindow(d->dpy), d->selection,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    } else {
        d->fixesEventBase = -1;
    }
    m_active = d->owned();
    XFlush(d->dpy);
    d->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(d->dpy), QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        // Asking for the owner may queue more events, so read until none is left.
        while (d->ownerChanged())
            setActive(d->owned());
    });
}

CompositorWatch::~CompositorWatch() = default;

bool CompositorWatch::active() const
{
    return m_active;
}

void CompositorWatch::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit changed(active);
}

}  // namespace platform
