#pragma once
// Full-screen 3-2-1 countdown shown before the recording starts.
#include <QWidget>

namespace Ui {
class CountdownWidget;
}

class CountdownWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CountdownWidget(QWidget *parent = nullptr);
    ~CountdownWidget() override;

    // Shows 3, 2, 1 and "开始录制", a second each; events keep being served.
    void runCountdown();
    void adaptSize(double s);

public slots:
    void handleTimeout();
    void Sleep(int msec);
    void trchange(QString language);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::CountdownWidget *ui;
    QPoint m_last;
    bool m_pressed = false;
    int m_zone = 0;
    int m_fontPixelSize = 100;
    QString m_fontFamily = QStringLiteral("黑体");
};
