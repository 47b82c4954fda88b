#pragma once
// A plain widget that draws its style sheet background and border image.
#include <QWidget>

class BgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BgWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
