#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// A JPEG file decoded at 1/2, 1/4 or 1/8 of its size inside the decoder (the
// smallest of those that still covers `atLeast`), straight into RGB32 with
// the decoder's fast paths: what a thumbnail needs, at about the cost of the
// decoder alone. Null when the file cannot be read this way (not a JPEG,
// CMYK, broken header); a file cut short keeps what was decoded.
class JpegThumbnail
{
public:
    static QImage decode(const QString &path, const QSize &atLeast);
    // The scale denominator (1, 2, 4 or 8) for a picture of `full` size.
    static int denominator(const QSize &full, const QSize &atLeast);
};
