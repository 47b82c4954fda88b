/*
 * Helpers over three-plane YUV pictures in layouts 420, 422 and 444, built on libyuv. Plane
 * results are views into a caller's buffer or into the source, valid only while those stay
 * untouched; an empty Planes (width 0) means failure. oriented chains a flip done by negative
 * pitch, a scale to the pre-turn size, then a quarter-turn rotate; sourceRectFor maps a displayed
 * rectangle back through the same steps, and cropped cuts a view from it. toArgb converts for
 * display, and targetSize, bandsAround and coveredArea do the window geometry.
 */
#include "PlaneTransforms.h"

#include <libyuv/convert_argb.h>
#include <libyuv/rotate.h>
#include <libyuv/scale.h>

namespace PlaneTransforms {
namespace {

uint8_t *writable(const uint8_t *plane)
{
    // Used only on planes from packedPlanes, which point into a vector the caller passed as
    // non-const.
    return const_cast<uint8_t *>(plane); // planes made by packedPlanes over our own buffer
}

} // namespace

QSize chromaSize(int layout, int width, int height)
{
    // Width halves for 420 and 422, height only for 420, rounding up: a 5x3 picture in 420 has 3x2
    // chroma.
    return QSize(layout == 444 ? width : (width + 1) / 2, layout == 420 ? (height + 1) / 2 : height);
}

// Y, U and V lie back to back without padding; the buffer only grows, so reuse avoids
// reallocation. For 4x2 in 420: luma 8, chroma 2x1, 12 bytes, U at 8, V at 10.
Planes packedPlanes(std::vector<uint8_t> &buffer, int layout, int width, int height)
{
    const QSize chroma = chromaSize(layout, width, height);
    const size_t luma = size_t(width) * size_t(height);
    const size_t chromaBytes = size_t(chroma.width()) * size_t(chroma.height());
    if (buffer.size() < luma + 2 * chromaBytes)
        buffer.resize(luma + 2 * chromaBytes);
    Planes planes;
    planes.data[0] = buffer.data();
    planes.data[1] = buffer.data() + luma;
    planes.data[2] = buffer.data() + luma + chromaBytes;
    planes.pitch[0] = width;
    planes.pitch[1] = planes.pitch[2] = chroma.width();
    planes.width = width;
    planes.height = height;
    return planes;
}

Planes bottomUp(Planes planes, int layout)
{
    const int chromaRows = chromaSize(layout, planes.width, planes.height).height();
    for (int i = 0; i < 3; ++i) {
        // Each plane points at its last row with negated pitch, so rows read bottom first; chroma
        // uses its own rounded row count.
        planes.data[i] += ptrdiff_t((i == 0 ? planes.height : chromaRows) - 1) * planes.pitch[i];
        planes.pitch[i] = -planes.pitch[i];
    }
    return planes;
}

Planes scaled(const Planes &from, int layout, const QSize &size, std::vector<uint8_t> &buffer)
{
    // An unchanged size returns the source view itself, so the result can alias from.
    if (size == QSize(from.width, from.height))
        return from;
    Planes to = packedPlanes(buffer, layout, size.width(), size.height());
    const auto scale = layout == 420 ? libyuv::I420Scale : layout == 422 ? libyuv::I422Scale : libyuv::I444Scale;
    // Shrinking by up to half, bilinear filtering reads every source pixel
    // already and is several times faster than the box filter at uneven
    // ratios; beyond half only the box filter does not drop pixels.
    const bool byMoreThanHalf = size.width() * 2 < from.width || size.height() * 2 < from.height;
    // A nonzero libyuv result, returned for bad arguments, becomes an empty Planes.
    if (scale(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2], from.width,
              from.height, writable(to.data[0]), to.pitch[0], writable(to.data[1]), to.pitch[1], writable(to.data[2]),
              to.pitch[2], to.width, to.height, byMoreThanHalf ? libyuv::kFilterBox : libyuv::kFilterBilinear) != 0)
        return Planes();
    return to;
}

Planes turned(const Planes &from, int layout, int quarters, std::vector<uint8_t> &buffer)
{
    if (quarters == 0)
        return from;
    // An odd number of quarters swaps the sides: 640x480 turned once becomes 480x640.
    const bool sideways = quarters % 2 != 0;
    Planes to = packedPlanes(buffer, layout, sideways ? from.height : from.width, sideways ? from.width : from.height);
    const auto rotate = layout == 420 ? libyuv::I420Rotate : layout == 422 ? libyuv::I422Rotate : libyuv::I444Rotate;
    if (rotate(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2],
               writable(to.data[0]), to.pitch[0], writable(to.data[1]), to.pitch[1], writable(to.data[2]), to.pitch[2],
               from.width, from.height, libyuv::RotationMode(quarters * 90)) != 0)
        return Planes();
    return to;
}

bool toArgb(const Planes &from, int layout, bool fullRange, uint8_t *pixels, int pitch)
{
    const auto convert = layout == 420 ? libyuv::I420ToARGBMatrix
                                       : layout == 422 ? libyuv::I422ToARGBMatrix : libyuv::I444ToARGBMatrix;
    // Full-range pictures use the JPEG constants, the rest BT.601 limited range.
    return convert(from.data[0], from.pitch[0], from.data[1], from.pitch[1], from.data[2], from.pitch[2], pixels, pitch,
                   fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants, from.width,
                   from.height) == 0;
}

int orientation(int rotation, int flip)
{
    // Negative angles wrap: -90 gives ((-90 % 360) + 360) % 360 = 270, so 3 quarters.
    int quarters = ((rotation % 360) + 360) % 360 / 90;
    // Encoded as quarters * 2 plus an upside-down bit; flip 1 is upside down plus a half turn,
    // flip 3 only a half turn. Rotation 90 with flip 1: quarters 1 + 2 = 3, result 7.
    const bool upsideDown = flip == 1 || flip == 2;
    if (flip & 1)
        quarters += 2;
    return (quarters % 4) * 2 + (upsideDown ? 1 : 0);
}

Planes oriented(const Planes &source, int layout, int orientation, const QSize &size,
                std::vector<uint8_t> &scaledBuffer, std::vector<uint8_t> &turnedBuffer)
{
    Planes planes = orientation % 2 != 0 ? bottomUp(source, layout) : source;
    const int quarters = orientation / 2;
    // The target is transposed for sideways turns so the turned picture ends at size, and the
    // smaller scaled picture is the one rotated.
    planes = scaled(planes, layout, quarters % 2 != 0 ? size.transposed() : size, scaledBuffer);
    // A failed scale leaves width 0, and the turn is skipped.
    if (planes.width > 0)
        planes = turned(planes, layout, quarters, turnedBuffer);
    return planes;
}

QRect sourceRectFor(const QRect &part, const QSize &shownSize, int orientation)
{
    const int quarters = orientation / 2;
    // Undo the turn: the size and part before it, in the flipped picture.
    const QSize size = quarters % 2 != 0 ? shownSize.transposed() : shownSize;
    const int W = size.width(), H = size.height();
    QRect r;
    switch (quarters) {
    case 1: // (x, y) was turned to (H - 1 - y, x)
        // Shown 480x640 after one quarter means W 640, H 480 before it; part (0, 0, 10, 20) maps
        // to (0, 470, 20, 10).
        r = QRect(part.y(), H - part.x() - part.width(), part.height(), part.width());
        break;
    case 2:
        r = QRect(W - part.x() - part.width(), H - part.y() - part.height(), part.width(), part.height());
        break;
    case 3: // (x, y) was turned to (y, W - 1 - x)
        r = QRect(W - part.y() - part.height(), part.x(), part.height(), part.width());
        break;
    default:
        r = part;
    }
    if (orientation % 2 != 0) // undo the upside-down flip
        r.moveTop(H - r.y() - r.height());
    return r;
}

Planes cropped(const Planes &planes, int layout, const QRect &rect)
{
    const int xStep = layout == 444 ? 1 : 2;
    const int yStep = layout == 420 ? 2 : 1;
    // The part must lie inside and start on a chroma sample: even x and y for 420, even x for 422,
    // any for 444.
    if (rect.isEmpty() || rect.x() < 0 || rect.y() < 0 || rect.right() >= planes.width
        || rect.bottom() >= planes.height || rect.x() % xStep != 0 || rect.y() % yStep != 0)
        return Planes();
    Planes part = planes;
    // Only the pointers move; pitches stay, so the view shares memory with the picture.
    part.data[0] += ptrdiff_t(rect.y()) * planes.pitch[0] + rect.x();
    for (int i = 1; i < 3; ++i)
        part.data[i] += ptrdiff_t(rect.y() / yStep) * planes.pitch[i] + rect.x() / xStep;
    part.width = rect.width();
    part.height = rect.height();
    return part;
}

QSize targetSize(const QSize &frameSize, int orientation, const QSize &shown)
{
    const QSize full = isSideways(orientation) ? frameSize.transposed() : frameSize;
    // The oriented full frame unless the shown size is non-empty and smaller on both sides:
    // 1920x1080 turned sideways is 1080x1920, so shown 540x960 is kept but 1200x900 gives
    // 1080x1920.
    if (shown.isEmpty() || shown.width() >= full.width() || shown.height() >= full.height())
        return full;
    return shown;
}

Bands bandsAround(const QRect &picture, const QSize &window)
{
    Bands bands;
    // Bands surround a rectangle one pixel inside the picture, so each band also covers the
    // picture's outermost row or column.
    const QRect inner = picture.adjusted(1, 1, -1, -1);
    const int width = window.width(), height = window.height();
    // Top and bottom span the full width; left and right only the rows between them.
    const QRect around[] = {
        QRect(0, 0, width, inner.top()),
        QRect(0, inner.bottom() + 1, width, height - inner.bottom() - 1),
        QRect(0, inner.top(), inner.left(), inner.height()),
        QRect(inner.right() + 1, inner.top(), width - inner.right() - 1, inner.height()),
    };
    for (const QRect &band : around) {
        // A picture reaching past the window leaves no band on that side
        // (QRect would take the negative extent the other way round).
        if (band.width() <= 0 || band.height() <= 0)
            continue;
        const QRect r = band.intersected(QRect(QPoint(0, 0), window));
        if (!r.isEmpty())
            bands.rects[bands.count++] = r;
    }
    return bands;
}

QRect coveredArea(const QRect &rect, int rotation)
{
    const int turn = ((rotation % 360) + 360) % 360;
    // Only quarter turns are handled; any other angle, or an empty rect, gives an empty rect.
    if (rect.isEmpty() || turn % 90 != 0)
        return QRect();
    const int cx = rect.width() / 2;
    const int cy = rect.height() / 2;
    const int left = -cx, right = rect.width() - cx, top = -cy, bottom = rect.height() - cy;
    int l = left, r = right, t = top, b = bottom;
    // Corners relative to the integer centre are turned: 4x2 at (0, 0) turned 90 has left -2,
    // right 2, top -1, bottom 1 and becomes l -1, r 1, t -2, b 2.
    if (turn == 90) { // (x, y) -> (-y, x)
        l = -bottom; r = -top; t = left; b = right;
    } else if (turn == 180) {
        l = -right; r = -left; t = -bottom; b = -top;
    } else if (turn == 270) { // (x, y) -> (y, -x)
        l = top; r = bottom; t = -right; b = -left;
    }
    const QPoint centre = rect.topLeft() + QPoint(cx, cy);
    // QRect from two points includes both, hence the - 1: the 4x2 example gives 2x4 at (1, -1).
    return QRect(centre + QPoint(l, t), centre + QPoint(r - 1, b - 1));
}

} // namespace PlaneTransforms
