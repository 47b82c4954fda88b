// The media player pane playing real files through the platform's media back
// end, on a machine that may have no sound device.
#include "EventLoopWait.h"
#include "ShowVideoWidget.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Four seconds of test picture with a tone, H.264 in MP4, like a recording.
QString makeClip(const QString &folder)
{
    // ffmpeg must be on PATH; it builds the clip from generated test sources, so no input file is
    // needed.
    const QString path = folder + "/clip.mp4";
    const int rc = QProcess::execute(
        "ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=4:size=320x240:rate=25", "-f",
                   "lavfi", "-i", "sine=frequency=440:duration=4", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a",
                   "aac", "-shortest", path});
    // QProcess::execute gives ffmpeg's exit code, or a negative value if it could not start or
    // crashed; only 0 counts, and any other result gives an empty path that the test stops on.
    return rc == 0 ? path : QString();
}

class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The number 3 set here is what send_svwbacknum must carry when the back button is
        // pressed.
        pane.set_svw_num(3);
        pane.resize(480, 360);
        pane.show();
    }
    qint64 position() const { return pane.player()->position(); }
    QTemporaryDir dir;
    ShowVideoWidget pane;
};

} // namespace

TEST_F(PlayerTest, PlaysPausesSeeksAndGoesBack)
{
    const QString clip = makeClip(dir.path());
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";
    // The pause look right after play_file means the button shows the player as playing before any
    // frame has arrived.
    pane.play_file(clip);
    EXPECT_TRUE(pane.shows_pause_look());
    ASSERT_TRUE(waitUntil([&] { return pane.duration_text() == "00:04"; }, 15000))
        << "duration shown: " << pane.duration_text().toStdString();
    // The slider is expected to count milliseconds: a four-second clip gives a maximum of at least
    // 3900.
    EXPECT_GE(pane.slider()->maximum(), 3900);
    ASSERT_TRUE(waitUntil([&] { return position() > 600; }, 10000)) << "playback does not advance";
    EXPECT_EQ(pane.player()->state(), QMediaPlayer::PlayingState);

    // The stop button toggles: this first press pauses, and the press further down resumes.
    pane.on_stopbtn_clicked();
    EXPECT_FALSE(pane.shows_pause_look()) << "paused: the play look";
    // Two samples 700 ms apart, after 300 ms for the pause to settle, may differ by at most 100
    // ms.
    spin(300);
    const qint64 held = position();
    spin(700);
    EXPECT_LE(std::abs(position() - held), 100) << "position moves while paused";

    // The seek goes through the slot the slider drives, so it follows the same path as a drag; it
    // has 300 ms of tolerance for where the back end lands.
    pane.on_horizontalSlider_sliderMoved(2500);
    EXPECT_TRUE(waitUntil([&] { return std::abs(position() - 2500) < 300; }, 5000)) << "seek: " << position();

    // While the handle is held, position reports leave it where the teacher has it.
    pane.slider()->setSliderDown(true);
    pane.slider()->setValue(1000);
    // set_value is the position report; with the handle down it updates only the text, so 3000 ms
    // shows as 00:03 while the slider stays at 1000.
    pane.set_value(3000);
    EXPECT_EQ(pane.slider()->value(), 1000);
    EXPECT_EQ(pane.position_text(), "00:03");
    pane.slider()->setSliderDown(false);

    pane.on_stopbtn_clicked();
    EXPECT_TRUE(pane.shows_pause_look());
    // Playback resumes from about 2.5 s, so a four-second clip should reach its end well within
    // the wait.
    EXPECT_TRUE(waitUntil([&] { return pane.player()->state() == QMediaPlayer::StoppedState; }, 10000))
        << "the clip never ended";
    EXPECT_FALSE(pane.shows_pause_look()) << "at the end: the play look";

    // The spy is made before playing again so it sees only the signal from the back button.
    QSignalSpy back(&pane, &ShowVideoWidget::send_svwbacknum);
    pane.play_file(clip);
    EXPECT_TRUE(pane.shows_pause_look()) << "playing again starts with the pause look";
    // The slot is called by name through the meta-object rather than directly.
    QMetaObject::invokeMethod(&pane, "on_backbtn_clicked");
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first().first().toInt(), 3);
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.player()->state(), QMediaPlayer::StoppedState);
}

TEST_F(PlayerTest, AFileThatCannotPlayIsToldAndShowsThePlayLook)
{
    const QString bad = dir.path() + "/broken.mp4";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(20000, 'x'));
    f.close();
    QSignalSpy errors(&pane, &ShowVideoWidget::send_play_error);
    pane.play_file(bad);
    ASSERT_TRUE(waitUntil([&] { return errors.size() > 0; }, 15000)) << "no message for a broken file";
    // The extra wait lets a second error signal arrive if one were sent, so "once" is really
    // checked.
    spin(300);
    EXPECT_EQ(errors.size(), 1) << "told once";
    EXPECT_FALSE(pane.shows_pause_look());
    EXPECT_NE(pane.player()->state(), QMediaPlayer::PlayingState);
    // Any message box left as a child of the pane is closed, so none outlives the test.
    for (QMessageBox *box : pane.findChildren<QMessageBox *>())
        box->close();
}
