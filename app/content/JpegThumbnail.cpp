/*
 * Decodes a JPEG into a QImage at a reduced scale chosen by denominator(), calling libjpeg
 * directly. decode() maps or reads the whole file and sets up a Decoder whose error_exit longjmps.
 * It then runs readHeader, start and readRows in that order, each guarded by its own setjmp. Once
 * the decoder exists, finish and jpeg_destroy_decompress run afterwards whether or not a phase
 * failed.
 */
#include "JpegThumbnail.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return:
// it jumps back into the phase that was running. Each phase is a function
// without C++ objects of its own, so nothing is skipped by the jump.
struct Decoder
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf back;
};

// Reaches the Decoder through client_data, which decode() sets right after jpeg_create_decompress;
// the jump lands in whichever phase called setjmp last.
void errorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Decoder *>(info->client_data)->back, 1);
}

// Drops libjpeg's warning and trace messages instead of printing them.
void quiet(j_common_ptr) {}

bool readHeader(Decoder &d, const unsigned char *data, unsigned long size)
{
    // setjmp returns nonzero only when errorExit jumps back here, which turns the fatal error into
    // false.
    if (setjmp(d.back))
        return false;
    jpeg_mem_src(&d.info, data, size);
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

bool start(Decoder &d, int denominator)
{
    if (setjmp(d.back))
        return false;
    d.info.scale_num = 1;
    d.info.scale_denom = unsigned(denominator);
    // BGRX bytes match Format_RGB32's in-memory order on little-endian machines, so rows can be
    // written straight into the QImage.
    d.info.out_color_space = JCS_EXT_BGRX;
    d.info.dct_method = JDCT_IFAST;
    d.info.do_fancy_upsampling = FALSE;
    d.info.do_block_smoothing = FALSE;
    return jpeg_start_decompress(&d.info) != 0;
}

bool readRows(Decoder &d, unsigned char *bits, int bytesPerLine)
{
    if (setjmp(d.back))
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        // Each scanline goes to its own row offset, which respects the QImage's bytesPerLine
        // padding.
        JSAMPROW row = bits + qsizetype(d.info.output_scanline) * bytesPerLine;
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            break;
    }
    // A short read still counts as success and keeps the rows decoded so far.
    return true;
}

void finish(Decoder &d)
{
    if (setjmp(d.back))
        return;
    // Releases the decompression state whether or not decoding reached the end; its own setjmp
    // catches an error raised here.
    jpeg_abort_decompress(&d.info);
}

} // namespace

int JpegThumbnail::denominator(const QSize &full, const QSize &atLeast)
{
    int d = 1;
    // Doubles d while the next scale, rounded up as libjpeg rounds its output size, still covers
    // atLeast both ways. Example: 800x600 with atLeast 300x300 gives 2 (400x300), because 1/4
    // would be only 200 wide.
    while (d < 8 && (full.width() + 2 * d - 1) / (2 * d) >= atLeast.width() &&
           (full.height() + 2 * d - 1) / (2 * d) >= atLeast.height())
        d *= 2;
    return d;
}

QImage JpegThumbnail::decode(const QString &path, const QSize &atLeast)
{
    QFile file(path);
    // Empty or unopenable files return null before any decoder is created.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return QImage();
    const qint64 size = file.size();
    // Mapped rather than read: the decoder touches only what it needs.
    const uchar *data = file.map(0, size);
    QByteArray copy;
    // Falls back to reading the file when mapping fails; copy keeps those bytes alive until decode
    // returns.
    if (!data) {
        copy = file.readAll();
        data = reinterpret_cast<const uchar *>(copy.constData());
    }

    Decoder d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = errorExit;
    d.errors.output_message = quiet;
    jpeg_create_decompress(&d.info);
    d.info.client_data = &d;

    QImage picture;
    // CMYK and YCCK sources are turned away because they cannot be output as BGRX; && stops at the
    // first phase that fails.
    const bool usable = readHeader(d, data, static_cast<unsigned long>(size)) &&
                        d.info.jpeg_color_space != JCS_CMYK && d.info.jpeg_color_space != JCS_YCCK &&
                        start(d, denominator(QSize(int(d.info.image_width), int(d.info.image_height)), atLeast));
    if (usable) {
        picture = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
        if (picture.isNull() || !readRows(d, picture.bits(), picture.bytesPerLine()))
            picture = QImage();
    }
    finish(d);
    jpeg_destroy_decompress(&d.info);
    return picture;
}
