#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace Ui {
class myMenu;
}
class systemSet;
class teamInfo;

// The main window's menu: a column of five buttons in a frameless tool window
// over the main window, above its menu button (the main window places it). It opens the settings and
// about dialogs itself and asks the main window for the rest through signals.
class myMenu : public QWidget
{
    Q_OBJECT
public:
    explicit myMenu(QWidget *parent = nullptr);
    ~myMenu() override;

    // Dialogs the first two entries open; either may be null.
    void set_dialogs(systemSet *settings, teamInfo *about);

    // The main window tells the menu whether it is maximised: the third entry
    // reads "还原" then, "最大化" otherwise.
    void set_maximised(bool maximised);
    bool maximised() const { return m_maximised; }

    void adaptSize(double scale);

    // Button style sheet for one scale, filled from the brand's colours.
    static QString button_style(double scale);

signals:
    // Every entry emits this once it has closed the menu; the main window clears
    // its menu-shown flag.
    void sig_menu_closed();
    // Toggle maximised / normal exactly like the title-bar button.
    void sig_toggle_maximise();
    void sig_minimise();
    // Ask the main window's quit question.
    void sig_quit();

public slots:
    void on_sys_setup_clicked();
    void on_teaminfo_clicked();
    void on_maxbtn_clicked();
    void on_minbtn_clicked();
    void on_quitbtn_clicked();
    void trchange(QString language);

private:
    void retranslate();
    void close_menu();
    QRect menu_screen_geometry() const;

    Ui::myMenu *ui;
    systemSet *m_settings = nullptr;
    teamInfo *m_about = nullptr;
    bool m_maximised = false;
    QString m_fontFamily = QStringLiteral("Arial");
    double m_scale = 1.0;
};
