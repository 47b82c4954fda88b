/*
 * Runs the annotation canvas window. Toolbar clicks set values in a DrawingState. Pointer input
 * reaches a StrokeScene either from Qt mouse events or from the PointerCatcher's global points
 * mapped to canvas coordinates, and the scene turns it into line items shown by a view that lets
 * clicks through. The scene reports added and removed segments back here, so without a compositor
 * the window's shown region grows by each new segment or is rebuilt from all of them. Flash-line
 * segments queue in the scene, and their count is copied into an atomic handed to the
 * paintFlashline worker, whose removal requests come back through remove_oldest_flash.
 */
#include "DrawWidget.h"

#include "StrokeScene.h"
#include "paint.h"
#include "paintFlashline.h"
#include "platform/CompositorWatch.h"
#include "platform/PointerCatcher.h"
#include "platform/WindowShape.h"

#include <QGraphicsLineItem>
#include <QMouseEvent>
#include <QPainter>
#include <QBitmap>
#include <QShortcut>

namespace {

// Exactly the pixels a segment paints when drawn without antialiasing (as
// the view draws while there is no compositor): any pixel more would show
// black, any less would cut the stroke.
QRegion segmentRegion(const QGraphicsLineItem *segment)
{
    // The margin of 2 pixels on every side keeps round caps and the pen's edge from being clipped
    // at the border of the scratch image.
    const QRect box = segment->boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage bits(box.size(), QImage::Format_ARGB32_Premultiplied);
    // A transparent start means the alpha mask ends up holding only the pixels the line itself
    // touches.
    bits.fill(Qt::transparent);
    QPainter p(&bits);
    p.translate(-box.topLeft());
    QPen pen = segment->pen();
    // An opaque colour makes every touched pixel count in the mask even for a faint stroke (alpha
    // 30 or a highlighter at 80), while width, style and caps stay as drawn, so dashes still leave
    // gaps in the region.
    pen.setColor(Qt::black);
    p.setPen(pen);
    p.drawLine(segment->line());
    p.end();
    // The painter was shifted by -box.topLeft(), so mask pixel (0,0) is canvas point
    // box.topLeft(); with a box at (96,96), mask pixel (4,4) maps back to canvas (100,100).
    return QRegion(QBitmap::fromImage(bits.createAlphaMask())).translated(box.topLeft());
}

} // namespace

// Builds the compositor watch first because its state picks the view's antialiasing, then the
// catcher, then the view (install_scene calls setScene and setGeometry on it), then the toolbar
// and the flash worker.
DrawWidget::DrawWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DrawWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowRole(QStringLiteral("annotation-canvas"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The main window alone decides when the program ends: closing it (by the
    // quit button or the window manager) must not leave the canvas running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_compositor = new platform::CompositorWatch(this);
    // Read once here; compositor_changed keeps it current afterwards.
    m_composited = m_compositor->active();
    connect(m_compositor, &platform::CompositorWatch::changed, this, &DrawWidget::compositor_changed);
    m_catcher = new platform::PointerCatcher(this);
    // The catcher reports global positions; mapFromGlobal turns them into canvas pixels, which
    // equal scene coordinates because the view is untransformed and aligned to the top left.
    connect(m_catcher, &platform::PointerCatcher::pressed, this, [this](const QPoint &g) { press_at(mapFromGlobal(g)); });
    connect(m_catcher, &platform::PointerCatcher::moved, this, [this](const QPoint &g) { move_to(mapFromGlobal(g)); });
    connect(m_catcher, &platform::PointerCatcher::released, this,
            [this](const QPoint &g) { release_at(mapFromGlobal(g)); });

    m_view = new QGraphicsView(this);
    m_view->setStyleSheet(QStringLiteral("background:transparent;border-style:none"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The view never takes the mouse, so presses on the canvas reach this widget's own mouse
    // handlers.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform);
    // Antialiasing only while composited: without it the painted pixels match segmentRegion's mask
    // exactly.
    m_view->setRenderHint(QPainter::Antialiasing, m_composited);
    // A first scene at the widget's current size; fit_to_screen replaces it with one the size of
    // the screen.
    install_scene(new StrokeScene(size(), this));

    // The toolbar is a child of the canvas, so it is destroyed with it; its three signals are
    // passed on unchanged to whoever listens on the canvas.
    m_toolbar = new paint(this);
    connect(m_toolbar, &paint::send_actionnum_widgetnum, this, &DrawWidget::send_actionnum_widgetnum);
    connect(m_toolbar, &paint::send_screenshot_sysset_need, this, &DrawWidget::send_screenshot_sysset_need);
    connect(m_toolbar, &paint::recordwidget_status, this, &DrawWidget::recordwidget_status);
    connect_toolbar_menus();
    m_toolbar->show();

    // The worker gets m_flashWaiting, which is atomic because the worker runs its own thread, as
    // the destructor notes.
    m_flash = std::make_unique<paintFlashline>(m_flashWaiting);
    connect(this, &DrawWidget::send_flashlinedelete_need, m_flash.get(), &paintFlashline::flashlinedelete_need);
    // The worker's request to fade a segment comes back here, and the scene does the removal.
    connect(m_flash.get(), &paintFlashline::send_remove_oldest, this, &DrawWidget::remove_oldest_flash);

    // Ctrl+Z belongs to the canvas and its toolbar only, never to other windows.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_toolbar)}) {
        auto *undo = new QShortcut(QKeySequence::Undo, w);
        // WindowShortcut fires only while the window holding the shortcut is active, which is why
        // one shortcut is made for the canvas and one for the toolbar.
        undo->setContext(Qt::WindowShortcut);
        connect(undo, &QShortcut::activated, this, &DrawWidget::undo_stroke);
    }
}

DrawWidget::~DrawWidget()
{
    // The worker's thread ends before the scene it times goes away.
    m_flash.reset();
    // Lifts any cover the catcher put over the screen while the canvas still exists.
    m_catcher->uncover();
}

void DrawWidget::connect_toolbar_menus()
{
    // Each list must hold four actions in menu order (5, 10, 15 and 20 pixels; then alpha; then
    // style), as fill_menus makes them; a shorter list would be indexed out of range.
    const QList<QAction *> w = m_toolbar->widthActions();
    connect(w[0], &QAction::triggered, this, &DrawWidget::lwaction_5_triggered);
    connect(w[1], &QAction::triggered, this, &DrawWidget::lwaction_10_triggered);
    connect(w[2], &QAction::triggered, this, &DrawWidget::lwaction_15_triggered);
    connect(w[3], &QAction::triggered, this, &DrawWidget::lwaction_20_triggered);
    const QList<QAction *> a = m_toolbar->alphaActions();
    connect(a[0], &QAction::triggered, this, &DrawWidget::alaction_30_triggered);
    connect(a[1], &QAction::triggered, this, &DrawWidget::alaction_80_triggered);
    connect(a[2], &QAction::triggered, this, &DrawWidget::alaction_150_triggered);
    connect(a[3], &QAction::triggered, this, &DrawWidget::alaction_255_triggered);
    const QList<QAction *> s = m_toolbar->styleActions();
    connect(s[0], &QAction::triggered, this, &DrawWidget::lsaction_solid_triggered);
    connect(s[1], &QAction::triggered, this, &DrawWidget::lsaction_dash_triggered);
    connect(s[2], &QAction::triggered, this, &DrawWidget::lsaction_dot_triggered);
    connect(s[3], &QAction::triggered, this, &DrawWidget::lsaction_dashdot_triggered);
}

void DrawWidget::install_scene(StrokeScene *scene)
{
    // The new scene is connected and shown before the old one is deleted, so the view never points
    // at a deleted scene; on the first call old is null and delete does nothing.
    StrokeScene *old = m_scene;
    m_scene = scene;
    connect(m_scene, &StrokeScene::segmentAdded, this, &DrawWidget::segment_added);
    connect(m_scene, &StrokeScene::segmentsRemoved, this, &DrawWidget::rebuild_shape);
    connect(m_scene, &StrokeScene::flashQueued, this, [this] {
        count_flash();
        emit send_flashlinedelete_need(true);
    });
    m_view->setScene(m_scene);
    m_view->setGeometry(rect());
    // Deleting the old scene deletes its items and its flash queue too, and so also its
    // connections.
    delete old;
    // Resets the shared count to the new scene's (0 for a fresh one) and, when not composited, the
    // window's shape to the new scene's strokes.
    count_flash();
    rebuild_shape();
}

void DrawWidget::fit_to_screen(const QRect &screen)
{
    // Size and position come first, so the new scene and the view (set to rect()) match the
    // screen.
    setFixedSize(screen.size());
    move(screen.topLeft());
    install_scene(new StrokeScene(screen.size(), this));
    // Shows the window only on the first call; later calls just resize a window that is already
    // visible.
    if (!m_fitted) {
        m_fitted = true;
        show();
    }
    // Without a window manager "stay on top" is only the stacking order.
    raise();
    m_toolbar->raise();
    // Runs after show() because apply_input_mode does nothing while the canvas is hidden.
    apply_input_mode();
}

void DrawWidget::place_toolbar(const QRect &geometry)
{
    m_toolbar->place(geometry);
    m_toolbar->raise();
}

// ---------------------------------------------------------------- tools

void DrawWidget::start_drawing()
{
    // The canvas is raised first and the toolbar after it, so the toolbar stays above the canvas.
    raise();
    m_toolbar->raise();
    apply_input_mode();
}

void DrawWidget::mouse_mode()
{
    // Drawing off: apply_input_mode makes the window click-through or lifts the catcher.
    m_state.mouseMode();
    apply_input_mode();
}

void DrawWidget::choose_tool(DrawingState::Tool tool)
{
    m_state.chooseTool(tool);
    start_drawing();
}

void DrawWidget::line_mode()
{
    choose_tool(DrawingState::kLine);
}

void DrawWidget::pen_mode()
{
    choose_tool(DrawingState::kPen);
}

void DrawWidget::highlighter_mode()
{
    choose_tool(DrawingState::kHighlighter);
}

void DrawWidget::flashline_mode()
{
    choose_tool(DrawingState::kFlashline);
    // Tells the worker that flash-line segments may now need fading.
    emit send_flashlinedelete_need(true);
}

void DrawWidget::eraser_mode()
{
    // Only the pen changes; drawing stays as it was, so the input mode needs no change.
    m_state.eraserMode();
    update();
}

void DrawWidget::clear_all()
{
    m_scene->clearStrokes();
    // The cleared scene has no flash segments, so the shared count drops to 0.
    count_flash();
}

void DrawWidget::set_color(QColor colour)
{
    m_state.setColor(colour);
}

void DrawWidget::undo_stroke()
{
    // Ctrl+Z does nothing while drawing is off; the count is refreshed only when a stroke was
    // actually removed.
    if (m_state.drawingOn() && m_scene->undoStroke())
        count_flash();
}

void DrawWidget::set_width(int width)
{
    // Choosing a width turns drawing on; only a change from off to on needs the canvas raised and
    // the input mode switched.
    const bool was = m_state.drawingOn();
    m_state.setWidth(width);
    if (!was)
        start_drawing();
}

void DrawWidget::set_alpha(int alpha)
{
    m_state.setAlpha(alpha);
}

void DrawWidget::set_style(Qt::PenStyle style)
{
    m_state.setStyle(style);
}

// Fixed values behind the menu entries, in the same order connect_toolbar_menus uses.
void DrawWidget::lwaction_5_triggered() { set_width(5); }
void DrawWidget::lwaction_10_triggered() { set_width(10); }
void DrawWidget::lwaction_15_triggered() { set_width(15); }
void DrawWidget::lwaction_20_triggered() { set_width(20); }
void DrawWidget::alaction_30_triggered() { set_alpha(30); }
void DrawWidget::alaction_80_triggered() { set_alpha(80); }
void DrawWidget::alaction_150_triggered() { set_alpha(150); }
void DrawWidget::alaction_255_triggered() { set_alpha(255); }
void DrawWidget::lsaction_solid_triggered() { set_style(Qt::SolidLine); }
void DrawWidget::lsaction_dash_triggered() { set_style(Qt::DashLine); }
void DrawWidget::lsaction_dot_triggered() { set_style(Qt::DotLine); }
void DrawWidget::lsaction_dashdot_triggered() { set_style(Qt::DashDotLine); }

// ---------------------------------------------------------------- input and look

// Composited: the window is see-through and takes the mouse only while
// drawing. Not composited: the window shows only its strokes and never takes
// the mouse itself; while drawing the catcher takes it over the screen.
void DrawWidget::apply_input_mode()
{
    // A hidden window cannot take a click-through setting or a shape; fit_to_screen calls this
    // again once the window is shown.
    if (!isVisible())
        return;
    if (m_composited) {
        m_catcher->uncover();
        // Drops any shape left from a time without a compositor.
        platform::showWholeWindow(this);
        // Click-through exactly while drawing is off.
        platform::setClickThrough(this, !m_state.drawingOn());
    } else {
        // Without a compositor the window itself never takes the mouse; while drawing, the catcher
        // covers the canvas's geometry, and the toolbar is raised above the cover so its buttons
        // still get clicks.
        platform::setClickThrough(this, true);
        // The shape may be stale after the compositor went away or the window was shown.
        rebuild_shape();
        if (m_state.drawingOn()) {
            m_catcher->cover(geometry());
            m_toolbar->raise();
        } else {
            m_catcher->uncover();
        }
    }
    update();
}

void DrawWidget::compositor_changed(bool on)
{
    m_composited = on;
    m_view->setRenderHint(QPainter::Antialiasing, on);
    // Redraws the existing strokes with the new antialiasing setting.
    m_view->viewport()->update();
    apply_input_mode();
}

void DrawWidget::segment_added(QGraphicsLineItem *segment)
{
    // Adding one segment only grows the region, so its own pixels are enough; removals need
    // rebuild_shape because segments can overlap.
    if (!m_composited && isVisible())
        platform::addShownRegion(this, segmentRegion(segment));
}

void DrawWidget::rebuild_shape()
{
    if (m_composited || !isVisible())
        return;
    // The union of all line items; with no strokes the region is empty and the window shows
    // nothing.
    QRegion shown;
    for (QGraphicsItem *item : m_scene->items())
        if (item->type() == QGraphicsLineItem::Type)
            shown += segmentRegion(static_cast<QGraphicsLineItem *>(item));
    platform::setShownRegion(this, shown);
}

void DrawWidget::count_flash()
{
    // Copies the length of the scene's flash queue into the atomic the worker was given.
    m_flashWaiting = m_scene->flashWaiting();
}

void DrawWidget::remove_oldest_flash()
{
    m_scene->removeOldestFlash();
    count_flash();
}

void DrawWidget::press_at(const QPoint &pos)
{
    if (!m_state.drawingOn())
        return;
    // Activating the window lets the canvas's window-bound Ctrl+Z shortcut fire after drawing.
    activateWindow();
    m_scene->press(pos);
}

void DrawWidget::move_to(const QPoint &pos)
{
    // Not checked for drawing on: the scene ignores moves and releases unless a press got through
    // press_at.
    m_scene->move(pos, m_state);
}

void DrawWidget::release_at(const QPoint &pos)
{
    m_scene->release(pos, m_state);
}

void DrawWidget::mousePressEvent(QMouseEvent *event)
{
    press_at(event->pos());
}

void DrawWidget::mouseMoveEvent(QMouseEvent *event)
{
    move_to(event->pos());
}

void DrawWidget::mouseReleaseEvent(QMouseEvent *event)
{
    release_at(event->pos());
}

void DrawWidget::paintEvent(QPaintEvent *)
{
    // An almost invisible white, so a compositor treats the window as there.
    if (m_state.drawingOn() && m_composited)
        QPainter(this).fillRect(rect(), QColor(255, 255, 255, 1));
}

// ---------------------------------------------------------------- toolbar pass-through

void DrawWidget::trchange(QString language)
{
    // Passed on unchanged to the toolbar, which does the translating and the saving.
    m_toolbar->trchange(language);
}

void DrawWidget::save_screenshot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                                     QString openfilepath, QString language)
{
    m_toolbar->save_screenshot_pic(pictrueformat, namingmode, namingsuffix, openfilepath, language);
}
