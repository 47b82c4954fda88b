/*
 * The main menu is a frameless tool window with five buttons. Settings and About open the dialogs
 * handed over by set_dialogs, placed on the screen under the menu. Maximise, minimise and quit are
 * passed on as signals. Every button ends by closing or hiding the menu and emitting
 * sig_menu_closed. adaptSize builds one style sheet from the brand's colour set and scaled metrics
 * and applies it with a scaled font. trchange retranslates and switches the font family while
 * keeping the current pixel size.
 */
#include "shell/myMenu.h"
#include "ui_rules/LanguageFont.h"
#include "ui_myMenu.h"

#include "settings/systemSet.h"
#include "settings/teamInfo.h"
#include "Brand.h"
#include "ui_rules/ScreenScale.h"

#include "LogCategories.h"
#include <QGuiApplication>
#include <QScreen>

namespace {

struct MenuColours {
    int bg[3];
    int hover[3];
    int border[4];
    int hoverBorder[4];
};

// Each colour set is built once, on the first call. Brand::isDulmar picks which one is returned.
const MenuColours &colours()
{
    static const MenuColours varnel{{0, 140, 210}, {0, 100, 160}, {85, 170, 127, 0}, {200, 200, 200, 200}};
    static const MenuColours dulmar{{95, 190, 145}, {85, 170, 127}, {85, 170, 127, 0}, {200, 200, 200, 200}};
    return Brand::isDulmar() ? dulmar : varnel;
}

// Design values in pixels at scale 1, which ScreenScale converts for the current screen.
constexpr double kFontPx = 13;
constexpr double kBorderWidth = 2;
constexpr double kBorderRadius = 5;
constexpr double kPadding = 6;

} // namespace

myMenu::myMenu(QWidget *parent) : QWidget(parent), ui(new Ui::myMenu)
{
    ui->setupUi(this);
    // A window of its own above the main window: drawn inside it, the menu
    // would lie under the camera surfaces, which are native windows there.
    // It leaves the keyboard focus with the main window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    retranslate();
}

myMenu::~myMenu()
{
    delete ui;
}

void myMenu::set_dialogs(systemSet *settings, teamInfo *about)
{
    m_settings = settings;
    m_about = about;
}

void myMenu::set_maximised(bool maximised)
{
    m_maximised = maximised;
    // The label follows the stored state: "restore" text while maximised, "maximise" text
    // otherwise.
    ui->maxbtn->setText(maximised ? tr("还原") : tr("最大化"));
}

QString myMenu::button_style(double scale)
{
    const ScreenScale s = ScreenScale::fromFactor(scale);
    const MenuColours &c = colours();
    const QString tpl = QStringLiteral(
        "QPushButton{background-color: rgb(%0, %1, %2);border-style:outset;border-width:%3px;"
        "border-radius:%4px;border-color:rgba(%5, %6, %7,%8);color:rgb(255,255,255);padding:%9px;}"
        "QPushButton:hover{background-color: rgb(%10, %11, %12);border-style:outset;"
        "border-color:rgba(%13,%14,%15,%16);color:rgb(255,255,255);}");
    // The value list below must match the placeholders %0 through %16 in order, 17 entries in all.
    // Inserting or removing a value shifts every later colour and metric into the wrong place.
    QString out = tpl;
    // Filled one placeholder at a time, lowest number first.
    const QStringList values = {
        QString::number(c.bg[0]), QString::number(c.bg[1]), QString::number(c.bg[2]),
        s.css(kBorderWidth), s.css(kBorderRadius),
        QString::number(c.border[0]), QString::number(c.border[1]), QString::number(c.border[2]),
        QString::number(c.border[3]), s.css(kPadding),
        QString::number(c.hover[0]), QString::number(c.hover[1]), QString::number(c.hover[2]),
        QString::number(c.hoverBorder[0]), QString::number(c.hoverBorder[1]),
        QString::number(c.hoverBorder[2]), QString::number(c.hoverBorder[3]),
    };
    for (const QString &v : values)
        out = out.arg(v);
    return out;
}

void myMenu::adaptSize(double scale)
{
    m_scale = scale;
    const ScreenScale s = ScreenScale::fromFactor(scale);
    QFont f(m_fontFamily);
    // qMax keeps the pixel size at least 1.
    f.setPixelSize(qMax(1, s.px(kFontPx)));
    const QString style = button_style(scale);
    // All five buttons share one font and one style sheet.
    for (QPushButton *b : {ui->sys_setup, ui->teaminfo, ui->maxbtn, ui->minbtn, ui->quitbtn}) {
        b->setFont(f);
        b->setStyleSheet(style);
    }
}

void myMenu::retranslate()
{
    // retranslateUi resets the maximise button to its text from the form, so set_maximised puts
    // back the label for the stored state.
    ui->retranslateUi(this);
    set_maximised(m_maximised);
}

void myMenu::trchange(QString language)
{
    retranslate();
    m_fontFamily = LanguageFont::familyFor(language, m_fontFamily);
    // The pixel size comes from the button font set by adaptSize. If it was never set in pixels,
    // pixelSize is not positive and the new font keeps its default size.
    const int px = ui->maxbtn->font().pixelSize();
    QFont f(m_fontFamily);
    if (px > 0)
        f.setPixelSize(px);
    for (QPushButton *b : {ui->sys_setup, ui->teaminfo, ui->maxbtn, ui->minbtn, ui->quitbtn})
        b->setFont(f);
}

QRect myMenu::menu_screen_geometry() const
{
    // The screen under the menu's centre, falling back to the primary screen and then to a fixed
    // rectangle when there is no screen at all.
    QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    qCDebug(lcShell) << "screen" << QGuiApplication::screens().indexOf(screen);
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

void myMenu::close_menu()
{
    close();
    emit sig_menu_closed();
}

void myMenu::on_sys_setup_clicked()
{
    if (m_settings) {
        const QRect g = menu_screen_geometry();
        // Settings is centred at one third of the width and half of the height. Example: on
        // 1920x1080 at the origin it lies at 640,270 with size 640x540.
        m_settings->setGeometry(g.x() + g.width() / 3, g.y() + g.height() / 4, g.width() / 3,
                                g.height() / 2);
        m_settings->adaptSize();
        m_settings->load_values();
        m_settings->show();
    }
    close_menu();
}

void myMenu::on_teaminfo_clicked()
{
    if (m_about) {
        const QRect g = menu_screen_geometry();
        // About is the middle third in both directions, for example 640,360 with size 640x360 on
        // 1920x1080.
        m_about->setGeometry(g.x() + g.width() / 3, g.y() + g.height() / 3, g.width() / 3,
                             g.height() / 3);
        m_about->adaptSize();
        m_about->show();
    }
    close_menu();
}

void myMenu::on_maxbtn_clicked()
{
    emit sig_toggle_maximise();
    close_menu();
}

void myMenu::on_minbtn_clicked()
{
    emit sig_minimise();
    close_menu();
}

void myMenu::on_quitbtn_clicked()
{
    // Unlike the other buttons, quit hides the menu rather than closing it, and announces the
    // menu's closing before sig_quit.
    hide();
    emit sig_menu_closed();
    emit sig_quit();
}
