/*
 * Settings dialog widget: it shows the host's SettingsValues as radio buttons, a path field, a
 * suffix field and a DPI slider, and on confirm packs them into a SettingsForm for
 * SettingsConfirm::run. Radio buttons map to stored strings through lists of button and value
 * pairs, used the same way for loading and for reading back. Sizes and fonts follow a screen
 * factor in adaptSize, which runs again on a language change so the font family follows. Without a
 * host, load_values and confirm do nothing.
 */
#include "settings/systemSet.h"
#include "ui_systemSet.h"

#include "settings/DialogChrome.h"
#include "settings/SettingsHost.h"
#include "AppPaths.h"
#include "Brand.h"
#include "shell/ScreenScale.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include "LogCategories.h"
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Radio -> stored value, per settings group.
struct RadioValue {
    QAbstractButton *button;
    const char *value;
};

// Returns the value of the first checked radio in list order, or an empty string when none is
// checked, which SettingsConfirm takes as leave unchanged.
QString checked_value(std::initializer_list<RadioValue> radios)
{
    for (const RadioValue &r : radios)
        if (r.button->isChecked())
            return QString::fromLatin1(r.value);
    return QString();
}

// Checks only the first radio whose value matches and stops; a value matching none changes
// nothing, so whatever was checked before stays checked.
void check_value(std::initializer_list<RadioValue> radios, const QString &value)
{
    for (const RadioValue &r : radios)
        if (value == QLatin1String(r.value)) {
            r.button->setChecked(true);
            return;
        }
}

QString image_dir()
{
    // Dulmar takes its radio images from menu/, other brands from varnel_image/.
    return QString::fromLatin1(Brand::isDulmar() ? ":/image/menu/" : ":/image/varnel_image/");
}

} // namespace

systemSet::systemSet(QWidget *parent, SettingsHost *host)
    : QWidget(parent), ui(new Ui::systemSet), m_host(host)
{
    ui->setupUi(this);
    // Called after setupUi so the title bar and close button already exist.
    DialogChrome::setUp(this, ui->widgettop, ui->closebtn);
    ui->label_title->setAlignment(Qt::AlignCenter);
    apply_button_styles();
    // Starts at factor 1.0; the no-argument adaptSize later recomputes from the screen the dialog
    // is on.
    adaptSize(1.0);
}

systemSet::~systemSet()
{
    delete ui;
}

void systemSet::paintEvent(QPaintEvent *)
{
    // Needed because setUp makes the window translucent and frameless; without it the style
    // sheet's panel is not drawn.
    DialogChrome::paintPanel(this);
}

void systemSet::apply_button_styles()
{
    ui->filebtn->setStyleSheet(QStringLiteral("border-image: url(:/image/menu/sys_filebtn.png);"));
    ui->confirmbtn->setStyleSheet(DialogChrome::confirmButtonStyle());
    ui->resetbtn->setStyleSheet(DialogChrome::confirmButtonStyle());
}

QString systemSet::radio_style(double scale)
{
    const ScreenScale s = ScreenScale::fromFactor(scale);
    const QString dir = image_dir();
    // %3 appears in both rules, so the normal and the checked indicator come from the same folder.
    return QStringLiteral("QRadioButton::indicator{width:%1px;height:%2px;border-image: url(%3sys_radiobtn.png);}"
                          "QRadioButton::indicator:checked{border-image: url(%3sys_radiobtn_down.png);}")
        .arg(s.css(15), s.css(15), dir);
}

QString systemSet::slider_style(double scale)
{
    const ScreenScale s = ScreenScale::fromFactor(scale);
    return QStringLiteral(
               "QSlider::groove:horizontal{border: 1px solid #999999;height: %1px;left: 5px; right: 5px;}"
               "QSlider::handle:horizontal{border: none;border-image: url(:/image/client/status_thumb.png);"
               "width: %2px;height: %3px;margin: -7px -7px -7px -7px;}"
               "QSlider::add-page:horizontal{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
               "stop:0 #bcbcbc, stop:1 #bcbcbc);}"
               "QSlider::sub-page:horizontal{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
               "stop:0 #00aa00, stop:1 #00aa00);}")
        .arg(s.css(5), s.css(15), s.css(30));
}

void systemSet::adaptSize()
{
    // Uses the screen under the dialog's centre at the moment of the call.
    adaptSize(DialogChrome::screenScaleOf(this));
}

void systemSet::adaptSize(double scale)
{
    m_scale = scale;
    const ScreenScale s = ScreenScale::fromFactor(scale);
    auto font = [&](double px, const QString &family = QString()) {
        QFont f(family.isEmpty() ? m_fontFamily : family);
        // qMax keeps very small factors from giving a pixel size below 1, which setPixelSize would
        // ignore.
        f.setPixelSize(qMax(1, s.px(px)));
        return f;
    };

    ui->widgettop->setFixedHeight(s.px(40));
    ui->label_none->setFixedSize(s.size(45, 40));
    ui->closebtn->setFixedSize(s.size(45, 40));
    ui->confirmbtn->setFixedSize(s.size(100, 35));
    ui->resetbtn->setFixedSize(s.size(100, 35));
    ui->filebtn->setFixedSize(s.size(30, 30));
    ui->lineEdit_path->setMinimumWidth(s.px(300));
    ui->lineEdit_suffix->setMinimumWidth(s.px(100));
    ui->content_layout->setContentsMargins(s.px(30), s.px(10), s.px(30), s.px(10));
    for (QHBoxLayout *row : {ui->p_format_widget_layout, ui->name_widget_layout, ui->v_format_widget_layout,
                             ui->video_widget_layout, ui->path_widget_layout, ui->dpi_widget_layout,
                             ui->language_widget_layout})
        row->setSpacing(s.px(10));

    ui->label_title->setFont(font(15));
    const std::initializer_list<QLabel *> sectionLabels = {ui->label_pic,  ui->label_name, ui->label_format,
                                                           ui->label_cla,  ui->label_path, ui->label_dpi,
                                                           ui->label_language};
    int labelWidth = 0;
    for (QLabel *l : sectionLabels) {
        l->setFont(font(13));
        // Cleared before measuring so the widest sizeHint is taken in the current font and
        // language, not bounded by an earlier run's minimum.
        l->setMinimumWidth(0);
        labelWidth = qMax(labelWidth, l->sizeHint().width());
    }
    // One column for the section names, whatever the language.
    for (QLabel *l : sectionLabels)
        l->setMinimumWidth(labelWidth);
    ui->label_suffix->setFont(font(13));
    const QString radios = radio_style(scale);
    qCDebug(lcSettings) << "setqradiobtn" << radios;
    // findChildren also catches the two language radios, whose fonts are then replaced just below.
    for (QRadioButton *r : findChildren<QRadioButton *>()) {
        r->setFont(font(12));
        r->setStyleSheet(radios);
    }
    // Each language button is shown in its own language's font, whatever m_fontFamily is.
    ui->chinesebtn->setFont(font(12, DialogChrome::chineseFontFamily()));
    ui->englishbtn->setFont(font(12, DialogChrome::englishFontFamily()));
    ui->confirmbtn->setFont(font(12));
    ui->resetbtn->setFont(font(12));
    ui->label_slider->setFont(font(11));
    ui->lineEdit_path->setFont(font(12));
    ui->lineEdit_suffix->setFont(font(12));
    ui->horizontalSlider->setStyleSheet(slider_style(scale));
}

void systemSet::load_values()
{
    // Without a host nothing is loaded and the widgets keep what they show.
    if (m_host)
        load_values(m_host->settings_values());
}

void systemSet::load_values(const SettingsValues &v)
{
    check_value({{ui->p_bmpbtn, "bmp"}, {ui->p_jpgbtn, "jpg"}, {ui->p_pngbtn, "png"}, {ui->p_gifbtn, "gif"},
                 {ui->p_tifbtn, "tif"}},
                v.pictureformat);
    check_value({{ui->n_timebtn, "time"}, {ui->n_suffixbtn, "suffix"}}, v.namingmode);
    check_value({{ui->v_formatbtn, "mp4"}}, v.videoformat);
    check_value({{ui->v_cla1btn, "640*480"}, {ui->v_cla2btn, "800*600"}, {ui->v_cla3btn, "1280*720"},
                 {ui->v_cla4btn, "1920*1080"}},
                v.videodefinition);
    check_value({{ui->dpi_manualbtn, "manual"}, {ui->dpi_autobtn, "auto"}}, v.automode);
    check_value({{ui->englishbtn, "English"}, {ui->chinesebtn, "Chinese"}}, v.language);
    ui->lineEdit_suffix->setText(v.namingsuffix);
    ui->lineEdit_path->setText(v.openfilepath);
    // DPIzoom is stored as text, so a non-numeric string gives 0. The label is set directly as
    // well, because setValue emits valueChanged only when the value actually changes.
    ui->horizontalSlider->setValue(v.DPIzoom.toInt());
    ui->label_slider->setText(v.DPIzoom);
}

SettingsForm systemSet::form() const
{
    SettingsForm f;
    f.pictureformat = checked_value({{ui->p_bmpbtn, "bmp"}, {ui->p_jpgbtn, "jpg"}, {ui->p_pngbtn, "png"},
                                     {ui->p_gifbtn, "gif"}, {ui->p_tifbtn, "tif"}});
    f.namingmode = checked_value({{ui->n_timebtn, "time"}, {ui->n_suffixbtn, "suffix"}});
    f.namingsuffix = ui->lineEdit_suffix->text();
    f.videoformat = checked_value({{ui->v_formatbtn, "mp4"}});
    f.videodefinition = checked_value({{ui->v_cla1btn, "640*480"}, {ui->v_cla2btn, "800*600"},
                                       {ui->v_cla3btn, "1280*720"}, {ui->v_cla4btn, "1920*1080"}});
    f.path = ui->lineEdit_path->text();
    // The slider value goes into SettingsForm.dpi, which run stores back as text in DPIzoom.
    f.dpi = ui->horizontalSlider->value();
    f.automode = checked_value({{ui->dpi_manualbtn, "manual"}, {ui->dpi_autobtn, "auto"}});
    f.language = checked_value({{ui->englishbtn, "English"}, {ui->chinesebtn, "Chinese"}});
    return f;
}

bool systemSet::ask_language(const QString &language)
{
    QMessageBox box(QMessageBox::Warning, tr("提示"),
                    language == QLatin1String("English") ? tr("确定要更换为English吗？") : tr("确定要更换为中文吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // Ok and Cancel are relabelled so they use this program's translations.
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    return box.exec() == QMessageBox::Ok;
}

void systemSet::on_confirmbtn_clicked()
{
    // Without a host there is nothing to store, so confirm does nothing and the dialog stays open.
    if (!m_host)
        return;
    // The lambda lets SettingsConfirm ask through this dialog's message box; make_both_trees
    // builds both language trees.
    const SettingsConfirm::Result r = SettingsConfirm::run(
        *m_host, form(), AppPaths::defaultLibraryLocation(), &SettingsConfirm::make_both_trees,
        [this](const QString &language) { return ask_language(language); });
    // On failure the dialog stays open with the typed text in the field, so another folder can be
    // chosen.
    if (r.outcome == SettingsConfirm::Outcome::Failed) {
        QMessageBox::warning(this, tr("提示"), tr("无法创建资料库文件夹：%1").arg(QDir::toNativeSeparators(r.path)));
        return;
    }
    // The field shows the location actually stored, which is the default when the entry was
    // rejected.
    ui->lineEdit_path->setText(r.path);
    // The folder typed by the user was not usable: say so and where the Library went instead.
    if (!r.rejected.isEmpty())
        QMessageBox::warning(this, tr("提示"),
                             tr("无法创建资料库文件夹：%1\n已改用默认位置：%2")
                                 .arg(QDir::toNativeSeparators(r.rejected), QDir::toNativeSeparators(r.path)));
    // Closes only after a successful save.
    close();
}

void systemSet::on_closebtn_clicked()
{
    close();
}

void systemSet::on_filebtn_clicked()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("选择路径"), ui->lineEdit_path->text(),
                                                          QFileDialog::ShowDirsOnly);
    qCDebug(lcSettings) << "filebtn" << dir;
    // A cancelled file dialog returns an empty string, which leaves the field as it was.
    if (!dir.isEmpty())
        ui->lineEdit_path->setText(dir);
}

void systemSet::on_resetbtn_clicked()
{
    // Only the field changes; nothing is stored until confirm.
    ui->lineEdit_path->setText(AppPaths::defaultLibraryLocation());
}

void systemSet::on_horizontalSlider_valueChanged(int position)
{
    ui->label_slider->setText(QString::number(position));
}

void systemSet::trchange(QString language)
{
    // Retranslated first, so the texts are in the new language before adaptSize measures the
    // section labels.
    ui->retranslateUi(this);
    const QString family = DialogChrome::fontFamilyFor(language);
    // A language without a family keeps the current font and skips the relayout.
    if (family.isEmpty())
        return;
    m_fontFamily = family;
    adaptSize();
}
