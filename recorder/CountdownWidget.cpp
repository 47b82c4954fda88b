/*
 * Full-screen countdown overlay shown before recording. runCountdown changes the label text
 * between waits that keep serving events, so the caller is held for about three seconds while the
 * windows stay live. adaptSize scales the font to the screen, and trchange picks the font family
 * for the language. The mouse handlers let the frameless window be dragged within its screen or
 * resized from its edges.
 */
#include "CountdownWidget.h"

#include "EventWait.h"
#include "RecorderBrand.h"
#include "FramelessGeometry.h"
#include "logic/OverlayGeometry.h"
#include "ui_CountdownWidget.h"

#include "LogCategories.h"
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {
constexpr int kEdgeMargin = 10;
}

CountdownWidget::CountdownWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CountdownWidget)
{
    setWindowFlags(Qt::WindowFlags(0x40813));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    ui->setupUi(this);
    // The label's look comes from the brand; the font is set later by adaptSize and trchange.
    ui->countdownlabel->setStyleSheet(QString::fromLatin1(RecorderBrand::countdownStyle()));
}

CountdownWidget::~CountdownWidget()
{
    delete ui;
}

void CountdownWidget::runCountdown()
{
    ui->countdownlabel->setText(tr("倒计时\n3"));
    Sleep(1000);
    ui->countdownlabel->setText(tr("倒计时\n2"));
    Sleep(1000);
    ui->countdownlabel->setText(tr("倒计时\n1"));
    Sleep(1000);
    ui->countdownlabel->setText(tr("开始录制"));
    // Schedules a repaint and serves events briefly so "开始录制" can be painted before control
    // returns to the caller.
    update();
    Sleep(50);
}

void CountdownWidget::adaptSize(double s)
{
    qCDebug(lcRecorder) << "倒计时尺寸适应";
    QFont f(m_fontFamily);
    // The base pixel size is scaled by s and kept at 1 or more; for example, s = 0.5 gives about
    // 50 px.
    f.setPixelSize(qMax(1, OverlayGeometry::scaled(m_fontPixelSize, s)));
    ui->countdownlabel->setFont(f);
    const QScreen *sc = screen();
    // Keeps the label no larger than the screen it is on.
    if (sc)
        ui->countdownlabel->setMaximumSize(sc->geometry().size());
}

void CountdownWidget::handleTimeout() {}

void CountdownWidget::Sleep(int msec)
{
    EventWait::wait(msec);
}

void CountdownWidget::trchange(QString language)
{
    ui->retranslateUi(this);
    if (language == QLatin1String("Chinese"))
        m_fontFamily = QStringLiteral("黑体");
    else if (language == QLatin1String("English"))
        m_fontFamily = QStringLiteral("Arial");
    // Languages other than the two listed keep the previous family; the current pixel size is
    // carried over into the new font.
    QFont f(m_fontFamily);
    f.setPixelSize(qMax(1, ui->countdownlabel->font().pixelSize()));
    ui->countdownlabel->setFont(f);
}

void CountdownWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // The drag origin is only taken for a left press outside the maximised state.
    if (event->button() == Qt::LeftButton && !isMaximized())
        m_last = event->globalPos();
    m_pressed = true;
}

void CountdownWidget::mouseReleaseEvent(QMouseEvent *)
{
    QGuiApplication::restoreOverrideCursor();
    m_zone = 0;
    m_pressed = false;
}

void CountdownWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (isMaximized())
        return;
    // The edge zone and cursor are only updated while hovering, so the zone stays fixed for the
    // whole drag.
    if (event->buttons() == Qt::NoButton && !m_pressed) {
        m_zone = FramelessGeometry(FramelessGeometry::kMainWindowMoveLimit, kEdgeMargin).zoneAt(event->pos(), size());
        setCursor(FramelessGeometry::cursorFor(m_zone));
    }
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed)
        return;
    const QPoint d = event->globalPos() - m_last;
    m_last = event->globalPos();
    const QScreen *sc = screen();
    if (!sc)
        return;
    if (m_zone == 22) {
        // The screen's left edge is where the screens before it end.
        const QList<QScreen *> screens = QGuiApplication::screens();
        int left = 0;
        // Example: with screens 1920 and 2560 wide, a window on the second screen gets area (1920,
        // 0, 2560, height).
        for (int i = 0; i < screens.indexOf(const_cast<QScreen *>(sc)); ++i)
            left += screens.at(i)->geometry().width();
        const QRect area(left, 0, sc->geometry().width(), sc->geometry().height());
        const QRect moved = FramelessGeometry::movedInside(geometry(), d, area);
        if (moved != geometry()) {
            move(moved.topLeft());
            qCDebug(lcRecorder) << "this->size:" << pos() << size();
        }
    } else if (m_zone != 0) {
        // Any other non-zero zone resizes from that edge or corner, no smaller than the minimum
        // size hint.
        setGeometry(FramelessGeometry::resized(geometry(), m_zone, d, minimumSizeHint()));
    }
}
