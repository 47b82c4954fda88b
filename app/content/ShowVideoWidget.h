#pragma once
#include <QMediaPlayer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class QVideoWidget;

// Media player pane of a multi-view cell: the video above a bar with
// play/pause, position, seek slider, duration and back to the camera.
class ShowVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShowVideoWidget(QWidget *parent = nullptr);
    ~ShowVideoWidget() override;

    void set_svw_num(int num) { m_num = num; }
    int svw_num() const { return m_num; }
    // Loads a local file and plays it.
    void play_file(const QString &filename);
    // Stops and hides the pane (a layout change); the caller shows the camera pane.
    void stop_play();
    void adaptSize(double s);

    // The pane's player; made with the first video (null before).
    QMediaPlayer *player() const { return m_player; }
    QString position_text() const;
    QString duration_text() const;
    QSlider *slider() const { return m_slider; }
    // True while the play button shows the pause picture.
    bool shows_pause_look() const { return m_pauseLook; }

signals:
    // The user pressed back: the cell goes back to camera pane `svwnum`.
    void send_svwbacknum(int svwnum);
    // Something could not be played; the text says what.
    void send_play_error(const QString &text);

public slots:
    void on_backbtn_clicked();
    void on_stopbtn_clicked();
    void set_sider(qint64 duration);
    void set_value(qint64 value);
    void on_horizontalSlider_sliderMoved(int position);
    void set_stopbtn_state(QMediaPlayer::State state);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QMediaPlayer *ensurePlayer();
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void playerError(QMediaPlayer::Error error);
    void showPlayLook();
    void showPauseLook();
    void setSliderStyle(double s);

    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_video = nullptr;
    QWidget *m_bar = nullptr;
    QPushButton *m_playbtn = nullptr;
    QPushButton *m_backbtn = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_duration = nullptr;
    QSlider *m_slider = nullptr;
    int m_num = 0;
    bool m_pauseLook = true;
    QString m_file;
};
