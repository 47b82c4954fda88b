/*
 * Lets the capture thread hold one buffer at a time from its own pool and view it as I420 planes.
 */
#include "FrameBuffer.h"

FrameBuffer::FrameBuffer(int width, int height)
    : m_width(width), m_height(height), m_pool(std::make_shared<FrameBufferPool>())
{
}

bool FrameBuffer::acquire()
{
    // A buffer already held is given back before another is taken.
    if (m_index >= 0)
        release();
    m_data = m_pool->acquire(m_width, m_height, &m_index);
    if (!m_data)
        m_index = -1;
    return m_data != nullptr;
}

void FrameBuffer::release()
{
    m_pool->release(m_index);
    m_index = -1;
    m_data = nullptr;
}

VideoFrame FrameBuffer::frame() const
{
    VideoFrame f;
    if (!m_data)
        return f;
    f.y = m_data;
    f.yStride = m_width;
    f.u = m_data + FrameBufferPool::lumaBytes(m_width, m_height);
    // Chroma rows are half the width, rounded up: width 641 gives 321.
    f.uStride = (m_width + 1) / 2;
    // Equals width x height x 5 / 4 for even sizes; odd sizes must not overlap U.
    f.v = f.u + FrameBufferPool::chromaBytes(m_width, m_height);
    f.vStride = (m_width + 1) / 2;
    f.width = m_width;
    f.height = m_height;
    return f;
}
