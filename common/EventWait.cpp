#include "EventWait.h"

#include <QEventLoop>
#include <QTimer>

void EventWait::wait(int msec)
{
    // A local loop with a monotonic timer: events are served while waiting,
    // the thread sleeps when there are none, and a wait across midnight or a
    // clock change lasts as long as asked.
    QEventLoop loop;
    QTimer::singleShot(qMax(0, msec), &loop, &QEventLoop::quit);
    loop.exec();
}
