#pragma once
// A still picture whose every 32-pixel tile has its own strong colour, drawn
// over the whole screen with the tiles counted from the recorded region's
// top-left corner. A recording of the region must show exactly expected():
// a region off by a few pixels, anything drawn over it or a scaled copy breaks
// the match tile by tile.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

class TilePattern : public QWidget
{
public:
    static constexpr int kTile = 32;

    static QColor tile(int column, int row)
    {
        // Neighbours differ by at least 90 degrees of hue.
        return QColor::fromHsv(((column * 5 + row * 3) % 12) * 30, 255, 230);
    }

    static QImage expected(const QSize &size)
    {
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        paintTiles(p, QRect(QPoint(0, 0), size), QPoint(0, 0));
        return img;
    }

    // Blocks (kTile / 2 square, aligned with the tiles, leaving out `margin`
    // pixels along the picture's edges) whose mean colour is off by more than
    // `tolerance` summed over R, G and B; -1 when the sizes differ.
    static int blocksOff(const QImage &shot, const QImage &want, int margin, int tolerance = 36)
    {
        if (shot.size() != want.size())
            return -1;
        const QRect inner = shot.rect().adjusted(margin, margin, -margin, -margin);
        const int b = kTile / 2;
        int off = 0;
        for (int by = 0; by < shot.height(); by += b)
            for (int bx = 0; bx < shot.width(); bx += b) {
                const QRect r = QRect(bx, by, b, b).intersected(inner);
                if (!r.isEmpty() && meanDistance(shot, want, r) > tolerance)
                    ++off;
            }
        return off;
    }

    // Covers `screen`; the tiles start at region's top-left corner, magenta around it.
    TilePattern(const QRect &screen, const QRect &region) : m_region(region.translated(-screen.topLeft()))
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        setGeometry(screen);
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::magenta);
        paintTiles(p, m_region, m_region.topLeft());
    }

private:
    static void paintTiles(QPainter &p, const QRect &area, const QPoint &origin)
    {
        for (int y = area.top(); y <= area.bottom(); y += kTile)
            for (int x = area.left(); x <= area.right(); x += kTile)
                p.fillRect(QRect(x, y, kTile, kTile).intersected(area),
                           tile((x - origin.x()) / kTile, (y - origin.y()) / kTile));
    }

    static int meanDistance(const QImage &a, const QImage &b, const QRect &r)
    {
        long sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                sa[0] += qRed(pa), sa[1] += qGreen(pa), sa[2] += qBlue(pa);
                sb[0] += qRed(pb), sb[1] += qGreen(pb), sb[2] += qBlue(pb);
            }
        const long n = long(r.width()) * r.height();
        return int((std::labs(sa[0] - sb[0]) + std::labs(sa[1] - sb[1]) + std::labs(sa[2] - sb[2])) / n);
    }

    QRect m_region;
};
