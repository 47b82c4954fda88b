#include "FileListWidget.h"

FileListWidget::FileListWidget(QWidget *parent) : QListWidget(parent) {}

void FileListWidget::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QListWidget::mouseMoveEvent(event);
}

QVector<int> FileListWidget::rowsWantingWidgets() const
{
    QVector<int> rows;
    const int n = count();
    if (n == 0)
        return rows;
    const int pitch = visualRect(model()->index(0, 0)).height() + 2 * spacing();
    const QRect near = viewport()->rect().adjusted(0, -pitch, 0, pitch);
    // Rows run left to right, then top to bottom: past the first row below
    // the band, none can come back into it.
    for (int row = 0; row < n; ++row) {
        const QModelIndex index = model()->index(row, 0);
        const QRect r = visualRect(index);
        if (r.top() > near.bottom())
            break;
        if (r.intersects(near) && !indexWidget(index))
            rows.append(row);
    }
    return rows;
}

void FileListWidget::requestWidgets()
{
    // Collected first: each new widget makes the view lay out again, which
    // the next position asked for would do at once.
    for (int row : rowsWantingWidgets())
        emit widgetWanted(row);
}

bool FileListWidget::endBelowView() const
{
    const int n = count();
    return n > 0 && visualRect(model()->index(n - 1, 0)).top() > viewport()->rect().bottom();
}

void FileListWidget::requestWidgetsLater()
{
    if (m_requestPosted)
        return;
    m_requestPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_requestPosted = false;
            requestWidgets();
        },
        Qt::QueuedConnection);
}

void FileListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    requestWidgetsLater();
}

void FileListWidget::updateGeometries()
{
    QListWidget::updateGeometries();
    requestWidgetsLater();
}
