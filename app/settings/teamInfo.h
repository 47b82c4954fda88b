#pragma once

#include <QWidget>

namespace Ui {
class teamInfo;
}

// About dialog: logo, product title and version text of the build brand.
class teamInfo : public QWidget
{
    Q_OBJECT
public:
    explicit teamInfo(QWidget *parent = nullptr);
    ~teamInfo() override;

    // Scales to the screen the dialog is on (or to the given factor).
    void adaptSize();
    void adaptSize(double scale);

public slots:
    void on_confirmbtn_clicked();
    void on_closebtn_clicked();
    void trchange(QString language);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void apply_brand_look();

    Ui::teamInfo *ui;
    QString m_fontFamily = QStringLiteral("Arial");
    double m_scale = 1.0;
};
