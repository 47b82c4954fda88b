#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

// The simulator's test picture: colour bars, the frame number as text and the
// same number as a row of big black/white blocks that survive JPEG and scaling.
class TestPicture
{
public:
    static constexpr int kCounterBits = 16;

    static QImage render(int width, int height, quint32 counter);

    // Reads the block row back from a picture drawn into `area` of `image`
    // (unturned, unmirrored). Returns -1 when the blocks are not clear black or
    // white, that is when no test picture is there.
    static int decodeCounter(const QImage &image, const QRect &area, bool mirrored = false);

    // Relative vertical centre of the block row, for callers that sample it.
    static constexpr double kBlockRowCentre = 0.775;
};
