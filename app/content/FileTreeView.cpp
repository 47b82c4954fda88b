/*
 * Keeps the arrow cursor over the folder tree on every move.
 */
#include "FileTreeView.h"

FileTreeView::FileTreeView(QWidget *parent) : QTreeView(parent) {}

void FileTreeView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(event);
}
