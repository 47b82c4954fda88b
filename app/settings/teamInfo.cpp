#include "settings/teamInfo.h"
#include "ui_teamInfo.h"

#include "shell/Brand.h"
#include "shell/ScreenScale.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>

namespace {

// Both brands' titles, so the translation catalogue carries them whichever is built.
const char *const kProductTitles[] = {
    QT_TRANSLATE_NOOP("teamInfo", "Varnel智慧课堂互动教学系统(二合一版)"),
    QT_TRANSLATE_NOOP("teamInfo", "Dulmar智慧课堂互动教学系统(二合一版)"),
};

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

teamInfo::teamInfo(QWidget *parent) : QWidget(parent), ui(new Ui::teamInfo)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widgettop->setStyleSheet(
        QStringLiteral("#widgettop{border-bottom: 2px dashed rgb(213, 213, 213);}"));
    ui->closebtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/menu/cs_close.png);}"
                                               "QPushButton:pressed{border-image: url(:/image/menu/cs_close_down.png);}"));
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
    // Lets the style sheet's rounded panel show on a plain widget.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void teamInfo::apply_brand_look()
{
    ui->confirmbtn->setStyleSheet(confirm_button_style());
    ui->label_logo->setStyleSheet(QString::fromLatin1(
        Brand::isDulmar() ? "border-image: url(:/image/icon/Dulmar_tio_logo_8.png);"
                          : "border-image: url(:/image/client/Pellix_Wireless_icon.png);"));
    ui->label_virs->setText(tr(kProductTitles[Brand::isDulmar() ? 1 : 0]));
    ui->label_virs_num->setText(QString::fromLatin1(Brand::aboutVersionText()));
    ui->label_cr->setText(tr("版权所有 © 2022 %1 保留所有权利")
                              .arg(QLatin1String(Brand::isDulmar() ? "Dulmar" : "Varnel")));
}

void teamInfo::adaptSize()
{
    adaptSize(screen_scale_of(this));
}

void teamInfo::adaptSize(double scale)
{
    m_scale = scale;
    const ScreenScale s = ScreenScale::fromFactor(scale);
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
    if (language == QLatin1String("Chinese"))
        m_fontFamily = QStringLiteral("黑体");
    else if (language == QLatin1String("English"))
        m_fontFamily = QStringLiteral("Arial");
    adaptSize();
    apply_brand_look();
}
