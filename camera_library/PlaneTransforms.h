#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

// Pure arithmetic and plane work behind the display's turning, mirroring and
// shrinking: no SDL, no decoder, callable from any thread on its own data.
namespace PlaneTransforms {

// A picture as three planes in one of libyuv's planar layouts (420, 422 or 444).
struct Planes
{
    const uint8_t *data[3] = {nullptr, nullptr, nullptr};
    int pitch[3] = {0, 0, 0};
    int width = 0;
    int height = 0;
};

QSize chromaSize(int layout, int width, int height);

// Tightly packed planes of that size over buffer, which grows only when needed.
Planes packedPlanes(std::vector<uint8_t> &buffer, int layout, int width, int height);

// The same picture upside down, read from the last row up; no pixel moves.
Planes bottomUp(Planes planes, int layout);

// Filtered to another size into buffer; width 0 on failure.
Planes scaled(const Planes &from, int layout, const QSize &size, std::vector<uint8_t> &buffer);

// Turned clockwise by quarters x 90 degrees into buffer; width 0 on failure.
Planes turned(const Planes &from, int layout, int quarters, std::vector<uint8_t> &buffer);

// Into libyuv's ARGB byte order (B, G, R, A in memory); BT.601, full range
// for JPEG pictures.
bool toArgb(const Planes &from, int layout, bool fullRange, uint8_t *pixels, int pitch);

// 0 to 7: quarter turns clockwise times two, plus one for an upside-down flip
// applied first; what a draw with this rotation (degrees, any value that is a
// multiple of 90) and SDL flip code (0 none, 1 left-right, 2 upside down, 3
// both) shows. SDL mirrors before it turns; a left-right mirror is an
// upside-down flip and a half turn, both flips are a half turn.
int orientation(int rotation, int flip);

inline bool isSideways(int orientation) { return (orientation / 2) % 2 != 0; }

// The planes of a picture shown in that orientation, made from the source
// planes: flipped, shrunk to size (the size as shown, so turned already) and
// turned. The result points into the two buffers or at the source; width 0 on
// failure.
Planes oriented(const Planes &source, int layout, int orientation, const QSize &size,
                std::vector<uint8_t> &scaledBuffer, std::vector<uint8_t> &turnedBuffer);

// The part of the source picture that ends up in part (a rectangle of a
// picture of shownSize, as shown in that orientation), when the picture is
// shown at its own size.
QRect sourceRectFor(const QRect &part, const QSize &shownSize, int orientation);

// A rectangle of the planes, sharing their bytes; width 0 when its corner
// would split a chroma sample (odd for a subsampled side).
Planes cropped(const Planes &planes, int layout, const QRect &rect);

// Size to convert a frame of frameSize to when shown in orientation inside an
// area of shown pixels: the frame's own size, turned; or the area when it is
// smaller both ways, so fewer pixels are converted and copied.
QSize targetSize(const QSize &frameSize, int orientation, const QSize &shown);

// The window outside picture and a one-pixel band inside its edge, as up
// to four rectangles clipped to the window; count 0 when nothing is left.
struct Bands
{
    QRect rects[4];
    int count = 0;
};
Bands bandsAround(const QRect &picture, const QSize &window);

// Window area a picture drawn into rect and turned by rotation covers, for
// quarter turns; empty for other angles. SDL turns clockwise about
// (w / 2, h / 2) of the rectangle.
QRect coveredArea(const QRect &rect, int rotation);

} // namespace PlaneTransforms
