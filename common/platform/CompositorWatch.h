#pragma once
// Whether a compositing manager draws the desktop. Without one, X11 shows the
// transparent parts of a translucent window black, so windows that want to
// show what lies below them (drawing canvas, crop box, recording frame) ask
// here and fall back to a window shape when it says no. One file per OS
// implements it; the X11 side follows the owner of the _NET_WM_CM_S<screen>
// selection and reports every start and stop of a compositor.
#include <QByteArray>
#include <QObject>

#include <memory>

namespace platform {

class CompositorWatch : public QObject
{
    Q_OBJECT
public:
    // Watches the display the application runs on.
    explicit CompositorWatch(QObject *parent = nullptr);
    // Watches the named X display (e.g. ":5"); other systems ignore the name.
    explicit CompositorWatch(const QByteArray &x11Display, QObject *parent = nullptr);
    ~CompositorWatch() override;

    // True while translucent windows are blended with what lies below.
    bool active() const;

signals:
    // A compositor started (true) or stopped (false).
    void changed(bool active);

private:
    void setActive(bool active);

    struct Impl;
    std::unique_ptr<Impl> d;
    bool m_active = false;
};

}  // namespace platform
