// The main window's compare cells with a video: back gives the cell to its
// camera pane, and so does a layout change that stops the players.
#include "EventLoopWait.h"
#include "ShowVideoWidget.h"
#include "panes/GLWidget.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString makeClip(const QString &folder)
{
    const QString path = folder + "/clip.mp4";
    const int rc = QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                "testsrc=duration=5:size=320x240:rate=25", "-c:v", "libx264",
                                                "-pix_fmt", "yuv420p", path});
    return rc == 0 ? path : QString();
}

} // namespace

TEST(CompareCellVideo, LayoutChangeAndBackGiveTheCellToItsCamera)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString clip = makeClip(home.path());
    ASSERT_FALSE(clip.isEmpty());
    MainWindow w;
    w.show();
    w.on_comstudybtn_clicked(); // compare mode, two cells
    GLWidget *camera = w.pane(1);
    ShowVideoWidget *player = w.media_pane(1);
    ASSERT_TRUE(waitUntil([&] { return camera->isVisible(); }, 3000));

    // What the pane's "local video" button does: the camera pane makes way.
    camera->close();
    w.set_videowidget_show(clip, 1);
    EXPECT_TRUE(player->isVisible());
    ASSERT_TRUE(waitUntil([&] { return player->player()->state() == QMediaPlayer::PlayingState; }, 15000));

    w.mulwchnum(4);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->player()->state(), QMediaPlayer::StoppedState);
    EXPECT_TRUE(camera->isVisible()) << "the layout change left the cell empty";

    camera->close();
    w.set_videowidget_show(clip, 1);
    ASSERT_TRUE(waitUntil([&] { return player->player()->state() == QMediaPlayer::PlayingState; }, 15000));
    QMetaObject::invokeMethod(player, "on_backbtn_clicked");
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(camera->isVisible()) << "back did not show the camera pane";

    w.on_comstudybtn_clicked(); // back to the single view: players stopped
    EXPECT_EQ(player->player()->state(), QMediaPlayer::StoppedState);
}
