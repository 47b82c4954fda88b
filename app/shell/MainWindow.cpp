/*
 * Main window that owns nine camera panes through m_grid (pane 0 for the single view, 1..8 for the
 * multi-view slots), the toolbar, zoom slider, resolution list and the secondary windows, and
 * routes work between them. Toolbar clicks become signals carrying an action number and
 * m_activeWidget, and those signals are connected to every pane; panes report back activation,
 * zoom ratio and resolution lists through their own signals. Settings are kept in m_settings, read
 * once at start-up and written back through SettingsStore. A language change fans out through
 * send_tr to every child that translates.
 */
#include "MainWindow.h"

#include "ui_mainwindow.h"

#include "annotation/DrawWidget.h"
#include "content/FileManager.h"
#include "content/ShowVideoWidget.h"
#include "panes/GLWidget.h"
#include "panes/SnapshotWriter.h"
#include "panes/CapturingWidget.h"
#include "panes/takePicture.h"
#include "settings/systemSet.h"
#include "settings/teamInfo.h"
#include "AppPaths.h"
#include "Brand.h"
#include "FramelessChrome.h"
#include "LogCategories.h"
#include "shell/ResolutionSelector.h"
#include "shell/LayoutTable.h"
#include "shell/MainWindowLook.h"
#include "shell/SettingsStore.h"
#include "shell/ShellStyles.h"
#include "shell/SnapshotReport.h"
#include "shell/WindowPlacement.h"
#include "shell/mulWidget.h"
#include "shell/myMenu.h"
#include "shell/platform/RecorderLauncher.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleOption>
#include <QWheelEvent>

// The order matters: child windows exist before make_connections wires them, read_saveset needs
// m_systemSet, and load_translations follows read_saveset so send_tr carries the stored language.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), ui(new Ui::MainWindow), m_grid(ui.get()), m_screen(this, ui.get())
{
    ui->setupUi(this);
    MainWindowLook::prepare_form(this, ui.get());
    const QScreen* first = QGuiApplication::primaryScreen();
    if (first)
        setGeometry(WindowPlacement::initial(first->geometry()));

    make_chrome();
    create_child_windows();
    number_panes();
    make_connections();
    make_library_folders();
    read_saveset();
    // Setting m_frozen and then calling the lock handler broadcasts action 6 and flips the flag,
    // so start-up always ends with m_frozen false and the matching button look.
    m_frozen = true;
    on_lockbtn_clicked();
    load_translations();
    apply_brand();
    apply_toolbar_styles();
}

MainWindow::~MainWindow()
{
    // Timers stop first so no timeout reaches a window that is being torn down.
    m_firstOpenTimer.stop();
    m_screenChangeTimer.stop();
    m_windows.reset();
    // Panes reach this window through PaneHost while they close their
    // cameras, so they go while it is still whole, not after its members.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// ---------------------------------------------------------------- start-up

void MainWindow::make_chrome()
{
    // Drags on the title bar and both side touch strips move the window; press and release are
    // used to close the menu and to schedule the screen check.
    m_chrome = new FramelessChrome(this, FramelessGeometry::kMainWindowMoveLimit);
    for (QWidget* bar : std::initializer_list<QWidget*>{ui->widgettop, ui->left_btouch_widget, ui->right_btouch_widget})
        m_chrome->addDragBar(bar);
    connect(m_chrome, &FramelessChrome::pressed, this, &MainWindow::on_frame_pressed);
    connect(m_chrome, &FramelessChrome::released, this, &MainWindow::on_frame_released);
    connect(m_chrome, &FramelessChrome::maximisedChanged, this, &MainWindow::on_maximised_changed);
}

void MainWindow::create_child_windows()
{
    m_windows = std::make_unique<SecondaryWindows>(this);
    // Child dialogs are created hidden and shown on demand; systemSet gets this window as its
    // SettingsHost.
    m_mulWidget = new mulWidget(this);
    m_mulWidget->hide();
    m_systemSet = new systemSet(this, this);
    m_systemSet->hide();
    m_menu = new myMenu(this);
    m_menu->hide();
    m_teamInfo = new teamInfo(this);
    m_teamInfo->hide();
    m_menu->set_dialogs(m_systemSet, m_teamInfo);
    m_resolution = new ResolutionSelector(ui->comboBox, this);
    connect(m_resolution, &ResolutionSelector::resolution_chosen, this,
            [this](int width, int height) { emit send_combobox_resoltion_activewidget(width, height, m_activeWidget); });
}

void MainWindow::number_panes()
{
    m_grid.number_panes(this);
    m_activeWidget = 0;
    // Pane 0 starts active on the single-view page.
    pane(0)->set_active(true);
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    ui->eightcolbtn->hide();
}

void MainWindow::make_connections()
{
    // Panes 0..8 share these connections, so each broadcast reaches every pane with the active
    // number attached.
    for (int n = 0; n <= 8; ++n) {
        GLWidget* p = pane(n);
        connect(p, &GLWidget::send_widgetnum, this, &MainWindow::set_active_widget);
        connect(p, &GLWidget::sig_gl_take_pictrue, this, &MainWindow::slot_gl_take_pictrue);
        connect(p, &GLWidget::send_imgratio, this, &MainWindow::set_slider_value);
        connect(p, &GLWidget::send_update_resoltion, this, &MainWindow::slot_update_combobox_list);
        connect(this, &MainWindow::send_actionnum_widgetnum, p, &GLWidget::set_action_acwidget);
        connect(this, &MainWindow::send_slider_value, p, &GLWidget::set_imgratio);
        connect(this, &MainWindow::send_combobox_resoltion_activewidget, p, &GLWidget::set_wifiimage_resoltion);
        connect(this, &MainWindow::send_tr, p, &GLWidget::trchange);
    }
    // Only slots 1..8 have a media pane for video playback, so pane 0 takes no part in these.
    for (int n = 1; n <= 8; ++n) {
        connect(pane(n), &GLWidget::send_playfilename, this, &MainWindow::set_videowidget_show);
        connect(media_pane(n), &ShowVideoWidget::send_svwbacknum, this, &MainWindow::set_openglwidget_show);
    }
    DrawWidget* canvas = m_windows->canvas();
    connect(canvas, &DrawWidget::send_actionnum_widgetnum, this, &MainWindow::set_widget_show);
    connect(canvas, &DrawWidget::send_screenshot_sysset_need, this, &MainWindow::get_screenshot_sysset_need);
    connect(canvas, &DrawWidget::recordwidget_status, this, &MainWindow::recordwidget_status);
    connect(this, &MainWindow::send_screenshot_sysset, canvas, &DrawWidget::save_screenshot_pic);
    connect_scan_window();
    connect(m_mulWidget, &mulWidget::send_num, this, &MainWindow::mulwchnum);
    connect(m_menu, &myMenu::sig_menu_closed, this, [this] { m_menuShown = false; });
    connect(m_menu, &myMenu::sig_toggle_maximise, this, &MainWindow::toggle_maximised);
    connect(m_menu, &myMenu::sig_minimise, this, &MainWindow::showMinimized);
    connect(m_menu, &myMenu::sig_quit, this, &MainWindow::quit_question);

    connect(this, &MainWindow::send_tr, this, &MainWindow::trchange);
    connect(this, &MainWindow::send_tr, canvas, &DrawWidget::trchange);
    connect(this, &MainWindow::send_tr, m_menu, &myMenu::trchange);
    connect(this, &MainWindow::send_tr, m_teamInfo, &teamInfo::trchange);
    connect(this, &MainWindow::send_tr, m_systemSet, &systemSet::trchange);
    connect(this, &MainWindow::send_tr, m_mulWidget, &mulWidget::trchange);
    connect(this, &MainWindow::send_tr, m_windows->file_manager(), &FileManager::trchange);

    // Not single-shot, so first_open_camera_timer_timeout stops it itself on the first tick.
    m_firstOpenTimer.setSingleShot(false);
    connect(&m_firstOpenTimer, &QTimer::timeout, this, &MainWindow::first_open_camera_timer_timeout);
    connect(&m_screenChangeTimer, &QTimer::timeout, this, &MainWindow::screen_change_set_rect_timer_timeout);
    // The form connected on_comboBox_currentIndexChanged by name; the
    // resolution selector listens to the box instead.
    disconnect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(on_comboBox_currentIndexChanged(int)));
}

void MainWindow::connect_scan_window()
{
    // Called again each time a new scan window is made, since each new window needs its own
    // connections.
    takePicture* scan = m_windows->scan_window();
    connect(scan->crop_box(), &CapturingWidget::send_image_to_activewidget, this,
            &MainWindow::get_image_to_activewidget);
    connect(this, &MainWindow::send_tr, scan, &takePicture::trchange);
}

void MainWindow::apply_brand()
{
    // The translated brand title serves both as window title and as the title label.
    MainWindowLook::apply_brand(this, ui.get());
    const QString title = tr(Brand::productTitle());
    setWindowTitle(title);
    ui->label_proname->setText(title);
}

void MainWindow::apply_toolbar_styles()
{
    MainWindowLook::apply_toolbar_styles(ui.get(), m_screen.toolbar_buttons());
    set_frozen_look();
}

void MainWindow::make_library_folders() { SettingsStore::make_folders(m_settings.language); }

void MainWindow::check_openfilepath(QString path)
{
    m_settings.openfilepath = AppPaths::checkedLibraryLocation(path, m_settings.language);
}

void MainWindow::read_saveset()
{
    // The store is written right after reading, so the file holds the values as read in this run.
    SettingsStore::read(m_settings);
    m_systemSet->load_values(m_settings);
    write_saveset();
}

void MainWindow::write_saveset() { SettingsStore::write(m_settings); }

void MainWindow::load_translations()
{
    const QString folder = QCoreApplication::applicationDirPath();
    qCDebug(lcShell) << "runpath" << folder;
    m_translations.load(folder, m_settings.language);
    // Every connected child, this window included, retranslates from this one signal.
    emit send_tr(m_settings.language);
}

// ---------------------------------------------------------------- panes

GLWidget* MainWindow::pane(int n) const { return m_grid.pane(n); }
ShowVideoWidget* MainWindow::media_pane(int n) const { return m_grid.media_pane(n); }
QWidget* MainWindow::slot_widget(int n) const { return m_grid.slot_widget(n); }

QList<CameraDevice> MainWindow::check_usb_used_list(const QList<CameraDevice>& devices) const
{
    qCDebug(lcShell) << "check_usb_used_list";
    return m_usedUsb.filter(devices);
}

// ---------------------------------------------------------------- toolbar

void MainWindow::broadcast_action(int action)
{
    // The action number travels with m_activeWidget, which is -1 while no pane is active.
    emit send_actionnum_widgetnum(action, m_activeWidget);
}

void MainWindow::on_realitybtn_clicked() { broadcast_action(1); }
void MainWindow::on_suitablebtn_clicked() { broadcast_action(2); }
void MainWindow::on_lrotationbtn_clicked() { broadcast_action(3); }
void MainWindow::on_rrotationbtn_clicked() { broadcast_action(4); }
void MainWindow::on_autofocus_clicked() { broadcast_action(7); }

void MainWindow::on_mirrorbtn_clicked()
{
    qCDebug(lcShell) << "show " << geometry();
    broadcast_action(8);
}

void MainWindow::on_lockbtn_clicked()
{
    // Frozen sends 6 and unfrozen 5; then the flag flips and the button look follows it.
    broadcast_action(m_frozen ? 6 : 5);
    m_frozen = !m_frozen;
    set_frozen_look();
}

void MainWindow::set_frozen_look()
{
    ui->lockbtn->setText(m_frozen ? tr("解锁\n") : tr("锁定\n"));
    ui->lockbtn->setStyleSheet(ShellStyles::lockButtonStyle(m_frozen));
}

void MainWindow::on_selectcamerabtn_clicked()
{
    GLWidget* p = pane(0);
    // The choose-device flag is set only around closing and reopening pane 0's camera and cleared
    // right after.
    p->set_choose_device(true);
    p->close_camera();
    p->open_camera();
    p->set_choose_device(false);
}

void MainWindow::on_photographbtn_clicked()
{
    SnapshotReport report;
    // Layout 0 asks pane 0; otherwise each shown slot is asked, e.g. layout 4 asks panes 1, 2, 5
    // and 6, and one report lists all results.
    for (int n : LayoutTable::snapshotPanes(m_layoutNumber))
        report.add(pane(n)->save_camerashot_pic(m_settings.pictureformat, m_settings.namingmode,
                                                m_settings.namingsuffix, m_settings.openfilepath,
                                                m_settings.language));
    QMessageBox::about(nullptr, SnapshotReport::title(), report.text());
}

void MainWindow::on_screenrecord_clicked()
{
    // The screen number goes into the stored settings before the recorder starts, so it is already
    // on disk then.
    m_settings.currentscreennum = QString::number(m_screen.screen_number());
    write_saveset();
    platform::launchRecorder(QCoreApplication::applicationDirPath());
}

void MainWindow::on_scanmgr_clicked()
{
    // A file manager rebuilt after being closed is a new object and needs its own send_tr
    // connection.
    if (FileManager* rebuilt = m_windows->rebuild_closed_file_manager())
        connect(this, &MainWindow::send_tr, rebuilt, &FileManager::trchange);
    m_windows->show_file_manager(WindowPlacement::centredHalf(m_screen.screen_geometry()), m_settings);
}

void MainWindow::on_menubtn_clicked()
{
    // The button toggles: a second press hides the menu that is shown.
    if (m_menuShown) {
        m_menu->hide();
        m_menuShown = false;
        return;
    }
    place_menu();
    m_menu->show();
    m_menu->raise();
    m_menuShown = true;
}

void MainWindow::place_menu()
{
    // The right bar's rectangle in window coordinates and the window height bound where the menu
    // may go; the result is mapped to global coordinates for setGeometry.
    const QRect bar(ui->rwidget->mapTo(this, QPoint(0, 0)), ui->rwidget->size());
    const QRect inWindow = WindowPlacement::menu(ui->menubtn->geometry(), bar, height());
    m_menu->setGeometry(QRect(mapToGlobal(inWindow.topLeft()), inWindow.size()));
}

// ---------------------------------------------------------------- zoom slider

void MainWindow::on_horizontalSlider_valueChanged(int value)
{
    // The label always follows the slider, but the panes are told only when m_zoom.onValueChanged
    // accepts the value.
    ui->label_slider->setText(QStringLiteral("%1%").arg(value));
    if (m_zoom.onValueChanged(value))
        emit send_slider_value(value, m_activeWidget);
}

void MainWindow::on_sub_btn_clicked() { ui->horizontalSlider->setValue(m_zoom.afterButton(-1)); }
void MainWindow::on_add_btn_clicked() { ui->horizontalSlider->setValue(m_zoom.afterButton(+1)); }

void MainWindow::wheelEvent(QWheelEvent* event)
{
    ui->horizontalSlider->setValue(m_zoom.afterWheel(event->angleDelta().y()));
    event->accept();
}

void MainWindow::set_slider_value(double imgratio, int twopointtype)
{
    // A negative target from m_zoom means the pane's report needs no slider move.
    const int target = m_zoom.onPaneReport(imgratio, twopointtype);
    if (target >= 0)
        ui->horizontalSlider->setValue(target);
}

// ---------------------------------------------------------------- resolution list

void MainWindow::slot_update_combobox_list(QList<QString> m_list, int width, int height)
{
    m_resolution->update_list(m_list, width, height);
}

void MainWindow::slot_update_combobox(int width, int height) { m_resolution->select(width, height); }
void MainWindow::on_comboBox_currentIndexChanged(int index) { m_resolution->choose(index); }
void MainWindow::refresh_resoltion_list(bool empty) { m_resolution->refresh(empty); }
void MainWindow::set_resoltion_list_enabled(bool enabled) { m_resolution->set_enabled(enabled); }

// ---------------------------------------------------------------- multi view

void MainWindow::on_comstudybtn_clicked()
{
    // Entering compare mode switches to page 2, shows the two-slot layout, closes pane 0's camera
    // and resets zoom to 0; leaving restores page 1 and reopens pane 0.
    m_compareMode = !m_compareMode;
    apply_mode_texts();
    MainWindowLook::show_mode_buttons(ui.get(), m_compareMode);
    if (m_compareMode) {
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        mulwchnum(2);
        pane(0)->close_camera();
        ui->horizontalSlider->setValue(0);
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    set_active_widget(0);
    m_layoutNumber = 0;
    // Same step as at start-up: set frozen, then toggle, so compare mode is left unlocked.
    m_frozen = true;
    on_lockbtn_clicked();
    for (int n = 1; n <= 8; ++n)
        pane(n)->hide_no_signal_label();
    m_grid.clear_multi_view();
    pane(0)->open_camera();
    pane(0)->update();
}

void MainWindow::apply_mode_texts()
{
    ui->lockbtn->setText(m_frozen ? tr("解锁\n") : tr("锁定\n"));
    ui->comstudybtn->setText(m_compareMode ? tr("互动展示\n") : tr("互动对比\n"));
    ui->label_title->setText(m_compareMode ? tr("互动对比教学") : tr("互动展示教学"));
}

void MainWindow::on_eightcolbtn_clicked()
{
    qCDebug(lcShell) << "screen" << m_screen.screen_number();
    m_mulWidget->setGeometry(WindowPlacement::middleThird(m_screen.screen_geometry()));
    m_mulWidget->adaptSize(m_screen.screen_scale());
    m_mulWidget->show();
}

void MainWindow::mulwchnum(int num)
{
    // Picking the current layout again does nothing unless a pane is enlarged, in which case the
    // layout is rebuilt to bring back all slots.
    if (num == m_layoutNumber && !m_paneMaximised)
        return;
    // 0 is a valid layout number but means single view, so it never becomes a multi-view layout
    // here.
    if (!LayoutTable::isLayout(num) || num == 0)
        return;
    m_layoutNumber = num;
    m_paneMaximised = false;
    m_grid.clear_multi_view();
    m_grid.show_layout(num);
    // After a layout change no slot is active until one is clicked.
    set_active_widget(-1);
    for (int n = 1; n <= 8; ++n)
        pane(n)->set_mb_widget_visible(true);
}

void MainWindow::set_active_widget(int widgetnum)
{
    m_activeWidget = widgetnum;
    m_grid.mark_active(widgetnum);
    GLWidget* p = pane(widgetnum);
    // No active pane, or a pane whose camera is not running, gets the empty resolution list.
    if (widgetnum == -1 || (p && !p->camera_running())) {
        refresh_resoltion_list(true);
        return;
    }
    if (!p)
        return;
    refresh_resoltion_list(false);
    // Any other signal state leaves the list's enabled state as it was.
    if (p->signal_state() == SignalMonitor::Good)
        set_resoltion_list_enabled(true);
    else if (p->signal_state() == SignalMonitor::Lost)
        set_resoltion_list_enabled(false);
}

void MainWindow::maximise_pane(int pane, bool on)
{
    m_paneMaximised = on;
    // Layouts below 2 have one slot at most, so only the flag is kept.
    if (m_layoutNumber < 2)
        return;
    m_grid.enlarge(m_layoutNumber, pane, on);
    update();
}

void MainWindow::limit_slot_sizes()
{
    // -1 when no pane is enlarged, so the grid applies the layout's normal limits.
    m_grid.limit_slot_sizes(m_layoutNumber, ui->stackedWidget->size(), m_paneMaximised ? m_activeWidget : -1);
}

// ---------------------------------------------------------------- scan, media, annotation

void MainWindow::slot_gl_take_pictrue()
{
    m_windows->new_scan_window();
    connect_scan_window();
    m_windows->open_scan_window(WindowPlacement::centredHalf(m_screen.screen_geometry()), m_settings.language);
}

void MainWindow::get_image_to_activewidget(QPixmap image)
{
    qCDebug(lcShell) << "scan image" << image.size() << "active" << m_activeWidget;
    // A scan that delivered no picture leaves the pane's camera running.
    if (!image.isNull() && m_activeWidget >= 1 && m_activeWidget <= 8) {
        GLWidget* p = pane(m_activeWidget);
        p->set_local_picture(image);
        p->close_camera();
        broadcast_action(2);
    }
    // The returned path is compared with SnapshotWriter::kFailed to tell a failed save from a
    // saved file.
    const QString path = SnapshotWriter::write(
        image.toImage(), SnapshotWriter::picture_folder(m_settings.openfilepath, m_settings.language),
        m_settings.namingmode, m_settings.namingsuffix, m_settings.pictureformat);
    const bool saved = path != QLatin1String(SnapshotWriter::kFailed);
    QMessageBox::about(nullptr, SnapshotReport::title(), saved ? path : tr("保存失败!!"));
}

void MainWindow::get_screenshot_sysset_need()
{
    emit send_screenshot_sysset(m_settings.pictureformat, m_settings.namingmode, m_settings.namingsuffix,
                                m_settings.openfilepath, m_settings.language);
}

void MainWindow::recordwidget_status(bool) {}

void MainWindow::set_videowidget_show(QString filename, int widgetnum)
{
    // A number without a media pane is ignored.
    ShowVideoWidget* m = media_pane(widgetnum);
    if (!m)
        return;
    m->show();
    m->play_file(filename);
}

void MainWindow::set_openglwidget_show(int svwnum)
{
    if (svwnum < 1 || svwnum > 8)
        return;
    // Back from a video: the cell shows its camera again.
    pane(svwnum)->show();
    pane(svwnum)->open_camera();
}

void MainWindow::set_widget_show(bool isshow)
{
    // false minimises; true restores the maximised or normal state the chrome currently records.
    if (!isshow)
        showMinimized();
    else if (is_maximised())
        showMaximized();
    else
        showNormal();
}

// ---------------------------------------------------------------- camera start, quit, language

void MainWindow::first_open_camera_timer_timeout()
{
    qCDebug(lcShell) << "打开摄像头" << "----------------------------------------";
    m_firstOpenTimer.stop();
    // Runs once: the timer is stopped before pane 0's camera opens.
    pane(0)->open_camera();
    pane(0)->update();
}

void MainWindow::on_title_closebtn_clicked() { quit_question(); }

void MainWindow::quit_question()
{
    // m_asking blocks a second dialog while one is open, and the rollback clears it on every
    // return path.
    if (m_asking)
        return;
    const QScopedValueRollback<bool> asking(m_asking, true);
    QMessageBox box(QMessageBox::Warning, tr("温馨提示"), tr("确定要退出程序吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    if (box.exec() != QMessageBox::Ok) {
        qCDebug(lcShell) << "cancel";
        return;
    }
    // m_quitting lets any close event that follows pass instead of asking again.
    m_quitting = true;
    m_windows->canvas()->close();
    hide();
    // All nine cameras close before the event loop is told to exit.
    for (int n = 0; n <= 8; ++n)
        pane(n)->close_camera();
    QCoreApplication::exit(0);
    qCDebug(lcShell) << "app-quit";
}

// The window manager's close (Alt+F4, the task bar) asks like the close button.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_quitting) {
        event->accept();
        return;
    }
    // Ignored so the window stays until the user confirms in quit_question.
    event->ignore();
    quit_question();
}

void MainWindow::trchange(QString language)
{
    // retranslateUi resets texts that code had set, so the mode texts, record label and title are
    // set again after it.
    ui->retranslateUi(this);
    m_screen.set_language(language);
    apply_mode_texts();
    ui->screenrecord->setText(tr("开始录像\n"));
    const QString title = tr(Brand::productTitle());
    setWindowTitle(title);
    ui->label_proname->setText(title);
    apply_fonts();
}

// ---------------------------------------------------------------- frame and scaling

void MainWindow::apply_fonts()
{
    m_screen.apply_fonts();
    m_resolution->set_item_font(m_screen.font(14));
}

void MainWindow::adaptSize()
{
    m_screen.adapt();
    m_resolution->set_item_font(m_screen.font(14));
    const double scale = m_screen.scale();
    // Panes 0..8 and media panes 1..8 are rescaled with the same factor as the window.
    for (int n = 0; n <= 8; ++n)
        pane(n)->adaptSize(scale);
    for (int n = 1; n <= 8; ++n)
        media_pane(n)->adaptSize(scale);
    m_menu->adaptSize(scale);

    place_menu();
    m_windows->fit_canvas(m_screen.screen_geometry());
    // When place_for_screen returns true, the 500 ms timer is started that later opens pane 0's
    // camera.
    if (m_screen.place_for_screen())
        m_firstOpenTimer.start(500);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    // Draws the window's style sheet border, which a QWidget subclass does not on its own.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Screen changes are checked on each paint, which also re-places an open menu and limits slot
    // sizes again.
    if (m_screen.screen_changed())
        adaptSize();
    if (m_menuShown)
        place_menu();
    limit_slot_sizes();
}

void MainWindow::moveEvent(QMoveEvent*)
{
    if (m_menuShown)
        place_menu();
}

void MainWindow::screen_change_set_rect_timer_timeout()
{
    m_screenChangeTimer.stop();
    m_screen.apply_pending_geometry();
}

bool MainWindow::is_maximised() const
{
    return m_chrome->isMaximised();
}

void MainWindow::toggle_maximised()
{
    m_chrome->toggleMaximised();
}

void MainWindow::on_maximised_changed(bool maximised)
{
    MainWindowLook::set_maximise_look(ui.get(), maximised);
    m_menu->set_maximised(maximised);
}

void MainWindow::on_title_minbtn_clicked() { showMinimized(); }
void MainWindow::on_title_maxbtn_clicked() { toggle_maximised(); }

void MainWindow::on_frame_pressed()
{
    // Any press on the frame closes an open menu.
    if (m_menuShown) {
        m_menu->hide();
        m_menuShown = false;
    }
}

void MainWindow::on_frame_released(QWidget* source)
{
    // After a drag ends, geometry pending from a screen change is applied 100 ms later.
    m_screenChangeTimer.start(100);
    // A release beside the toolbar in compare mode leaves no pane active.
    const bool side = source == ui->left_btouch_widget || source == ui->right_btouch_widget;
    if (side && m_compareMode)
        set_active_widget(-1);
}
