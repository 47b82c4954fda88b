/*
 * Builds the annotation toolbar from its form and turns its buttons into calls on the DrawWidget
 * canvas that owns it; most buttons first call bring_canvas_up so a hidden canvas comes back under
 * the toolbar. The pen button toggles between pen_mode and mouse_mode and restyles the menu
 * buttons to match, while the width, alpha and style menus hold QActions that the canvas connects
 * itself. Sizes follow ToolbarGeometry with a scale taken from the screen's width, refreshed in
 * paintEvent when the screen changes. Saving grabs the screen, hands the image to ScreenshotFile
 * and reports the outcome.
 */
#include "paint.h"
#include "ui_rules/LanguageFont.h"

#include "DrawWidget.h"
#include "ScreenshotFile.h"
#include "ToolbarGeometry.h"
#include "platform/ScreenGrab.h"
#include "ui_paint.h"

#include <QColorDialog>
#include "LogCategories.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

namespace {

QString imageStyle(const QString &normal, const QString &hover, const QString &down, const QString &colour)
{
    // Three image names (normal, hover, pressed) and a caption colour, all drawn from the paint
    // images in the resources.
    return QStringLiteral("QPushButton{border-image: url(:/image/paint/%1.png);color: %4;}"
                          "QPushButton:hover{border-image: url(:/image/paint/%2.png);border-width:2px;}"
                          "QPushButton:pressed{border-image: url(:/image/paint/%3.png);border-width:0px;}")
        .arg(normal, hover, down, colour);
}

// Menu buttons while the pen is off: white tile, black caption.
QString idleMenuStyle(const QString &name)
{
    return imageStyle(name, name, name + QStringLiteral("_down"), QStringLiteral("rgb(0, 0, 0)"));
}

// Pressed look with a white caption (menu buttons while drawing, desktop button).
QString downStyle(const QString &name)
{
    return imageStyle(name + QStringLiteral("_down"), name, name + QStringLiteral("_down"),
                      QStringLiteral("rgb(255,255,255)"));
}

// Tool buttons: dark blue tile, white caption.
QString toolStyle(const QString &name)
{
    return imageStyle(name + QStringLiteral("_over"), name, name + QStringLiteral("_down"),
                      QStringLiteral("rgb(255,255,255)"));
}

const char *const kFoldStyle =
    "QPushButton{border-image: url(:/image/varnel_image/paint_minbtn_down.png);}"
    "QPushButton:hover{border-image: url(:/image/paint/paint_minbtn.png);border-width:2px;}"
    "QPushButton:pressed{border-image: url(:/image/varnel_image/paint_minbtn_down.png);border-width:0px;}";

const char *const kPenActiveStyle =
    "QPushButton{border-image: url(:/image/paint/paint_cancelbtn_down.png);color:white;}"
    "QPushButton:hover{border-image: url(:/image/paint/paint_cancelbtn.png);border-width:2px;}"
    "QPushButton:pressed{border-image: url(:/image/paint/paint_cancelbtn_down.png);border-width:0px;}";

} // namespace

// Although parented to the canvas, the toolbar is its own top-level window, so it stacks apart
// from the canvas and is still deleted with it.
paint::paint(DrawWidget *canvas)
    : QWidget(canvas, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ui(new Ui::paint),
      m_canvas(canvas)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("paint"));
    setWindowRole(QStringLiteral("annotation-toolbar"));
    // Closing the toolbar must never keep the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont f(m_fontFamily);
    // Pixel size 12 is the value for scale 1; adaptSize rescales it once paintEvent sees which
    // screen the toolbar is on.
    f.setPixelSize(12);
    setFont(f);
    fill_menus();
    // Hidden buttons keep their slots but cannot be clicked while hidden.
    for (QPushButton *hidden : {ui->paint_cancelbtn, ui->paint_arrowbtn1, ui->paint_curvebtn3, ui->paint_flashlinebtn,
                                ui->paint_bkEraserbtn, ui->paint_linetypebtn, ui->paint_alphabtn})
        hidden->hide();
    ui->packupbtn->setStyleSheet(QLatin1String(kFoldStyle));
    for (QPushButton *b : {ui->paint_cancelbtn, ui->paint_arrowbtn1, ui->paint_curvebtn3, ui->paint_flashlinebtn,
                           ui->paint_bkEraserbtn, ui->paint_clearbtn, ui->paint_savebtn})
        b->setStyleSheet(toolStyle(b->objectName()));
    ui->paint_desktopBtn->setStyleSheet(downStyle(QStringLiteral("paint_desktopBtn")));
    // Starts with the idle look: the menu buttons stay disabled until the pen is turned on.
    set_pen_look(false);
    // Dragging the toolbar by its title strip is handled in eventFilter.
    ui->widgetTitle->installEventFilter(this);
}

paint::~paint()
{
    delete ui;
}

void paint::fill_menus()
{
    for (int i = 0; i < 4; ++i)
        m_widthActions << m_widthMenu.addAction(QString());
    for (int i = 0; i < 4; ++i)
        m_alphaActions << m_alphaMenu.addAction(QString());
    for (int i = 0; i < 4; ++i)
        m_styleActions << new QAction(&m_styleMenu);
    // Only the solid line is offered.
    m_styleMenu.addAction(m_styleActions.first());
    retranslate_menus();
}

void paint::retranslate_menus()
{
    const QStringList widths = {tr("5 像素"), tr("10 像素"), tr("15 像素"), tr("20 像素")};
    const QStringList alphas = {QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                QStringLiteral("100%")};
    const QStringList styles = {tr("实线"), tr("虚线"), tr("点线"), tr("虚点线")};
    // The order of the captions must match the values connect_toolbar_menus gives each index.
    for (int i = 0; i < 4; ++i) {
        m_widthActions[i]->setText(widths[i]);
        m_alphaActions[i]->setText(alphas[i]);
        m_styleActions[i]->setText(styles[i]);
    }
}

double paint::scale() const
{
    const QScreen *s = screen();
    // Width over 1920: a 2560-wide screen gives about 1.33; with no screen the design size is
    // used.
    return s ? s->geometry().width() / 1920.0 : 1.0;
}

void paint::adaptSize()
{
    const double s = scale();
    ui->widgetTitle->setMaximumHeight(ToolbarGeometry::titleHeight(s));
    const int side = ToolbarGeometry::foldButtonSide(s);
    ui->packupbtn->setMaximumSize(side, side);
    QFont f(m_fontFamily);
    f.setPixelSize(ToolbarGeometry::fontPixels(s));
    // The scaled font goes to every button and to all three menus.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFont(f);
    for (QMenu *m : {&m_widthMenu, &m_alphaMenu, &m_styleMenu})
        m->setFont(f);
}

void paint::apply_size()
{
    // While place runs, the full size applies even if the toolbar is folded.
    const QSize want = ToolbarGeometry::size(scale(), m_collapsed && !m_placedByMainWindow);
    if (size() != want)
        resize(want);
}

void paint::place(const QRect &geometry)
{
    // The flag is set only for the span of setGeometry and apply_size.
    m_placedByMainWindow = true;
    setGeometry(geometry);
    apply_size();
    m_placedByMainWindow = false;
}

void paint::paintEvent(QPaintEvent *event)
{
    // Fonts are redone only when the screen index changes; apply_size runs on every paint, so a
    // fold takes effect at the next repaint.
    const int number = QGuiApplication::screens().indexOf(screen());
    if (number != m_screenNumber) {
        m_screenNumber = number;
        adaptSize();
    }
    apply_size();
    QWidget::paintEvent(event);
}

QList<QPushButton *> paint::folding_buttons() const
{
    return {ui->paint_curvebtn2, ui->paint_clearbtn,   ui->paint_colorbtn,
            ui->paint_linewidthbtn, ui->paint_desktopBtn, ui->paint_savebtn};
}

void paint::bring_canvas_up()
{
    // Re-showing the toolbar after the canvas brings it back on top of the newly shown canvas.
    if (m_canvas->isHidden()) {
        m_canvas->show();
        close();
        show();
    }
}

void paint::set_pen_look(bool active)
{
    QList<QPushButton *> menus = {ui->paint_linetypebtn, ui->paint_colorbtn, ui->paint_linewidthbtn,
                                  ui->paint_alphabtn};
    ui->paint_curvebtn2->setText(active ? tr("\n\n退出") : tr("\n\n画笔"));
    ui->paint_curvebtn2->setStyleSheet(active ? QString::fromLatin1(kPenActiveStyle)
                                              : toolStyle(QStringLiteral("paint_curvebtn2")));
    // The four menu buttons are clickable only while the pen is on.
    for (QPushButton *b : menus) {
        b->setStyleSheet(active ? downStyle(b->objectName()) : idleMenuStyle(b->objectName()));
        b->setEnabled(active);
    }
}

void paint::on_paint_curvebtn2_clicked()
{
    bring_canvas_up();
    // Toggles between drawing with the pen and letting clicks through, and the look follows the
    // new state.
    if (m_penActive)
        m_canvas->mouse_mode();
    else
        m_canvas->pen_mode();
    m_penActive = !m_penActive;
    set_pen_look(m_penActive);
}

void paint::on_packupbtn_clicked()
{
    bring_canvas_up();
    qCDebug(lcAnnotation) << "pai:" << x() << y() << width() << height();
    m_collapsed = !m_collapsed;
    // Folding hides the six main buttons; update() then leads paintEvent to shrink the window to
    // its title strip.
    for (QPushButton *b : folding_buttons())
        b->setVisible(!m_collapsed);
    update();
}

void paint::on_paint_desktopBtn_clicked()
{
    bring_canvas_up();
    // The signal carries the mode from before the toggle.
    emit send_actionnum_widgetnum(m_desktopMode);
    m_desktopMode = !m_desktopMode;
    ui->paint_desktopBtn->setStyleSheet(
        downStyle(m_desktopMode ? QStringLiteral("paint_objectBtn") : QStringLiteral("paint_desktopBtn")));
    ui->paint_desktopBtn->setText(m_desktopMode ? tr("\n\n展台") : tr("\n\n桌面"));
}

void paint::on_paint_colorbtn_clicked()
{
    bring_canvas_up();
    // Not the desktop's own dialog: ours can be kept above the canvas.
    QColorDialog dialog(Qt::white, this);
    dialog.setWindowTitle(tr("选取颜色"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Cancelling yields an invalid colour, so the canvas keeps its colour.
    const QColor colour = dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
    if (colour.isValid()) {
        qCDebug(lcAnnotation) << QStringLiteral("color:%1").arg(colour.name());
        m_canvas->set_color(colour);
    } else {
        qCDebug(lcAnnotation) << "颜色非法" << colour.redF() << colour.greenF() << colour.blueF();
    }
}

void paint::pop_up(QMenu *menu, QPushButton *button)
{
    bring_canvas_up();
    // The toolbar is top-level, so x() and y() are screen positions; adding the button's centre,
    // taken relative to the button's parent, gives the popup point.
    menu->popup(QPoint(x() + button->x() + button->width() / 2, y() + button->y() + button->height() / 2));
}

void paint::on_paint_linetypebtn_clicked()
{
    pop_up(&m_styleMenu, ui->paint_linetypebtn);
}

void paint::on_paint_linewidthbtn_clicked()
{
    pop_up(&m_widthMenu, ui->paint_linewidthbtn);
}

void paint::on_paint_alphabtn_clicked()
{
    pop_up(&m_alphaMenu, ui->paint_alphabtn);
}

void paint::on_paint_cancelbtn_clicked()
{
    bring_canvas_up();
    m_canvas->mouse_mode();
}

void paint::on_paint_arrowbtn1_clicked()
{
    bring_canvas_up();
    m_canvas->line_mode();
}

void paint::on_paint_curvebtn3_clicked()
{
    bring_canvas_up();
    m_canvas->highlighter_mode();
}

void paint::on_paint_flashlinebtn_clicked()
{
    bring_canvas_up();
    m_canvas->flashline_mode();
}

void paint::on_paint_bkEraserbtn_clicked()
{
    bring_canvas_up();
    m_canvas->eraser_mode();
}

void paint::on_paint_clearbtn_clicked()
{
    m_canvas->clear_all();
}

void paint::on_paint_savebtn_clicked()
{
    // The main window answers with the naming settings through save_screenshot_pic.
    emit send_screenshot_sysset_need();
}

void paint::report_save(const QString &text)
{
    QMessageBox::about(nullptr, tr("保存结果"), text);
}

void paint::save_screenshot_pic(QString pictrueformat, QString namingmode, QString namingsuffix,
                                QString openfilepath, QString language)
{
    // Forcing the flag on and toggling always ends with the pen off and the idle look before the
    // grab; strokes already drawn stay on the canvas.
    m_penActive = true;
    on_paint_curvebtn2_clicked();
    if (!platform::screenGrabAllowed()) {
        report_save(tr("保存失败!!") + QLatin1Char('\n') + tr("这个桌面不允许程序截取屏幕。"));
        return;
    }
    // Falls back to the primary screen while the toolbar has none.
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QImage shot = platform::grabScreen(s).toImage();
    // The about box is modal, so the false status is sent only after the user closes the report.
    emit recordwidget_status(true);
    const ScreenshotFile::Result r =
        ScreenshotFile::save(shot, pictrueformat, namingmode, namingsuffix, openfilepath, language);
    switch (r.outcome) {
    case ScreenshotFile::kSaved:
        report_save(r.path);
        break;
    case ScreenshotFile::kNoPictureFolder:
        report_save(tr("保存失败!!") + QLatin1Char('\n') + tr("资料库的语言未知，找不到图片文件夹。"));
        break;
    case ScreenshotFile::kEmptyPicture:
    case ScreenshotFile::kWriteFailed:
        report_save(tr("保存失败!!"));
        break;
    }
    emit recordwidget_status(false);
}

void paint::trchange(QString language)
{
    // retranslateUi resets every caption from the form, so the window title and the two toggled
    // captions are set again afterwards.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral("Form"));
    retranslate_menus();
    ui->paint_curvebtn2->setText(m_penActive ? tr("\n\n退出") : tr("\n\n画笔"));
    ui->paint_desktopBtn->setText(m_desktopMode ? tr("\n\n展台") : tr("\n\n桌面"));
    const QString family = LanguageFont::familyFor(language);
    // An empty family keeps the current font and skips adaptSize.
    if (family.isEmpty())
        return;
    m_fontFamily = family;
    adaptSize();
}

bool paint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->widgetTitle)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            // A drag starts only with the left button, yet any press on the strip is taken here.
            m_dragOrigin = e->globalPos();
        }
        e->accept();
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_dragging && e->buttons() != Qt::NoButton && screen()) {
            // The origin moves on every event, so a step that dragged refuses is dropped, not
            // saved up for later.
            const QPoint d = e->globalPos() - m_dragOrigin;
            m_dragOrigin = e->globalPos();
            move(ToolbarGeometry::dragged(geometry(), d, screen()->geometry()));
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // Double-clicks on the title strip are swallowed.
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
