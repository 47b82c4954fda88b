// The camera pane's snapshot with a fake camera: what it answers with a
// camera that shows a picture, without a camera and without a picture.
#include "FakeCameraLink.h"

#include "AppPaths.h"
#include "panes/GLWidget.h"
#include "panes/PaneCamera.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CameraPaneSnapshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QDir().mkpath(AppPaths::settingsFolder());
        QDir().mkpath(m_home.path() + "/Library/Image");
        PaneCamera *c = pane.camera_controller();
        c->set_link_factory(fake_links(&journal));
        c->set_device_lister([] { return QList<CameraDevice>{}; });  // the wireless camera
        pane.set_pane_index(0);
        pane.resize(640, 360);
        pane.show();
        journal.picture = QImage(320, 180, QImage::Format_RGB32);
        journal.picture.fill(Qt::darkCyan);
    }
    QString snapshot() { return pane.save_camerashot_pic("png", "time", "Varnel", m_home.path(), "English"); }

    QTemporaryDir m_home;
    FakeCameraJournal journal;
    GLWidget pane;
};

// The live picture shows as soon as the camera delivers; the first signal
// check comes two seconds later and must not be waited for.
TEST_F(CameraPaneSnapshot, APictureShownBeforeTheFirstSignalCheckIsSaved)
{
    EXPECT_EQ(snapshot(), "null") << "no camera yet";
    pane.open_camera();
    const QString path = snapshot();
    ASSERT_TRUE(path.startsWith(m_home.path() + "/Library/Image/")) << path.toStdString();
    EXPECT_EQ(QImage(path).size(), QSize(320, 180));
}

TEST_F(CameraPaneSnapshot, NoPictureIsErrno)
{
    pane.open_camera();
    journal.picture = QImage();  // linked, but no frame has arrived
    EXPECT_EQ(snapshot(), "errno");
    journal.picture = QImage(8, 8, QImage::Format_RGB32);
    journal.connected = false;   // the link is down before the first check
    EXPECT_EQ(snapshot(), "errno");
    pane.handleTimeout();        // and the check finds no picture
    journal.connected = true;
    EXPECT_EQ(snapshot(), "errno") << "the last check found no picture";
    pane.handleTimeout();
    EXPECT_NE(snapshot(), "errno") << "the last check found one";
}

} // namespace
