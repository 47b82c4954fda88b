#pragma once
// H.264 encoder and MP4 writer for one recording. The file is written as a
// fragmented MP4 (a fragment about every second, flushed to disk), so whatever
// was recorded up to the last fragment plays back even if the process is
// killed or the power fails. finish() turns it into an ordinary MP4.
#include "FfmpegHandles.h"

#include <QSize>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class FragmentedMp4Writer
{
public:
    FragmentedMp4Writer() = default;
    FragmentedMp4Writer(const FragmentedMp4Writer &) = delete;
    FragmentedMp4Writer &operator=(const FragmentedMp4Writer &) = delete;
    ~FragmentedMp4Writer();

    // Opens the encoder and the file. Input pictures are inputSize in
    // inputFormat with inputStride bytes per row. Throws ffh::Failure.
    void open(const QString &path, QSize inputSize, AVPixelFormat inputFormat, int inputStride, QSize output,
              int fps);
    // Converts, encodes and writes one picture with its media time in µs.
    void write(const std::uint8_t *pixels, std::int64_t timeUs);
    // Drains the encoder and closes the file; true when it is complete.
    bool close();

    std::int64_t framesWritten() const { return m_frames; }

private:
    void drain(bool flushing);
    void startSyncThread();
    void stopSyncThread();

    static int writePacket(void *opaque, std::uint8_t *buf, int size);
    static std::int64_t seek(void *opaque, std::int64_t offset, int whence);

    int m_fd = -1;
    AVIOContext *m_io = nullptr;
    ffh::Output m_out;
    ffh::Codec m_codec;
    ffh::Sws m_sws;
    ffh::Frame m_frame;
    ffh::Packet m_packet;
    AVStream *m_stream = nullptr;
    QSize m_inputSize;
    int m_inputStride = 0;
    std::int64_t m_lastPts = -1;
    std::int64_t m_frames = 0;
    // Syncs the file to disk about once a second on its own thread, so a slow
    // disk never holds up encoding.
    std::thread m_syncThread;
    std::mutex m_syncMutex;
    std::condition_variable m_syncWake;
    bool m_syncStop = false;
    bool m_headerWritten = false;
    bool m_failed = false;
};
