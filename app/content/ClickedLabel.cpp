/*
 * Label that, after the base release handling, emits Clicked and opens its text, when not empty,
 * with the desktop.
 */
#include "ClickedLabel.h"

#include "platform/DesktopOpener.h"

#include <QMouseEvent>

ClickedLabel::ClickedLabel(QWidget *parent) : QLabel(parent) {}

void ClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    emit Clicked(this);
    if (!text().isEmpty())
        platform::openWithDesktop(text());
}
