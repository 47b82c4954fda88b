/*
 * Applies the fixed look of the main window's form: window flags, size policies, alignments, mouse
 * tracking, brand colours and icons, and the toolbar and title-bar button style sheets. It keeps
 * no state. The toolbar image names sit in a table whose order must match the toolbar list the
 * caller passes. The maximise button's look is set once during the toolbar styling, and
 * set_maximise_look can later switch it between its maximise and restore images.
 */
#include "MainWindowLook.h"

#include "ui_mainwindow.h"

#include "Brand.h"
#include "shell/ShellStyles.h"
#include "shell/ZoomSliderModel.h"

#include <QListView>

namespace {
// Both brands' titles, so the translation tools see them.
[[maybe_unused]] const char* const kProductTitles[] = {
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

void MainWindowLook::prepare_form(QWidget* window, Ui::MainWindow* ui)
{
    // Without the frameless hint the window would get a system title bar on top of the form's own
    // title bar.
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    window->setAttribute(Qt::WA_AcceptTouchEvents);
    ui->border_widget->setStyleSheet(QStringLiteral("#border_widget{border:1px solid rgb(213, 213, 213);}"));
    // The combo box takes ownership of the view it is given.
    ui->comboBox->setView(new QListView(ui->comboBox));
    // The toolbar stays centred between the two side areas.
    ui->widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ui->left_btouch_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->right_btouch_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The slider uses the zoom model's own bounds, so slider values and model values cover the
    // same range.
    ui->horizontalSlider->setRange(ZoomSliderModel::kMinimum, ZoomSliderModel::kMaximum);
    ui->label_title->setAlignment(Qt::AlignCenter);
    ui->label_proname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->label_slider->setAlignment(Qt::AlignCenter);
    // Moves over the pages and slots reach the frame without a button held.
    for (QWidget* w : std::initializer_list<QWidget*>{window, ui->border_widget, ui->stackedWidget, ui->page_1,
                                                     ui->page_2, ui->widgetbottom, ui->widget_0, ui->widget_1,
                                                     ui->widget_2, ui->widget_3, ui->widget_4, ui->widget_5,
                                                     ui->widget_6, ui->widget_7, ui->widget_8})
        w->setMouseTracking(true);
}

void MainWindowLook::apply_brand(QWidget* window, Ui::MainWindow* ui)
{
    window->setWindowIcon(QIcon(QString::fromLatin1(Brand::windowIcon())));
    ui->label_logo->setStyleSheet(QString::fromLatin1(Brand::logoStyle()));
    ui->widgettop->setStyleSheet(QString::fromLatin1(Brand::titleBarStyle()));
    ui->label_proname->setStyleSheet(QStringLiteral("color: white;"));
    ui->label_title->setStyleSheet(QString::fromUtf8(Brand::titleTextStyle()));
}

void MainWindowLook::apply_toolbar_styles(Ui::MainWindow* ui, const QList<QPushButton*>& toolbar)
{
    // Stops at the shorter of the list and the table, so neither is indexed past its end.
    for (int i = 0; i < toolbar.size() && i < int(std::size(kToolbarImages)); ++i) {
        // Null entries leave that button's existing style sheet untouched.
        if (kToolbarImages[i])
            toolbar[i]->setStyleSheet(ShellStyles::toolbarButtonStyle(QLatin1String(kToolbarImages[i])));
    }
    // Normal and hover images come from fixed resources; the pressed image's path is the brand
    // directory with the file name appended directly, so the directory string must end in a
    // separator, e.g. ":/b/" gives ":/b/status_menubtn_down.png".
    ui->menubtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/client/status_menubtn.png);"
                                              "color:rgb(60, 60, 60);}"
                                              "QPushButton:hover{border-image: url(:/image/client/status_menubtn_over.png);}"
                                              "QPushButton:pressed{border-image: url(%1status_menubtn_down.png);}")
                                   .arg(QLatin1String(Brand::pressedImageDir())));
    ui->title_minbtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_minbtn")));
    // Starts in the not-maximised look; set_maximise_look switches it later.
    set_maximise_look(ui, false);
    ui->title_closebtn->setStyleSheet(ShellStyles::titleButtonStyle(QStringLiteral("title_closebtn")));
    ui->label_combobox->setStyleSheet(QStringLiteral("border-image: url(:/image/client/status_dpibtnlb.png);"));
    // The plus and minus buttons stay transparent and take the brand's slider colour only while
    // pressed.
    const QString small = QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(60, 60, 60);}"
                                         "QPushButton:pressed{color:%1;}")
                              .arg(QLatin1String(Brand::sliderFillColour()));
    ui->sub_btn->setStyleSheet(small);
    ui->add_btn->setStyleSheet(small);
    ui->widgetbottom->setStyleSheet(QStringLiteral("#widgetbottom{background-color:rgb(245, 245, 245);}"));
}

void MainWindowLook::set_maximise_look(Ui::MainWindow* ui, bool maximised)
{
    // When maximised the button shows the restore image, because pressing it would then restore
    // the window.
    const QString look = maximised ? QStringLiteral("title_restorebtn") : QStringLiteral("title_maxbtn");
    ui->title_maxbtn->setStyleSheet(ShellStyles::titleButtonStyle(look));
}

void MainWindowLook::show_mode_buttons(Ui::MainWindow* ui, bool compareMode)
{
    // One flag drives all three buttons, so the device choice and freeze buttons are never visible
    // at the same time as the layout chooser.
    ui->selectcamerabtn->setVisible(!compareMode);
    ui->lockbtn->setVisible(!compareMode);
    ui->eightcolbtn->setVisible(compareMode);
}
