#pragma once
// The drawing canvas: a transparent window over the screen that holds the
// main window, above everything else, with the annotation toolbar. With
// drawing off every click goes through it to the windows below; with drawing
// on it takes the mouse (and pen or finger) and keeps the strokes as line
// items of a scene shown by a transparent view. Without a compositing
// manager X11 would show the transparent window black: the canvas then shows
// only its strokes (the window's shape follows them) and takes the mouse
// through an invisible catcher while drawing.
#include "DrawingState.h"

#include <QGraphicsView>
#include <QRect>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class StrokeScene;
class paint;
class paintFlashline;
class QGraphicsLineItem;

namespace platform {
class CompositorWatch;
class PointerCatcher;
}

class DrawWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DrawWidget(QWidget *parent = nullptr);
    ~DrawWidget() override;

    // Covers `screen` (global geometry) and drops every stroke; shows the
    // canvas the first time.
    void fit_to_screen(const QRect &screen);
    // Places the toolbar (a move made by the program, not the user).
    void place_toolbar(const QRect &geometry);

    // Called by the toolbar.
    void mouse_mode();
    void line_mode();
    void pen_mode();
    void highlighter_mode();
    void flashline_mode();
    void eraser_mode();
    void clear_all();
    void set_color(QColor colour);
    // Takes back the newest stroke (Ctrl+Z while drawing).
    void undo_stroke();

    const DrawingState &state() const { return m_state; }
    StrokeScene *strokes() const { return m_scene; }
    paint *toolbar() const { return m_toolbar; }
    paintFlashline *flashWorker() const { return m_flash.get(); }
    // Whether the canvas is blended with what lies below (else shaped).
    bool composited() const { return m_composited; }

signals:
    void send_flashlinedelete_need(bool need);
    // From the toolbar, for the main window.
    void send_actionnum_widgetnum(bool isshow);
    void send_screenshot_sysset_need();
    void recordwidget_status(bool status);

public slots:
    void trchange(QString language);
    void save_screenshot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                             QString openfilepath, QString language);

private slots:
    void lwaction_5_triggered();
    void lwaction_10_triggered();
    void lwaction_15_triggered();
    void lwaction_20_triggered();
    void alaction_30_triggered();
    void alaction_80_triggered();
    void alaction_150_triggered();
    void alaction_255_triggered();
    void lsaction_solid_triggered();
    void lsaction_dash_triggered();
    void lsaction_dot_triggered();
    void lsaction_dashdot_triggered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start_drawing();
    void choose_tool(DrawingState::Tool tool);
    void set_width(int width);
    void set_alpha(int alpha);
    void set_style(Qt::PenStyle style);
    void connect_toolbar_menus();
    void install_scene(StrokeScene *scene);
    void apply_input_mode();
    void compositor_changed(bool on);
    void segment_added(QGraphicsLineItem *segment);
    void rebuild_shape();
    void remove_oldest_flash();
    void count_flash();
    void press_at(const QPoint &pos);
    void move_to(const QPoint &pos);
    void release_at(const QPoint &pos);

    DrawingState m_state;
    QGraphicsView *m_view = nullptr;
    StrokeScene *m_scene = nullptr;
    paint *m_toolbar = nullptr;
    platform::CompositorWatch *m_compositor = nullptr;
    platform::PointerCatcher *m_catcher = nullptr;
    bool m_composited = true;
    bool m_fitted = false;
    std::atomic<int> m_flashWaiting{0};
    std::unique_ptr<paintFlashline> m_flash;
};
