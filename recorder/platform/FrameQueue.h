#pragma once
// Hand-over of grabbed pictures from the capture thread to the encoder thread.
// Bounded: when the encoder lags, push() refuses and the capture thread drops
// the picture, so memory stays flat and timestamps stay true.
#include "FfmpegHandles.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

class FrameQueue
{
public:
    struct Item {
        ffh::Packet packet;
        std::int64_t timeUs = 0;
    };

    explicit FrameQueue(std::size_t capacity) : m_capacity(capacity) {}

    // False (item untouched) when full or closed.
    bool push(Item &item)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed || m_items.size() >= m_capacity)
                return false;
            m_items.push_back(std::move(item));
        }
        m_cv.notify_one();
        return true;
    }

    // Waits for an item; false once the queue is closed and empty.
    bool pop(Item &out)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_closed || !m_items.empty(); });
        if (m_items.empty())
            return false;
        out = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }

    void close()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Item> m_items;
    const std::size_t m_capacity;
    bool m_closed = false;
};
