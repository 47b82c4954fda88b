/*
 * Declares the pane-count chooser. The on_<object>_clicked slot names follow the pattern that
 * uic's setupUi connects to its buttons by name.
 */
#pragma once
// The multi-view chooser: 1, 2, 4, 6 or 8 panes.
#include <QWidget>

namespace Ui {
class mulWidget;
}

class mulWidget : public QWidget
{
    Q_OBJECT
public:
    explicit mulWidget(QWidget *parent = nullptr);
    ~mulWidget() override;
    void adaptSize(double scale);

signals:
    void send_num(int num);

public slots:
    void trchange(QString language);
    void on_onebtn_clicked();
    void on_twobtn_clicked();
    void on_fourbtn_clicked();
    void on_sixbtn_clicked();
    void on_eightbtn_clicked();
    void on_closebtn_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(int num);
    void apply_styles();
    void apply_texts();

    Ui::mulWidget *ui;
    QString m_font_family;
    // The last scale passed to adaptSize, reused by trchange.
    double m_scale = 1.0;
};
