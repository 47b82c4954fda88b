#pragma once
// An invisible window that takes the mouse over a screen area and shows
// nothing. Without a compositing manager the canvas shows only its strokes
// (its shape follows them) and cannot take clicks elsewhere; while drawing it
// puts this catcher over the screen, just below the toolbar. A pen or finger
// arrives as the mouse. Where translucent windows are always blended the
// canvas takes the mouse itself and this class does nothing.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <memory>

namespace platform {

class PointerCatcher : public QObject
{
    Q_OBJECT
public:
    explicit PointerCatcher(QObject *parent = nullptr);
    ~PointerCatcher() override;

    // Covers `area` (global coordinates), above every window shown so far.
    void cover(const QRect &area);
    void uncover();
    bool covering() const { return m_covering; }

signals:
    // Global positions of the left button's press, drag and release.
    void pressed(const QPoint &global);
    void moved(const QPoint &global);
    void released(const QPoint &global);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool m_covering = false;
};

}  // namespace platform
