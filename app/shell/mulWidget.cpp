/*
 * A frameless, window-modal dialog with five count buttons. Each click emits send_num with its
 * pane count and then closes the dialog. Style sheets are set once at construction. adaptSize
 * stores the scale and sets sizes and fonts. trchange switches the texts and font family and then
 * re-runs adaptSize with the stored scale, so the new family takes the current size. paintEvent
 * draws the widget primitive, which lets a plain QWidget subclass show its own style sheet
 * background and rounded border.
 */
#include "shell/mulWidget.h"
#include "ui_rules/LanguageFont.h"

#include "Brand.h"
#include "ui_mulWidget.h"

#include <QPainter>
#include <QStyleOption>

namespace {
QString button_style(const char *image)
{
    // The image name fills %1 in all three states. %2 is a directory prefix from Brand used only
    // for the pressed image. The two-argument arg fills both in one pass.
    return QStringLiteral("QPushButton{border-image: url(:/image/client/%1.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/client/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(%2%1_down.png);}")
        .arg(QLatin1String(image), QLatin1String(Brand::pressedImageDir()));
}
} // namespace

mulWidget::mulWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::mulWidget)
    , m_font_family(QStringLiteral("黑体"))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // The translucent background leaves the area outside the rounded border transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    apply_styles();
    // Starts at design size (factor 1.0) until a caller passes the screen's scale.
    adaptSize(1.0);
}

mulWidget::~mulWidget()
{
    delete ui;
}

void mulWidget::apply_styles()
{
    setStyleSheet(QStringLiteral("#mulWidget{\n\tbackground-color: rgb(255, 255, 255);\n\tborder-radius: 10px;\n"
                                 "\tborder-style:solid;\n\tborder-width:2px;\n\tborder-color:rgb(213, 213, 213);\n}\n\n"
                                 "#widgettop{border-bottom:2px dashed rgb(213, 213, 213);}"));
    ui->closebtn->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/image/menu/cs_close.png);}"
                                               "QPushButton:pressed{border-image: url(:/image/menu/cs_close_down.png);}"));
    ui->onebtn->setStyleSheet(button_style("status_firstcolbtn"));
    ui->twobtn->setStyleSheet(button_style("status_secondcolbtn"));
    ui->fourbtn->setStyleSheet(button_style("status_fourcolbtn"));
    ui->sixbtn->setStyleSheet(button_style("status_sixcolbtn"));
    ui->eightbtn->setStyleSheet(button_style("status_eightcolbtn"));
}

void mulWidget::apply_texts()
{
    setWindowTitle(tr("Form"));
    ui->label_title->setText(tr("多屏选择"));
    ui->onebtn->setText(tr("单屏\n"));
    ui->twobtn->setText(tr("两屏\n"));
    ui->fourbtn->setText(tr("四屏\n"));
    ui->sixbtn->setText(tr("六屏\n"));
    ui->eightbtn->setText(tr("八屏\n"));
}

void mulWidget::adaptSize(double scale)
{
    m_scale = scale;
    ui->widgettop->setFixedHeight(int(60 * scale));
    // Setting minimum and maximum to the same size fixes the size. For example, at scale 1.5 this
    // gives 67x60, because int() truncates 67.5.
    ui->label_none->setMaximumSize(int(45 * scale), int(40 * scale));
    ui->label_none->setMinimumSize(int(45 * scale), int(40 * scale));
    ui->closebtn->setMaximumSize(int(45 * scale), int(40 * scale));
    ui->closebtn->setMinimumSize(int(45 * scale), int(40 * scale));
    QFont title(m_font_family);
    // qMax keeps the pixel size at least 1 for very small scales.
    title.setPixelSize(qMax(1, int(15 * scale)));
    ui->label_title->setFont(title);
    QFont buttons(m_font_family);
    buttons.setPixelSize(qMax(1, int(12 * scale)));
    for (QPushButton *b : {ui->onebtn, ui->twobtn, ui->fourbtn, ui->sixbtn, ui->eightbtn}) {
        b->setMaximumSize(int(80 * scale), int(80 * scale));
        b->setMinimumSize(int(80 * scale), int(80 * scale));
        b->setFont(buttons);
    }
}

void mulWidget::trchange(QString language)
{
    // The family is switched before adaptSize so the new fonts use it. An unknown language keeps
    // the current family.
    m_font_family = LanguageFont::familyFor(language, m_font_family);
    apply_texts();
    // Sizes are recomputed with the same stored scale, so only the fonts actually change.
    adaptSize(m_scale);
}

void mulWidget::choose(int num)
{
    // The signal is emitted before the dialog closes, so receivers handle the choice while it is
    // still open.
    emit send_num(num);
    close();
}

void mulWidget::on_onebtn_clicked() { choose(1); }
void mulWidget::on_twobtn_clicked() { choose(2); }
void mulWidget::on_fourbtn_clicked() { choose(4); }
void mulWidget::on_sixbtn_clicked() { choose(6); }
void mulWidget::on_eightbtn_clicked() { choose(8); }

void mulWidget::on_closebtn_clicked()
{
    close();
}

void mulWidget::paintEvent(QPaintEvent *)
{
    // Uses the style's widget primitive so the #mulWidget style sheet rule is painted.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
