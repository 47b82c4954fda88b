/*
 * Keeps a fixed set of picture buffers sized for one frame size and marks which of them are lent
 * out.
 */
#include "FrameBufferPool.h"

void FrameBufferPool::reallocate(int width, int height)
{
    const size_t bytes = bufferBytes(width, height);
    for (int i = 0; i < kBufferCount; ++i) {
        m_buffers[i].reset(new uint8_t[bytes]);
        m_inUse[i] = false;
    }
    m_width = width;
    m_height = height;
}

uint8_t *FrameBufferPool::acquire(int width, int height, int *index)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // A new size replaces every buffer and marks all of them free.
    if (width != m_width || height != m_height)
        reallocate(width, height);
    for (int i = 0; i < kBufferCount; ++i) {
        if (m_inUse[i])
            continue;
        m_inUse[i] = true;
        if (index)
            *index = i;
        return m_buffers[i].get();
    }
    return nullptr;
}

void FrameBufferPool::release(int index)
{
    // Out-of-range indices, such as -1 from a handle holding nothing, are ignored.
    if (index >= 0 && index < kBufferCount)
        m_inUse[index] = false;
}
