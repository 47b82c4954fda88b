#pragma once

#include "JpegDecoder.h"

#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// FFmpeg's MJPEG decoder. Pictures in layouts libyuv does not convert (grey,
// 4:4:0, 4:1:1) are turned into 4:4:4 planes by FFmpeg's scaler. Made and
// released on the owning thread, decoding on the thread that draws.
class FfmpegJpegDecoder : public JpegDecoder
{
public:
    ~FfmpegJpegDecoder() override;
    // Null when FFmpeg has no decoder for codecId or cannot open it.
    static std::unique_ptr<FfmpegJpegDecoder> open(int codecId);

    bool decode(const uint8_t *bytes, int length, const QSize &atLeast, Picture *picture) override;

private:
    FfmpegJpegDecoder() = default;
    bool toPlanar444(const AVFrame *frame, Picture *picture);

    struct CodecDeleter { void operator()(AVCodecContext *c) const; };
    struct FrameDeleter { void operator()(AVFrame *f) const; };
    struct PacketDeleter { void operator()(AVPacket *p) const; };
    struct SwsDeleter { void operator()(SwsContext *s) const; };

    std::unique_ptr<AVCodecContext, CodecDeleter> m_codec;
    std::unique_ptr<AVFrame, FrameDeleter> m_decoded;  // the picture handed out last
    std::unique_ptr<AVFrame, FrameDeleter> m_incoming; // a frame being decoded
    std::unique_ptr<AVPacket, PacketDeleter> m_packet;
    std::unique_ptr<SwsContext, SwsDeleter> m_scaler;
    int m_scalerFormat = -1;
    QSize m_scalerSize;
    std::vector<uint8_t> m_planar;     // 4:4:4 planes made by the scaler, handed out
    std::vector<uint8_t> m_planarNext; // the next such picture while it is made
};
