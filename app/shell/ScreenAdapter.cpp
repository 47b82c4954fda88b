/*
 * Scales the main window's form to the screen it is on. adapt records that screen's index, takes a
 * factor from the screen width, and applies fixed sizes, style sheets and then fonts, each as a
 * design pixel value times that factor. font builds a QFont from the family chosen by set_language
 * at the stored scale. Placement is split in two steps. place_for_screen sets the rectangle at
 * once on the first call and otherwise holds one rectangle, which apply_pending_geometry later
 * commits. screen_changed compares the current index with the one adapt stored.
 */
#include "ScreenAdapter.h"
#include "ui_rules/LanguageFont.h"

#include "ui_mainwindow.h"

#include "Brand.h"
#include "LogCategories.h"
#include "ui_rules/ScreenScale.h"
#include "ui_rules/ShellStyles.h"
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ScreenAdapter::ScreenAdapter(QWidget* window, Ui::MainWindow* ui) : m_window(window), m_ui(ui) {}

int ScreenAdapter::screen_number() const
{
    // indexOf gives -1 when the window's screen is not in the application's list, and that case is
    // reported as screen 0.
    const int n = QGuiApplication::screens().indexOf(m_window->screen());
    return n < 0 ? 0 : n;
}

QRect ScreenAdapter::screen_geometry() const
{
    const QScreen* s = m_window->screen();
    // A window without a screen gets a fixed rectangle, so the scale and placement still have a
    // width to work from.
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

double ScreenAdapter::screen_scale() const
{
    // Only the width counts, so two screens of equal width but different height get the same
    // factor.
    return ScreenScale(screen_geometry().width()).factor();
}

QList<QPushButton*> ScreenAdapter::toolbar_buttons() const
{
    return {m_ui->selectcamerabtn, m_ui->realitybtn, m_ui->suitablebtn,    m_ui->lrotationbtn, m_ui->rrotationbtn,
            m_ui->mirrorbtn,       m_ui->lockbtn,    m_ui->autofocus,      m_ui->photographbtn, m_ui->screenrecord,
            m_ui->scanmgr,         m_ui->eightcolbtn, m_ui->comstudybtn};
}

QFont ScreenAdapter::font(int designPixels) const
{
    QFont f(m_fontFamily);
    // The pixel size is kept at least 1, so a tiny scale that rounds a design size to 0 still
    // gives a valid font.
    f.setPixelSize(std::max(1, ScreenScale::fromFactor(m_scale).px(designPixels)));
    return f;
}

void ScreenAdapter::set_language(const QString& language)
{
    // familyFor receives the current family as its fallback, so a language it does not know leaves
    // the fonts unchanged.
    m_fontFamily = LanguageFont::familyFor(language, m_fontFamily);
}

// Reads m_scale, so it shows the new screen only after adapt (or an earlier adapt) has set the
// scale.
void ScreenAdapter::apply_fonts()
{
    m_ui->label_proname->setFont(font(15));
    m_ui->label_title->setFont(font(16));
    m_ui->sub_btn->setFont(font(13));
    m_ui->add_btn->setFont(font(13));
    for (QPushButton* b : toolbar_buttons())
        b->setFont(font(14));
    m_ui->menubtn->setFont(font(14));
    m_ui->comboBox->setFont(font(14));
    m_ui->label_slider->setFont(font(14));
}

void ScreenAdapter::apply_sizes()
{
    // Uses the stored factor rather than reading the screen again, so sizes and fonts from one
    // adapt always agree.
    const ScreenScale s = ScreenScale::fromFactor(m_scale);
    m_ui->widgettop->setFixedHeight(s.px(40));
    m_ui->label_logo->setFixedSize(s.size(Brand::logoDesignWidth(), Brand::logoDesignHeight()));
    m_ui->label_proname->setFixedWidth(s.px(380));
    m_ui->label_title->setMinimumWidth(s.px(350));
    m_ui->label_title->setMaximumWidth(s.px(500));
    m_ui->label_none->setFixedWidth(s.px(310));
    for (QPushButton* b : {m_ui->title_minbtn, m_ui->title_maxbtn, m_ui->title_closebtn})
        b->setFixedSize(s.size(35, 30));
    m_ui->widgetbottom->setFixedHeight(s.px(90));
    m_ui->label_combobox->setFixedSize(s.size(30, 30));
    m_ui->label_spacer->setFixedSize(s.size(30, 30));
    m_ui->comboBox->setFixedSize(s.size(100, 30));
    m_ui->horizontalSlider->setFixedSize(s.size(120, 40));
    m_ui->sub_btn->setFixedSize(s.size(16, 16));
    m_ui->add_btn->setFixedSize(s.size(16, 16));
    for (QPushButton* b : toolbar_buttons())
        b->setFixedSize(s.size(75, 75));
    m_ui->menubtn->setFixedSize(s.size(120, 40));
    m_ui->label_bottom_none->setFixedSize(s.size(120, 40));
    // The style sheets are rebuilt from the same ScreenScale, so their pixel values follow the new
    // size along with the widgets.
    m_ui->comboBox->setStyleSheet(ShellStyles::comboBoxStyle(s));
    m_ui->horizontalSlider->setStyleSheet(ShellStyles::zoomSliderStyle(s));
}

void ScreenAdapter::adapt()
{
    // Stored before scaling, so screen_changed returns false right after adapt.
    m_lastScreen = screen_number();
    qCDebug(lcShell) << "主界面控件尺寸自适应！！！";
    m_scale = screen_scale();
    apply_sizes();
    apply_fonts();
}

bool ScreenAdapter::place_for_screen()
{
    const QRect target = WindowPlacement::onScreen(screen_geometry());
    // The first placement is applied directly and also drops any held rectangle.
    if (m_firstShow) {
        m_window->setGeometry(target);
        m_firstShow = false;
        m_pendingGeometry = false;
        return true;
    }
    // Only the first target after a screen change is kept. While one is pending, later calls do
    // not replace it, so a window dragged across several screens gets the rectangle of the first
    // new screen it reached.
    if (!m_pendingGeometry) {
        m_pendingRect = target;
        m_pendingGeometry = true;
    }
    return false;
}

bool ScreenAdapter::apply_pending_geometry()
{
    // Returns false when nothing is held, so a caller can skip further work.
    if (!m_pendingGeometry)
        return false;
    m_window->setGeometry(m_pendingRect);
    m_pendingGeometry = false;
    return true;
}
