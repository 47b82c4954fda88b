#include "FakeCameraLink.h"

#include "AppPaths.h"
#include "panes/PaneCamera.h"
#include "panes/UsedDeviceList.h"

#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CameraDevice dev(const char *name, const char *description)
{
    return CameraDevice{QString::fromUtf8(name), QString::fromUtf8(description), QStringLiteral("vid_7a2c&pid_51e9")};
}

const QList<CameraDevice> kTwo{dev("/dev/video0", "A Mopla1"), dev("/dev/video2", "B Mopla2")};

// Two panes of one window share its used-device list.
struct Window
{
    UsedDeviceList used;
    FakeCameraJournal journal;
    QList<CameraDevice> attached = kTwo;

    std::unique_ptr<PaneCamera> pane(const PaneCamera::Policy &p = PaneCamera::pane_policy())
    {
        auto c = std::make_unique<PaneCamera>(p);
        c->set_link_factory(fake_links(&journal));
        c->set_device_lister([this] { return attached; });
        c->set_used_list([this]() -> UsedDeviceList & { return used; });
        return c;
    }
};

// Opens as a pane does without the chooser: first free candidate, else wireless.
void open_automatic(PaneCamera &c)
{
    const QList<CameraDevice> list = c.candidates(false);
    if (list.isEmpty())
        c.init_wifi(PaneCamera::wifi_address());
    else
        c.init_usb(list.first());
    c.start("test");
}

// config.xml goes into a scratch home.
class PaneCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QDir().mkpath(AppPaths::settingsFolder());
    }
    QTemporaryDir m_home;
};

TEST_F(PaneCameraTest, UsbCamerasAreSharedOutAndReleasedWhenAPaneCloses)
{
    Window w;
    auto a = w.pane();
    auto b = w.pane();
    auto c = w.pane();
    open_automatic(*a);
    open_automatic(*b);
    EXPECT_EQ(a->device_name(), "/dev/video0");
    EXPECT_EQ(b->device_name(), "/dev/video2") << "the first pane's camera is taken";
    EXPECT_EQ(w.used.names(), (QStringList{"/dev/video0", "/dev/video2"}));
    EXPECT_TRUE(b->is_usb());

    // Every USB camera in use: the third pane takes the wireless camera.
    open_automatic(*c);
    EXPECT_FALSE(c->is_usb());
    EXPECT_TRUE(w.journal.calls.contains("init 2 192.168.10.123"));
    EXPECT_EQ(w.used.names().size(), 2);

    a->close();
    EXPECT_EQ(w.used.names(), QStringList{"/dev/video2"});
    c->close();  // a wireless camera leaves the list alone
    EXPECT_EQ(w.used.names(), QStringList{"/dev/video2"});
    b.reset();   // a pane destroyed with its camera open releases it too
    EXPECT_TRUE(w.used.names().isEmpty());
    EXPECT_EQ(w.journal.alive, 0);
}

TEST_F(PaneCameraTest, ACameraMadeForACancelledChooserIsFreed)
{
    Window w;
    auto c = w.pane();
    c->create();  // the chooser is up: the object exists, nothing is opened
    EXPECT_TRUE(c->exists());
    EXPECT_EQ(w.journal.alive, 1);
    c->close();   // cancel
    EXPECT_FALSE(c->exists());
    EXPECT_EQ(w.journal.alive, 0);
    EXPECT_FALSE(w.journal.calls.contains("stop")) << "nothing was started";
}

TEST_F(PaneCameraTest, TheChosenDeviceIsOpenedOnlyWhileFree)
{
    Window w;
    auto a = w.pane();
    auto b = w.pane();
    a->init_chosen("/dev/video0");
    EXPECT_TRUE(a->is_usb());
    b->init_chosen("/dev/video0");  // taken meanwhile by the other pane
    EXPECT_FALSE(b->is_usb());
    EXPECT_EQ(w.journal.calls.filter("init").last(), "init 2 192.168.10.123");
}

TEST_F(PaneCameraTest, PicturesWiderThan4000AreTakenForABrokenLink)
{
    struct Case { int width; PaneCamera::SizeOutcome outcome; } cases[] = {
        {4001, PaneCamera::SizeOutcome::Invalid},
        {4000, PaneCamera::SizeOutcome::Changed},
        {4000, PaneCamera::SizeOutcome::Same},
        {1920, PaneCamera::SizeOutcome::Changed},
    };
    Window w;
    auto c = w.pane();
    EXPECT_EQ(c->take_size(1920, 1080), PaneCamera::SizeOutcome::NoCamera);
    open_automatic(*c);
    for (const Case &k : cases)
        EXPECT_EQ(c->take_size(k.width, 1080), k.outcome) << k.width;
    EXPECT_EQ(c->image_size(), QSize(1920, 1080));
    EXPECT_EQ(c->resoltion_list(), w.journal.resolutions);

    // A camera that never answers with a list still has its picture fitted
    // to the new size; the list it gave before stays.
    const QList<QString> before = w.journal.resolutions;
    w.journal.resolutions.clear();
    EXPECT_EQ(c->take_size(1280, 720), PaneCamera::SizeOutcome::Changed);
    EXPECT_EQ(c->image_size(), QSize(1280, 720));
    EXPECT_EQ(c->resoltion_list(), before);
}

TEST_F(PaneCameraTest, AChosenResolutionIsRememberedPerDeviceAndRestored)
{
    Window w;
    auto pol = PaneCamera::pane_policy();
    pol.resolution_wait_ms = 0;
    {
        auto c = w.pane(pol);
        c->init_chosen("/dev/video0");
        c->start("test");
        c->choose_resoltion(1280, 720, true);
    }
    w.journal.calls.clear();
    auto again = w.pane(pol);
    again->init_chosen("/dev/video0");
    EXPECT_TRUE(w.journal.calls.contains("size 1280x720")) << w.journal.calls.join(", ").toStdString();
}

TEST_F(PaneCameraTest, SignalChecksFollowThePolicy)
{
    Window w;
    auto c = w.pane(PaneCamera::scan_policy());
    open_automatic(*c);
    w.journal.connected = false;
    const PaneCamera::Check first = c->check_signal();
    EXPECT_FALSE(first.good);
    EXPECT_TRUE(first.outcome.show_label) << "the scan pane shows the label at once";
    c->close();
    EXPECT_FALSE(c->check_signal().good) << "no camera, no picture";
}

// A snapshot may read the picture before the first check once the camera
// delivers; after a check the check decides, until the next start.
TEST_F(PaneCameraTest, APictureIsAvailableBeforeTheFirstCheckWhenTheCameraDelivers)
{
    Window w;
    auto c = w.pane();
    EXPECT_FALSE(c->picture_available()) << "no camera";
    c->init_wifi(PaneCamera::wifi_address());
    EXPECT_FALSE(c->picture_available()) << "not started";
    c->start("test");
    EXPECT_TRUE(c->picture_available()) << "linked and running, not yet checked";
    w.journal.connected = false;
    EXPECT_FALSE(c->picture_available()) << "not linked, not yet checked";

    w.journal.connected = true;
    c->check_signal();
    w.journal.connected = false;
    EXPECT_TRUE(c->picture_available()) << "the last check found a picture";
    c->check_signal();
    w.journal.connected = true;
    EXPECT_FALSE(c->picture_available()) << "the last check found none";

    c->close();
    c->init_wifi(PaneCamera::wifi_address());
    c->start("test");
    EXPECT_TRUE(c->picture_available()) << "a new start forgets the old camera's check";
}

} // namespace
