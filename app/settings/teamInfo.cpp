#include "settings/teamInfo.h"
#include "ui_teamInfo.h"

#include "settings/DialogChrome.h"
#include "Brand.h"
#include "shell/ScreenScale.h"

namespace {

// Both brands' titles, so the translation catalogue carries them whichever is built.
const char *const kProductTitles[] = {
    QT_TRANSLATE_NOOP("teamInfo", "Varnel智慧课堂互动教学系统(二合一版)"),
    QT_TRANSLATE_NOOP("teamInfo", "Dulmar智慧课堂互动教学系统(二合一版)"),
};

} // namespace

teamInfo::teamInfo(QWidget *parent) : QWidget(parent), ui(new Ui::teamInfo)
{
    ui->setupUi(this);
    DialogChrome::setUp(this, ui->widgettop, ui->closebtn);
    ui->label_cr->setWordWrap(true);
    apply_brand_look();
    adaptSize(1.0);
}

teamInfo::~teamInfo()
{
    delete ui;
}

void teamInfo::paintEvent(QPaintEvent *)
{
    DialogChrome::paintPanel(this);
}

void teamInfo::apply_brand_look()
{
    ui->confirmbtn->setStyleSheet(DialogChrome::confirmButtonStyle());
    ui->label_logo->setStyleSheet(QString::fromLatin1(
        Brand::isDulmar() ? "border-image: url(:/image/icon/Dulmar_tio_logo_8.png);"
                          : "border-image: url(:/image/client/Pellix_Wireless_icon.png);"));
    // Index 1 picks the second title of kProductTitles for one brand and index 0 the first for the
    // other; tr() finds it because the table entries were marked under the same "teamInfo"
    // context.
    ui->label_virs->setText(tr(kProductTitles[Brand::isDulmar() ? 1 : 0]));
    ui->label_virs_num->setText(QString::fromLatin1(Brand::aboutVersionText()));
    ui->label_cr->setText(tr("版权所有 © 2022 %1 保留所有权利")
                              .arg(QLatin1String(Brand::isDulmar() ? "Dulmar" : "Varnel")));
}

void teamInfo::adaptSize()
{
    adaptSize(DialogChrome::screenScaleOf(this));
}

void teamInfo::adaptSize(double scale)
{
    m_scale = scale;
    const ScreenScale s = ScreenScale::fromFactor(scale);
    // Each font is the current family at a design pixel size scaled by s; qMax keeps the size at
    // least 1 px, since QFont does not take a pixel size below 1.
    auto font = [&](double px) {
        QFont f(m_fontFamily);
        f.setPixelSize(qMax(1, s.px(px)));
        return f;
    };
    ui->widgettop->setFixedHeight(s.px(40));
    ui->label_none->setMaximumSize(s.size(45, 40));
    ui->label_none->setMinimumSize(s.size(45, 40));
    ui->closebtn->setMaximumSize(s.size(45, 40));
    ui->closebtn->setMinimumSize(s.size(45, 40));
    ui->label_logo->setFixedSize(s.size(50, 50));
    ui->confirmbtn->setMaximumSize(s.size(100, 35));
    ui->confirmbtn->setMinimumSize(s.size(100, 35));
    ui->info_layout->setSpacing(s.px(16));

    ui->label_title->setFont(font(15));
    ui->label_virs->setFont(font(13));
    ui->label_virs_num->setFont(font(13));
    ui->label_cr->setFont(font(12));
    ui->confirmbtn->setFont(font(12));
}

void teamInfo::on_confirmbtn_clicked()
{
    close();
}

void teamInfo::on_closebtn_clicked()
{
    close();
}

void teamInfo::trchange(QString language)
{
    ui->retranslateUi(this);
    const QString family = DialogChrome::fontFamilyFor(language);
    // A language with no family of its own returns an empty string, which keeps the family used so
    // far.
    if (!family.isEmpty())
        m_fontFamily = family;
    adaptSize();
    apply_brand_look();
}
