#include "CompositorWatch.h"

namespace platform {

// Desktop composition is always on from Windows 8 and cannot be turned off.
struct CompositorWatch::Impl
{
};

CompositorWatch::CompositorWatch(QObject *parent) : CompositorWatch(QByteArray(), parent) {}

CompositorWatch::CompositorWatch(const QByteArray &, QObject *parent) : QObject(parent), m_active(true) {}

CompositorWatch::~CompositorWatch() = default;

bool CompositorWatch::active() const
{
    return m_active;
}

void CompositorWatch::setActive(bool active)
{
    m_active = active;
}

}  // namespace platform
