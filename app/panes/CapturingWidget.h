#pragma once
// The crop box over the scan window's picture: a frameless translucent
// window with a blue frame, moved by dragging inside and resized on the
// 20-pixel band along its border (red handle under the pointer). Without a
// compositor X11 would show its see-through middle black, so then the window
// is shaped to its frame and handles and the picture stays visible.
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace platform {
class CompositorWatch;
}

class CapturingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CapturingWidget(QWidget *parent = nullptr);

    // The part of the screen that is captured (global logical pixels).
    QRect capture_rect() const;
    // Shows the box so that it captures `capture`.
    void show_for_capture(const QRect &capture);
    bool shaped() const { return m_shaped; }
    // False where windows cannot be placed at global positions (Wayland).
    static bool placement_supported();

    // A move started elsewhere (the pane under a shaped box).
    void begin_move(QPoint global);
    void continue_move(QPoint global);
    void finish_move(QPoint global);

signals:
    void send_image_to_activewidget(QPixmap image);

public slots:
    void set_geometry_size(QPoint mplast, QPoint mptemp);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void apply_shape();
    void set_zone(int zone);

    platform::CompositorWatch *m_compositor = nullptr;
    bool m_shaped = false;
    bool m_resizing = false;
    bool m_moving = false;
    bool m_pressed = false;
    int m_zone = 0;
    QPoint m_press_pos;
    QPoint m_press_global;
    QRect m_press_geometry;
};
