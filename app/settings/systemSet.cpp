#include "settings/systemSet.h"
#include "ui_systemSet.h"

#include "settings/SettingsHost.h"
#include "shell/AppPaths.h"
#include "shell/Brand.h"
#include "shell/ScreenScale.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>

namespace {

const char *const kChineseFamily = "黑体";
const char *const kEnglishFamily = "Arial";

// Radio -> stored value, per settings group.
struct RadioValue {
    QAbstractButton *button;
    const char *value;
};

QString checked_value(std::initializer_list<RadioValue> radios)
{
    for (const RadioValue &r : radios)
        if (r.button->isChecked())
            return QString::fromLatin1(r.value);
    return QString();
}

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
    return QString::fromLatin1(Brand::isDulmar() ? ":/image/menu/" : ":/image/varnel_image/");
}

QString confirm_button_style()
{
    const QString dir = QString::fromLatin1(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/");
    return QStringLiteral("QPushButton{border-image: url(%1status_confirmbtn.png);color: white;}"
                          "QPushButton:hover{border-image: url(%1status_confirmbtn_over.png);}"
                          "QPushButton:pressed{border-image: url(%1status_confirmbtn_down.png);}")
        .arg(dir);
}

double screen_scale_of(const QWidget *w)
{
    QScreen *s = QGuiApplication::screenAt(w->geometry().center());
    if (!s)
        s = w->screen();
    return s ? s->geometry().width() / ScreenScale::kDesignWidth : 1.0;
}

} // namespace

systemSet::systemSet(QWidget *parent, SettingsHost *host)
    : QWidget(parent), ui(new Ui::systemSet), m_host(host)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widgettop->setStyleSheet(
        QStringLiteral("#widgettop{border-bottom: 2px dashed rgb(213, 213, 213);}"));
    ui->label_title->setAlignment(Qt::AlignCenter);
    apply_button_styles();
    adaptSize(1.0);
}

systemSet::~systemSet()
{
    delete ui;
}

void systemSet::paintEvent(QPaintEvent *)
{
    // Lets the style sheet's rounded panel show on a plain widget.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void systemSet::apply_button_styles()
{
    ui->closebtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/menu/cs_close.png);}"
                                               "QPushButton:pressed{border-image: url(:/image/menu/cs_close_down.png);}"));
    ui->filebtn->setStyleSheet(QStringLiteral("border-image: url(:/image/menu/sys_filebtn.png);"));
    ui->confirmbtn->setStyleSheet(confirm_button_style());
    ui->resetbtn->setStyleSheet(confirm_button_style());
}

QString systemSet::radio_style(double scale)
{
    const ScreenScale s = ScreenScale::fromFactor(scale);
    const QString dir = image_dir();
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
    adaptSize(screen_scale_of(this));
}

void systemSet::adaptSize(double scale)
{
    m_scale = scale;
    const ScreenScale s = ScreenScale::fromFactor(scale);
    auto font = [&](double px, const QString &family = QString()) {
        QFont f(family.isEmpty() ? m_fontFamily : family);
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
        l->setMinimumWidth(0);
        labelWidth = qMax(labelWidth, l->sizeHint().width());
    }
    // One column for the section names, whatever the language.
    for (QLabel *l : sectionLabels)
        l->setMinimumWidth(labelWidth);
    ui->label_suffix->setFont(font(13));
    const QString radios = radio_style(scale);
    qDebug() << "setqradiobtn" << radios;
    for (QRadioButton *r : findChildren<QRadioButton *>()) {
        r->setFont(font(12));
        r->setStyleSheet(radios);
    }
    ui->chinesebtn->setFont(font(12, QString::fromUtf8(kChineseFamily)));
    ui->englishbtn->setFont(font(12, QString::fromLatin1(kEnglishFamily)));
    ui->confirmbtn->setFont(font(12));
    ui->resetbtn->setFont(font(12));
    ui->label_slider->setFont(font(11));
    ui->lineEdit_path->setFont(font(12));
    ui->lineEdit_suffix->setFont(font(12));
    ui->horizontalSlider->setStyleSheet(slider_style(scale));
}

void systemSet::load_values()
{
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
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    return box.exec() == QMessageBox::Ok;
}

void systemSet::on_confirmbtn_clicked()
{
    if (!m_host)
        return;
    const SettingsConfirm::Result r = SettingsConfirm::run(
        *m_host, form(), AppPaths::defaultLibraryLocation(), &SettingsConfirm::make_both_trees,
        [this](const QString &language) { return ask_language(language); });
    if (r.outcome == SettingsConfirm::Outcome::Failed) {
        QMessageBox::warning(this, tr("提示"), tr("无法创建资料库文件夹：%1").arg(QDir::toNativeSeparators(r.path)));
        return;
    }
    ui->lineEdit_path->setText(r.path);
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
    qDebug() << "filebtn" << dir;
    if (!dir.isEmpty())
        ui->lineEdit_path->setText(dir);
}

void systemSet::on_resetbtn_clicked()
{
    ui->lineEdit_path->setText(AppPaths::defaultLibraryLocation());
}

void systemSet::on_horizontalSlider_valueChanged(int position)
{
    ui->label_slider->setText(QString::number(position));
}

void systemSet::trchange(QString language)
{
    ui->retranslateUi(this);
    if (language == QLatin1String("Chinese"))
        m_fontFamily = QString::fromUtf8(kChineseFamily);
    else if (language == QLatin1String("English"))
        m_fontFamily = QString::fromLatin1(kEnglishFamily);
    else
        return;
    adaptSize();
}
