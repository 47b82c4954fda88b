/*
 * Passes each CameraLink call on to the owned Ostrel object. Its resolution and no-image signals
 * are forwarded as size_announced and picture_lost, which PaneCamera connects to.
 */
#include "panes/OstrelLink.h"

#include "Ostrel.h"

OstrelLink::OstrelLink(QObject *parent)
    : CameraLink(parent)
    , m_ostrel(std::make_unique<Ostrel>())
{
    connect(m_ostrel.get(), &Ostrel::sig_update_resoltion, this, &CameraLink::size_announced);
    connect(m_ostrel.get(), &Ostrel::sig_no_image, this, &CameraLink::picture_lost);
}

OstrelLink::~OstrelLink()
{
    // Cuts the Ostrel's connections to this link before the unique_ptr destroys it, so no signal
    // reaches this link during teardown.
    m_ostrel->disconnect(this);
}

bool OstrelLink::init(void *window, int type, const QString &id)
{
    // bytes must stay alive until init returns, because only its data pointer is passed.
    QByteArray bytes = id.toLatin1();
    return m_ostrel->init(window, type, bytes.data());
}

void OstrelLink::start() { m_ostrel->start(); }
void OstrelLink::stop() { m_ostrel->stop(); }
bool OstrelLink::is_connected() { return m_ostrel->is_connected(); }
bool OstrelLink::is_stoped() { return m_ostrel->is_stoped(); }
void OstrelLink::lock_image(bool locked) { m_ostrel->lock_image(locked); }
bool OstrelLink::set_auto_focus(bool stay_on) { return m_ostrel->set_auto_focus(stay_on); }
bool OstrelLink::set_resoltion(int width, int height) { return m_ostrel->set_resoltion(width, height); }
// The library's list call is always made with true.
QList<QString> OstrelLink::get_resoltion_list() { return m_ostrel->get_resoltion_list(true); }

QImage OstrelLink::current_image()
{
    STRUCT_IMAGE_DATA data;
    m_ostrel->get_current_image(&data);
    // A USB picture shares a library buffer until the next call.
    return data.image.copy();
}

void OstrelLink::set_show_rect(const ShowRect &r) { m_ostrel->set_show_rect(r.x, r.y, r.w, r.h); }
void OstrelLink::set_show_rotation_degree(int degrees) { m_ostrel->set_show_rotation_degree(degrees); }
void OstrelLink::set_show_view_flip(int flip) { m_ostrel->set_show_view_flip(flip); }
