/*
 * Builds one test picture in the requested capture format: packed 4:2:2 in either byte order,
 * 32-bit B, G, R, A for ARGB and XRGB, or a JPEG made with libjpeg. Each builder colours pixels by
 * inMarker, so every format shows the same bright top-left quarter.
 */
#include "SyntheticFrames.h"

#include "CaptureTypes.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace capture {

std::vector<uint8_t> SyntheticFrames::make(int format, int width, int height)
{
    if (width < 2 || height < 2)
        return {};
    switch (format) {
    case FormatYUY2:
        return packed422(width, height, true);
    case FormatUYVY:
        return packed422(width, height, false);
    case FormatARGB:
    case FormatXRGB:
        return argb(width, height);
    case FormatMJPEG:
        return jpeg(width, height);
    default:
        return {};
    }
}

// Two pixels share one four-byte group, and the chroma bytes are 128, which is neutral, so the
// picture is grey. YUY2 puts luma first and UYVY puts chroma first. A pixel pair takes the marker
// value of its left pixel.
std::vector<uint8_t> SyntheticFrames::packed422(int width, int height, bool lumaFirst)
{
    const int pairs = width / 2;
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 2);
    uint8_t *p = frame.data();
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < pairs; ++i, p += 4) {
            const uint8_t l = inMarker(i * 2, y, width, height) ? kMarkerLuma : kBackgroundLuma;
            if (lumaFirst) {
                p[0] = l; p[1] = 128; p[2] = l; p[3] = 128;
            } else {
                p[0] = 128; p[1] = l; p[2] = 128; p[3] = l;
            }
        }
        // With an odd width the last pixel has no pair, and its two bytes stay zero. For example,
        // width 5 gives two pairs: eight bytes are written and two skipped, ten per row.
        p += (width - pairs * 2) * 2;
    }
    return frame;
}

std::vector<uint8_t> SyntheticFrames::argb(int width, int height)
{
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 4);
    uint8_t *p = frame.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            const uint8_t *rgb = inMarker(x, y, width, height) ? kMarkerRgb : kBackgroundRgb;
            // Stored as B, G, R, A with alpha 255, so the marker {255, 0, 0} lands in memory as
            // bytes 0, 0, 255, 255.
            p[0] = rgb[2];
            p[1] = rgb[1];
            p[2] = rgb[0];
            p[3] = 255;
        }
    }
    return frame;
}

std::vector<uint8_t> SyntheticFrames::jpeg(int width, int height)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // libjpeg allocates the output buffer and grows it as needed. The result is copied into the
    // vector and the buffer then freed with free().
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // RGB input gives the YCbCr 4:2:0 stream cameras send.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            // All three channels get the same value, so the JPEG is grey like the packed formats.
            const uint8_t v = inMarker(x, y, width, height) ? kMarkerLuma : kBackgroundLuma;
            row[static_cast<size_t>(x) * 3] = row[static_cast<size_t>(x) * 3 + 1] = row[static_cast<size_t>(x) * 3 + 2] = v;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> frame(out, out + outSize);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return frame;
}

}  // namespace capture
