/*
 * Works out which pixel layout a raw USB frame holds from its byte count and picture size, then
 * converts it to I420 planes for drawing or to a QImage for a snapshot. classify fills a Layout
 * whose fourcc and rotation toI420 passes straight to libyuv. snapshot instead takes the stored
 * frame's format code and either decodes JPEG, copies ARGB turned by 180 degrees, or converts
 * packed YUV into a buffer the caller owns.
 */
#include "UsbFrameConverter.h"

#include "FrameFormat.h"

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <libyuv/rotate.h>

namespace {

// Widened to size_t before multiplying, so 50000 x 50000 gives 2500000000 instead of overflowing
// int.
size_t pixels(int width, int height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

bool UsbFrameConverter::classify(size_t size, int width, int height, int descriptionFormat, Layout *layout)
{
    if (width <= 0 || height <= 0 || size == 0 || !layout)
        return false;
    // The byte count decides before the description does: at 640 x 480 a frame of 614400 bytes is
    // packed YUV and one of 1228800 bytes is ARGB, even when the description says MJPG.
    if (size == pixels(width, height) * 2) {
        // Two bytes a pixel are YUY2 unless the camera said UYVY: the same
        // samples in another order.
        const int format = descriptionFormat == FrameFormat::UYVY ? FrameFormat::UYVY : FrameFormat::YUY2;
        *layout = {format, FrameFormat::fourcc(format), 0};
        return true;
    }
    if (size == pixels(width, height) * 4) {
        *layout = {FrameFormat::ARGB, FrameFormat::fourcc(FrameFormat::ARGB), 180};
        return true;
    }
    // Only a compressed frame may have any other length; raw layouts of the
    // wrong length would be read past their end.
    if (descriptionFormat != FrameFormat::MJPG)
        return false;
    *layout = {FrameFormat::MJPG, FrameFormat::fourcc(FrameFormat::MJPG), 0};
    return true;
}

int UsbFrameConverter::toI420(const uint8_t *data, size_t size, const Layout &layout, const VideoFrame &dst)
{
    if (!data || !dst.y || dst.width <= 0 || dst.height <= 0)
        return -1;
    // Nothing is cropped (offset 0, 0, with the same source and destination size); libyuv picks
    // its converter from the fourcc.
    return libyuv::ConvertToI420(data, size, dst.y, dst.yStride, dst.u, dst.uStride, dst.v, dst.vStride, 0, 0,
                                 dst.width, dst.height, dst.width, dst.height,
                                 layout.rotation == 180 ? libyuv::kRotate180 : libyuv::kRotate0, layout.fourcc);
}

UsbFrameConverter::Snapshot UsbFrameConverter::snapshot(const QByteArray &bytes, int format, int width, int height,
                                                        uint8_t *conversionBuffer, size_t conversionBytes,
                                                        QImage *image, int *libyuvResult)
{
    if (!image)
        return Snapshot::Refused;
    if (format == FrameFormat::MJPG) {
        *image = QImage::fromData(bytes, "JPEG");
        return image->isNull() ? Snapshot::NotDecoded : Snapshot::Made;
    }
    if (format != FrameFormat::ARGB && format != FrameFormat::YUY2 && format != FrameFormat::UYVY)
        return Snapshot::UnknownFormat;
    if (width <= 0 || height <= 0)
        return Snapshot::Refused;
    const size_t argbBytes = pixels(width, height) * 4;
    if (format == FrameFormat::ARGB) {
        if (static_cast<size_t>(bytes.size()) < argbBytes)
            return Snapshot::Refused;
        // Mirroring both ways is a 180 degree turn, and mirrored returns its own copy, so the
        // image does not point into bytes.
        const QImage view(reinterpret_cast<const uchar *>(bytes.constData()), width, height, width * 4,
                          QImage::Format_ARGB32);
        *image = view.mirrored(true, true);
        return Snapshot::Made;
    }
    // Packed YUV reads 2 bytes a pixel and writes 4; at 1920 x 1080 that is 4147200 bytes read and
    // 8294400 written into the buffer.
    if (static_cast<size_t>(bytes.size()) < pixels(width, height) * 2 || !conversionBuffer ||
        argbBytes > conversionBytes)
        return Snapshot::Refused;
    const auto toArgb = format == FrameFormat::UYVY ? libyuv::UYVYToARGB : libyuv::YUY2ToARGB;
    const int r = toArgb(reinterpret_cast<const uint8_t *>(bytes.constData()), width * 2, conversionBuffer, width * 4,
                         width, height);
    if (libyuvResult)
        *libyuvResult = r;
    *image = QImage(conversionBuffer, width, height, width * 4, QImage::Format_ARGB32);
    // The image points into conversionBuffer, so it stays valid only until that buffer is written
    // again or freed.
    return Snapshot::Made;
}
