#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

// Transparent drawing canvas over the screen with its annotation toolbar.
// Placeholder until annotation lands: it stays hidden and draws nothing, but
// has the signals and slots the main window connects.
class DrawWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DrawWidget(QWidget* parent = nullptr);

    // Cover the given screen and rescale.
    void fit_to_screen(const QRect& screen);
    // Place the annotation toolbar (a move made by the program, not the user).
    void place_toolbar(const QRect& geometry);

signals:
    // From the toolbar: minimise (false) or show again (true) the main window.
    void send_actionnum_widgetnum(bool isshow);
    // From the toolbar: it wants the settings to save a screen shot.
    void send_screenshot_sysset_need();
    void recordwidget_status(bool status);

public slots:
    void trchange(QString language);
    void save_screenshot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                             QString openfilepath, QString language);
};
