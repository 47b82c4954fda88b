/*
 * Turns mouse events of a frameless window and its drag bars into moves, resizes and maximise
 * toggles. eventFilter() routes each press, double click, move and release to press(), moveBy() or
 * release(). While the mouse hovers, moveBy() picks the border zone from FramelessGeometry and
 * keeps it for the whole drag. It then either resizes through FramelessGeometry::resized() or
 * moves through step(). The press position, the pressed flag and the zone are the state these
 * steps share, and a release resets them.
 */
#include "FramelessChrome.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

// Parented to the window, so it is deleted with it; mouse tracking makes moves without a held
// button arrive, which is when the cursor shape is updated.
FramelessChrome::FramelessChrome(QWidget* window, int moveLimit)
    : QObject(window), m_window(window), m_geometry(moveLimit)
{
    m_window->setMouseTracking(true);
    m_window->installEventFilter(this);
}

void FramelessChrome::addDragBar(QWidget* bar)
{
    m_bars.append(bar);
    bar->setMouseTracking(true);
    if (bar != m_window)
        bar->installEventFilter(this);
}

bool FramelessChrome::isBar(QObject* o) const
{
    for (QWidget* b : m_bars)
        if (b == o)
            return true;
    return false;
}

bool FramelessChrome::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const bool bar = isBar(watched);
    if (watched != m_window && !bar)
        return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::MouseButtonDblClick:
        if (bar && m_doubleClickMaximises)
            toggleMaximised();
        else
            press(me);
        break;
    case QEvent::MouseButtonPress: press(me); break;
    case QEvent::MouseMove: moveBy(me, bar); break;
    // Only MouseButtonRelease reaches here, given the type filter above.
    default: release(static_cast<QWidget*>(watched)); break;
    }
    // The window's own handlers still see its events; a bar's are the frame's.
    return watched != m_window;
}

void FramelessChrome::press(QMouseEvent* event)
{
    m_window->setFocus();
    // m_pressed is set for any button, but moveBy() acts only while the left one is held.
    if (event->button() == Qt::LeftButton && !m_maximised)
        m_pressPos = event->globalPos();
    m_pressed = true;
    emit pressed();
}

void FramelessChrome::moveBy(QMouseEvent* event, bool moveMode)
{
    if (m_maximised)
        return;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    // A drag keeps the zone it started in.
    if (!leftHeld && !m_pressed)
        m_zone = m_resizable ? m_geometry.zoneAt(event->pos(), m_window->size()) : 22;
    m_window->setCursor(FramelessGeometry::cursorFor(m_zone));
    if (!leftHeld || !m_pressed)
        return;
    // m_pressPos is reset after every step, so the offset is the distance since the last event: a
    // press at (100,100) then a move to (130,95) gives (30,-5).
    const QPoint offset = event->globalPos() - m_pressPos;
    if (m_zone == 22 || !m_resizable) {
        // In the inner area the window's own events only set the cursor; moving needs a bar.
        if (!moveMode)
            return;
        m_pressPos = event->globalPos();
        step(offset);
        return;
    }
    const QSize minimum = m_window->minimumSizeHint().expandedTo(m_window->minimumSize());
    m_window->setGeometry(FramelessGeometry::resized(m_window->geometry(), m_zone, offset, minimum));
    m_pressPos = event->globalPos();
}

void FramelessChrome::step(QPoint offset)
{
    if (!m_geometry.moveAllowed(offset))
        return;
    if (!m_keepInsideScreen) {
        m_window->move(m_window->pos() + offset);
        return;
    }
    const QScreen* screen = m_window->screen();
    if (screen)
        m_window->move(FramelessGeometry::movedInside(m_window->geometry(), offset, screen->geometry()).topLeft());
}

void FramelessChrome::release(QWidget* source)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_window->setCursor(Qt::ArrowCursor);
    m_zone = 0;
    m_pressed = false;
    m_window->update();
    emit released(source);
}

void FramelessChrome::toggleMaximised()
{
    if (m_maximised) {
        m_window->showNormal();
        m_window->setGeometry(m_savedGeometry);
    } else {
        m_savedGeometry = m_window->geometry();
        m_window->showMaximized();
    }
    m_maximised = !m_maximised;
    emit maximisedChanged(m_maximised);
}
