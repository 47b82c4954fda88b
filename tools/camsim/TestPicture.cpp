/*
 * Draws a frame number into a picture and reads it back. render fills the top 45% with eight
 * colour bars, the band up to 60% with the number and size as text, and the band up to 95% with 16
 * blocks holding the counter's low 16 bits, most significant first. decodeCounter checks for the
 * yellow bar, then samples each block's centre on the row at kBlockRowCentre, midway between 60%
 * and 95%.
 */
#include "TestPicture.h"

#include <QColor>
#include <QFont>
#include <QPainter>

QImage TestPicture::render(int width, int height, quint32 counter)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    static const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red, Qt::blue, Qt::black};
    const int barBottom = int(height * 0.45);
    for (int i = 0; i < 8; ++i) {
        const int x0 = width * i / 8;
        const int x1 = width * (i + 1) / 8;
        painter.fillRect(QRect(x0, 0, x1 - x0, barBottom), bars[i]);
    }
    const int textTop = barBottom;
    const int textBottom = int(height * 0.6);
    QFont font;
    // The font takes 4/5 of the text band: at height 720 the band runs from 324 to 432, giving 86
    // pixels.
    font.setPixelSize(qMax(8, (textBottom - textTop) * 4 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, textTop, width, textBottom - textTop), Qt::AlignCenter,
                     QStringLiteral("%1  %2x%3").arg(counter).arg(width).arg(height));
    const int blockTop = textBottom;
    const int blockBottom = int(height * 0.95);
    for (int bit = 0; bit < kCounterBits; ++bit) {
        // Counter 5 turns only blocks 13 and 15 white; bits above the 16th show in the text but
        // not in the blocks.
        const bool one = (counter >> (kCounterBits - 1 - bit)) & 1u;
        const int x0 = width * bit / kCounterBits;
        const int x1 = width * (bit + 1) / kCounterBits;
        painter.fillRect(QRect(x0, blockTop, x1 - x0, blockBottom - blockTop), one ? Qt::white : Qt::black);
    }
    // A thin grey frame between blocks keeps neighbouring white blocks apart.
    painter.setPen(QColor(128, 128, 128));
    for (int bit = 1; bit < kCounterBits; ++bit) {
        const int x = width * bit / kCounterBits;
        painter.drawLine(x, blockTop, x, blockBottom - 1);
    }
    return image;
}

int TestPicture::decodeCounter(const QImage &image, const QRect &area, bool mirrored)
{
    if (area.isEmpty())
        return -1;
    // The yellow bar must be where it belongs, or this is no test picture.
    const int yellowSlot = mirrored ? 6 : 1;
    // Yellow is bar 1, or bar 6 when mirrored, sampled at the bar's middle a fifth of the way
    // down.
    const QPoint yellowAt(area.left() + int(area.width() * (yellowSlot + 0.5) / 8), area.top() + area.height() / 5);
    if (!image.valid(yellowAt))
        return -1;
    const QColor yellow = image.pixelColor(yellowAt);
    if (yellow.red() < 150 || yellow.green() < 150 || yellow.blue() > 110)
        return -1;
    const int y = area.top() + int(area.height() * kBlockRowCentre);
    quint32 value = 0;
    for (int bit = 0; bit < kCounterBits; ++bit) {
        const int slot = mirrored ? kCounterBits - 1 - bit : bit;
        // Sampling each block's centre stays clear of the grey lines at block edges; in a
        // 1280-wide area the first sample is at x 40.
        const int x = area.left() + int(area.width() * (slot + 0.5) / kCounterBits);
        if (!image.valid(x, y))
            return -1;
        const int grey = qGray(image.pixel(x, y));
        // A grey of 60 or less reads 0 and 195 or more reads 1; anything between yields -1.
        if (grey > 60 && grey < 195)
            return -1;
        value = (value << 1) | (grey >= 195 ? 1u : 0u);
    }
    return int(value);
}
