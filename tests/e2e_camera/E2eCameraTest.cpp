// End to end: the real PellixZadiruze against camsim at the camera's address,
// driven like a teacher would (clicks through xdotool) and checked against
// what the screen shows. One program start serves all checks, which run in
// order and each report on their own. Needs the camera address on loopback
// (scripts/camera-netns) and an X display.
#include "TestPicture.h"
#include "panes/ViewGeometry.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// After gtest: Xlib's macros (None, Bool, ...) clash with its templates.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const char kCameraAddress[] = "192.168.10.123";
constexpr int kCamW = 1280;
constexpr int kCamH = 720;

// Toolbar buttons left to right, as each mode shows them.
enum SingleViewButton { kDevice, kActual, kFit, kLeft, kRight, kMirror, kFreeze, kFocus, kPhoto, kRecord, kContent, kCompare, kSingleViewButtons };
enum CompareButton { kCmpActual, kCmpFit, kCmpLeft, kCmpRight, kCmpMirror, kCmpFocus, kCmpPhoto, kCmpRecord, kCmpContent, kCmpLayout, kCmpPresent, kCompareButtons };
constexpr int kLayoutChoices = 5; // one, two, four, six, eight panes
constexpr int kFourPanes = 2;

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

void pause_ms(int ms)
{
    wait_until([] { return false; }, ms);
}

struct XWin
{
    Window id = 0;
    QRect rect; // root coordinates
};

// Viewable windows directly below `parent`, in root coordinates.
QVector<XWin> viewable_children(Display *dpy, Window parent)
{
    QVector<XWin> out;
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, parent, &root, &up, &children, &n))
        return out;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window dummy;
        XTranslateCoordinates(dpy, children[i], DefaultRootWindow(dpy), 0, 0, &x, &y, &dummy);
        out.append({children[i], QRect(x, y, a.width, a.height)});
    }
    if (children)
        XFree(children);
    return out;
}

int area(const QRect &r)
{
    return r.width() * r.height();
}

QImage screen_shot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Test picture counter in a window showing the camera fitted, turned by
// `rotation` (0 or -90) and maybe mirrored; -1 when no test picture is there.
int counter_in(const QImage &shot, const QRect &surface, int rotation = 0, bool mirrored = false)
{
    QImage view = shot.copy(surface);
    if (rotation != 0)
        view = view.transformed(QTransform().rotate(-rotation));
    const ShowRect r = ViewGeometry::fit(view.width(), view.height(), kCamW, kCamH, 0, 1.0).rect;
    return TestPicture::decodeCounter(view, QRect(r.x, r.y, r.w, r.h), mirrored);
}

bool is_ink(QRgb c, QRgb background)
{
    return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
               qAbs(qBlue(c) - qBlue(background)) > 90;
}

// Centres (root x) of the longest run of evenly spaced groups of ink in
// `band`: a row of equal buttons, whatever their images and captions.
QVector<int> button_row(const QImage &shot, const QRect &band)
{
    QHash<QRgb, int> colours;
    for (int y = band.top(); y <= band.bottom(); y += 3)
        for (int x = band.left(); x <= band.right(); x += 3)
            ++colours[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();

    QVector<QPair<int, int>> groups;
    int start = -1, last = -100;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool ink = false;
        for (int y = band.top(); y <= band.bottom() && !ink; ++y)
            ink = is_ink(shot.pixel(x, y), background);
        if (!ink)
            continue;
        if (x - last > 12) {
            if (start >= 0)
                groups.append({start, last});
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        groups.append({start, last});
    QVector<int> centres;
    for (const auto &g : groups)
        centres.append((g.first + g.second) / 2);

    QVector<int> best;
    for (int i = 0; i < centres.size(); ++i) {
        for (int j = i + 1; j < centres.size(); ++j) {
            const int step = centres[j] - centres[i];
            if (step < 30)
                continue;
            QVector<int> run{centres[i], centres[j]};
            for (int k = j + 1; k < centres.size(); ++k)
                if (qAbs(centres[k] - run.last() - step) <= 5)
                    run.append(centres[k]);
            if (run.size() > best.size())
                best = run;
        }
    }
    return best;
}

void click(const QPoint &p)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                  QString::number(p.x()), QString::number(p.y()),
                                                  QStringLiteral("click"), QStringLiteral("1")});
    // Moves the pointer off the button again so no hover look stays behind.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
}

void press_return_in(Window w)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                  QString::number(w), QStringLiteral("key"), QStringLiteral("Return")});
}

QStringList picture_files(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {"*.jpg", "*.jpeg", "*.png", "*.bmp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// With PZ_E2E_SHOTS set to a folder, the main window is saved there at the
// named moments (for the documentation's screenshots).
void save_shot(const QRect &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("PZ_E2E_SHOTS");
    if (!dir.isEmpty())
        screen_shot().copy(window).save(dir + QLatin1Char('/') + name);
}

// The program and the simulated camera, shared by every check in order.
class Session
{
public:
    Session()
    {
        start_camsim();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("QT_QPA_PLATFORM", "xcb");
        app.setProcessEnvironment(env);
        // The program logs every step; PZ_TEST_VERBOSE shows it.
        app.setStandardOutputFile(QProcess::nullDevice());
        if (qEnvironmentVariableIsEmpty("PZ_TEST_VERBOSE"))
            app.setStandardErrorFile(QProcess::nullDevice());
        else
            app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its own System V IPC namespace where possible, so the program's
        // single-instance keys meet no other copy running on this machine.
        if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral("true")}) == 0)
            app.start(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral(APP_PATH)});
        else
            app.start(QStringLiteral(APP_PATH), QStringList());
        app.waitForStarted(5000);
        dpy = XOpenDisplay(nullptr);
    }

    ~Session()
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

    bool start_camsim()
    {
        sim.setProcessChannelMode(QProcess::MergedChannels);
        sim.start(CAMSIM_PATH, {"--address", kCameraAddress, "--size", QStringLiteral("%1x%2").arg(kCamW).arg(kCamH),
                                "--fps", "15"});
        return sim.waitForStarted(5000) && wait_until([&] { return sim.readAll().contains("listening"); }, 5000);
    }

    XWin main_window() const
    {
        XWin best;
        for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
            if (area(w.rect) > area(best.rect))
                best = w;
        return best;
    }

    // Top-level windows other than the main window (dialogs, message boxes).
    QVector<XWin> dialogs() const
    {
        const Window main = main_window().id;
        QVector<XWin> out;
        for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
            if (w.id != main && w.rect.width() > 50 && w.rect.height() > 50)
                out.append(w);
        return out;
    }

    // The camera surfaces shown, largest first.
    QVector<QRect> surfaces() const
    {
        QVector<QRect> out;
        for (const XWin &w : viewable_children(dpy, main_window().id))
            if (w.rect.width() >= 200 && w.rect.height() >= 150)
                out.append(w.rect);
        std::sort(out.begin(), out.end(), [](const QRect &a, const QRect &b) { return area(a) > area(b); });
        return out;
    }

    // The mode-button panels of multi-view panes that are shown.
    QVector<QRect> pane_panels() const
    {
        QVector<QRect> out;
        for (const XWin &w : viewable_children(dpy, main_window().id))
            if (w.rect.width() >= 200 && w.rect.width() <= 400 && w.rect.height() >= 60 && w.rect.height() <= 100)
                out.append(w.rect);
        std::sort(out.begin(), out.end(),
                  [](const QRect &a, const QRect &b) { return qMakePair(a.y(), a.x()) < qMakePair(b.y(), b.x()); });
        return out;
    }

    int pane0_counter(int rotation = 0, bool mirrored = false) const
    {
        const QVector<QRect> s = surfaces();
        if (s.isEmpty() || area(s.first()) < 200 * 150)
            return -1;
        return counter_in(screen_shot(), s.first(), rotation, mirrored);
    }

    // The band under the picture area holding the toolbar.
    void remember_toolbar()
    {
        const QRect main = main_window().rect;
        const QVector<QRect> s = surfaces();
        if (!s.isEmpty())
            toolbar = QRect(main.left() + 2, s.first().bottom() + 4, main.width() - 4,
                            main.bottom() - s.first().bottom() - 8);
    }

    bool click_toolbar(int index, int count)
    {
        const QVector<int> row = button_row(screen_shot(), toolbar);
        if (row.size() != count) {
            ADD_FAILURE() << "found " << row.size() << " toolbar buttons, expected " << count;
            return false;
        }
        click(QPoint(row[index], toolbar.center().y()));
        return true;
    }

    Window wait_for_dialog(int ms) const
    {
        Window found = 0;
        wait_until([&] {
            const QVector<XWin> d = dialogs();
            found = d.isEmpty() ? 0 : d.first().id;
            return found != 0;
        }, ms);
        return found;
    }

    bool wait_for_no_dialog(int ms) const
    {
        return wait_until([&] { return dialogs().isEmpty(); }, ms);
    }

    QTemporaryDir home;
    QProcess sim;
    QProcess app;
    Display *dpy = nullptr;
    QRect toolbar;
};

std::unique_ptr<Session> g_session;

class ProgramWithCamera : public ::testing::Test
{
protected:
    // Nothing is started outside the camera namespace: the program would
    // reach for the real camera address.
    static void SetUpTestSuite()
    {
        if (camera_address_on_loopback())
            g_session = std::make_unique<Session>();
    }
    static void TearDownTestSuite() { g_session.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(g_session) << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_NE(g_session->dpy, nullptr);
        ASSERT_EQ(g_session->app.state(), QProcess::Running) << "the program is not running";
        s = g_session.get();
    }

    // The picture in pane 0 moves on.
    void expect_live_pane0(const char *what)
    {
        int a = -1, b = -1;
        EXPECT_TRUE(wait_until([&] { b = s->pane0_counter(); if (a >= 0 && b > a) return true; a = b; return false; },
                               10000))
            << what << ": no moving picture in pane 0 (" << a << ", " << b << ")";
    }

    Session *s = nullptr;
};

TEST_F(ProgramWithCamera, ShowsTheLivePictureInTheSingleView)
{
    int first = -1;
    ASSERT_TRUE(wait_until([&] { first = s->pane0_counter(); return first >= 0; }, 20000))
        << "the camera's test picture never appeared in pane 0";
    s->remember_toolbar();
    expect_live_pane0("after start");
}

TEST_F(ProgramWithCamera, TurnAndMirrorChangeThePicture)
{
    ASSERT_TRUE(s->click_toolbar(kLeft, kSingleViewButtons));
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter(-90) >= 0 && s->pane0_counter() < 0; }, 5000))
        << "turn left did not turn the picture";
    ASSERT_TRUE(s->click_toolbar(kRight, kSingleViewButtons));
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 5000)) << "turn right did not turn it back";

    ASSERT_TRUE(s->click_toolbar(kMirror, kSingleViewButtons));
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter(0, true) >= 0 && s->pane0_counter() < 0; }, 5000))
        << "mirror did not mirror the picture";
    ASSERT_TRUE(s->click_toolbar(kMirror, kSingleViewButtons));
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 5000)) << "mirror again did not restore it";
    save_shot(s->main_window().rect, QStringLiteral("single.png"));
}

TEST_F(ProgramWithCamera, FreezeKeepsThePictureStill)
{
    ASSERT_TRUE(s->click_toolbar(kFreeze, kSingleViewButtons));
    pause_ms(800);
    const int frozen = s->pane0_counter();
    pause_ms(1500);
    const int still = s->pane0_counter();
    EXPECT_GE(frozen, 0);
    EXPECT_EQ(still, frozen) << "the picture moved while frozen";
    ASSERT_TRUE(s->click_toolbar(kFreeze, kSingleViewButtons));
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() > still; }, 5000)) << "release did not resume the picture";
}

TEST_F(ProgramWithCamera, PhotographSavesTheCurrentFrame)
{
    const QStringList before = picture_files(s->home.path());
    const int shown_before = s->pane0_counter();
    ASSERT_GE(shown_before, 0);
    ASSERT_TRUE(s->click_toolbar(kPhoto, kSingleViewButtons));
    const Window box = s->wait_for_dialog(5000);
    const int shown_after = s->pane0_counter();
    EXPECT_NE(box, Window(0)) << "no result box";
    QStringList added;
    EXPECT_TRUE(wait_until([&] {
        added = picture_files(s->home.path());
        for (const QString &f : before)
            added.removeAll(f);
        return !added.isEmpty();
    }, 5000)) << "no picture file written";
    if (box)
        press_return_in(box);
    EXPECT_TRUE(s->wait_for_no_dialog(5000)) << "the result box did not close";
    ASSERT_EQ(added.size(), 1) << added.join(", ").toStdString();
    const QImage saved(added.first());
    ASSERT_FALSE(saved.isNull()) << "unreadable " << added.first().toStdString();
    EXPECT_EQ(saved.size(), QSize(kCamW, kCamH));
    const int counter = TestPicture::decodeCounter(saved.convertToFormat(QImage::Format_RGB32), saved.rect());
    EXPECT_GE(counter, shown_before) << "the snapshot is older than the picture shown before the click";
    EXPECT_LE(counter, (shown_after >= 0 ? shown_after : shown_before + 30) + 2)
        << "the snapshot is newer than the picture shown after the click";
}

TEST_F(ProgramWithCamera, CompareModeShowsTheCameraInFourPanes)
{
    ASSERT_TRUE(s->click_toolbar(kCompare, kSingleViewButtons));
    ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 2; }, 5000)) << "compare mode did not show two panes";
    ASSERT_TRUE(s->click_toolbar(kCmpLayout, kCompareButtons));
    const Window chooser = s->wait_for_dialog(5000);
    ASSERT_NE(chooser, Window(0)) << "no layout chooser";
    const QRect c = s->dialogs().first().rect;
    const QRect choices(c.left() + 2, c.top() + c.height() / 4, c.width() - 4, c.height() * 2 / 3);
    const QVector<int> row = button_row(screen_shot(), choices);
    ASSERT_EQ(row.size(), kLayoutChoices);
    click(QPoint(row[kFourPanes], choices.center().y()));
    ASSERT_TRUE(s->wait_for_no_dialog(5000));
    ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 4; }, 5000)) << "no four panes";

    // Each pane is started from its own device button, choosing the wireless camera.
    for (int started = 0; started < 4; ++started) {
        const QVector<QRect> panels = s->pane_panels();
        ASSERT_EQ(panels.size(), 4 - started);
        const QRect p = panels.first();
        click(QPoint(p.left() + p.width() * 15 / 100, p.top() + p.height() * 45 / 100));
        const Window dialog = s->wait_for_dialog(5000);
        ASSERT_NE(dialog, Window(0)) << "no device chooser for pane " << started + 1;
        press_return_in(dialog);
        ASSERT_TRUE(s->wait_for_no_dialog(5000)) << "the device chooser did not close";
        ASSERT_TRUE(wait_until([&] { return s->surfaces().size() == started + 1; }, 5000))
            << "pane " << started + 1 << " did not start its camera";
        ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 3 - started; }, 5000));
    }
    QVector<int> counters;
    EXPECT_TRUE(wait_until([&] {
        const QImage shot = screen_shot();
        counters.clear();
        for (const QRect &r : s->surfaces())
            counters.append(counter_in(shot, r));
        return counters.size() == 4 && *std::min_element(counters.begin(), counters.end()) >= 0;
    }, 10000)) << "not every pane shows the camera";
    save_shot(s->main_window().rect, QStringLiteral("compare.png"));

    ASSERT_TRUE(s->click_toolbar(kCmpPresent, kCompareButtons));
    expect_live_pane0("back in the single view");
}

TEST_F(ProgramWithCamera, PictureComesBackAfterTheCameraRestarts)
{
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 10000));
    s->sim.kill();
    s->sim.waitForFinished(3000);
    QThread::sleep(3);
    ASSERT_TRUE(s->start_camsim());
    // The restarted camera counts from 0 again; any moving picture will do.
    expect_live_pane0("after the camera came back");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
