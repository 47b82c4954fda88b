/*
 * Declares the program's main window, which also implements the PaneHost and SettingsHost
 * interfaces, so the panes and the settings dialog reach the window through those interfaces. One
 * SettingsValues member backs several answers: library_root and language read fields of it,
 * settings_values hands out a copy, and set_settings_values replaces it whole. The active pane,
 * the layout number and the mode flags are plain members behind inline getters. The member list
 * mixes values built with the window (grid, screen adapter, translations, timers) and plain
 * pointers that start null. Toolbar slots and the signals below carry action numbers, slider
 * values and resolutions.
 */
#pragma once
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "panes/CameraDevice.h"
#include "panes/PaneHost.h"
#include "panes/UsedDeviceList.h"
#include "settings/SettingsHost.h"
#include "SaveSettings.h"
#include "shell/PaneGrid.h"
#include "shell/ProgramTranslations.h"
#include "shell/ScreenAdapter.h"
#include "shell/SecondaryWindows.h"
#include "shell/ZoomSliderModel.h"

namespace Ui {
// Only forward-declared here, which is why ui is held through a unique_ptr.
class MainWindow;
}
class QPushButton;
class FramelessChrome;
class ResolutionSelector;
class GLWidget;
class ShowVideoWidget;
class DrawWidget;
class FileManager;
class mulWidget;
class systemSet;
class takePicture;
class myMenu;
class teamInfo;

// The program's one main window: frameless, with its own title bar, the
// single-view and multi-view pages and the bottom toolbar. It owns the
// settings, the active pane number and every secondary window, and turns
// toolbar presses into broadcasts (action number + active pane).
class MainWindow : public QWidget, public PaneHost, public SettingsHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    // Must be defined where Ui::MainWindow is complete, because std::unique_ptr needs the full
    // type to delete ui.
    ~MainWindow() override;

    // Camera panes: 0 single view, 1..8 multi view; media panes and slots 1..8.
    GLWidget* pane(int n) const;
    ShowVideoWidget* media_pane(int n) const;
    QWidget* slot_widget(int n) const;

    int active_widget() const { return m_activeWidget; }
    int layout_number() const { return m_layoutNumber; }
    bool compare_mode() const { return m_compareMode; }
    bool is_frozen() const { return m_frozen; }
    bool is_pane_maximised() const { return m_paneMaximised; }
    bool is_maximised() const;
    QString font_family() const { return m_screen.font_family(); }
    SecondaryWindows& secondary_windows() { return *m_windows; }

    // PaneHost
    UsedDeviceList& used_usb_list() override { return m_usedUsb; }
    // Override of PaneHost; true asks for an empty resolution list, false for the remembered one.
    void refresh_resoltion_list(bool empty) override;
    void set_resoltion_list_enabled(bool enabled) override;
    void maximise_pane(int pane, bool on) override;
    QString library_root() const override { return m_settings.openfilepath; }
    QString language() const override { return m_settings.language; }

    // SettingsHost
    SettingsValues settings_values() const override { return m_settings; }
    // Replaces every field at once; nothing is written to storage until write_saveset.
    void set_settings_values(const SettingsValues& values) override { m_settings = values; }
    void write_saveset() override;
    void read_saveset() override;
    void load_translations() override;

    // Const, so it only reads m_usedUsb and returns a result list without marking anything used.
    QList<CameraDevice> check_usb_used_list(const QList<CameraDevice>& devices) const;
    void make_library_folders();
    void check_openfilepath(QString path);

signals:
    // The action number travels together with the pane it targets, so every listener can ignore
    // actions meant for other panes.
    void send_actionnum_widgetnum(int actionnum, int widgetnum);
    void send_slider_value(int slider_value, int widgetnum);
    void send_combobox_resoltion_activewidget(int width, int height, int widgetnum);
    void send_screenshot_sysset(QString pictrueformat, QString namingmode, QString namingsuffix, QString openfilepath,
                                QString language);
    void send_tr(QString language);

public slots:
    void set_active_widget(int widgetnum);
    void mulwchnum(int num);
    void slot_gl_take_pictrue();
    void get_image_to_activewidget(QPixmap image);
    void get_screenshot_sysset_need();
    void recordwidget_status(bool status);
    void set_slider_value(double imgratio, int twopointtype);
    void slot_update_combobox_list(QList<QString> m_list, int width, int height);
    void slot_update_combobox(int width, int height);
    void set_videowidget_show(QString filename, int widgetnum);
    void set_openglwidget_show(int svwnum);
    void set_widget_show(bool isshow);
    void first_open_camera_timer_timeout();
    void screen_change_set_rect_timer_timeout();
    void trchange(QString language);
    void quit_question();
    void toggle_maximised();

    void on_selectcamerabtn_clicked();
    void on_realitybtn_clicked();
    void on_suitablebtn_clicked();
    void on_lrotationbtn_clicked();
    void on_rrotationbtn_clicked();
    void on_mirrorbtn_clicked();
    void on_lockbtn_clicked();
    void on_autofocus_clicked();
    void on_photographbtn_clicked();
    void on_screenrecord_clicked();
    void on_scanmgr_clicked();
    void on_eightcolbtn_clicked();
    void on_comstudybtn_clicked();
    void on_menubtn_clicked();
    void on_sub_btn_clicked();
    void on_add_btn_clicked();
    void on_title_minbtn_clicked();
    void on_title_maxbtn_clicked();
    void on_title_closebtn_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_horizontalSlider_valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void create_child_windows();
    void make_chrome();
    void number_panes();
    void make_connections();
    void connect_scan_window();
    void on_frame_pressed();
    void on_frame_released(QWidget* source);
    void on_maximised_changed(bool maximised);
    void apply_brand();
    void apply_toolbar_styles();
    void set_frozen_look();
    void apply_mode_texts();
    void adaptSize();
    void apply_fonts();
    void place_menu();
    void limit_slot_sizes();
    void broadcast_action(int action);

    // Declared before m_grid, so it is constructed first and destroyed after the members below it.
    std::unique_ptr<Ui::MainWindow> ui;
    SettingsValues m_settings;
    UsedDeviceList m_usedUsb;
    ZoomSliderModel m_zoom;

    // 0 is the single view's pane; 1..8 are the multi-view panes, matching the numbering of
    // pane().
    int m_activeWidget = 0;
    // 0 is the single view; nonzero values are the compare-mode layouts.
    int m_layoutNumber = 0;
    bool m_compareMode = false;
    bool m_frozen = false;
    bool m_menuShown = false;
    bool m_paneMaximised = false;
    bool m_quitting = false;
    bool m_asking = false;
    // Plain QTimer members, so they stop and are destroyed with the window.
    QTimer m_firstOpenTimer;
    QTimer m_screenChangeTimer;

    ProgramTranslations m_translations;

    PaneGrid m_grid;
    ScreenAdapter m_screen;
    // Plain pointers that start null; these members do not manage the objects' lifetimes.
    FramelessChrome* m_chrome = nullptr;
    ResolutionSelector* m_resolution = nullptr;
    // Held by unique_ptr, so it is destroyed with the window, before the members declared above
    // it.
    std::unique_ptr<SecondaryWindows> m_windows;
    mulWidget* m_mulWidget = nullptr;
    systemSet* m_systemSet = nullptr;
    myMenu* m_menu = nullptr;
    teamInfo* m_teamInfo = nullptr;
};
