#include "FileListWidget.h"

FileListWidget::FileListWidget(QWidget *parent) : QListWidget(parent) {}

void FileListWidget::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QListWidget::mouseMoveEvent(event);
}
