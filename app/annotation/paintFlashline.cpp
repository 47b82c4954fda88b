/*
 * Times flash-line removal on its own thread. A request arms a single-shot 2 s delay, whose
 * timeout starts the 10 ms step timer. Each step emits one removal until the shared waiting count
 * reaches zero; then it stops and clears the active flag, so the next request can start a new
 * round.
 */
#include "paintFlashline.h"

#include <QMetaType>
#include <QVector>

paintFlashline::paintFlashline(const std::atomic<int> &waiting) : m_waiting(waiting), m_delay(this), m_step(this)
{
    qRegisterMetaType<QVector<int>>("QVector<int>");
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    m_step.setInterval(kStepMs);
    // The delay chains straight into the step timer, so no code of this class runs between the
    // wait and the first step.
    connect(&m_delay, &QTimer::timeout, &m_step, QOverload<>::of(&QTimer::start));
    connect(&m_step, &QTimer::timeout, this, &paintFlashline::flashlinedelete);
    m_thread.setObjectName(QStringLiteral("flashline"));
    m_thread.start(QThread::InheritPriority);
    // The timers have this object as parent, so they move with it and fire on the worker thread.
    moveToThread(&m_thread);
}

paintFlashline::~paintFlashline()
{
    // Timers belong to the worker thread and must be stopped there.
    QMetaObject::invokeMethod(this, [this] {
        m_delay.stop();
        m_step.stop();
    }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void paintFlashline::flashlinedelete_need(bool need)
{
    // The flag is cleared only when a round ends, so a request during a round returns here.
    if (!need || m_active.exchange(true))
        return;
    m_delay.start();
}

void paintFlashline::flashlinedelete()
{
    if (m_waiting.load() <= 0) {
        m_step.stop();
        m_active = false;
        return;
    }
    emit send_remove_oldest();
}
