#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>
#include <QtGlobal>

// One JPEG frame cut out of the picture stream, middle byte already restored.
struct TakenFrame
{
    int width = 0;
    int height = 0;
    QByteArray jpeg;
};

// Reassembles "BoundaryS" frames from the camera's TCP picture stream.
// No sockets here: the link worker appends whatever it read and takes frames.
class FrameTaker
{
public:
    static constexpr int kHeaderSize = 41;
    // No camera frame comes near this; a larger length is a corrupt header.
    static constexpr quint32 kMaxPayload = 64u * 1024u * 1024u;

    FrameTaker();

    void append(const char *data, int size);
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }

    // Takes the oldest complete frame. A frame counts as complete only once at
    // least one byte follows its JPEG data.
    bool take(TakenFrame &frame);

    void clear();
    int buffered() const { return m_buffer.size() - m_start; }

    quint32 lastLength() const { return m_lastLength; }
    int lastWidth() const { return m_lastWidth; }
    int lastHeight() const { return m_lastHeight; }
    quint64 rejectedHeaders() const { return m_rejectedHeaders; }

private:
    int findFrom(const QByteArrayMatcher &matcher, int from) const;
    void compact();

    QByteArray m_buffer;
    int m_start = 0; // bytes before this offset are already consumed
    QByteArrayMatcher m_startMarker;
    QByteArrayMatcher m_endMarker;
    quint32 m_lastLength = 0;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    quint64 m_rejectedHeaders = 0;
};
