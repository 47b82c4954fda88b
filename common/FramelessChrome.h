#pragma once
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

#include "FramelessGeometry.h"

class QMouseEvent;
class QWidget;

// Mouse handling of a window without system frame: the border zones resize
// it, the drag bars move it (by at most the move limit per event, or kept
// inside its screen), and a double click on a bar maximises or restores it.
// Mouse events of the window itself are watched and passed on; those of the
// drag bars are consumed. Positions of a bar's events are taken as they are,
// so the top rows of a title bar resize the window like its border.
class FramelessChrome : public QObject
{
    Q_OBJECT
public:
    FramelessChrome(QWidget* window, int moveLimit);

    QWidget* window() const { return m_window; }
    int moveLimit() const { return m_geometry.moveLimit(); }

    // Dragging `bar` moves the window. The window itself may be a bar.
    void addDragBar(QWidget* bar);
    void setDoubleClickMaximises(bool on) { m_doubleClickMaximises = on; }
    // Off: the border zones do nothing, every drag of a bar moves.
    void setResizable(bool on) { m_resizable = on; }
    // On: a move that would leave the window's screen is not made.
    void setKeepInsideScreen(bool on) { m_keepInsideScreen = on; }

    bool isMaximised() const { return m_maximised; }
    int zone() const { return m_zone; }
    void toggleMaximised();

signals:
    // A press on the window or a bar (after the frame took it).
    void pressed();
    // A release on `source`, the window or one of the bars.
    void released(QWidget* source);
    void maximisedChanged(bool maximised);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBar(QObject* o) const;
    void press(QMouseEvent* event);
    void moveBy(QMouseEvent* event, bool moveMode);
    void release(QWidget* source);
    void step(QPoint offset);

    QWidget* m_window;
    FramelessGeometry m_geometry;
    QList<QWidget*> m_bars;
    bool m_doubleClickMaximises = true;
    bool m_resizable = true;
    bool m_keepInsideScreen = false;
    bool m_maximised = false;
    bool m_pressed = false;
    int m_zone = 0;
    QPoint m_pressPos;
    QRect m_savedGeometry;
};
