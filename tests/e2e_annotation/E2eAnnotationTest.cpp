// End to end: the real PellixZadiruze with camsim at the camera's address,
// annotated the way a teacher would (clicks and drags through xdotool) and
// checked against what the screen shows. Run once on a plain X server and
// once with xcompmgr (PZ_E2E_COMPOSITOR=1), each on an X server of its own.
#include <gtest/gtest.h>
#include <memory>

// After gtest: Xlib's macros (None, Bool, ...) clash with its templates.
#include "ProgramDriver.h"

#include <X11/Xatom.h>

namespace {

using namespace e2e;

// Size of the simulated camera picture handed to Session.
constexpr int kCamW = 1280;
constexpr int kCamH = 720;
// The toolbar's buttons from the top while unfolded.
enum ToolbarButton { kPen, kClear, kColour, kWidth, kDesktop, kSave, kToolbarButtons };

// Shared by every test: one running program is annotated step by step, so the tests rely on
// running in file order. For example, the clear test expects the red and blue strokes drawn by the
// tests before it.
std::unique_ptr<Session> g_session;
// Captured by the first test and compared pixel for pixel in the save test.
QImage g_penOffLook; // the pen button as it reads "画笔" at start
// Started only when PZ_E2E_COMPOSITOR is 1; deleted in TearDownTestSuite.
QProcess *g_compositor = nullptr;

bool with_compositor()
{
    return qEnvironmentVariable("PZ_E2E_COMPOSITOR") == QLatin1String("1");
}

// Allows a difference of under 70 per channel. For example, (200, 30, 40) still counts as red
// (255, 0, 0), because 55, 30 and 40 are all below 70.
bool is_colour(QRgb c, int r, int g, int b)
{
    return qAbs(qRed(c) - r) < 70 && qAbs(qGreen(c) - g) < 70 && qAbs(qBlue(c) - b) < 70;
}

// Presses button 1, moves in 20 synced steps so the program sees a stream of motion events,
// releases, then parks the pointer near the top-left corner.
void drag(const QPoint &from, const QPoint &to)
{
    auto xdo = [](const QStringList &args) { QProcess::execute(QStringLiteral("xdotool"), args); };
    xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        // Integer step i of 20. For example, from (100,300) to (300,320), step 10 is (100,300) +
        // (200,20)*10/20 = (200,310).
        const QPoint p = from + (to - from) * i / steps;
        xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    }
    xdo({"mouseup", "1"});
    xdo({"mousemove", "5", "5"});
}

void keys(const QStringList &names)
{
    // Sends the named keys with 80 ms between presses.
    QProcess::execute(QStringLiteral("xdotool"), QStringList{"key", "--delay", "80"} + names);
}

class Annotation : public ::testing::Test
{
protected:
    // If the camera address is not on loopback, no session is made, and SetUp then fails every
    // test with a hint.
    static void SetUpTestSuite()
    {
        if (!camera_address_on_loopback())
            return;
        if (with_compositor()) {
            g_compositor = new QProcess;
            g_compositor->start(QStringLiteral("xcompmgr"), QStringList());
            g_compositor->waitForStarted(5000);
            // Waits briefly after starting the compositor, before the program is launched.
            pause_ms(500);
        }
        g_session = std::make_unique<Session>(QSize(kCamW, kCamH), QStringList{"--fps", "15"});
    }
    static void TearDownTestSuite()
    {
        // The session ends before the compositor it ran under is stopped.
        g_session.reset();
        if (g_compositor) {
            g_compositor->terminate();
            g_compositor->waitForFinished(3000);
            delete g_compositor;
            g_compositor = nullptr;
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(g_session) << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_NE(g_session->dpy, nullptr);
        ASSERT_EQ(g_session->app.state(), QProcess::Running) << "the program is not running: " << g_session->exit_report();
        s = g_session.get();
    }

    // Returns the first viewable top-level window whose role matches, or a default XWin whose id
    // the tests compare with 0.
    XWin annotation_window(const char *role) const
    {
        for (const XWin &w : viewable_children(s->dpy, DefaultRootWindow(s->dpy)))
            if (window_role(s->dpy, w.id) == role)
                return w;
        return {};
    }

    // Centre of a toolbar button: title strip, then six equal buttons.
    QPoint toolbar_button(int index) const
    {
        const QRect bar = annotation_window("annotation-toolbar").rect;
        // The title strip grows with the bar's width, 20 for each 55 pixels plus 2. A 55-wide bar
        // has a 22-pixel title; with a height of 400 each button then gets (400-22)/6 = 63 pixels.
        const int title = int(20 * bar.width() / 55.0) + 2;
        const int step = (bar.height() - title) / kToolbarButtons;
        return QPoint(bar.center().x(), bar.top() + title + step * index + step / 2);
    }

    // A point of the camera picture, in fractions of the surface.
    QPoint in_picture(double fx, double fy) const
    {
        // The first surface rectangle is taken as the picture the fractions apply to.
        const QRect r = s->surfaces().first();
        return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
    }

    // Fraction of the points along a line that have the colour.
    double share_on_line(const QImage &shot, QPoint a, QPoint b, int r, int g, int bl, QPoint offset = {}) const
    {
        // Samples 40 points along the line but skips two at each end, so 36 inner points decide.
        // For example, 33 hits give about 0.92.
        int hits = 0;
        const int n = 40;
        for (int i = 2; i < n - 2; ++i) {
            const QPoint p = a + (b - a) * i / n + offset;
            hits += is_colour(shot.pixel(p), r, g, bl);
        }
        return hits / double(n - 4);
    }

    // The camera's counter in pane 0 goes up (a torn or covered read does not count).
    bool picture_moves_on() const
    {
        // a starts at -1, so the first valid read only sets a baseline. Success needs a later read
        // strictly above it, and negative reads are ignored rather than resetting the baseline.
        int a = -1;
        return wait_until([&] {
            const int b = s->pane0_counter();
            if (a >= 0 && b > a)
                return true;
            if (b >= 0)
                a = b;
            return false;
        }, 15000);
    }

    QImage pen_button_look() const
    {
        // A 40 by 50 patch centred on the pen button.
        return screen_shot().copy(QRect(toolbar_button(kPen) - QPoint(20, 25), QSize(40, 50)));
    }

    void save_look(const QString &name) const
    {
        // Screenshots are kept only when PZ_E2E_SHOTS names a folder, with the compositor mode in
        // the file name.
        const QString dir = qEnvironmentVariable("PZ_E2E_SHOTS");
        if (!dir.isEmpty())
            screen_shot().save(dir + QStringLiteral("/annotation_%1_%2.png").arg(with_compositor() ? "composited" : "plain", name));
    }

    Session *s = nullptr;
};

// Runs first: waits for a picture, checks the bar's place and size against the screen, and records
// the toolbar and the pen button's look for later tests.
TEST_F(Annotation, ToolbarFloatsAtTheRightEdgeOverTheLivePicture)
{
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 20000)) << "no camera picture";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const XWin bar = annotation_window("annotation-toolbar");
    ASSERT_NE(bar.id, Window(0)) << "no toolbar";
    // For a 1920x1080 screen: left at (1920/35)*33 = 54*33 = 1782, top at 360, size 55 by 400.
    EXPECT_EQ(bar.rect.topLeft(), QPoint((screen.width() / 35) * 33, screen.height() / 3));
    EXPECT_EQ(bar.rect.size(), QSize(int(55 * screen.width() / 1920.0), int(400 * screen.width() / 1920.0)));
    const QImage shot = screen_shot();
    // A pixel just inside the bar's bottom-left corner must be near (0,140,210).
    EXPECT_TRUE(is_colour(shot.pixel(bar.rect.left() + 2, bar.rect.bottom() - 3), 0, 140, 210)) << "not the blue strip";
    const XWin canvas = annotation_window("annotation-canvas");
    EXPECT_EQ(canvas.rect, screen) << "the canvas covers the main window's screen";
    EXPECT_TRUE(picture_moves_on()) << "the picture is not live under the canvas";
    s->remember_toolbar();
    g_penOffLook = pen_button_look();
    save_look("start");
}

// With the pen off, clicks on the main window's toolbar pass through the canvas. The counter read
// with -90 succeeds after the left click, and the plain read succeeds after the right click.
TEST_F(Annotation, PenOffClicksReachTheMainWindowBelow)
{
    ASSERT_TRUE(s->click_toolbar(kLeft, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter(-90) >= 0; }, 10000)) << "the turn button got no click";
    ASSERT_TRUE(s->click_toolbar(kRight, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 10000)) << "the turn back got no click";
}

TEST_F(Annotation, PenOnDrawsRedOverTheLivePicture)
{
    const QPoint a = in_picture(0.10, 0.50), b = in_picture(0.45, 0.55);
    // Guards against a false pass from red that is already in the picture.
    ASSERT_LT(share_on_line(screen_shot(), a, b, 255, 0, 0), 0.1) << "red there before drawing";
    click(toolbar_button(kPen));
    pause_ms(300);
    drag(a, b);
    QImage shot;
    EXPECT_TRUE(wait_until([&] { shot = screen_shot(); return share_on_line(shot, a, b, 255, 0, 0) > 0.9; }, 6000))
        << "no red stroke where the pen went";
    // A copy of the line moved 8 pixels down must show red at under 20 percent of its points.
    EXPECT_LT(share_on_line(shot, a, b, 255, 0, 0, QPoint(0, 8)), 0.2) << "the stroke is wider than 5 pixels";
    EXPECT_TRUE(picture_moves_on()) << "the picture stopped beside the stroke";
    save_look("red");
}

TEST_F(Annotation, Width20AndBlueChangeTheNextStroke)
{
    click(toolbar_button(kWidth));
    pause_ms(500);
    // Four presses of Down and then Return pick the entry named in the note.
    keys({"Down", "Down", "Down", "Down", "Return"}); // "20 像素"
    pause_ms(300);
    click(toolbar_button(kColour));
    const Window dialog = s->wait_for_dialog(5000);
    ASSERT_NE(dialog, Window(0)) << "no colour dialog";
    pause_ms(500);
    // The colour as text in the dialog's "HTML" field, near its lower right corner.
    const QRect d = s->dialogs().first().rect;
    click(QPoint(d.right() - 109, d.bottom() - 59));
    // Selects the field's text so that typing replaces it.
    keys({"ctrl+a"});
    QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "50", "#0000ff"});
    keys({"Return"});
    ASSERT_TRUE(s->wait_for_no_dialog(5000)) << "the colour dialog did not close";

    const QPoint a = in_picture(0.55, 0.50), b = in_picture(0.90, 0.55);
    drag(a, b);
    QImage shot;
    EXPECT_TRUE(wait_until([&] { shot = screen_shot(); return share_on_line(shot, a, b, 0, 0, 255) > 0.9; }, 6000))
        << "no blue stroke";
    // Seven pixels below a 20-pixel stroke is still inside it, so over 80 percent of the points
    // stay blue.
    EXPECT_GT(share_on_line(shot, a, b, 0, 0, 255, QPoint(0, 7)), 0.8) << "the blue stroke is not 20 pixels wide";
    // The earlier red stroke is unchanged, so width and colour apply only to new strokes.
    EXPECT_GT(share_on_line(shot, in_picture(0.10, 0.50), in_picture(0.45, 0.55), 255, 0, 0), 0.9)
        << "the red stroke changed";
    save_look("blue");
}

// Draws a third stroke with the blue pen. Ctrl+Z must remove it while the blue stroke from the
// width test stays.
TEST_F(Annotation, CtrlZTakesBackTheLastStrokeOnly)
{
    const QPoint a = in_picture(0.10, 0.40), b = in_picture(0.45, 0.42);
    drag(a, b);
    ASSERT_TRUE(wait_until([&] { return share_on_line(screen_shot(), a, b, 0, 0, 255) > 0.9; }, 6000));
    keys({"ctrl+z"});
    QImage shot;
    EXPECT_TRUE(wait_until([&] { shot = screen_shot(); return share_on_line(shot, a, b, 0, 0, 255) < 0.1; }, 6000))
        << "Ctrl+Z left the last stroke";
    EXPECT_GT(share_on_line(shot, in_picture(0.55, 0.50), in_picture(0.90, 0.55), 0, 0, 255), 0.9)
        << "Ctrl+Z took more than one stroke";
}

TEST_F(Annotation, ClearRemovesTheStrokes)
{
    // Clearing must remove both the red and the blue stroke; the pen stays on for the save test.
    click(toolbar_button(kClear));
    QImage shot;
    EXPECT_TRUE(wait_until([&] {
        shot = screen_shot();
        return share_on_line(shot, in_picture(0.10, 0.50), in_picture(0.45, 0.55), 255, 0, 0) < 0.1 &&
               share_on_line(shot, in_picture(0.55, 0.50), in_picture(0.90, 0.55), 0, 0, 255) < 0.1;
    }, 6000)) << "strokes are still there";
    // A counter read of zero or more shows the picture is readable again.
    EXPECT_GE(s->pane0_counter(), 0) << "the picture is not visible after clearing";
}

TEST_F(Annotation, SaveWritesTheScreenWithTheStrokeAndEndsWithThePenOff)
{
    const QPoint a = in_picture(0.10, 0.30), b = in_picture(0.60, 0.30);
    drag(a, b); // the pen is still on, blue and 20 wide
    ASSERT_TRUE(wait_until([&] { return share_on_line(screen_shot(), a, b, 0, 0, 255) > 0.9; }, 6000));

    // Files already present are subtracted, so exactly one new picture must appear.
    const QStringList before = picture_files(s->home.path());
    click(toolbar_button(kSave));
    const Window box = s->wait_for_dialog(5000);
    ASSERT_NE(box, Window(0)) << "no result box";
    QStringList added;
    wait_until([&] {
        added = picture_files(s->home.path());
        for (const QString &f : before)
            added.removeAll(f);
        return !added.isEmpty();
    }, 6000);
    ASSERT_EQ(added.size(), 1) << "expected one new picture";
    // The picture must land in the Library/Image folder of the library tree.
    EXPECT_TRUE(added.first().contains(QStringLiteral("/Library/Image/"))) << added.first().toStdString();
    const QImage saved(added.first());
    // The saved image is the whole screen, so screen points a and b can be used on it directly.
    EXPECT_EQ(saved.size(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_GT(share_on_line(saved.convertToFormat(QImage::Format_RGB32), a, b, 0, 0, 255), 0.9)
        << "the stroke is not in the saved picture";
    save_look("saved");
    // The result box must be closed before the pen state is checked.
    press_return_in(box);
    ASSERT_TRUE(s->wait_for_no_dialog(5000)) << "the result box did not close";

    pause_ms(300);
    // Compares against the look captured in the first test, pixel for pixel.
    EXPECT_EQ(pen_button_look(), g_penOffLook) << "the pen button does not read 画笔 again";
    // Pen off: a drag draws nothing and clicks reach the main window again.
    const QPoint c = in_picture(0.10, 0.62), d = in_picture(0.60, 0.62);
    drag(c, d);
    pause_ms(500);
    EXPECT_LT(share_on_line(screen_shot(), c, d, 0, 0, 255), 0.1) << "the pen still draws after saving";
}

TEST_F(Annotation, ClosingTheMainWindowEndsTheProgram)
{
    const XWin main = s->main_window();
    // Builds the WM_DELETE_WINDOW client message a window manager sends for a close, and sends it
    // straight to the main window.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = main.id;
    e.xclient.message_type = XInternAtom(s->dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(s->dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(s->dpy, main.id, False, NoEventMask, &e);
    XFlush(s->dpy);
    // The window manager's close asks the quit question like the close button.
    const Window question = s->wait_for_dialog(5000);
    ASSERT_NE(question, Window(0)) << "no quit question";
    // Return accepts the quit question. The program must then exit normally with code 0, which
    // ends the shared session.
    press_return_in(question);
    ASSERT_TRUE(s->app.waitForFinished(10000)) << "the program kept running after its window was closed";
    EXPECT_EQ(s->app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(s->app.exitCode(), 0);
}

} // namespace
