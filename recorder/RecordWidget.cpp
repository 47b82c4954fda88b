/*
 * Translucent, frameless selection window the user drags and resizes to choose the recorded
 * region. adaptSize scales its parts to the screen and applies the selecting look, and the start
 * button switches to the recording look, which hides the decorations and turns off mouse handling.
 * Every change of look, size, stop tip or compositor state goes through updateInputMask, which
 * decides which part of the window is visible and takes clicks.
 */
#include "RecordWidget.h"

#include "FramelessGeometry.h"
#include "RecorderBrand.h"
#include "platform/CompositorWatch.h"
#include "ui_RecordWidget.h"

#include <QApplication>
#include "LogCategories.h"
#include <QLayout>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>

namespace {
QString buttonStyle()
{
    return QStringLiteral("QPushButton{border-image: url(%1); color: white;}"
                          "QPushButton:hover{border-image: url(%2);}")
        .arg(QLatin1String(RecorderBrand::buttonImage()), QLatin1String(RecorderBrand::buttonHoverImage()));
}
} // namespace

RecordWidget::RecordWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::RecordWidget), m_compositor(new platform::CompositorWatch(this))
{
    // When a compositor appears or goes away, the mask is chosen again.
    connect(m_compositor, &platform::CompositorWatch::changed, this, &RecordWidget::updateInputMask);
    setWindowFlags(Qt::WindowFlags(0x40813));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    ui->setupUi(this);
    ui->label_stop_tip->hide();
    ui->label_widget_size->clear();
    // The look as built, before the first scaling.
    ui->widget_border->setStyleSheet(QStringLiteral(
        "#widget_border{background-color: rgba(255, 255, 255, 15); border: 2px solid rgb(0, 170, 255);}"));
    // These styles only last until adaptSize calls setSelectingStyle.
    for (QWidget *c : {ui->corner_tl, ui->corner_tr, ui->corner_bl, ui->corner_br})
        c->setStyleSheet(QStringLiteral("background-color: rgb(0, 170, 255);"));
    const QString varnelButtons = QStringLiteral(
        "QPushButton{border-image: url(:/image/varnel_image/cs_surebtn.png); color: white;}"
        "QPushButton:hover{border-image: url(:/image/varnel_image/cs_surebtn_down.png);}");
    for (QWidget *b : {ui->fullBtn, ui->startBtn, ui->cancelBtn})
        b->setStyleSheet(varnelButtons);
}

RecordWidget::~RecordWidget()
{
    delete ui;
}

QRect RecordWidget::screenRect() const
{
    const QScreen *s = screen();
    return s ? s->geometry() : QRect();
}

void RecordWidget::adaptSize(double s)
{
    qCDebug(lcRecorder) << "录像选择窗口适应";
    for (QWidget *b : {ui->fullBtn, ui->startBtn, ui->cancelBtn})
        b->setFixedSize(OverlayGeometry::scaled(m_buttonWidth, s), OverlayGeometry::scaled(m_buttonHeight, s));
    for (QWidget *c : {ui->corner_tl, ui->corner_tr, ui->corner_bl, ui->corner_br})
        c->setFixedSize(OverlayGeometry::scaled(m_cornerSize, s), OverlayGeometry::scaled(m_cornerSize, s));
    // The sizes are set before the style and the mask, which read m_borderWidth and the positions
    // of the decorations.
    m_edgeMargin = OverlayGeometry::scaled(10, s);
    m_borderWidth = OverlayGeometry::borderWidth(s);
    setSelectingStyle();
    applyButtonFonts(qMax(1, OverlayGeometry::scaled(m_buttonFontSize, s)));
    QFont tip(m_fontFamily);
    tip.setPixelSize(qMax(1, OverlayGeometry::scaled(m_tipFontSize, s)));
    ui->label_stop_tip->setFont(tip);
    updateSizeLabel();
    setFocus();
}

void RecordWidget::applyButtonFonts(int pixelSize)
{
    QFont f(m_fontFamily);
    f.setPixelSize(pixelSize);
    const QList<QWidget *> texts = {ui->fullBtn, ui->startBtn, ui->cancelBtn, ui->label_widget_size};
    for (QWidget *w : texts)
        w->setFont(f);
}

void RecordWidget::setSelectingStyle()
{
    m_recordingLook = false;
    const QString colour = QLatin1String(RecorderBrand::colour());
    ui->widget_border->setStyleSheet(
        QStringLiteral("#widget_border{background-color: rgba(255, 255, 255, 10); border: %1px solid %2;}")
            .arg(m_borderWidth)
            .arg(colour));
    for (QWidget *c : {ui->corner_tl, ui->corner_tr, ui->corner_bl, ui->corner_br})
        c->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    for (QWidget *b : {ui->fullBtn, ui->startBtn, ui->cancelBtn})
        b->setStyleSheet(buttonStyle());
    ui->label_widget_size->setStyleSheet(QStringLiteral("color: white;"));
    // The mask is recomputed because the frame width may have changed.
    updateInputMask();
}

void RecordWidget::setRecordingStyle()
{
    m_recordingLook = true;
    ui->widget_border->setStyleSheet(
        QStringLiteral("#widget_border{background-color: rgba(255, 255, 255, 0); border: %1px solid %2;}")
            .arg(qMax(1, m_borderWidth / 2))
            .arg(QLatin1String(RecorderBrand::colour())));
    const QList<QWidget *> decorations = {ui->corner_tl, ui->corner_tr, ui->corner_bl, ui->corner_br,
                                          ui->fullBtn,   ui->startBtn,  ui->cancelBtn, ui->label_widget_size};
    for (QWidget *w : decorations)
        w->hide();
    updateInputMask();
    repaint();
    update();
}

// While recording only the frame line belongs to the window: the area inside
// shows (and takes clicks for) whatever lies below, even without a compositor,
// and the frame stays out of the recorded picture's middle. While selecting
// without a compositor the translucent inside would show black, so then too
// only the frame, its corners, the buttons and the size label show (resizing
// works from the corners and the frame line).
void RecordWidget::updateInputMask()
{
    // The parts must be where they will be drawn.
    if (layout())
        layout()->activate();
    if (m_recordingLook) {
        QRegion frame = frameRegion(qMax(1, m_borderWidth / 2));
        if (ui->label_stop_tip->isVisible())
            frame += QRegion(ui->label_stop_tip->geometry().translated(ui->widget_inner->mapTo(this, QPoint(0, 0))));
        setMask(frame);
    } else if (m_compositor->active()) {
        clearMask();
    } else {
        // Without a compositor in the selecting look, the mask is the frame ring plus the corners,
        // buttons and size label.
        setMask(frameRegion(m_borderWidth) + decorationRegion());
    }
}

QRegion RecordWidget::frameRegion(int width) const
{
    QRegion frame(rect());
    // A ring width pixels thick: in a 400x300 window with width 2, the inner (2, 2, 396, 296) is
    // cut out.
    return frame - QRegion(rect().adjusted(width, width, -width, -width));
}

QRegion RecordWidget::decorationRegion() const
{
    QRegion shown;
    const QList<QWidget *> parts = {ui->corner_tl, ui->corner_tr, ui->corner_bl, ui->corner_br,
                                    ui->fullBtn,   ui->startBtn,  ui->cancelBtn, ui->label_widget_size};
    for (QWidget *w : parts)
        if (w->isVisibleTo(this))
            shown += QRect(w->mapTo(this, QPoint(0, 0)), w->size());
    return shown;
}

void RecordWidget::showStopTip(bool on)
{
    ui->label_stop_tip->setVisible(on);
    updateInputMask();
}

void RecordWidget::slot_show_stop_tip(bool isshow)
{
    // This slot only turns the tip on; it is turned off through showStopTip(false) from the
    // control bar.
    if (isshow)
        showStopTip(true);
}

void RecordWidget::updateSizeLabel()
{
    ui->label_widget_size->setText(OverlayGeometry::sizeLabel(size()));
}

void RecordWidget::on_fullBtn_clicked()
{
    setGeometry(OverlayGeometry::toggleFullScreen(m_full, geometry(), screenRect()));
    // The button text follows the state that toggleFullScreen leaves in m_full.
    ui->fullBtn->setText(m_full.full ? tr("还原") : tr("全屏"));
    updateSizeLabel();
}

void RecordWidget::on_startBtn_clicked()
{
    // With selecting off, mouse moves no longer move or resize the window.
    m_selecting = false;
    setRecordingStyle();
    show();
    // The window stays hidden until the control bar shows it again once recording has started.
    hide();
    update();
    emit record_start();
}

void RecordWidget::on_cancelBtn_clicked()
{
    // Cancel quits the program directly, without going through record_cancel.
    QApplication::quit();
}

void RecordWidget::trchange(QString)
{
    // retranslateUi resets the texts from the form, so the size text and the full-screen label are
    // saved first and put back afterwards.
    const QString sizeText = ui->label_widget_size->text();
    const QString fullText = m_full.full ? tr("还原") : tr("全屏");
    ui->retranslateUi(this);
    ui->fullBtn->setText(fullText);
    ui->label_widget_size->setText(sizeText);
    // The fonts are applied again at the current pixel size so the button and label fonts stay the
    // same as before.
    applyButtonFonts(qMax(1, ui->startBtn->font().pixelSize()));
}

void RecordWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() == Qt::LeftButton && !isMaximized())
        m_last = event->globalPos();
    m_pressed = true;
}

void RecordWidget::mouseReleaseEvent(QMouseEvent *)
{
    QGuiApplication::restoreOverrideCursor();
    m_zone = 0;
    m_pressed = false;
}

void RecordWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting || isMaximized())
        return;
    if (event->buttons() == Qt::NoButton && !m_pressed) {
        m_zone = FramelessGeometry(FramelessGeometry::kMainWindowMoveLimit, m_edgeMargin).zoneAt(event->pos(), size());
        setCursor(FramelessGeometry::cursorFor(m_zone));
    }
    if ((event->buttons() & Qt::LeftButton) && m_pressed) {
        const QPoint d = event->globalPos() - m_last;
        if (m_zone == 22) {
            m_last = event->globalPos();
            // Each axis is clamped to the screen separately, so at an edge the window still slides
            // along the other axis.
            move(FramelessGeometry::movedInsideEachAxis(geometry(), d, screenRect()).topLeft());
        } else if (m_zone != 0) {
            setGeometry(FramelessGeometry::resized(geometry(), m_zone, d, minimumSizeHint()));
            // Resizing by hand leaves the full-screen state, so the next click on the full-screen
            // button makes it full screen again.
            m_full.full = false;
            ui->fullBtn->setText(tr("全屏"));
        }
        m_last = event->globalPos();
    }
    updateSizeLabel();
}

void RecordWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame ring depends on the window size, so the mask is rebuilt after every resize.
    updateInputMask();
}
