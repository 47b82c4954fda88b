#include "ShowVideoWidget.h"

ShowVideoWidget::ShowVideoWidget(QWidget* parent) : QWidget(parent) {}

void ShowVideoWidget::play_file(const QString& filename)
{
    m_file = filename;
}

void ShowVideoWidget::stop_play()
{
    m_file.clear();
}

void ShowVideoWidget::adaptSize(double) {}
