#pragma once
// A small window whose picture changes every frame, placed under the region
// being recorded so the encoder gets real motion.
#include <QPainter>
#include <QTimer>
#include <QWidget>

class MovingPattern : public QWidget
{
public:
    explicit MovingPattern(const QRect &geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        setGeometry(geometry);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_step;
            update();
        });
        m_timer.start(40);
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::darkBlue);
        const int x = (m_step * 12) % qMax(1, width());
        p.fillRect(QRect(x, 0, 60, height()), Qt::yellow);
        p.fillRect(QRect(0, (m_step * 7) % qMax(1, height()), width(), 30), Qt::red);
    }

private:
    QTimer m_timer;
    int m_step = 0;
};
