#pragma once
// Owners for FFmpeg objects, so every exit path (including exceptions on the
// worker threads) releases them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <stdexcept>
#include <string>

namespace ffh {

struct InputCloser {
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
// Output contexts own their AVIOContext only when it was opened with avio_open;
// custom IO is closed by its own owner, so this frees the context alone.
struct OutputFreer {
    void operator()(AVFormatContext *c) const { avformat_free_context(c); }
};
struct CodecFreer {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct SwsFreer {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Output = std::unique_ptr<AVFormatContext, OutputFreer>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Sws = std::unique_ptr<SwsContext, SwsFreer>;

class Dict
{
public:
    Dict() = default;
    Dict(const Dict &) = delete;
    Dict &operator=(const Dict &) = delete;
    ~Dict() { av_dict_free(&m_d); }
    void set(const char *k, const std::string &v) { av_dict_set(&m_d, k, v.c_str(), 0); }
    AVDictionary **ptr() { return &m_d; }

private:
    AVDictionary *m_d = nullptr;
};

inline std::string errorText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(err, buf, sizeof buf);
    return buf;
}

// Thrown inside the workers; caught at each thread's top.
struct Failure : std::runtime_error {
    Failure(int type, const std::string &what) : std::runtime_error(what), type(type) {}
    int type;
};

inline void check(int ret, int type, const std::string &what)
{
    if (ret < 0)
        throw Failure(type, what + ": " + errorText(ret));
}

} // namespace ffh
