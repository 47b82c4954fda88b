#pragma once
// "暂无信号" over a pane while its camera gives no picture. A native window of
// its own, so it stays above the camera library's surface.
#include <QLabel>

class NoSignalLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NoSignalLabel(QWidget *parent = nullptr);

    void apply_texts();
    void set_font_family(const QString &family);
    // 180 × 40 with a 14-pixel font at screen scale 1.
    void adaptSize(double s);
    // Shown and raised above the surface.
    void show_on_top();

private:
    QString m_font_family = QStringLiteral("黑体");
};
