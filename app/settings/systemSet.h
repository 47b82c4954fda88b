#pragma once

#include "settings/SettingsConfirm.h"
#include "SaveSettings.h"

#include <QWidget>

namespace Ui {
class systemSet;
}
class SettingsHost;

// Settings dialog. It keeps no values of its own: it loads them from its host
// (the main window) when opened and hands them back on confirmation.
class systemSet : public QWidget
{
    Q_OBJECT
public:
    explicit systemSet(QWidget *parent = nullptr, SettingsHost *host = nullptr);
    ~systemSet() override;

    void set_host(SettingsHost *host) { m_host = host; }

    // Fills the form from the values (a value without a radio leaves its group).
    void load_values(const SettingsValues &values);
    // The same from the host's current values.
    void load_values();

    // Scales to the screen the dialog is on (or to the given factor).
    void adaptSize();
    void adaptSize(double scale);

    // What the form currently holds.
    SettingsForm form() const;

    // Radio indicator style for one scale.
    static QString radio_style(double scale);
    // Style of the (hidden) scaling slider for one scale.
    static QString slider_style(double scale);

public slots:
    void on_confirmbtn_clicked();
    void on_closebtn_clicked();
    void on_filebtn_clicked();
    void on_resetbtn_clicked();
    void on_horizontalSlider_valueChanged(int position);
    void trchange(QString language);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void apply_button_styles();
    bool ask_language(const QString &language);

    Ui::systemSet *ui;
    SettingsHost *m_host = nullptr;
    QString m_fontFamily = QStringLiteral("Arial");
    double m_scale = 1.0;
};
