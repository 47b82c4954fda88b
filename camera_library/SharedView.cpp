/*
 * Implements the spin-locked show rectangle and the atomic swap of the last announced size.
 */
#include "SharedView.h"

#include <QDateTime>
#include <QThread>

qint64 SharedView::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QRect SharedView::showRect() const
{
    // When fetch_or finds the bit already set, another thread holds the lock, so this one yields
    // and retries.
    while (m_showRectLock.fetch_or(1, std::memory_order_acquire) & 1)
        QThread::yieldCurrentThread();
    const QRect copy = m_showRect;
    m_showRectLock.fetch_and(~1, std::memory_order_release);
    return copy;
}

void SharedView::setShowRect(const QRect &rect)
{
    while (m_showRectLock.fetch_or(1, std::memory_order_acquire) & 1)
        QThread::yieldCurrentThread();
    m_showRect = rect;
    m_showRectLock.fetch_and(~1, std::memory_order_release);
}

bool SharedView::takeNewReportedSize(int width, int height)
{
    // The quint32 cast keeps a negative height out of the width half; 1920x1080 packs as (1920 <<
    // 32) | 1080.
    const qint64 packed = (qint64(width) << 32) | quint32(height);
    return m_reportedSize.exchange(packed) != packed;
}
