#include "CaptureGeometry.h"

#include <QtGlobal>

namespace {
// Bound on the video size we hand to the encoder (H.264 level limits aside,
// this keeps a typo like "19200*1080" from allocating gigabytes).
constexpr int kMaxSide = 8192;

int evenSide(int v)
{
    v = qBound(2, v, kMaxSide);
    return v & ~1;
}
} // namespace

CaptureGeometry CaptureGeometry::compute(const QRect &relative, const QRect &monitor, double dpr, int width,
                                         int height)
{
    CaptureGeometry g;
    if (!monitor.isValid() || relative.width() <= 0 || relative.height() <= 0 || dpr <= 0)
        return g;
    const QRect device(monitor.x() + qRound(relative.x() * dpr), monitor.y() + qRound(relative.y() * dpr),
                       qRound(relative.width() * dpr), qRound(relative.height() * dpr));
    g.region = device.intersected(monitor);
    if (g.region.width() < 2 || g.region.height() < 2)
        return g;
    g.output = QSize(evenSide(width > 0 ? width : g.region.width()),
                     evenSide(height > 0 ? height : g.region.height()));
    g.valid = true;
    return g;
}
