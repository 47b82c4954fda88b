#include "DrawWidget.h"

DrawWidget::DrawWidget(QWidget* parent) : QWidget(parent) {}

void DrawWidget::fit_to_screen(const QRect&) {}

void DrawWidget::place_toolbar(const QRect&) {}

void DrawWidget::trchange(QString) {}

void DrawWidget::save_screenshot_pic(QString, QString, QString, QString, QString) {}
