/*
 * Builds the shared pane: a PaneCamera wired to callbacks for the used-device list and the drawing
 * surface, a stacked surface widget, and the no-signal label as a plain child. When the camera
 * asks for a surface, surface_handle shows the widget, creates its native window and raises the
 * overlays again. Touch events feed the pinch tracker and become zoom reports. Sizes the camera
 * announces go through PaneCamera::take_size before the pane decides whether to fit.
 */
#include "panes/CameraPaneBase.h"

#include "panes/CameraLink.h"
#include "panes/CameraShowWidget.h"
#include "panes/NoSignalLabel.h"
#include "panes/PaneHost.h"
#include "panes/PanesLog.h"
#include "panes/UsedDeviceList.h"

#include <QStackedLayout>
#include <QTouchEvent>

CameraPaneBase::CameraPaneBase(const PaneCamera::Policy &policy, QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_camera = new PaneCamera(policy, this);
    // Both callbacks are lambdas that read the host at call time, so a set_host after construction
    // still takes effect.
    m_camera->set_used_list([this]() -> UsedDeviceList & { return used_list(); });
    m_camera->set_surface([this] { return surface_handle(); });

    mwifi_widget = new CameraShowWidget(this);
    mwifi_widget->setObjectName(QStringLiteral("mwifi_widget"));
    mwifi_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse and touch go to the pane, whose handlers steer the view.
    mwifi_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(mwifi_widget);
    // Hidden until the camera asks for a surface or announces a new size.
    mwifi_widget->hide();
    m_label = new NoSignalLabel(this);
}

// The camera is closed by the derived pane's destructor, while its own
// members still exist; this only catches what is left.
CameraPaneBase::~CameraPaneBase()
{
    m_camera->close();
}

UsedDeviceList &CameraPaneBase::used_list()
{
    static UsedDeviceList without_window;
    // Without a host, one function-local static list is shared by every hostless pane.
    return m_host ? m_host->used_usb_list() : without_window;
}

void *CameraPaneBase::surface_handle()
{
    mwifi_widget->show();
    // Creating the surface's native window puts it on top of its siblings.
    const WId id = mwifi_widget->winId();
    raise_overlays();
    return reinterpret_cast<void *>(id);
}

void CameraPaneBase::raise_overlays()
{
    m_label->raise();
}

void CameraPaneBase::hide_no_signal_label()
{
    m_label->hide();
}

bool CameraPaneBase::no_signal_label_visible() const
{
    return !m_label->isHidden();
}

void CameraPaneBase::push_view()
{
    if (!link())
        return;
    link()->set_show_rotation_degree(m_view.rotation());
    link()->set_show_rect(m_view.rect());
}

bool CameraPaneBase::take_touch(QEvent *e)
{
    if (e->type() != QEvent::TouchBegin && e->type() != QEvent::TouchUpdate && e->type() != QEvent::TouchEnd)
        return false;
    auto *t = static_cast<QTouchEvent *>(e);
    qCDebug(lcPanes) << "手指数：" << t->touchPoints().size();
    // feed returns a value only when the fingers yield a zoom; the event is then marked
    // unaccepted, yet true still tells the caller it was a touch.
    if (const auto r = m_pinch.feed(t->touchPoints(), t->touchPointStates())) {
        emit send_imgratio(r->ratio, r->type);
        t->setAccepted(false);
        update();
    }
    return true;
}

void CameraPaneBase::close_chooser()
{
    if (m_chooser)
        m_chooser->deleteLater();
}

bool CameraPaneBase::take_announced_size(int width, int height)
{
    const PaneCamera::SizeOutcome r = m_camera->take_size(width, height);
    // Any other outcome means the size was not taken, so no resolution list is sent.
    if (r != PaneCamera::SizeOutcome::Same && r != PaneCamera::SizeOutcome::Changed)
        return false;
    emit send_update_resoltion(m_camera->resoltion_list(), width, height);
    // Same still refreshes the resolution list, but the surface needs no showing and the pane no
    // refit.
    if (r == PaneCamera::SizeOutcome::Same)
        return false;
    mwifi_widget->show();
    return true;
}
