#pragma once

#include "VideoDescription.h"

#include <QByteArray>
#include <atomic>
#include <cstddef>
#include <mutex>

// The newest raw USB frame, kept for a snapshot without copying it for every
// frame: it is pointed at where the capture layer delivered it, which stays
// valid until the layer delivers the next frame. Only when a frame is let go
// without a newer one taking its place (frozen, paused, dropped, capture
// restarted or ended) are its bytes copied into memory of our own.
//
// Threads: offer, keepOwnCopy run on the capture thread or, for keepOwnCopy,
// on the owning thread while capture is stopped; copy on any thread. One
// mutex guards it all, so a snapshot always reads one whole frame and the
// capture layer cannot reuse those bytes while they are read.
class LatestRawFrame
{
public:
    // While *frozen is set, newer frames do not replace the kept one.
    explicit LatestRawFrame(const std::atomic<bool> *frozen = nullptr) : m_frozen(frozen) {}

    // A frame just delivered, its bytes valid until the next one is. Kept
    // unless frozen; otherwise the frame kept so far is made our own.
    void offer(const unsigned char *data, size_t size, const VideoDescription &desc);
    // Bytes already our own (a copy handed over by someone else).
    void offerOwned(const QByteArray &bytes, const VideoDescription &desc);
    // Before the capture layer may reuse the bytes the kept frame points at.
    void keepOwnCopy();
    // The kept frame, copied; false when there is none.
    bool copy(QByteArray *bytes, VideoDescription *desc) const;
    bool isEmpty() const;

private:
    void ownLocked();

    const std::atomic<bool> *m_frozen;
    mutable std::mutex m_mutex;
    const unsigned char *m_data = nullptr; // the capture layer's, or m_own's
    size_t m_size = 0;
    VideoDescription m_description;
    QByteArray m_own; // reused from copy to copy
};
