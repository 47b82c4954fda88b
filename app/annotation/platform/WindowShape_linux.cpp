/*
 * Sets window shapes through the X Shape extension on Qt's own X connection. Each call turns a
 * QRegion into X rectangles and either sets them as, or adds them to, the window's input or
 * bounding shape. A reset drops a shape by setting a null mask. Off X11 every call does nothing.
 */
#include "WindowShape.h"

#include <QGuiApplication>
#include <QVector>
#include <QWidget>
#include <QX11Info>

// After Qt: Xlib's macros clash with Qt's templates.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform {
namespace {

Display *display()
{
    // Under any other platform this is null, so every helper below returns before touching a
    // window.
    return QGuiApplication::platformName() == QLatin1String("xcb") ? QX11Info::display() : nullptr;
}

QVector<XRectangle> rectangles(const QRegion &region)
{
    QVector<XRectangle> out;
    out.reserve(region.rectCount());
    // X rectangles hold 16-bit fields, so each QRect's position and size are cast to short and
    // unsigned short.
    for (const QRect &r : region)
        out.append({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
                    static_cast<unsigned short>(r.height())});
    return out;
}

void combine(QWidget *window, int kind, const QRegion &region, int op)
{
    Display *dpy = display();
    if (!dpy || !window)
        return;
    QVector<XRectangle> rects = rectangles(region);
    // Offset 0,0 because the region is already in window coordinates. The flush sends the request
    // at once rather than when Qt next flushes.
    XShapeCombineRectangles(dpy, window->winId(), kind, 0, 0, rects.data(), rects.size(), op, Unsorted);
    XFlush(dpy);
}

void reset(QWidget *window, int kind)
{
    Display *dpy = display();
    if (!dpy || !window)
        return;
    // A None mask with ShapeSet removes the shape, so the whole window shows or takes input again.
    XShapeCombineMask(dpy, window->winId(), kind, 0, 0, 0, ShapeSet);
    XFlush(dpy);
}

}  // namespace

void setClickThrough(QWidget *window, bool through)
{
    // An empty input shape means no pixel takes a click, so every click falls to the windows
    // below.
    if (through)
        combine(window, ShapeInput, QRegion(), ShapeSet);
    else
        reset(window, ShapeInput);
}

void setShownRegion(QWidget *window, const QRegion &region)
{
    combine(window, ShapeBounding, region, ShapeSet);
}

void addShownRegion(QWidget *window, const QRegion &region)
{
    combine(window, ShapeBounding, region, ShapeUnion);
}

void showWholeWindow(QWidget *window)
{
    reset(window, ShapeBounding);
}

}  // namespace platform
