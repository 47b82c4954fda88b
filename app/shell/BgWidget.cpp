/*
 * Draws the style sheet's background and border through the style's PE_Widget primitive, which a
 * plain QWidget subclass does not paint on its own.
 */
#include "shell/BgWidget.h"

#include <QPainter>
#include <QStyleOption>

BgWidget::BgWidget(QWidget *parent)
    : QWidget(parent)
{
}

void BgWidget::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
