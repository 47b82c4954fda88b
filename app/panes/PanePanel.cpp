/*
 * Builds the pane's button panel. Four styled buttons from make_button sit in one grid row between
 * stretched columns and rows, so they stay centred. set_single_view hides three of them, and
 * adaptSize scales the button sizes, the fonts and a panel width that depends on that choice.
 */
#include "panes/PanePanel.h"

#include "Brand.h"

#include <QGridLayout>
#include <QPushButton>

namespace {
QString button_style(const char *image)
{
    // Normal and hover images always come from :/image/client/, and only the pressed image's
    // folder depends on the brand. %1 is the image name and %2 the folder, so for image x under
    // the other brand the pressed image is :/image/varnel_image/x_down.png.
    return QStringLiteral("QPushButton{border-image: url(:/image/client/%1.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/client/%1_over.png);}"
                          "QPushButton:pressed{border-image: url(%2%1_down.png);}")
        .arg(QLatin1String(image), QLatin1String(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/"));
}
} // namespace

PanePanel::PanePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mb_widget"));
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_StyledBackground);
    setMouseTracking(true);
    setGeometry(220, 80, 250, 80);
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));

    // Named apart from the main window's toolbar buttons: the window connects
    // its on_<name>_clicked slots by object name over all its children, and
    // the first pane made would otherwise take its "photographbtn" and
    // "selectcamerabtn".
    m_selectcamerabtn = make_button("pane_selectcamerabtn", "client_selectcamera");
    m_photographbtn = make_button("pane_photographbtn", "status_photographbtn");
    m_scanmgrbtn = make_button("pane_scanmgrbtn", "status_scanmgr");
    m_showvideobtn = make_button("pane_showvideobtn", "client_local_video");
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(2, 2, 2, 0);
    // Buttons go in row 1, columns 1 to 4; the stretched columns 0 and 5 and rows 0 and 2 take the
    // spare room around them.
    int col = 1;
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn})
        grid->addWidget(b, 1, col++);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    // Texts are set only after all four buttons exist, since apply_texts touches each one.
    apply_texts();
}

QPushButton *PanePanel::make_button(const char *object_name, const char *image)
{
    auto *b = new QPushButton(this);
    b->setObjectName(QLatin1String(object_name));
    b->setMinimumSize(65, 65);
    // Uses the family stored at this point; a later set_font_family updates each button's font.
    QFont f(m_font_family);
    f.setPixelSize(11);
    b->setFont(f);
    b->setStyleSheet(button_style(image));
    return b;
}

void PanePanel::apply_texts()
{
    m_selectcamerabtn->setText(tr("视频展示\n"));
    m_photographbtn->setText(tr("扫描拍照\n"));
    m_scanmgrbtn->setText(tr("本地图片\n"));
    m_showvideobtn->setText(tr("本地视频\n"));
}

void PanePanel::set_single_view(bool single)
{
    m_single = single;
    // Only the select-camera button stays visible in single view.
    m_photographbtn->setVisible(!single);
    m_scanmgrbtn->setVisible(!single);
    m_showvideobtn->setVisible(!single);
}

void PanePanel::set_font_family(const QString &family)
{
    m_font_family = family;
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn}) {
        QFont f = b->font();
        f.setFamily(family);
        b->setFont(f);
    }
}

void PanePanel::adaptSize(double s)
{
    QFont bf(m_font_family);
    // One font for all four buttons, with at least 1 pixel, so a resize also puts every button
    // back on m_font_family.
    bf.setPixelSize(qMax(1, int(14 * s)));
    for (QPushButton *b : {m_selectcamerabtn, m_photographbtn, m_scanmgrbtn, m_showvideobtn}) {
        b->setMinimumSize(int(70 * s), int(70 * s));
        b->setFont(bf);
    }
    // At s = 1.5 the buttons are at least 105×105 with a 21-pixel font and the panel is 450×120,
    // or 150×120 in single view. set_single_view must come first for the right width.
    resize(m_single ? int(100 * s) : int(300 * s), int(80 * s));
}
