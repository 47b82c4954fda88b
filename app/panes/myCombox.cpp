#include "panes/myCombox.h"

#include <QFrame>

myCombox::myCombox(QWidget *parent) : QComboBox(parent) {}

QPoint myCombox::upward_popup_pos(int boxGlobalTop, const QPoint &containerPos, int containerHeight)
{
    // Anything reaching below the box's top covers it (some styles open the list
    // over the current item instead of under the box).
    if (containerPos.y() + containerHeight <= boxGlobalTop)
        return containerPos;
    return QPoint(containerPos.x(), boxGlobalTop - containerHeight);
}

void myCombox::showPopup()
{
    if (m_popupKind == DeviceChooserPopup)
        emit sig_refresh_list();
    QComboBox::showPopup();

    // The list's container is the box's own popup frame, a top-level child.
    QFrame *container = findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    if (!container)
        return;
    const int boxTop = mapToGlobal(QPoint(0, 0)).y();
    const QPoint to = upward_popup_pos(boxTop, container->pos(), container->height());
    if (to != container->pos())
        container->move(to);
}
