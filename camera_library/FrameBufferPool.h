#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Five I420 buffers reused frame after frame; they are made anew only when
// the picture size changes.
class FrameBufferPool
{
public:
    static constexpr int kBufferCount = 5;

    // A free buffer for a width x height picture and its index, or null when
    // all are in use. The first free one is taken: the capture thread gives
    // each back before it takes the next, so it keeps converting into the
    // same buffer, still in the processor's cache.
    uint8_t *acquire(int width, int height, int *index);
    void release(int index);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // width x height x 3 / 2 for even sizes; odd sizes get their rounded-up chroma rows.
    static size_t bufferBytes(int width, int height)
    {
        return lumaBytes(width, height) + 2 * chromaBytes(width, height);
    }
    static size_t lumaBytes(int width, int height)
    {
        return static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    static size_t chromaBytes(int width, int height)
    {
        return static_cast<size_t>((width + 1) / 2) * static_cast<size_t>((height + 1) / 2);
    }

private:
    void reallocate(int width, int height);

    std::unique_ptr<uint8_t[]> m_buffers[kBufferCount];
    bool m_inUse[kBufferCount] = {};
    int m_width = 0;
    int m_height = 0;
};
