#pragma once
#include <QListWidget>

// The thumbnail list; always the arrow cursor over it.
class FileListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListWidget(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
