#pragma once
// The surface the camera library draws into through its own native window.
// It must never be painted by Qt, or Qt's white would cover the picture.
#include <QWidget>

class CameraShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CameraShowWidget(QWidget *parent = nullptr);
    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
