/*
 * Rewrites a finished fragmented recording as a plain MP4 by stream copy, with no re-encoding.
 * remux reads every packet of the original, rescales its timestamps and writes it into a hidden
 * sibling file opened with +faststart. finish then fsyncs that file, renames it over the original
 * and fsyncs the directory so the rename itself lasts. On any failure the scratch file is deleted
 * and the original stays where it was.
 */
#include "Mp4Finisher.h"

#include "FfmpegHandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens the path only to fsync it: directories need O_RDONLY with O_DIRECTORY, while plain files
// are opened read-write. A failed open is ignored, so syncing here is best effort and never
// reports an error.
void syncPath(const QString &path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Output context that opened its own file through avio_open.
struct OwnedOutput {
    ffh::Output ctx;
    // The context got its file from avio_open, not from the muxer, so pb is closed here. The
    // destructor body runs before the ctx member is destroyed, and it also runs when remux leaves
    // through an exception.
    ~OwnedOutput()
    {
        // pb is still null when remux failed before reaching avio_open, so there is nothing to
        // close.
        if (ctx && ctx->pb)
            avio_closep(&ctx->pb);
    }
};

void remux(const QString &from, const QString &to)
{
    const QByteArray in = QFile::encodeName(from);
    const QByteArray out = QFile::encodeName(to);
    AVFormatContext *rawIn = nullptr;
    ffh::check(avformat_open_input(&rawIn, in.constData(), nullptr, nullptr), 5, "cannot reopen the recording");
    ffh::Input input(rawIn);
    ffh::check(avformat_find_stream_info(input.get(), nullptr), 5, "cannot read the recording");

    AVFormatContext *rawOut = nullptr;
    ffh::check(avformat_alloc_output_context2(&rawOut, nullptr, "mp4", out.constData()), 5, "cannot create the MP4 writer");
    OwnedOutput output{ffh::Output(rawOut)};
    // Each input stream gets an output stream at the same index, so packets are routed by their
    // stream_index unchanged.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream *s = avformat_new_stream(output.ctx.get(), nullptr);
        if (!s)
            throw ffh::Failure(5, "out of memory");
        ffh::check(avcodec_parameters_copy(s->codecpar, input->streams[i]->codecpar), 5, "stream parameters");
        // A zero tag lets the MP4 muxer choose its own codec tag instead of keeping the input
        // container's one.
        s->codecpar->codec_tag = 0;
        // This is only a hint, because avformat_write_header may change it. That is why each
        // packet is rescaled from the input to the output stream's time base.
        s->time_base = input->streams[i]->time_base;
    }
    ffh::check(avio_open(&output.ctx->pb, out.constData(), AVIO_FLAG_WRITE), 5, "cannot write the final file");
    ffh::Dict opts;
    // faststart moves the index to the front of the file once the trailer is written, so playback
    // can start before the whole file is read.
    opts.set("movflags", "+faststart");
    ffh::check(avformat_write_header(output.ctx.get(), opts.ptr()), 5, "cannot write the final file");
    ffh::Packet pkt(av_packet_alloc());
    if (!pkt)
        throw ffh::Failure(5, "out of memory");
    for (;;) {
        const int r = av_read_frame(input.get(), pkt.get());
        // End of file ends the copy; any other negative result goes to ffh::check.
        if (r == AVERROR_EOF)
            break;
        ffh::check(r, 5, "cannot read the recording");
        AVStream *is = input->streams[pkt->stream_index];
        AVStream *os = output.ctx->streams[pkt->stream_index];
        av_packet_rescale_ts(pkt.get(), is->time_base, os->time_base);
        // The byte position refers to the input file and means nothing in the output, so -1 lets
        // the muxer ignore it.
        pkt->pos = -1;
        ffh::check(av_interleaved_write_frame(output.ctx.get(), pkt.get()), 5, "cannot write the final file");
    }
    ffh::check(av_write_trailer(output.ctx.get()), 5, "cannot write the final file");
}

} // namespace

QString Mp4Finisher::scratchPath(const QString &path)
{
    const QFileInfo fi(path);
    // For example "/videos/a.mp4" gives "/videos/.a.mp4.finishing". Staying in the same directory
    // keeps the later rename on one filesystem.
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".finishing");
}

bool Mp4Finisher::finish(const QString &path, QString *error)
{
    const QString scratch = scratchPath(path);
    try {
        remux(path, scratch);
    } catch (const std::exception &e) {
        QFile::remove(scratch);
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
    // The data reaches the disk before the rename makes the name point at it.
    syncPath(scratch, false);
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(scratch);
        if (error)
            *error = QStringLiteral("cannot replace the recording with the final file");
        return false;
    }
    // The rename is a change to the directory, so the directory itself is synced for the new name
    // to last.
    syncPath(QFileInfo(path).absolutePath(), true);
    return true;
}
