/*
 * Scan window: a frameless dialog around a TPGLWidget, with a zoom slider kept by m_zoom, a
 * resolution selector, a crop box in its own window, and buttons to photograph or to save the
 * ScanBook as a PDF. Pane signals refill the selector, move the slider and offer a remembered box.
 * Window signals send actions, zoom and resolution to the pane. A photograph is cut through
 * CaptureMapping, added to the book, sent on through the box's signal, and then the window closes.
 */
#include "panes/takePicture.h"
#include "ui_rules/LanguageFont.h"

#include "AppPaths.h"
#include "Brand.h"
#include "FramelessChrome.h"
#include "FramelessGeometry.h"
#include "SaveSettings.h"
#include "panes/CapturingWidget.h"
#include "panes/CaptureMapping.h"
#include "panes/PaneCamera.h"
#include "panes/PaneHost.h"
#include "panes/PanesLog.h"
#include "panes/ScanBook.h"
#include "panes/TPGLWidget.h"
#include "ui_rules/ResolutionList.h"
#include "ui_rules/ScreenScale.h"
#include "ui_rules/ShellStyles.h"
#include "ui_takePicture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QMoveEvent>
#include <QScreen>
#include <QWheelEvent>

namespace {
// Each pair holds a form object name and the image name for its style. apply_styles and adaptSize
// look these names up with findChild.
const char *const kBottomButtons[][2] = {
    {"realitybtn", "status_realitybtn"},     {"suitablebtn", "status_suitablebtn"},
    {"lrotationbtn", "status_lrotationbtn"}, {"rrotationbtn", "status_rrotationbtn"},
    {"mirrorbtn", "Mirror_lockbtn"},         {"cutbtn", "status_cutbtn"},
    {"photographbtn", "status_photographbtn"},
};

QString cut_button_on_style()
{
    // The pressed image from Brand's directory marks crop mode as on.
    const QString down = QStringLiteral("%1status_cutbtn_down.png").arg(QLatin1String(Brand::pressedImageDir()));
    return QStringLiteral("QPushButton{border-image: url(%1);text-align:bottom;}").arg(down);
}
} // namespace

takePicture::takePicture(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::takePicture)
{
    ui->setupUi(this);
    setWindowTitle(tr("扫描拍照"));
    m_box = new CapturingWidget(this);
    m_box->hide();
    // dynamic_cast yields null when the parent is not a PaneHost.
    pane()->set_host(dynamic_cast<PaneHost *>(parent));
    pane()->set_crop_box(m_box);
    m_chrome = new FramelessChrome(this, FramelessGeometry::kToolWindowMoveLimit);
    m_chrome->addDragBar(ui->widget_top);
    m_chrome->addDragBar(ui->widget_bottom);
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->horizontalSlider->setRange(ZoomSliderModel::kMinimum, ZoomSliderModel::kMaximum);
    ui->label_slider->setAlignment(Qt::AlignCenter);
    // The selector stays disabled until on_signal_changed reports a good picture.
    ui->comboBox->setEnabled(false);

    connect(this, &takePicture::send_actionnum, pane(), &TPGLWidget::camera_action);
    connect(this, &takePicture::send_slider_value, pane(), &TPGLWidget::set_imgratio);
    connect(this, &takePicture::send_combobox_resoltion_activewidget, pane(), &TPGLWidget::set_wifiimage_resoltion);
    connect(pane(), &TPGLWidget::send_imgratio, this, &takePicture::set_slider_value);
    connect(pane(), &TPGLWidget::send_update_resoltion, this, &takePicture::slot_update_combobox_list);
    connect(pane(), &TPGLWidget::send_mplast_mptemp, m_box, &CapturingWidget::set_geometry_size);
    connect(pane(), &TPGLWidget::signal_changed, this, &takePicture::on_signal_changed);
    connect(pane(), &TPGLWidget::picture_fitted, this, &takePicture::offer_remembered_box);
    // The size starts at factor 1.0; the first paint rescales it for the actual screen.
    apply_styles();
    adaptSize(1.0);
}

takePicture::~takePicture()
{
    // The camera goes before the form that holds its surface.
    pane()->close_camera();
    delete ui;
}

TPGLWidget *takePicture::pane() const
{
    // The form's openGLWidget is the TPGLWidget pane.
    return ui->openGLWidget;
}

void takePicture::set_language(const QString &language)
{
    m_language = language;
    trchange(language);
}

void takePicture::start_camera()
{
    pane()->open_camera();
}

// ---------------------------------------------------------------- look

void takePicture::apply_styles()
{
    ui->widget->setStyleSheet(QStringLiteral("#widget{background-color:white;border:2px solid #d5d5d5;}"));
    ui->widget_top->setStyleSheet(QStringLiteral("#widget_top{border-bottom:1px solid #d5d5d5;}"));
    ui->closebtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/menu/cs_close.png);}"
                                               "QPushButton:pressed{border-image: url(:/image/menu/cs_close_down.png);}"));
    ui->label_combobox->setStyleSheet(QStringLiteral("border-image: url(:/image/client/status_dpibtnlb.png);"));
    for (const auto &b : kBottomButtons)
        findChild<QWidget *>(QLatin1String(b[0]))->setStyleSheet(ShellStyles::toolbarButtonStyle(QLatin1String(b[1])));
    ui->pdfbtn->setIcon(QIcon(QStringLiteral(":/image/client/status_pdfbtn.png")));
    ui->pdfbtn->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #d5d5d5;border-radius:4px;background:white;"
                                             "padding:0px 8px;color:#3d4852;}"
                                             "QPushButton:hover{background:#e3e9ef;}"
                                             "QPushButton:pressed{background:%1;color:white;}")
                                  .arg(QLatin1String(Brand::sliderFillColour())));
}

void takePicture::adaptSize(double s)
{
    const ScreenScale scale = ScreenScale::fromFactor(s);
    QFont font(m_font_family);
    font.setPixelSize(scale.px(12));
    ui->widget_top->setMaximumHeight(scale.px(40));
    ui->label_none->setFixedSize(scale.size(30, 30));
    ui->label_title->setMaximumHeight(scale.px(40));
    QFont title(m_font_family);
    title.setPixelSize(scale.px(15));
    ui->label_title->setFont(title);
    ui->closebtn->setFixedSize(scale.size(45, 40));
    ui->pdfbtn->setFixedHeight(scale.px(30));
    ui->pdfbtn->setIconSize(scale.size(22, 22));
    ui->pdfbtn->setFont(title);
    ui->widget_bottom->setMaximumHeight(scale.px(80));
    for (const auto &b : kBottomButtons) {
        auto *w = findChild<QWidget *>(QLatin1String(b[0]));
        w->setFixedSize(scale.size(75, 75));
        w->setFont(font);
    }
    ui->comboBox->setFixedSize(scale.size(120, 30));
    ui->comboBox->setFont(font);
    ui->comboBox->setStyleSheet(ShellStyles::comboBoxStyle(scale, 120, 20, 5, 25));
    ui->label_combobox->setFixedSize(scale.size(30, 30));
    ui->label_spacer->setFixedSize(scale.size(30, 30));
    ui->horizontalSlider->setFixedSize(scale.size(120, 40));
    ui->horizontalSlider->setStyleSheet(ShellStyles::zoomSliderStyle(scale));
    QFont small(m_font_family);
    small.setPixelSize(scale.px(13));
    for (QWidget *w : {static_cast<QWidget *>(ui->sub_btn), static_cast<QWidget *>(ui->add_btn)}) {
        w->setFixedSize(scale.size(16, 16));
        w->setFont(small);
    }
    ui->label_slider->setFont(font);
    pane()->adaptSize(s);
}

void takePicture::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QScreen *s = screen();
    const int number = s ? QGuiApplication::screens().indexOf(s) : -1;
    // Rescaling happens only when the screen index differs from the last one handled. No screen
    // means no change.
    if (number == m_screen || !s)
        return;
    if (m_screen >= 0)
        qCDebug(lcPanes) << "跨屏行为------------------------";
    m_screen = number;
    // The factor comes from the width of the screen the window is now on.
    adaptSize(ScreenScale(s->geometry().width()).factor());
}

void takePicture::trchange(QString language)
{
    m_language = language;
    m_font_family = LanguageFont::familyFor(language, m_font_family);
    ui->retranslateUi(this);
    setWindowTitle(tr("扫描拍照"));
    // retranslateUi resets the label text, so the slider percentage, for example "100%", is
    // written again.
    ui->label_slider->setText(QStringLiteral("%0%").arg(ui->horizontalSlider->value()));
    pane()->trchange(language);
    // Without a screen, the factor falls back to 1.0.
    adaptSize(screen() ? ScreenScale(screen()->geometry().width()).factor() : 1.0);
}

// ---------------------------------------------------------------- zoom and resolution

void takePicture::on_horizontalSlider_valueChanged(int value)
{
    ui->label_slider->setText(QStringLiteral("%0%").arg(value));
    // The pane is zoomed only when m_zoom accepts the new value.
    if (m_zoom.onValueChanged(value))
        emit send_slider_value(value);
}

void takePicture::set_slider_value(double imgratio, int twopointtype)
{
    // A negative target leaves the slider where it is.
    const int target = m_zoom.onPaneReport(imgratio, twopointtype);
    if (target >= 0)
        ui->horizontalSlider->setValue(target);
}

void takePicture::on_sub_btn_clicked()
{
    ui->horizontalSlider->setValue(m_zoom.afterButton(-1));
}

void takePicture::on_add_btn_clicked()
{
    ui->horizontalSlider->setValue(m_zoom.afterButton(+1));
}

void takePicture::wheelEvent(QWheelEvent *e)
{
    // The vertical wheel delta is usually 120 per notch; m_zoom turns it into a slider value.
    ui->horizontalSlider->setValue(m_zoom.afterWheel(e->angleDelta().y()));
}

void takePicture::slot_update_combobox_list(QList<QString> m_list, int width, int height)
{
    // A refill that arrives while one is running is dropped.
    if (m_selector_busy)
        return;
    m_selector_busy = true;
    m_resoltion_list = m_list;
    // Signals are blocked so clearing and filling never send a resolution to the camera.
    const bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    QFont f(QStringLiteral("黑体"));
    // Item fonts are 12 px scaled to the screen width, with 1920 used when there is no screen.
    f.setPixelSize(ScreenScale(screen() ? screen()->geometry().width() : 1920).px(12));
    for (const QString &text : m_list) {
        ui->comboBox->addItem(text);
        ui->comboBox->setItemData(ui->comboBox->count() - 1, f, Qt::FontRole);
        ui->comboBox->setItemData(ui->comboBox->count() - 1, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    ui->comboBox->blockSignals(blocked);
    slot_update_combobox(width, height);
    m_selector_busy = false;
}

void takePicture::slot_update_combobox(int width, int height)
{
    const int index = ResolutionList::indexOf(m_resoltion_list, width, height);
    // When the size is not in the list, the current selection stays.
    if (index < 0)
        return;
    const bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->setCurrentIndex(index);
    ui->comboBox->blockSignals(blocked);
    m_selected = index;
}

void takePicture::on_signal_changed(bool good)
{
    ui->comboBox->setEnabled(good);
    const bool blocked = ui->comboBox->blockSignals(true);
    // The box is emptied either way. On a good signal it is refilled from the last list received,
    // with the camera's current size selected.
    ui->comboBox->clear();
    ui->comboBox->blockSignals(blocked);
    if (good)
        slot_update_combobox_list(m_resoltion_list, pane()->camera_controller()->image_size().width(),
                                  pane()->camera_controller()->image_size().height());
}

void takePicture::on_comboBox_currentIndexChanged(int index)
{
    // A cleared box, or the -1 index that clear reports, sends nothing.
    if (ui->comboBox->count() == 0 || index < 0)
        return;
    const QString text = ui->comboBox->itemText(index);
    qCDebug(lcPanes) << "发送所选项:" << index << text;
    const QSize size = ResolutionList::parse(text);
    m_selected = index;
    emit send_combobox_resoltion_activewidget(size.width(), size.height());
}

// ---------------------------------------------------------------- crop box and capture

void takePicture::set_crop_mode(bool on)
{
    pane()->set_crop_mode(on);
    ui->cutbtn->setStyleSheet(on ? cut_button_on_style() : ShellStyles::toolbarButtonStyle(QStringLiteral("status_cutbtn")));
    if (!on) {
        m_box->hide();
        // Switching the crop off ends the book's framing for this camera.
        ScanBook::shared().forget_crop(pane()->camera_key());
    }
}

void takePicture::on_cutbtn_clicked()
{
    if (!CapturingWidget::placement_supported()) {
        // Windows cannot be put at screen positions here: say so once
        // instead of showing a box in the wrong place.
        if (!m_wayland_told)
            tell(tr("此桌面不支持裁剪框，拍照将保存整个画面"));
        // The flag is set after the hint, so the message appears only on the first click.
        m_wayland_told = true;
        return;
    }
    // Each click toggles crop mode; switching it off also forgets this camera's remembered crop.
    set_crop_mode(!pane()->crop_mode());
}

// The box drawn last time over this camera's picture, at the same place over
// the picture, until the crop button is switched off.
void takePicture::offer_remembered_box()
{
    const CaptureMapping::View view = pane()->capture_view();
    // Only a crop remembered for the same camera and the same frame size is offered.
    const std::optional<QRect> source = ScanBook::shared().crop_for(pane()->camera_key(), view.frame);
    if (!source || !CapturingWidget::placement_supported())
        return;
    set_crop_mode(true);
    m_box->show_for_capture(CaptureMapping::screen_rect(*source, view));
    // The placed geometry is stored so a photograph can tell whether the box was left untouched.
    m_offered_box = m_box->geometry();
}

void takePicture::on_photographbtn_clicked()
{
    const QImage picture = pane()->current_image();
    if (picture.isNull()) {
        tell(tr("没有画面，无法拍照"));
        return;
    }
    // Without a visible box, the whole picture is delivered.
    if (!m_box->isVisible()) {
        deliver(picture);
        return;
    }
    CaptureMapping::View view = pane()->capture_view();
    // Cut from the picture as it is now, should its size have just changed.
    view.frame = picture.size();
    const QRect capture = m_box->capture_rect();
    qCDebug(lcPanes) << "capture_rect:" << capture << "imgae_rect:" << CaptureMapping::shown_extent(view);
    // A box offered again and left where it was cuts exactly the region cut
    // before, so pages of one framing never drift by rounding.
    const std::optional<QRect> remembered = ScanBook::shared().crop_for(pane()->camera_key(), picture.size());
    const std::optional<QRect> source =
        remembered && m_box->geometry() == m_offered_box ? remembered : CaptureMapping::source_rect(capture, view);
    // source_rect gives no rectangle when the box does not cover the picture.
    if (!source) {
        tell(tr("裁剪框内没有画面，请重新框选"));
        return;
    }
    qCDebug(lcPanes) << "overlap_actual_rect:" << *source;
    // The crop is remembered with the grabbed picture's size, which crop_for later compares.
    ScanBook::shared().remember_crop(pane()->camera_key(), *source, picture.size());
    deliver(picture.copy(*source));
}

void takePicture::deliver(const QImage &picture)
{
    // A page that a full book refuses is still sent on, and the window still closes.
    ScanBook::shared().add_page(picture);
    emit m_box->send_image_to_activewidget(QPixmap::fromImage(picture));
    m_box->hide();
    on_closebtn_clicked();
}

void takePicture::on_pdfbtn_clicked()
{
    SettingsValues settings;
    SaveSettings::read(AppPaths::settingsFile(), settings);
    // An empty library path in the settings falls back to the default Library location.
    const QString root = settings.openfilepath.isEmpty() ? AppPaths::defaultLibraryLocation() : settings.openfilepath;
    const QString folder = AppPaths::libraryFolder(root, m_language, AppPaths::LibraryRole::Abstract);
    // The page count is checked only after the settings are read, so an empty book never builds a
    // path.
    if (ScanBook::shared().page_count() == 0) {
        tell(tr("还没有扫描的页面"));
        return;
    }
    QString why;
    // A trailing '/' is added here, as picture_folder does for pictures.
    const QString path = ScanBook::shared().write_pdf(folder.isEmpty() ? folder : folder + QLatin1Char('/'),
                                                      settings.namingmode, settings.namingsuffix, &why);
    if (path.isEmpty()) {
        tell(tr("保存失败!!"));
        return;
    }
    // Pages are cleared only after a successful write, so a failed save keeps them for another
    // try.
    ScanBook::shared().clear_pages();
    tell(path);
}

void takePicture::tell(const QString &text)
{
    qCDebug(lcPanes) << "scan window:" << text;
    m_last_hint = text;
    // One message box is created on first use and reused after that. open shows it window-modal
    // without waiting for the answer.
    if (!m_hint) {
        m_hint = new QMessageBox(QMessageBox::Information, tr("温馨提示"), QString(), QMessageBox::Ok, this);
        m_hint->setObjectName(QStringLiteral("scanHint"));
        m_hint->setWindowModality(Qt::WindowModal);
    }
    m_hint->setText(text);
    m_hint->open();
}

// ---------------------------------------------------------------- closing

void takePicture::on_closebtn_clicked()
{
    // m_closing ignores a nested call while the window is already closing.
    if (m_closing)
        return;
    m_closing = true;
    // Crop mode is switched off directly rather than through set_crop_mode, so the book keeps this
    // camera's remembered crop for the next opening.
    if (pane()->crop_mode()) {
        pane()->set_crop_mode(false);
        ui->cutbtn->setStyleSheet(ShellStyles::toolbarButtonStyle(QStringLiteral("status_cutbtn")));
    }
    m_box->close();
    // The camera closes before the window does. closeEvent closes it again, which must be
    // harmless.
    pane()->close_camera();
    close();
    m_closing = false;
}

void takePicture::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        on_closebtn_clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The box is a window of its own: it goes along, so it stays over the same
// part of the picture.
void takePicture::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    if (m_box->isVisible()) {
        // m_offered_box moves by the same amount, so an untouched box still matches it.
        const QPoint by = e->pos() - e->oldPos();
        m_box->move(m_box->pos() + by);
        m_offered_box.translate(by);
    }
}

// Closed by the window manager too: the camera and its used-USB entry go.
void takePicture::closeEvent(QCloseEvent *e)
{
    m_box->hide();
    // A close from the window manager bypasses on_closebtn_clicked, so the camera is closed here
    // as well.
    pane()->close_camera();
    QWidget::closeEvent(e);
}
