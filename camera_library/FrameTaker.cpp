#include "FrameTaker.h"

#include <cstring>

namespace {
const char kStart[] = "BoundaryS";
const char kEnd[] = "BoundaryE";
constexpr int kMarkerSize = 9;

quint32 readLe32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

int readLe16(const uchar *p)
{
    return int(p[0]) | (int(p[1]) << 8);
}
} // namespace

FrameTaker::FrameTaker()
    : m_startMarker(QByteArray(kStart, kMarkerSize)), m_endMarker(QByteArray(kEnd, kMarkerSize))
{
}

void FrameTaker::append(const char *data, int size)
{
    if (size <= 0)
        return;
    compact();
    m_buffer.append(data, size);
}

void FrameTaker::clear()
{
    m_buffer.clear();
    m_start = 0;
}

int FrameTaker::findFrom(const QByteArrayMatcher &matcher, int from) const
{
    return matcher.indexIn(m_buffer.constData(), m_buffer.size(), from);
}

// Consumed bytes are dropped lazily so that taking many frames out of one big
// read does not move the rest of the buffer once per frame.
void FrameTaker::compact()
{
    if (m_start == 0)
        return;
    if (m_start >= m_buffer.size()) {
        m_buffer.resize(0);
    } else {
        m_buffer.remove(0, m_start);
    }
    m_start = 0;
}

bool FrameTaker::take(TakenFrame &frame)
{
    for (;;) {
        const int size = m_buffer.size() - m_start;
        if (size <= kHeaderSize)
            return false;
        const int marker = findFrom(m_startMarker, m_start);
        if (marker < 0) {
            // Garbage only: keep a possible partial marker, drop the rest so a
            // stream without markers cannot grow the buffer.
            m_start = m_buffer.size() - (kMarkerSize - 1);
            return false;
        }
        m_start = marker;
        const int available = m_buffer.size() - m_start;
        if (available < kHeaderSize + 1)
            return false;

        const auto *head = reinterpret_cast<const uchar *>(m_buffer.constData() + m_start);
        const quint32 length = readLe32(head + 13);
        m_lastLength = length;
        m_lastWidth = readLe16(head + 33);
        m_lastHeight = readLe16(head + 37);

        if (length > kMaxPayload) {
            // Corrupt header: waiting for its payload would grow the buffer
            // without bound. Step over the marker and look for the next one.
            ++m_rejectedHeaders;
            m_start += kMarkerSize;
            continue;
        }

        if (length == 0) {
            const int end = findFrom(m_endMarker, m_start);
            if (end >= 0) {
                m_start = end;
                continue;
            }
            if (quint32(available) > kMaxPayload + kHeaderSize) {
                ++m_rejectedHeaders;
                m_start += kMarkerSize;
                continue;
            }
            return false;
        }

        if (quint64(available) <= quint64(length) + kHeaderSize)
            return false;

        frame.width = m_lastWidth;
        frame.height = m_lastHeight;
        frame.jpeg = QByteArray(m_buffer.constData() + m_start + kHeaderSize, int(length));
        char *middle = frame.jpeg.data() + length / 2;
        *middle = char(~uchar(*middle));
        m_start += kHeaderSize + int(length);
        return true;
    }
}
