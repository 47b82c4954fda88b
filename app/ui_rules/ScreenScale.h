#pragma once
#include <QSize>
#include <QString>

// Windows keep their sizes as design values for a 1920-pixel-wide screen and
// apply them times the width of the screen they are on divided by 1920.
class ScreenScale
{
public:
    static constexpr double kDesignWidth = 1920.0;

    explicit ScreenScale(int screenWidth = 1920);
    static ScreenScale fromFactor(double factor);

    double factor() const { return m_factor; }
    // Sizes and font pixel sizes: truncated to whole pixels.
    int px(double design) const;
    QSize size(double designWidth, double designHeight) const;
    // Numbers inside style sheets: the scaled value, not truncated.
    QString css(double design) const { return shortestDecimal(design * m_factor); }

    // Shortest decimal text that reads back as the same double, never in
    // exponent form ("5", "12.80625", "0.5").
    static QString shortestDecimal(double value);

private:
    double m_factor = 1.0;
};
