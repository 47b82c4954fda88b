/*
 * Keeps the newest capture frame by pointer and copies its bytes only when they must outlive the
 * capture layer's buffer. offer records the pointer or, while frozen, owns the kept frame instead;
 * offerOwned points at a held QByteArray; copy and isEmpty read under the same mutex.
 */
#include "LatestRawFrame.h"

#include <cstring>

void LatestRawFrame::offer(const unsigned char *data, size_t size, const VideoDescription &desc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // While frozen the new frame is dropped, and the kept one is copied now because its bytes are
    // about to be reused.
    if (m_frozen && m_frozen->load()) {
        ownLocked();
        return;
    }
    m_data = data;
    m_size = size;
    m_description = desc;
}

void LatestRawFrame::offerOwned(const QByteArray &bytes, const VideoDescription &desc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_frozen && m_frozen->load())
        return;
    m_own = bytes;
    m_data = reinterpret_cast<const unsigned char *>(m_own.constData());
    m_size = size_t(m_own.size());
    m_description = desc;
}

void LatestRawFrame::keepOwnCopy()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ownLocked();
}

void LatestRawFrame::ownLocked()
{
    // Nothing to copy without a frame, or when it already lives in m_own, so a long freeze copies
    // once.
    if (!m_data || m_data == reinterpret_cast<const unsigned char *>(m_own.constData()))
        return;
    // A wrong-sized or shared buffer is replaced with uninitialised memory rather than detached,
    // which would copy stale bytes first.
    if (m_own.size() != int(m_size) || !m_own.isDetached())
        m_own = QByteArray(int(m_size), Qt::Uninitialized);
    std::memcpy(m_own.data(), m_data, m_size);
    m_data = reinterpret_cast<const unsigned char *>(m_own.constData());
}

bool LatestRawFrame::copy(QByteArray *bytes, VideoDescription *desc) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_data || m_size == 0)
        return false;
    *bytes = QByteArray(reinterpret_cast<const char *>(m_data), int(m_size));
    *desc = m_description;
    return true;
}

bool LatestRawFrame::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_data || m_size == 0;
}
