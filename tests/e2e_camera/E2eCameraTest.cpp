// End to end: PellixZadiruze shows camsim's live picture in pane 0 and gets
// it back after the camera went away. Needs the camera address on loopback
// (scripts/camera-netns) and an X display.
#include "TestPicture.h"
#include "panes/ViewGeometry.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QNetworkInterface>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) clash with its templates.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const char kCameraAddress[] = "192.168.10.123";

bool camera_address_on_loopback()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().toString() == QLatin1String(kCameraAddress))
                return true;
    }
    return false;
}

bool wait_until(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(100);
    }
    return done();
}

// The largest mapped window of the program: the single-view camera surface.
QRect largest_child_of(Display *dpy, Window w, int depth = 0)
{
    QRect best;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n))
        return best;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (depth >= 1) {
            int x = 0, y = 0;
            Window dummy;
            XTranslateCoordinates(dpy, children[i], DefaultRootWindow(dpy), 0, 0, &x, &y, &dummy);
            const QRect r(x, y, a.width, a.height);
            if (r.width() * r.height() > best.width() * best.height())
                best = r;
        }
        const QRect inner = largest_child_of(dpy, children[i], depth + 1);
        if (inner.width() * inner.height() > best.width() * best.height() && depth < 1)
            best = inner;
    }
    if (children)
        XFree(children);
    return best;
}

class ProgramWithCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!camera_address_on_loopback())
            GTEST_FAIL() << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_TRUE(home.isValid());
        start_camsim();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("QT_QPA_PLATFORM", "xcb");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QStringLiteral(APP_PATH), QStringList());
        ASSERT_TRUE(app.waitForStarted(5000));
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
    }

    void TearDown() override
    {
        if (dpy)
            XCloseDisplay(dpy);
        for (QProcess *p : {&app, &sim}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    void start_camsim()
    {
        sim.setProcessChannelMode(QProcess::MergedChannels);
        sim.start(CAMSIM_PATH, {"--address", kCameraAddress, "--size", "1280x720", "--fps", "15"});
        ASSERT_TRUE(sim.waitForStarted(5000));
        ASSERT_TRUE(wait_until([&] { return sim.readAll().contains("listening"); }, 5000));
    }

    // Frame counter of the picture shown in pane 0, or -1.
    int shown_counter()
    {
        const QRect surface = largest_child_of(dpy, DefaultRootWindow(dpy));
        if (surface.width() < 100 || surface.height() < 100)
            return -1;
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, surface.x(), surface.y(), surface.width(), surface.height())
                                .toImage();
        const ShowRect r = ViewGeometry::fit(surface.width(), surface.height(), 1280, 720, 0, 1.0).rect;
        return TestPicture::decodeCounter(shot, QRect(r.x, r.y, r.w, r.h));
    }

    QTemporaryDir home;
    QProcess sim;
    QProcess app;
    Display *dpy = nullptr;
};

TEST_F(ProgramWithCamera, ShowsTheLivePictureInTheSingleView)
{
    int first = -1;
    ASSERT_TRUE(wait_until([&] { first = shown_counter(); return first >= 0; }, 20000))
        << "the camera's test picture never appeared in pane 0";
    int later = -1;
    EXPECT_TRUE(wait_until([&] { later = shown_counter(); return later > first; }, 5000))
        << "the picture does not move: " << first << " then " << later;
}

TEST_F(ProgramWithCamera, PictureComesBackAfterTheCameraRestarts)
{
    ASSERT_TRUE(wait_until([&] { return shown_counter() >= 0; }, 20000));
    sim.kill();
    sim.waitForFinished(3000);
    QThread::sleep(3);
    start_camsim();
    // The restarted camera counts from 0 again; any moving picture will do.
    int a = -1, b = -1;
    EXPECT_TRUE(wait_until([&] { b = shown_counter(); if (a >= 0 && b > a) return true; a = b; return false; },
                           30000))
        << "no live picture after the camera came back";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
