/*
 * Encodes screen pictures with libx264 and writes them as fragmented MP4 through a custom AVIO
 * context onto a raw file descriptor. open() builds, in order, the encoder, the file, the muxer
 * header, the scaler and the frame, then starts a thread that syncs the file every second. write()
 * converts and encodes one picture, and drain() passes the finished packets to the muxer. close()
 * flushes the encoder, writes the trailer and syncs. The destructor releases whatever exists, so a
 * throw at any step of open() leaks nothing.
 */
#include "FragmentedMp4Writer.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/opt.h>
}

namespace {
// Buffer for avio_alloc_context; the destructor frees it through m_io->buffer.
constexpr int kIoBufferSize = 1 << 16;
constexpr AVRational kTimeBase{1, 1000}; // milliseconds
// Fragments are flushed about once a second and synced to disk once a second,
// so a kill or power cut loses roughly the last one to two seconds.
constexpr std::int64_t kFragmentUs = 1000000;
constexpr std::int64_t kSyncIntervalUs = 1000000;
} // namespace

FragmentedMp4Writer::~FragmentedMp4Writer()
{
    // Reached without close() only on failure: leave the file as written so
    // far (it is a valid fragmented MP4 up to its last fragment).
    stopSyncThread();
    // The sync thread uses m_fd, so it stops first; the muxer and AVIO context go before the
    // descriptor they write to.
    m_sws.reset();
    m_codec.reset();
    m_out.reset();
    if (m_io) {
        // The AVIO context may have replaced its buffer, so the current one is freed, not the one
        // open() allocated.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

// write() may write fewer bytes than asked, so it loops until all are written and retries on
// EINTR; any other failure returns the errno as an FFmpeg error.
int FragmentedMp4Writer::writePacket(void *opaque, std::uint8_t *buf, int size)
{
    auto *self = static_cast<FragmentedMp4Writer *>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(self->m_fd, buf + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return AVERROR(errno);
        }
        done += static_cast<int>(n);
    }
    return size;
}

std::int64_t FragmentedMp4Writer::seek(void *opaque, std::int64_t offset, int whence)
{
    auto *self = static_cast<FragmentedMp4Writer *>(opaque);
    // AVSEEK_SIZE asks for the file size, answered by fstat without moving the offset.
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(self->m_fd, &st) == 0 ? st.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is only a hint, stripped so whence is a plain SEEK_SET, SEEK_CUR or SEEK_END.
    const off_t r = ::lseek(self->m_fd, offset, whence & ~AVSEEK_FORCE);
    return r < 0 ? AVERROR(errno) : r;
}

void FragmentedMp4Writer::open(const QString &path, QSize inputSize, AVPixelFormat inputFormat, int inputStride,
                               QSize output, int fps)
{
    m_inputSize = inputSize;
    m_inputStride = inputStride;

    const AVCodec *encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder)
        throw ffh::Failure(5, "the H.264 encoder (libx264) is not available");
    m_codec.reset(avcodec_alloc_context3(encoder));
    if (!m_codec)
        throw ffh::Failure(5, "out of memory");
    m_codec->width = output.width();
    m_codec->height = output.height();
    m_codec->pix_fmt = AV_PIX_FMT_YUV420P;
    m_codec->time_base = kTimeBase;
    m_codec->framerate = AVRational{fps, 1};
    // A keyframe every two seconds: 25 fps gives 50.
    m_codec->gop_size = fps * 2;
    // With no B-frames, packets leave the encoder in presentation order.
    m_codec->max_b_frames = 0;
    av_opt_set(m_codec->priv_data, "preset", "ultrafast", 0);

    AVFormatContext *raw = nullptr;
    ffh::check(avformat_alloc_output_context2(&raw, nullptr, "mp4", nullptr), 5, "cannot create the MP4 writer");
    m_out.reset(raw);
    // Must be set before avcodec_open2 so the encoder puts its headers in extradata for the MP4
    // header.
    if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ffh::check(avcodec_open2(m_codec.get(), encoder, nullptr), 5, "cannot open the H.264 encoder");

    const QByteArray native = QFile::encodeName(path);
    m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0)
        throw ffh::Failure(5, std::string("cannot create the video file: ") + std::strerror(errno));
    auto *buffer = static_cast<unsigned char *>(av_malloc(kIoBufferSize));
    // Write flag 1 and no read callback; this object becomes the opaque pointer for writePacket
    // and seek.
    m_io = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &writePacket, &seek) : nullptr;
    if (!m_io) {
        av_free(buffer);
        throw ffh::Failure(5, "out of memory");
    }
    m_out->pb = m_io;
    // CUSTOM_IO keeps the muxer from closing m_io; FLUSH_PACKETS pushes each packet to writePacket
    // at once.
    m_out->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_FLUSH_PACKETS;

    m_stream = avformat_new_stream(m_out.get(), nullptr);
    if (!m_stream)
        throw ffh::Failure(5, "out of memory");
    m_stream->time_base = kTimeBase;
    ffh::check(avcodec_parameters_from_context(m_stream->codecpar, m_codec.get()), 5, "encoder parameters");

    ffh::Dict opts;
    // empty_moov writes a header without samples so the file plays as fragments arrive;
    // frag_keyframe and frag_duration decide where fragments break.
    opts.set("movflags", "frag_keyframe+empty_moov+default_base_moof");
    opts.set("frag_duration", std::to_string(kFragmentUs));
    ffh::check(avformat_write_header(m_out.get(), opts.ptr()), 5, "cannot write the video file");
    // Tells close() there is a trailer to write; close() clears it, so a second close returns
    // false.
    m_headerWritten = true;

    // Equal sizes only change the pixel format, so point sampling; otherwise bilinear scaling.
    m_sws.reset(sws_getContext(inputSize.width(), inputSize.height(), inputFormat, output.width(), output.height(),
                               AV_PIX_FMT_YUV420P, inputSize == output ? SWS_POINT : SWS_BILINEAR, nullptr,
                               nullptr, nullptr));
    if (!m_sws)
        throw ffh::Failure(5, "cannot convert the screen picture");
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_frame || !m_packet)
        throw ffh::Failure(5, "out of memory");
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = output.width();
    m_frame->height = output.height();
    ffh::check(av_frame_get_buffer(m_frame.get(), 0), 5, "out of memory");
    startSyncThread();
}

void FragmentedMp4Writer::startSyncThread()
{
    // The mutex is held except while waiting, so stopSyncThread cannot set the flag between the
    // test and the wait and go unheard.
    m_syncThread = std::thread([this] {
        std::unique_lock<std::mutex> lock(m_syncMutex);
        while (!m_syncStop) {
            m_syncWake.wait_for(lock, std::chrono::microseconds(kSyncIntervalUs));
            if (!m_syncStop)
                ::fdatasync(m_fd);
        }
    });
}

void FragmentedMp4Writer::stopSyncThread()
{
    if (!m_syncThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_syncMutex);
        m_syncStop = true;
    }
    m_syncWake.notify_all();
    m_syncThread.join();
}

void FragmentedMp4Writer::write(const std::uint8_t *pixels, std::int64_t timeUs)
{
    // Microseconds to milliseconds: 1500 µs and 1999 µs both give pts 1, and the second picture is
    // dropped.
    const std::int64_t pts = timeUs / 1000;
    if (pts <= m_lastPts)
        return; // two pictures within one millisecond: keep the first
    // The encoder may still hold the previous picture's buffer.
    ffh::check(av_frame_make_writable(m_frame.get()), 5, "out of memory");
    const std::uint8_t *src[4] = {pixels, nullptr, nullptr, nullptr};
    const int srcStride[4] = {m_inputStride, 0, 0, 0};
    sws_scale(m_sws.get(), src, srcStride, 0, m_inputSize.height(), m_frame->data, m_frame->linesize);
    m_frame->pts = pts;
    m_lastPts = pts;
    ffh::check(avcodec_send_frame(m_codec.get(), m_frame.get()), 5, "encoding failed");
    drain(false);
}

void FragmentedMp4Writer::drain(bool flushing)
{
    // Frame length in ms for each packet: 25 fps gives 40, 30 fps gives 33.
    const std::int64_t nominal = m_codec->framerate.num > 0 ? 1000 * m_codec->framerate.den / m_codec->framerate.num : 40;
    for (;;) {
        const int r = avcodec_receive_packet(m_codec.get(), m_packet.get());
        // EAGAIN means the encoder wants more input; EOF ends the loop only while flushing,
        // elsewhere check throws on it.
        if (r == AVERROR(EAGAIN) || (flushing && r == AVERROR_EOF))
            return;
        ffh::check(r, 5, "encoding failed");
        m_packet->duration = nominal;
        m_packet->stream_index = m_stream->index;
        // avformat_write_header may change the stream's time base, so packets are rescaled from
        // milliseconds.
        av_packet_rescale_ts(m_packet.get(), kTimeBase, m_stream->time_base);
        ffh::check(av_interleaved_write_frame(m_out.get(), m_packet.get()), 5, "cannot write the video file");
        ++m_frames;
    }
}

bool FragmentedMp4Writer::close()
{
    // Returns false if open() never wrote the header, close() already ran, or an earlier close
    // threw.
    if (!m_headerWritten || m_failed)
        return false;
    m_headerWritten = false;
    try {
        ffh::check(avcodec_send_frame(m_codec.get(), nullptr), 5, "encoding failed");
        drain(true);
        ffh::check(av_write_trailer(m_out.get()), 5, "cannot finish the video file");
    } catch (const ffh::Failure &) {
        // Remembers the failure so another close() returns false without touching the encoder
        // again.
        m_failed = true;
        throw;
    }
    // Empties the AVIO buffer into the file before the last sync.
    avio_flush(m_io);
    stopSyncThread();
    ::fdatasync(m_fd);
    // A file with no encoded packet counts as incomplete.
    const bool ok = m_frames > 0;
    ::close(m_fd);
    m_fd = -1;
    return ok;
}
