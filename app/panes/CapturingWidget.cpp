/*
 * Runs the crop box window: the geometry rules for capture area, zones, resizing, clamping and
 * shape come from CropBoxGeometry, and this class keeps the press state between mouse events. A
 * press records pointer and geometry and fixes the zone; later moves either resize from that
 * recorded geometry or drag the window, and release ends both. The compositor watch makes the
 * window decide again whether it is masked whenever compositing changes, and every resize does the
 * same.
 */
#include "panes/CapturingWidget.h"

#include "panes/CropBoxGeometry.h"
#include "panes/PanesLog.h"
#include "platform/CompositorWatch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

using G = CropBoxGeometry;

CapturingWidget::CapturingWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("capturingDialog"));
    setWindowTitle(QStringLiteral("CapturingDialog"));
    resize(600, 400);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_compositor = new platform::CompositorWatch(this);
    // Connected before the first apply_shape, so a later compositor switch reshapes the window.
    connect(m_compositor, &platform::CompositorWatch::changed, this, &CapturingWidget::apply_shape);
    apply_shape();
}

bool CapturingWidget::placement_supported()
{
    // Any platform plugin whose name starts with wayland counts as unable to place windows.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect CapturingWidget::capture_rect() const
{
    return G::capture_rect(geometry());
}

void CapturingWidget::show_for_capture(const QRect &capture)
{
    setGeometry(G::geometry_for_capture(capture));
    show();
    raise();
}

void CapturingWidget::set_geometry_size(QPoint mplast, QPoint mptemp)
{
    setGeometry(G::from_points(mplast, mptemp));
    show();
    raise();
}

void CapturingWidget::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    apply_shape();
}

void CapturingWidget::apply_shape()
{
    // Shaped means no compositor; with one, the mask is cleared and the translucent window shows
    // whole.
    m_shaped = !m_compositor->active();
    if (!m_shaped) {
        clearMask();
        return;
    }
    QRegion shape;
    for (const QRect &r : G::shape(size()))
        shape += r;
    setMask(shape);
}

void CapturingWidget::paintEvent(QPaintEvent *)
{
    // Frame and handles are drawn in both modes; in shaped mode only what falls inside the mask
    // reaches the screen.
    QPainter p(this);
    if (m_shaped) {
        // Only the shape is on screen; white around the line keeps it visible
        // on a dark picture.
        for (const QRect &r : G::shape(size()))
            p.fillRect(r, Qt::white);
    } else {
        // Alpha 1: the window still takes the mouse everywhere.
        p.fillRect(rect(), QColor(255, 255, 255, 1));
    }
    QPen pen(QColor(0, 0, 255, 255), G::kFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(pen);
    p.drawRect(rect().adjusted(G::kFrameInset, G::kFrameInset, -G::kFrameInset, -G::kFrameInset));
    // The handles depend on the current zone, so set_zone repaints whenever it changes.
    for (const QRect &r : G::handles(m_zone, size()))
        p.fillRect(r, QColor(255, 0, 0, 255));
}

void CapturingWidget::set_zone(int zone)
{
    // Hover moves call this repeatedly, so an unchanged zone skips the repaint.
    if (zone == m_zone)
        return;
    m_zone = zone;
    update();
}

void CapturingWidget::begin_move(QPoint global)
{
    m_moving = true;
    // The pointer's offset inside the window, so continue_move keeps the same point under the
    // pointer.
    m_press_pos = global - pos();
    m_press_global = global;
}

void CapturingWidget::continue_move(QPoint global)
{
    move(global - m_press_pos);
}

void CapturingWidget::finish_move(QPoint global)
{
    // Falls back to the primary screen; with no screen at all the box moves without clamping.
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect desktop = s ? s->virtualGeometry() : QRect();
    const QRect moved(global - m_press_pos, size());
    // Clamped to the virtual desktop spanning every screen, not just the current one.
    move(desktop.isEmpty() ? moved.topLeft() : G::clamped(moved, desktop).topLeft());
    setCursor(Qt::ArrowCursor);
    m_moving = false;
}

void CapturingWidget::mousePressEvent(QMouseEvent *e)
{
    qCDebug(lcPanes) << "mousePressEvent";
    if (e->button() != Qt::LeftButton)
        return;
    // A new press clears any move or resize left from before.
    m_moving = false;
    m_resizing = false;
    m_pressed = true;
    m_press_pos = e->pos();
    m_press_global = e->globalPos();
    m_press_geometry = geometry();
    // The part pressed decides, not where the first move lands: a quick
    // drag from the border band still resizes.
    set_zone(G::zone_at(e->pos(), size()));
}

void CapturingWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (m_pressed && m_zone != G::Inside) {
        m_resizing = true;
        // Every step resizes from the press-time geometry plus the total pointer offset, so errors
        // do not pile up; when resized yields nothing the geometry stays.
        if (const auto r = G::resized(m_press_geometry, m_zone, e->globalPos() - m_press_global))
            setGeometry(*r);
        return;
    }
    // A press inside the box drags the window instead.
    if (m_pressed) {
        setCursor(Qt::ClosedHandCursor);
        m_moving = true;
        continue_move(e->globalPos());
        return;
    }
    // With no button held only the hover zone and cursor change.
    const int zone = G::zone_at(e->pos(), size());
    set_zone(zone);
    setCursor(zone == G::Inside ? Qt::OpenHandCursor : G::cursor_for(zone));
}

void CapturingWidget::mouseReleaseEvent(QMouseEvent *e)
{
    // Only a drag gets the final clamped placement; a resize keeps its last geometry.
    if (m_moving)
        finish_move(e->globalPos());
    m_moving = false;
    m_pressed = false;
    m_resizing = false;
    // Repaints with the zone back at Inside once the press ends.
    m_zone = G::Inside;
    update();
}

void CapturingWidget::leaveEvent(QEvent *)
{
    // While a button is held the zone is kept, so a drag past the window's edge keeps its zone.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        set_zone(G::Inside);
}
