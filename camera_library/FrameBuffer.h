#pragma once

#include "FrameBufferPool.h"
#include "VideoFrame.h"

#include <memory>

// The capture thread's handle on the I420 pool: one buffer taken at a time,
// for the size the handle was made for.
class FrameBuffer
{
public:
    FrameBuffer(int width, int height);

    bool acquire();
    void release();

    uint8_t *data() const { return m_data; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int index() const { return m_index; }
    // The acquired buffer as an I420 picture.
    VideoFrame frame() const;

private:
    uint8_t *m_data = nullptr;
    int m_width;
    int m_height;
    int m_index = -1;
    std::shared_ptr<FrameBufferPool> m_pool;
};
