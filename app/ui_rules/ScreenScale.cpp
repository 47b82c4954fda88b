/*
 * Scales design values by one stored factor, and px truncates toward zero.
 */
#include "ui_rules/ScreenScale.h"

#include <QLocale>

// A zero or negative width falls back to factor 1, while 1280 gives about 0.667, so px(100) is 66.
ScreenScale::ScreenScale(int screenWidth) : m_factor(screenWidth > 0 ? screenWidth / kDesignWidth : 1.0) {}

ScreenScale ScreenScale::fromFactor(double factor)
{
    ScreenScale s;
    s.m_factor = factor;
    return s;
}

int ScreenScale::px(double design) const
{
    return static_cast<int>(design * m_factor);
}

QSize ScreenScale::size(double designWidth, double designHeight) const
{
    return QSize(px(designWidth), px(designHeight));
}

QString ScreenScale::shortestDecimal(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}
