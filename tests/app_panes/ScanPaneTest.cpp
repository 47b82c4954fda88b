// The scan window's pane with a fake camera: which camera it opens, and that
// every way of ending it (chooser dismissed, window closed or replaced) frees
// the camera and its used-USB entry.
#include "FakeCameraLink.h"

#include "AppPaths.h"
#include "panes/ChooseUsbCamera.h"
#include "panes/PaneCamera.h"
#include "panes/TPGLWidget.h"
#include "panes/UsedDeviceList.h"
#include "panes/takePicture.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One attached USB camera, so the pane has exactly one entry to offer in the chooser and to mark
// as used.
const QList<CameraDevice> kOne{CameraDevice{"/dev/video0", "A Mopla1", QString()}};

class ScanPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test. XDG_DATA_HOME is pointed at this test's own temporary directory
        // first, then the settings folder is created, so the folder is made under the path
        // AppPaths derives after that change.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QDir().mkpath(AppPaths::settingsFolder());
    }
    // A scan window whose pane lists `attached` and makes fake cameras.
    std::unique_ptr<takePicture> window(const QList<CameraDevice> &attached)
    {
        auto w = std::make_unique<takePicture>();
        PaneCamera *c = w->pane()->camera_controller();
        // Every window's controller writes to the fixture's one journal, so the alive counts and
        // recorded calls cover all windows made in a test.
        c->set_link_factory(fake_links(&journal));
        // The lister captures `attached` by value, so the list outlives the caller's argument; an
        // empty list means no free USB camera.
        c->set_device_lister([attached] { return attached; });
        return w;
    }
    ChooseUsbCamera *chooser(takePicture &w) { return w.pane()->findChild<ChooseUsbCamera *>(); }

    QTemporaryDir m_home;
    FakeCameraJournal journal;
};

TEST_F(ScanPane, MakingTheWindowOpensNoCamera)
{
    auto w = window(kOne);
    EXPECT_FALSE(w->pane()->camera_controller()->exists());
    EXPECT_EQ(journal.alive, 0);
}

TEST_F(ScanPane, AFreeUsbCameraMustBeChosenElseTheWirelessOneStarts)
{
    auto w = window(kOne);
    w->start_camera();
    ChooseUsbCamera *c = chooser(*w);
    // The chooser is found as a child by type; nullptr means the pane went straight to a camera
    // without asking.
    ASSERT_NE(c, nullptr) << "a free USB camera: the chooser opens";
    EXPECT_EQ(c->kind(), int(ChooseUsbCamera::ScanPane));
    EXPECT_FALSE(c->findChild<QPushButton *>("cancelbtn")->isVisibleTo(c)) << "no cancel button";
    // While the chooser waits for a choice, no camera has been initialised.
    EXPECT_TRUE(journal.calls.filter("init").isEmpty());

    auto none_free = window({});
    none_free->start_camera();
    EXPECT_EQ(chooser(*none_free), nullptr);
    // With nothing attached, the pane falls back to the wireless camera. The journal holds exactly
    // this one init across both windows, because the first window never initialised a camera.
    EXPECT_EQ(journal.calls.filter("init"), QStringList{"init 2 192.168.10.123"});
    EXPECT_TRUE(journal.calls.contains("focus 1"));
}

TEST_F(ScanPane, EveryEndFreesTheCameraAndItsUsbEntry)
{
    // Each case ends the session in a different way. The window is passed by reference so the last
    // case can destroy it.
    struct Case { const char *name; std::function<void(std::unique_ptr<takePicture> &)> end; } cases[] = {
        {"chooser dismissed with Esc", [&](std::unique_ptr<takePicture> &w) {
             QTest::keyClick(chooser(*w), Qt::Key_Escape);
         }},
        {"close button", [](std::unique_ptr<takePicture> &w) {
             w->findChild<QPushButton *>("closebtn")->click();
         }},
        {"Esc on the window", [](std::unique_ptr<takePicture> &w) { QTest::keyClick(w.get(), Qt::Key_Escape); }},
        {"window manager close", [](std::unique_ptr<takePicture> &w) { w->close(); }},
        {"replaced by a new window", [](std::unique_ptr<takePicture> &w) { w.reset(); }},
    };
    for (const Case &c : cases) {
        auto w = window(kOne);
        w->show();
        w->start_camera();
        // The chooser case ends while the chooser is still open, so no camera is started. The
        // other cases pick /dev/video0 directly and check that it runs.
        const bool chooser_case = QString(c.name).startsWith("chooser");
        if (!chooser_case)
            w->pane()->start_usb_camera("/dev/video0");
        if (!chooser_case) {
            EXPECT_TRUE(w->pane()->camera_running()) << c.name;
        }
        c.end(w);
        // Flushes pending deleteLater requests, so objects scheduled for deletion are really gone
        // before the alive count is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(journal.alive, 0) << c.name << ": camera object left";
        // After the reset case w is null, so only the other cases check that the controller is
        // gone and that the one USB entry is usable again.
        if (w) {
            EXPECT_FALSE(w->pane()->camera_controller()->exists()) << c.name;
            EXPECT_TRUE(w->pane()->usable_cameras().size() == 1) << c.name << ": USB entry left";
        }
    }
}

} // namespace
