#pragma once
#include <QLabel>

// The path bar's label: releasing a mouse button on it opens the folder it
// shows in the desktop's file browser.
class ClickedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickedLabel(QWidget *parent = nullptr);

signals:
    void Clicked(ClickedLabel *clicked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
