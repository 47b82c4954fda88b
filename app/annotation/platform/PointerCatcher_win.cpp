#include "PointerCatcher.h"

namespace platform {

// Desktop composition is always on, so the canvas takes the mouse itself.
struct PointerCatcher::Impl
{
};

PointerCatcher::PointerCatcher(QObject *parent) : QObject(parent) {}

PointerCatcher::~PointerCatcher() = default;

void PointerCatcher::cover(const QRect &) {}

void PointerCatcher::uncover() {}

}  // namespace platform
