#include "MainWindow.h"

#include "ui_mainwindow.h"

#include "annotation/DrawWidget.h"
#include "content/FileManager.h"
#include "content/ShowVideoWidget.h"
#include "panes/GLWidget.h"
#include "LibraryFileName.h"
#include "panes/takePicture.h"
#include "settings/systemSet.h"
#include "settings/teamInfo.h"
#include "AppPaths.h"
#include "Brand.h"
#include "FramelessGeometry.h"
#include "shell/LayoutTable.h"
#include "shell/ResolutionList.h"
#include "shell/ScreenScale.h"
#include "shell/ShellStyles.h"
#include "shell/SnapshotReport.h"
#include "shell/TranslationFiles.h"
#include "shell/WindowPlacement.h"
#include "shell/mulWidget.h"
#include "shell/myMenu.h"
#include "shell/platform/RecorderLauncher.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QTranslator>
#include <QWheelEvent>

namespace {

// Both brands' titles, so the translation tools see them.
const char* const kProductTitles[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Varnel智慧课堂互动教学系统(二合一版)"),
    QT_TRANSLATE_NOOP("MainWindow", "Dulmar智慧课堂互动教学系统(二合一版)"),
};

// Images of the toolbar buttons in toolbar order (the freeze button has its own look).
const char* const kToolbarImages[] = {
    "status_selectcamerabtn", "status_realitybtn", "status_suitablebtn",   "status_lrotationbtn", "status_rrotationbtn",
    "status_mirrorbtn",       nullptr,             "status_autofocus",     "status_photographbtn", "status_screenrecord",
    "status_scanmgr",         "status_eightcolbtn", "status_comstudybtn",
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui(new Ui::MainWindow)
{
    Q_UNUSED(kProductTitles);
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    setAttribute(Qt::WA_AcceptTouchEvents);
    ui->border_widget->setStyleSheet(QStringLiteral("#border_widget{border:1px solid rgb(213, 213, 213);}"));
    ui->comboBox->setView(new QListView(ui->comboBox));
    // The toolbar stays centred between the two side areas.
    ui->widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ui->left_btouch_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->right_btouch_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->horizontalSlider->setRange(ZoomSliderModel::kMinimum, ZoomSliderModel::kMaximum);
    ui->label_title->setAlignment(Qt::AlignCenter);
    ui->label_proname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->label_slider->setAlignment(Qt::AlignCenter);

    const QScreen* first = QGuiApplication::primaryScreen();
    if (first)
        setGeometry(WindowPlacement::initial(first->geometry()));

    for (QWidget* w : std::initializer_list<QWidget*>{this, ui->border_widget, ui->widgettop, ui->stackedWidget, ui->page_1,
                       ui->page_2, ui->widgetbottom, ui->left_btouch_widget, ui->right_btouch_widget})
        w->setMouseTracking(true);
    for (int n = 0; n <= 8; ++n)
        slot_widget(n)->setMouseTracking(true);
    ui->widgettop->installEventFilter(this);
    ui->left_btouch_widget->installEventFilter(this);
    ui->right_btouch_widget->installEventFilter(this);

    create_child_windows();
    number_panes();
    make_connections();
    make_library_folders();
    read_saveset();
    m_frozen = true;
    on_lockbtn_clicked();
    load_translations();
    apply_brand();
    apply_toolbar_styles();
}

MainWindow::~MainWindow()
{
    m_firstOpenTimer.stop();
    m_screenChangeTimer.stop();
    delete m_fileManager;
    delete m_drawWidget;
    delete ui;
}

// ---------------------------------------------------------------- start-up

void MainWindow::create_child_windows()
{
    // The canvas covers the whole screen above everything; it is its own window.
    m_drawWidget = new DrawWidget(nullptr);
    m_fileManager = new FileManager(nullptr);
    m_fileManager->set_closed(true);
    m_mulWidget = new mulWidget(this);
    m_mulWidget->hide();
    m_systemSet = new systemSet(this, this);
    m_systemSet->hide();
    m_takePicture = new takePicture(this);
    m_takePicture->hide();
    m_menu = new myMenu(this);
    m_menu->hide();
    m_teamInfo = new teamInfo(this);
    m_teamInfo->hide();
    m_menu->set_dialogs(m_systemSet, m_teamInfo);
}

void MainWindow::number_panes()
{
    for (int n = 0; n <= 8; ++n) {
        pane(n)->set_pane_index(n);
        pane(n)->set_host(this);
    }
    for (int n = 1; n <= 8; ++n) {
        media_pane(n)->set_svw_num(n);
        media_pane(n)->hide();
        slot_widget(n)->hide();
    }
    m_activeWidget = 0;
    pane(0)->set_active(true);
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    ui->eightcolbtn->hide();
}

void MainWindow::make_connections()
{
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
    for (int n = 1; n <= 8; ++n) {
        connect(pane(n), &GLWidget::send_playfilename, this, &MainWindow::set_videowidget_show);
        connect(media_pane(n), &ShowVideoWidget::send_svwbacknum, this, &MainWindow::set_openglwidget_show);
    }
    connect(m_drawWidget, &DrawWidget::send_actionnum_widgetnum, this, &MainWindow::set_widget_show);
    connect(m_drawWidget, &DrawWidget::send_screenshot_sysset_need, this, &MainWindow::get_screenshot_sysset_need);
    connect(m_drawWidget, &DrawWidget::recordwidget_status, this, &MainWindow::recordwidget_status);
    connect(this, &MainWindow::send_screenshot_sysset, m_drawWidget, &DrawWidget::save_screenshot_pic);
    connect(m_takePicture, &takePicture::send_image_to_activewidget, this, &MainWindow::get_image_to_activewidget);
    connect(m_mulWidget, &mulWidget::send_num, this, &MainWindow::mulwchnum);
    connect(m_menu, &myMenu::sig_menu_closed, this, [this] { m_menuShown = false; });
    connect(m_menu, &myMenu::sig_toggle_maximise, this, &MainWindow::toggle_maximised);
    connect(m_menu, &myMenu::sig_minimise, this, &MainWindow::showMinimized);
    connect(m_menu, &myMenu::sig_quit, this, &MainWindow::quit_question);

    connect(this, &MainWindow::send_tr, this, &MainWindow::trchange);
    connect(this, &MainWindow::send_tr, m_drawWidget, &DrawWidget::trchange);
    connect(this, &MainWindow::send_tr, m_menu, &myMenu::trchange);
    connect(this, &MainWindow::send_tr, m_teamInfo, &teamInfo::trchange);
    connect(this, &MainWindow::send_tr, m_systemSet, &systemSet::trchange);
    connect(this, &MainWindow::send_tr, m_takePicture, &takePicture::trchange);
    connect(this, &MainWindow::send_tr, m_mulWidget, &mulWidget::trchange);
    connect(this, &MainWindow::send_tr, m_fileManager, &FileManager::trchange);

    m_firstOpenTimer.setSingleShot(false);
    connect(&m_firstOpenTimer, &QTimer::timeout, this, &MainWindow::first_open_camera_timer_timeout);
    connect(&m_screenChangeTimer, &QTimer::timeout, this, &MainWindow::screen_change_set_rect_timer_timeout);
    // The form connected on_comboBox_currentIndexChanged by name; a pointer-based
    // disconnect does not match that connection, so take it over here.
    disconnect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(on_comboBox_currentIndexChanged(int)));
    m_comboConnected = false;
    connect_combobox(true);
}

void MainWindow::apply_brand()
{
    setWindowIcon(QIcon(QString::fromLatin1(Brand::windowIcon())));
    const QString title = tr(Brand::productTitle());
    setWindowTitle(title);
    ui->label_proname->setText(title);
    ui->label_logo->setStyleSheet(QString::fromLatin1(Brand::logoStyle()));
    ui->widgettop->setStyleSheet(QString::fromLatin1(Brand::titleBarStyle()));
    ui->label_proname->setStyleSheet(QStringLiteral("color: white;"));
    ui->label_title->setStyleSheet(QString::fromUtf8(Brand::titleTextStyle()));
}

void MainWindow::apply_toolbar_styles()
{
    const QList<QPushButton*> buttons = toolbar_buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (kToolbarImages[i])
            buttons[i]->setStyleSheet(ShellStyles::toolbarButtonStyle(QLatin1String(kToolbarImages[i])));
    }
    ui->menubtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/client/status_menubtn.png);"
                                              "color:rgb(60, 60, 60);}"
                                              "QPushButton:hover{border-image: url(:/image/client/status_menubtn_over.png);}"
                                              "QPushButton:pressed{border-image: url(%1status_menubtn_down.png);}")
                                   .arg(QLatin1String(Brand::pressedImageDir())));
    ui->title_minbtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_minbtn")));
    ui->title_maxbtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_maxbtn")));
    ui->title_closebtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_closebtn")));
    ui->label_combobox->setStyleSheet(QStringLiteral("border-image: url(:/image/client/status_dpibtnlb.png);"));
    const QString small = QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(60, 60, 60);}"
                                         "QPushButton:pressed{color:%1;}")
                              .arg(QLatin1String(Brand::sliderFillColour()));
    ui->sub_btn->setStyleSheet(small);
    ui->add_btn->setStyleSheet(small);
    ui->widgetbottom->setStyleSheet(QStringLiteral("#widgetbottom{background-color:rgb(245, 245, 245);}"));
    set_frozen_look();
}

void MainWindow::make_library_folders()
{
    QDir().mkpath(AppPaths::settingsFolder());
    if (AppPaths::hasLibraryNames(m_settings.language))
        AppPaths::makeLibraryTree(AppPaths::defaultLibraryLocation(), m_settings.language);
}

void MainWindow::check_openfilepath(QString path)
{
    m_settings.openfilepath = AppPaths::checkedLibraryLocation(path, m_settings.language);
}

void MainWindow::read_saveset()
{
    const QString path = AppPaths::settingsFile();
    qDebug() << "read_path" << path;
    const SaveSettings::ReadResult r = SaveSettings::read(path, m_settings);
    switch (r.status) {
    case SaveSettings::ReadStatus::Ok: break;
    case SaveSettings::ReadStatus::CannotOpen: qDebug() << "Error: Cannot read file " << path << ": " << r.message; break;
    default: qDebug() << "Error: Failed to parse file " << path << r.message; break;
    }
    qDebug() << "路径" << m_settings.openfilepath;
    check_openfilepath(m_settings.openfilepath);
    m_systemSet->load_values(m_settings);
    write_saveset();
}

void MainWindow::write_saveset()
{
    QString error;
    if (!SaveSettings::write(AppPaths::settingsFile(), m_settings, &error))
        qDebug() << "Error: Cannot write file: " << error;
    qDebug() << "写了！！！！................";
}

void MainWindow::load_translations()
{
    const QString folder = QCoreApplication::applicationDirPath();
    qDebug() << "runpath" << folder;
    const auto reload = [](std::unique_ptr<QTranslator>& slot, const QString& file) {
        if (slot)
            QCoreApplication::removeTranslator(slot.get());
        slot = std::make_unique<QTranslator>();
        if (!file.isEmpty() && slot->load(file))
            QCoreApplication::installTranslator(slot.get());
    };
    reload(m_appTranslator, TranslationFiles::programFile(folder, m_settings.language));
    reload(m_qtTranslator, TranslationFiles::qtFile(folder, m_settings.language));
    emit send_tr(m_settings.language);
}

// ---------------------------------------------------------------- panes

GLWidget* MainWindow::pane(int n) const
{
    GLWidget* panes[] = {ui->openGLWidget,   ui->openGLWidget_1, ui->openGLWidget_2,
                         ui->openGLWidget_3, ui->openGLWidget_4, ui->openGLWidget_5,
                         ui->openGLWidget_6, ui->openGLWidget_7, ui->openGLWidget_8};
    return n >= 0 && n <= 8 ? panes[n] : nullptr;
}

ShowVideoWidget* MainWindow::media_pane(int n) const
{
    ShowVideoWidget* panes[] = {nullptr,          ui->showwidget_1, ui->showwidget_2, ui->showwidget_3, ui->showwidget_4,
                                ui->showwidget_5, ui->showwidget_6, ui->showwidget_7, ui->showwidget_8};
    return n >= 1 && n <= 8 ? panes[n] : nullptr;
}

QWidget* MainWindow::slot_widget(int n) const
{
    QWidget* cells[] = {ui->widget_0, ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4,
                        ui->widget_5, ui->widget_6, ui->widget_7, ui->widget_8};
    return n >= 0 && n <= 8 ? cells[n] : nullptr;
}

QList<CameraDevice> MainWindow::check_usb_used_list(const QList<CameraDevice>& devices) const
{
    qDebug() << "check_usb_used_list";
    return m_usedUsb.filter(devices);
}

// ---------------------------------------------------------------- toolbar

void MainWindow::broadcast_action(int action)
{
    emit send_actionnum_widgetnum(action, m_activeWidget);
}

void MainWindow::on_realitybtn_clicked() { broadcast_action(1); }
void MainWindow::on_suitablebtn_clicked() { broadcast_action(2); }
void MainWindow::on_lrotationbtn_clicked() { broadcast_action(3); }
void MainWindow::on_rrotationbtn_clicked() { broadcast_action(4); }
void MainWindow::on_autofocus_clicked() { broadcast_action(7); }

void MainWindow::on_mirrorbtn_clicked()
{
    qDebug() << "show " << geometry();
    broadcast_action(8);
}

void MainWindow::on_lockbtn_clicked()
{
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
    p->set_choose_device(true);
    p->close_camera();
    p->open_camera();
    p->set_choose_device(false);
}

void MainWindow::on_photographbtn_clicked()
{
    SnapshotReport report;
    for (int n : LayoutTable::snapshotPanes(m_layoutNumber))
        report.add(pane(n)->save_camerashot_pic(m_settings.pictureformat, m_settings.namingmode,
                                                m_settings.namingsuffix, m_settings.openfilepath,
                                                m_settings.language));
    QMessageBox::about(nullptr, SnapshotReport::title(), report.text());
}

void MainWindow::on_screenrecord_clicked()
{
    m_settings.currentscreennum = QString::number(screen_number());
    write_saveset();
    platform::launchRecorder(QCoreApplication::applicationDirPath());
}

void MainWindow::on_scanmgr_clicked()
{
    if (m_fileManager->is_closed()) {
        disconnect(this, &MainWindow::send_tr, m_fileManager, &FileManager::trchange);
        delete m_fileManager;
        m_fileManager = new FileManager(nullptr);
        connect(this, &MainWindow::send_tr, m_fileManager, &FileManager::trchange);
        m_fileManager->setGeometry(WindowPlacement::centredHalf(screen_geometry()));
        m_fileManager->show();
        m_fileManager->set_filemanager_sysset(m_settings.pictureformat, m_settings.namingmode,
                                              m_settings.namingsuffix, m_settings.openfilepath, m_settings.language);
    }
    m_fileManager->hide();
    m_fileManager->show();
    if (!m_fileManager->isMaximized())
        m_fileManager->showNormal();
}

void MainWindow::on_menubtn_clicked()
{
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
    const QRect bar(ui->rwidget->mapTo(this, QPoint(0, 0)), ui->rwidget->size());
    m_menu->setGeometry(WindowPlacement::menu(ui->menubtn->geometry(), bar, height()));
}

// ---------------------------------------------------------------- zoom slider

void MainWindow::on_horizontalSlider_valueChanged(int value)
{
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
    const int target = m_zoom.onPaneReport(imgratio, twopointtype);
    if (target >= 0)
        ui->horizontalSlider->setValue(target);
}

// ---------------------------------------------------------------- resolution list

void MainWindow::connect_combobox(bool on)
{
    if (on == m_comboConnected)
        return;
    // Written like the form's automatic connection so that both name the same link.
    if (on)
        connect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(on_comboBox_currentIndexChanged(int)));
    else
        disconnect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(on_comboBox_currentIndexChanged(int)));
    m_comboConnected = on;
}

void MainWindow::fill_combobox(const QStringList& items)
{
    ui->comboBox->clear();
    QFont font(m_fontFamily);
    font.setPixelSize(std::max(1, ScreenScale::fromFactor(m_scale).px(14)));
    for (const QString& text : items) {
        ui->comboBox->addItem(text);
        const int i = ui->comboBox->count() - 1;
        ui->comboBox->setItemData(i, font, Qt::FontRole);
        ui->comboBox->setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

void MainWindow::slot_update_combobox_list(QList<QString> m_list, int width, int height)
{
    qDebug() << "更新列表和行数";
    if (m_list.isEmpty()) {
        qDebug() << "列表为0";
        return;
    }
    QStringList shown;
    for (int i = 0; i < ui->comboBox->count(); ++i)
        shown << ui->comboBox->itemText(i);
    connect_combobox(false);
    if (ResolutionList::differs(shown, m_list)) {
        m_resList = m_list;
        fill_combobox(m_resList);
    }
    slot_update_combobox(width, height);
    connect_combobox(true);
}

void MainWindow::slot_update_combobox(int width, int height)
{
    qDebug() << "分辨率被改变";
    QStringList items;
    for (int i = 0; i < ui->comboBox->count(); ++i)
        items << ui->comboBox->itemText(i);
    const int index = ResolutionList::indexOf(items, width, height);
    if (index < 0)
        return;
    m_resIndex = index;
    ui->comboBox->setCurrentIndex(index);
    qDebug() << "已设置分辨率：" << ResolutionList::format(width, height);
}

void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    qDebug() << "当前项改变";
    if (ui->comboBox->count() == 0 || index < 0)
        return;
    const QSize size = ResolutionList::parse(ui->comboBox->itemText(index));
    emit send_combobox_resoltion_activewidget(size.width(), size.height(), m_activeWidget);
    m_resIndex = index;
}

void MainWindow::refresh_resoltion_list(bool empty)
{
    if (m_listGuard)
        return;
    m_listGuard = true;
    if (empty) {
        qDebug() << "combobox hide";
        connect_combobox(false);
        ui->comboBox->clear();
        connect_combobox(true);
    } else {
        qDebug() << "combobox show";
        connect_combobox(false);
        fill_combobox(m_resList);
        if (m_resIndex >= 0 && m_resIndex < ui->comboBox->count())
            ui->comboBox->setCurrentIndex(m_resIndex);
        connect_combobox(true);
    }
    m_listGuard = false;
}

void MainWindow::set_resoltion_list_enabled(bool enabled)
{
    ui->comboBox->setEnabled(enabled);
}

// ---------------------------------------------------------------- multi view

void MainWindow::on_comstudybtn_clicked()
{
    if (!m_compareMode) {
        ui->comstudybtn->setText(tr("互动展示\n"));
        ui->label_title->setText(tr("互动对比教学"));
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        mulwchnum(2);
        m_compareMode = true;
        ui->selectcamerabtn->hide();
        ui->lockbtn->hide();
        ui->eightcolbtn->show();
        pane(0)->close_camera();
        ui->horizontalSlider->setValue(0);
        return;
    }
    ui->comstudybtn->setText(tr("互动对比\n"));
    ui->label_title->setText(tr("互动展示教学"));
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    m_compareMode = false;
    ui->selectcamerabtn->show();
    ui->lockbtn->show();
    ui->eightcolbtn->hide();
    set_active_widget(0);
    m_layoutNumber = 0;
    m_frozen = true;
    on_lockbtn_clicked();
    for (int n = 1; n <= 8; ++n) {
        pane(n)->close_camera();
        pane(n)->hide_no_signal_label();
        pane(n)->clear_local_picture();
        media_pane(n)->stop_play();
    }
    pane(0)->open_camera();
    pane(0)->update();
}

void MainWindow::on_eightcolbtn_clicked()
{
    qDebug() << "screen" << screen_number();
    m_mulWidget->setGeometry(WindowPlacement::middleThird(screen_geometry()));
    m_mulWidget->adaptSize(screen_scale());
    m_mulWidget->show();
}

void MainWindow::close_multi_view_panes()
{
    for (int n = 1; n <= 8; ++n) {
        pane(n)->set_maximised(false);
        pane(n)->close_camera();
        pane(n)->clear_local_picture();
        media_pane(n)->stop_play();
    }
}

void MainWindow::mulwchnum(int num)
{
    if (num == m_layoutNumber && !m_paneMaximised)
        return;
    if (!LayoutTable::isLayout(num) || num == 0)
        return;
    m_layoutNumber = num;
    m_paneMaximised = false;
    close_multi_view_panes();
    const QVector<int> shown = LayoutTable::slotsShown(num);
    for (int n = 1; n <= 8; ++n)
        slot_widget(n)->setVisible(shown.contains(n));
    set_active_widget(-1);
    for (int n = 1; n <= 8; ++n)
        pane(n)->set_mb_widget_visible(true);
}

void MainWindow::set_active_widget(int widgetnum)
{
    m_activeWidget = widgetnum;
    for (int n = 0; n <= 8; ++n) {
        slot_widget(n)->setStyleSheet(QString());
        pane(n)->set_active(false);
    }
    if (widgetnum == -1) {
        refresh_resoltion_list(true);
        return;
    }
    if (widgetnum < 0 || widgetnum > 8)
        return;
    if (widgetnum >= 1)
        slot_widget(widgetnum)->setStyleSheet(LayoutTable::activeFrameStyle(widgetnum));
    GLWidget* p = pane(widgetnum);
    p->set_active(true);
    if (!p->camera_running()) {
        refresh_resoltion_list(true);
        return;
    }
    refresh_resoltion_list(false);
    if (p->signal_state() == SignalMonitor::Good)
        set_resoltion_list_enabled(true);
    else if (p->signal_state() == SignalMonitor::Lost)
        set_resoltion_list_enabled(false);
}

void MainWindow::maximise_pane(int pane, bool on)
{
    m_paneMaximised = on;
    if (m_layoutNumber < 2)
        return;
    for (int slot : LayoutTable::slotsHiddenWhenMaximised(m_layoutNumber, pane))
        slot_widget(slot)->setVisible(!on);
    update();
}

void MainWindow::limit_slot_sizes()
{
    const QSize page = ui->stackedWidget->size();
    const QSize limit = LayoutTable::maximumSlotSize(m_layoutNumber, page);
    for (int n = 1; n <= 8; ++n) {
        const bool grows = m_paneMaximised && n == m_activeWidget;
        slot_widget(n)->setMaximumSize(grows ? page : limit);
    }
}

// ---------------------------------------------------------------- scan, media, annotation

void MainWindow::slot_gl_take_pictrue()
{
    delete m_takePicture;
    m_takePicture = new takePicture(this);
    connect(m_takePicture, &takePicture::send_image_to_activewidget, this, &MainWindow::get_image_to_activewidget);
    connect(this, &MainWindow::send_tr, m_takePicture, &takePicture::trchange);
    m_takePicture->setGeometry(WindowPlacement::centredHalf(screen_geometry()));
    m_takePicture->set_language(m_settings.language);
    m_takePicture->start_camera();
    m_takePicture->show();
    m_takePicture->setFocus();
    m_takePicture->activateWindow();
}

void MainWindow::get_image_to_activewidget(QPixmap image)
{
    qDebug() << "scan image" << image.size() << "active" << m_activeWidget;
    if (m_activeWidget >= 1 && m_activeWidget <= 8) {
        GLWidget* p = pane(m_activeWidget);
        p->set_local_picture(image);
        p->close_camera();
        broadcast_action(2);
    }
    const QString folder = AppPaths::libraryFolder(m_settings.openfilepath, m_settings.language,
                                                   AppPaths::LibraryRole::Image);
    bool saved = false;
    QString path;
    if (!folder.isEmpty()) {
        path = make_unique_library_path(folder + QLatin1Char('/'), m_settings.namingmode, m_settings.namingsuffix,
                                        m_settings.pictureformat);
        saved = image.save(path, m_settings.pictureformat.toLatin1().constData());
    }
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
    ShowVideoWidget* m = media_pane(widgetnum);
    if (!m)
        return;
    m->show();
    m->play_file(filename);
}

void MainWindow::set_openglwidget_show(int svwnum)
{
    if (svwnum >= 1 && svwnum <= 8)
        pane(svwnum)->show();
}

void MainWindow::set_widget_show(bool isshow)
{
    if (!isshow)
        showMinimized();
    else if (m_maximised)
        showMaximized();
    else
        showNormal();
}

// ---------------------------------------------------------------- camera start, quit, language

void MainWindow::first_open_camera_timer_timeout()
{
    qDebug() << "打开摄像头" << "----------------------------------------";
    m_firstOpenTimer.stop();
    pane(0)->open_camera();
    pane(0)->update();
}

void MainWindow::on_title_closebtn_clicked() { quit_question(); }

void MainWindow::quit_question()
{
    QMessageBox box(QMessageBox::Warning, tr("温馨提示"), tr("确定要退出程序吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    if (box.exec() != QMessageBox::Ok) {
        qDebug() << "cancel";
        return;
    }
    m_drawWidget->close();
    hide();
    for (int n = 0; n <= 8; ++n)
        pane(n)->close_camera();
    QCoreApplication::exit(0);
    qDebug() << "app-quit";
}

void MainWindow::trchange(QString language)
{
    ui->retranslateUi(this);
    if (language == QLatin1String("Chinese"))
        m_fontFamily = QStringLiteral("黑体");
    else if (language == QLatin1String("English"))
        m_fontFamily = QStringLiteral("Arial");
    ui->lockbtn->setText(m_frozen ? tr("解锁\n") : tr("锁定\n"));
    ui->comstudybtn->setText(m_compareMode ? tr("互动展示\n") : tr("互动对比\n"));
    ui->label_title->setText(m_compareMode ? tr("互动对比教学") : tr("互动展示教学"));
    ui->screenrecord->setText(tr("开始录像\n"));
    const QString title = tr(Brand::productTitle());
    setWindowTitle(title);
    ui->label_proname->setText(title);
    apply_fonts();
}

// ---------------------------------------------------------------- frame and scaling

int MainWindow::screen_number() const
{
    const int n = QGuiApplication::screens().indexOf(screen());
    return n < 0 ? 0 : n;
}

QRect MainWindow::screen_geometry() const
{
    const QScreen* s = screen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

double MainWindow::screen_scale() const
{
    return ScreenScale(screen_geometry().width()).factor();
}

QList<QPushButton*> MainWindow::toolbar_buttons() const
{
    return {ui->selectcamerabtn, ui->realitybtn, ui->suitablebtn,   ui->lrotationbtn, ui->rrotationbtn,
            ui->mirrorbtn,       ui->lockbtn,    ui->autofocus,     ui->photographbtn, ui->screenrecord,
            ui->scanmgr,         ui->eightcolbtn, ui->comstudybtn};
}

void MainWindow::apply_fonts()
{
    const ScreenScale s = ScreenScale::fromFactor(m_scale);
    const auto font = [&](int design) {
        QFont f(m_fontFamily);
        f.setPixelSize(std::max(1, s.px(design)));
        return f;
    };
    ui->label_proname->setFont(font(15));
    ui->label_title->setFont(font(16));
    ui->sub_btn->setFont(font(13));
    ui->add_btn->setFont(font(13));
    for (QPushButton* b : toolbar_buttons())
        b->setFont(font(14));
    ui->menubtn->setFont(font(14));
    ui->comboBox->setFont(font(14));
    ui->label_slider->setFont(font(14));
    for (int i = 0; i < ui->comboBox->count(); ++i)
        ui->comboBox->setItemData(i, font(14), Qt::FontRole);
}

void MainWindow::adaptSize()
{
    m_lastScreen = screen_number();
    qDebug() << "主界面控件尺寸自适应！！！";
    const QRect screenRect = screen_geometry();
    const ScreenScale s(screenRect.width());
    m_scale = s.factor();

    ui->widgettop->setFixedHeight(s.px(40));
    ui->label_logo->setFixedSize(s.size(Brand::logoDesignWidth(), Brand::logoDesignHeight()));
    ui->label_proname->setFixedWidth(s.px(380));
    ui->label_title->setMinimumWidth(s.px(350));
    ui->label_title->setMaximumWidth(s.px(500));
    ui->label_none->setFixedWidth(s.px(310));
    for (QPushButton* b : {ui->title_minbtn, ui->title_maxbtn, ui->title_closebtn})
        b->setFixedSize(s.size(35, 30));
    ui->widgetbottom->setFixedHeight(s.px(90));
    ui->label_combobox->setFixedSize(s.size(30, 30));
    ui->label_spacer->setFixedSize(s.size(30, 30));
    ui->comboBox->setFixedSize(s.size(100, 30));
    ui->horizontalSlider->setFixedSize(s.size(120, 40));
    ui->sub_btn->setFixedSize(s.size(16, 16));
    ui->add_btn->setFixedSize(s.size(16, 16));
    for (QPushButton* b : toolbar_buttons())
        b->setFixedSize(s.size(75, 75));
    ui->menubtn->setFixedSize(s.size(120, 40));
    ui->label_bottom_none->setFixedSize(s.size(120, 40));
    apply_fonts();
    ui->comboBox->setStyleSheet(ShellStyles::comboBoxStyle(s));
    ui->horizontalSlider->setStyleSheet(ShellStyles::zoomSliderStyle(s));

    for (int n = 0; n <= 8; ++n)
        pane(n)->adaptSize(m_scale);
    for (int n = 1; n <= 8; ++n)
        media_pane(n)->adaptSize(m_scale);
    m_menu->adaptSize(m_scale);

    place_menu();
    m_drawWidget->fit_to_screen(screenRect);
    const int w = screenRect.width();
    const int h = screenRect.height();
    m_drawWidget->place_toolbar(QRect(screenRect.x() + (w / 35) * 33, screenRect.y() + h / 3, w / 35, h / 5));

    const QRect target = WindowPlacement::onScreen(screenRect);
    if (m_firstShow) {
        setGeometry(target);
        m_firstShow = false;
        m_pendingGeometry = false;
        m_firstOpenTimer.start(500);
    } else if (!m_pendingGeometry) {
        m_pendingRect = target;
        m_pendingGeometry = true;
    }
}

void MainWindow::paintEvent(QPaintEvent*)
{
    // Draws the window's style sheet border, which a QWidget subclass does not on its own.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (screen_number() != m_lastScreen)
        adaptSize();
    if (m_menuShown)
        place_menu();
    limit_slot_sizes();
}

void MainWindow::screen_change_set_rect_timer_timeout()
{
    m_screenChangeTimer.stop();
    if (!m_pendingGeometry)
        return;
    setGeometry(m_pendingRect);
    m_pendingGeometry = false;
}

void MainWindow::toggle_maximised()
{
    if (m_maximised) {
        showNormal();
        setGeometry(m_savedGeometry);
        ui->title_maxbtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_maxbtn")));
        m_maximised = false;
    } else {
        m_savedGeometry = geometry();
        showMaximized();
        ui->title_maxbtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_restorebtn")));
        m_maximised = true;
    }
    m_menu->set_maximised(m_maximised);
}

void MainWindow::on_title_minbtn_clicked() { showMinimized(); }
void MainWindow::on_title_maxbtn_clicked() { toggle_maximised(); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool bar = watched == ui->widgettop || watched == ui->left_btouch_widget
                     || watched == ui->right_btouch_widget;
    if (!bar)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        toggle_maximised();
        return true;
    case QEvent::MouseButtonPress:
        mousePressEvent(me);
        return true;
    case QEvent::MouseMove:
        m_moveMode = true;
        mouseMoveEvent(me);
        m_moveMode = false;
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(me);
        if (watched != ui->widgettop && m_compareMode)
            set_active_widget(-1);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() == Qt::LeftButton && !m_maximised)
        m_pressPos = event->globalPos();
    m_pressed = true;
    if (m_menuShown) {
        m_menu->hide();
        m_menuShown = false;
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_maximised)
        return;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (!leftHeld && !m_pressed)
        m_zone = m_frame.zoneAt(event->pos(), size());
    setCursor(FramelessGeometry::cursorFor(m_zone));
    if (!leftHeld || !m_pressed)
        return;
    const QPoint offset = event->globalPos() - m_pressPos;
    if (m_zone == 22) {
        if (!m_moveMode)
            return;
        m_pressPos = event->globalPos();
        if (m_frame.moveAllowed(offset))
            move(pos() + offset);
        return;
    }
    setGeometry(FramelessGeometry::resized(geometry(), m_zone, offset, minimumSizeHint().expandedTo(minimumSize())));
    m_pressPos = event->globalPos();
}

void MainWindow::mouseReleaseEvent(QMouseEvent*)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCursor(Qt::ArrowCursor);
    m_screenChangeTimer.start(100);
    m_zone = 0;
    m_pressed = false;
    update();
}
