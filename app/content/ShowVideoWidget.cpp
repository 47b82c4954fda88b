/*
 * Media player pane. It puts a black video area above a control bar and makes its QMediaPlayer
 * only on the first play_file. The player's signals keep the slider, time labels and play button
 * in step: the duration sets the slider range, and the position moves the handle unless the user
 * is holding it. Stop, end of media and errors switch the button to its play picture. Errors reach
 * the user through send_play_error as a non-modal box. Back stops playback, closes the pane and
 * emits the pane number.
 */
#include "ShowVideoWidget.h"

#include "Brand.h"
#include "LogCategories.h"
#include "MediaTime.h"
#include "platform/MediaBackend.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

// Builds the play button's three-state style sheet. The normal picture always comes from
// :/image/record; the hover and pressed pictures come from the brand's folder.
QString playButtonStyle(const char *look)
{
    const QString d = Brand::isDulmar() ? QStringLiteral(":/image/record") : QStringLiteral(":/image/varnel_image");
    return QStringLiteral("QPushButton{border-image: url(:/image/record/%1.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(%2/%1_over.png);border-width:1px;}"
                          "QPushButton:pressed{border-image: url(%2/%1_down.png);border-width:0px;}")
        .arg(QLatin1String(look), d);
}

// Base sizes at a 1920-pixel-wide screen.
constexpr int kButton = 40, kLabel = 40, kSlider = 30, kBar = 45, kBarSpacing = 5, kSpacing = 1, kFont = 12;

} // namespace

ShowVideoWidget::ShowVideoWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::WindowFlags(0x40800));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAutoFillBackground(false);
    setMouseTracking(true);
    m_video = new QVideoWidget(this);
    m_video->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_video->setMouseTracking(true);
    // The black window colour with auto-fill paints the video area wherever no frame is drawn.
    QPalette black = m_video->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_video->setPalette(black);
    m_video->setAutoFillBackground(true);

    m_bar = new QWidget(this);
    m_bar->setMaximumHeight(kBar);
    m_playbtn = new QPushButton(m_bar);
    m_playbtn->setObjectName(QStringLiteral("stopbtn"));
    m_backbtn = new QPushButton(m_bar);
    m_backbtn->setObjectName(QStringLiteral("backbtn"));
    // Placeholder text until play_file writes the zero time.
    m_position = new QLabel(tr("00/00"), m_bar);
    m_position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_duration = new QLabel(tr("00/00"), m_bar);
    m_duration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_slider = new QSlider(Qt::Horizontal, m_bar);
    // Not "horizontalSlider": the main window finds its zoom slider by that name.
    m_slider->setObjectName(QStringLiteral("video_slider"));
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_slider->setMaximumHeight(kSlider);
    // An empty range keeps the handle at zero until the first non-zero duration arrives.
    m_slider->setRange(0, 0);
    for (QPushButton *b : {m_playbtn, m_backbtn}) {
        b->setFixedSize(kButton, kButton);
        // NoFocus keeps the bar buttons from taking keyboard focus away from the rest of the
        // window.
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QLabel *l : {m_position, m_duration})
        l->setFixedSize(kLabel, kLabel);
    m_backbtn->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/image/record/exit.png);text-align:bottom;}"
        "QPushButton:hover{border-image: url(:/image/record/exit.png);border-width:1px;}"
        "QPushButton:pressed{border-image: url(:/image/record/exit_down.png);border-width:0px;}"));
    // Starts with the pause picture, which matches play_file playing at once.
    showPauseLook();

    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setSpacing(kBarSpacing);
    barLayout->setContentsMargins(1, 1, 1, 1);
    barLayout->addWidget(m_playbtn);
    barLayout->addWidget(m_position);
    barLayout->addWidget(m_slider);
    barLayout->addWidget(m_duration);
    barLayout->addWidget(m_backbtn);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(kSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video);
    layout->addWidget(m_bar);

    connect(m_backbtn, &QPushButton::clicked, this, &ShowVideoWidget::on_backbtn_clicked);
    connect(m_playbtn, &QPushButton::clicked, this, &ShowVideoWidget::on_stopbtn_clicked);
    connect(m_slider, &QSlider::sliderMoved, this, &ShowVideoWidget::on_horizontalSlider_sliderMoved);
    // On release the player is put at the handle's final value; before the first video there is no
    // player, so nothing happens.
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_player)
            m_player->setPosition(m_slider->value());
    });
    // Told without a nested event loop: the player and the other panes keep running.
    connect(this, &ShowVideoWidget::send_play_error, this, [this](const QString &text) {
        // WA_DeleteOnClose frees each box once it is dismissed, so repeated errors do not pile up
        // widgets.
        auto *box = new QMessageBox(QMessageBox::Warning, tr("提示"), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    // Applies the scaled sizes, fonts and slider style sheet at base scale; the fixed sizes set
    // above are set again here.
    adaptSize(1.0);
}

ShowVideoWidget::~ShowVideoWidget()
{
    // Stops playback explicitly before Qt deletes the player as a child of this widget.
    if (m_player)
        m_player->stop();
}

// Made on the first video: eight idle media pipelines would cost every start
// of the program time and memory for a pane most lessons never use.
QMediaPlayer *ShowVideoWidget::ensurePlayer()
{
    if (m_player)
        return m_player;
    // prepareMediaPlayback runs just before the first player is made, never on later calls.
    platform::prepareMediaPlayback();
    m_player = new QMediaPlayer(this, QMediaPlayer::VideoSurface);
    m_player->setVideoOutput(m_video);
    // These connections exist only from here on, so none of the slots fire before the first video.
    connect(m_player, &QMediaPlayer::durationChanged, this, &ShowVideoWidget::set_sider);
    connect(m_player, &QMediaPlayer::positionChanged, this, &ShowVideoWidget::set_value);
    connect(m_player, &QMediaPlayer::stateChanged, this, &ShowVideoWidget::set_stopbtn_state);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &ShowVideoWidget::mediaStatusChanged);
    connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            &ShowVideoWidget::playerError);
    return m_player;
}

void ShowVideoWidget::play_file(const QString &filename)
{
    qCDebug(lcContent) << "play" << filename;
    m_file = filename;
    // Resets the slider and labels so that the old file's length and position do not show while
    // the new one loads.
    m_slider->setRange(0, 0);
    m_position->setText(MediaTime::text(0));
    m_duration->setText(MediaTime::text(0));
    // The absolute path lets a relative filename still give a valid file URL.
    ensurePlayer()->setMedia(QUrl::fromLocalFile(QFileInfo(filename).absoluteFilePath()));
    showPauseLook();
    m_player->play();
}

void ShowVideoWidget::stop_play()
{
    if (m_player) {
        m_player->stop();
        // Empty media lets go of the file, so a later play_file starts from a player with nothing
        // loaded.
        m_player->setMedia(QMediaContent());
    }
    m_file.clear();
    showPauseLook();
    hide();
}

QString ShowVideoWidget::position_text() const
{
    return m_position->text();
}

QString ShowVideoWidget::duration_text() const
{
    return m_duration->text();
}

void ShowVideoWidget::set_sider(qint64 duration)
{
    qCDebug(lcContent) << duration << "************";
    // A zero duration leaves the previous range and text untouched.
    if (duration == 0)
        return;
    // Clamped because the slider holds int milliseconds: past INT_MAX, about 24.8 days, the handle
    // stops at the end.
    m_slider->setMaximum(int(qMin<qint64>(duration, INT_MAX)));
    m_duration->setText(MediaTime::text(duration));
}

void ShowVideoWidget::set_value(qint64 value)
{
    // While the teacher holds the handle it shows where they drag it.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(qMin<qint64>(value, INT_MAX)));
    // The label follows the real position even while the handle is held.
    m_position->setText(MediaTime::text(value));
}

void ShowVideoWidget::on_horizontalSlider_sliderMoved(int position)
{
    qCDebug(lcContent) << "seek" << position;
    // Seeks on every move, so the picture follows the drag.
    if (m_player)
        m_player->setPosition(position);
}

void ShowVideoWidget::on_stopbtn_clicked()
{
    qCDebug(lcContent) << "stoptest";
    if (!m_player)
        return;
    // Every state but Playing (paused, stopped, ended) resumes playback.
    if (m_player->state() == QMediaPlayer::PlayingState) {
        m_player->pause();
        showPlayLook();
    } else {
        m_player->play();
        showPauseLook();
    }
}

void ShowVideoWidget::set_stopbtn_state(QMediaPlayer::State state)
{
    // Only the stopped state changes the look here; pause and resume set it in on_stopbtn_clicked.
    if (state == QMediaPlayer::StoppedState)
        showPlayLook();
}

void ShowVideoWidget::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    qCDebug(lcContent) << "media status" << status;
    // Invalid media is reported here; playerError skips its own message for this status, so the
    // user sees a single box.
    if (status == QMediaPlayer::InvalidMedia) {
        showPlayLook();
        emit send_play_error(tr("无法播放该文件：%1").arg(QFileInfo(m_file).fileName()));
    } else if (status == QMediaPlayer::EndOfMedia) {
        showPlayLook();
    }
}

void ShowVideoWidget::playerError(QMediaPlayer::Error error)
{
    // Connected only in ensurePlayer, so m_player is set whenever this runs.
    qCDebug(lcContent) << "player error" << error << m_player->errorString();
    if (error == QMediaPlayer::NoError)
        return;
    // Stopping also leads to a StoppedState change, which set_stopbtn_state answers with the same
    // play look.
    m_player->stop();
    showPlayLook();
    // InvalidMedia is told once, by the media status.
    if (m_player->mediaStatus() != QMediaPlayer::InvalidMedia)
        emit send_play_error(tr("无法播放该文件：%1").arg(QFileInfo(m_file).fileName()));
}

void ShowVideoWidget::on_backbtn_clicked()
{
    // Out of the cell first, so the camera pane is laid out at the cell's
    // full size before its camera starts and fits its picture.
    stop_play();
    close();
    // m_num is the value last given to set_svw_num, or 0 if it was never set.
    emit send_svwbacknum(m_num);
}

void ShowVideoWidget::showPlayLook()
{
    // m_pauseLook mirrors the picture for shows_pause_look().
    m_pauseLook = false;
    m_playbtn->setStyleSheet(playButtonStyle("record_play"));
}

void ShowVideoWidget::showPauseLook()
{
    m_pauseLook = true;
    m_playbtn->setStyleSheet(playButtonStyle("record_pause"));
}

void ShowVideoWidget::adaptSize(double s)
{
    // Sizes scale from the base constants; at s = 0.5 the buttons become 20x20 and the font 6
    // pixels.
    for (QPushButton *b : {m_playbtn, m_backbtn})
        b->setFixedSize(int(kButton * s), int(kButton * s));
    for (QLabel *l : {m_position, m_duration})
        l->setFixedSize(int(kLabel * s), int(kLabel * s));
    m_slider->setMaximumHeight(int(kSlider * s));
    m_bar->setMaximumHeight(int(kBar * s));
    m_bar->layout()->setSpacing(int(kBarSpacing * s));
    layout()->setSpacing(int(kSpacing * s));
    setSliderStyle(s);
    QFont f(QStringLiteral("黑体"));
    // qMax keeps the pixel size positive at very small scales, because setPixelSize needs a value
    // above zero.
    f.setPixelSize(qMax(1, int(kFont * s)));
    m_position->setFont(f);
    m_duration->setFont(f);
}

void ShowVideoWidget::setSliderStyle(double s)
{
    const QString style =
        QStringLiteral("QSlider{border-color: #bcbcbc;}"
                       "QSlider::groove:horizontal{border: 1px solid #999999;height: %1px;margin: 0px 0;left: 5px;"
                       "right: 5px;}"
                       "QSlider::handle:horizontal{border: 0px;border-image: url(:/image/client/status_thumb.png);"
                       "width: %2px;height: %3px;margin: -7px -7px -7px -7px;}"
                       "QSlider::add-page:horizontal{background: #bcbcbc;}"
                       "QSlider::sub-page:horizontal{background: %4;}")
            .arg(QString::number(5 * s, 'g'), QString::number(15 * s, 'g'), QString::number(30 * s, 'g'),
                 QLatin1String(Brand::isDulmar() ? "#0caa04" : "#008cd2"));
    m_slider->setStyleSheet(style);
}

void ShowVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Resets the pane's cursor to the arrow on every mouse move, replacing whatever cursor was set
    // before.
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
