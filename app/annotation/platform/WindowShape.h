#pragma once
// Which part of a top-level window shows and which part takes the mouse.
// X11 passes no click through transparent pixels and, without a compositing
// manager, shows them black; the canvas therefore sets these shapes itself.
// One file per OS implements them.
#include <QRegion>

class QWidget;

namespace platform {

// true: every click on the window goes to the windows below it.
void setClickThrough(QWidget *window, bool through);
// Only `region` (window coordinates) of the window shows; empty shows nothing.
void setShownRegion(QWidget *window, const QRegion &region);
// Adds `region` to what shows.
void addShownRegion(QWidget *window, const QRegion &region);
// The whole window shows again.
void showWholeWindow(QWidget *window);

}  // namespace platform
