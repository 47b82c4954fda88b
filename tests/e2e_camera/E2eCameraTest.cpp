// End to end: the real PellixZadiruze against camsim at the camera's address,
// driven like a teacher would (clicks through xdotool) and checked against
// what the screen shows. One program start serves all checks, which run in
// order and each report on their own. Needs the camera address on loopback
// (scripts/camera-netns) and an X display.
#include "Brand.h"

#include <gtest/gtest.h>
#include <memory>

// After gtest: Xlib's macros (None, Bool, ...) clash with its templates.
#include "ProgramDriver.h"

namespace {

using namespace e2e;

constexpr int kCamW = 1280;
constexpr int kCamH = 720;

std::unique_ptr<Session> g_session;

// Without a camera the single view shows its empty pane: nothing of the
// title bar may appear inside it (a native window left unpainted keeps
// whatever lay under it when it was mapped).
TEST(IdleProgram, NoUnpaintedWindowOverTheTitleBarOrTheEmptyPane)
{
    if (!camera_address_on_loopback())
        GTEST_SKIP() << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
    Session idle(QSize(), {});
    ASSERT_NE(idle.dpy, nullptr);
    XWin main;
    ASSERT_TRUE(wait_until([&] { main = idle.main_window(); return main.rect.width() > 800; }, 10000));
    pause_ms(2500); // the first camera attempt is made; the no-signal label comes only after 8 s
    main = idle.main_window();
    const QImage shot = screen_shot();
    const int bar = main.rect.height() / 15; // title bar: 40 of the window's 810 design pixels, with margin
    // The empty pane is white at its top-left; the title bar has no black at its left end.
    const QRect pane_corner(main.rect.left() + 2, main.rect.top() + bar + 4, main.rect.width() / 8,
                            main.rect.height() / 12);
    const QRect bar_corner(main.rect.left() + 2, main.rect.top() + 2, main.rect.width() / 8, bar / 2);
    int foreign = 0, black = 0;
    for (int y = pane_corner.top(); y <= pane_corner.bottom(); ++y)
        for (int x = pane_corner.left(); x <= pane_corner.right(); ++x)
            foreign += qRed(shot.pixel(x, y)) < 230 || qGreen(shot.pixel(x, y)) < 230 || qBlue(shot.pixel(x, y)) < 230;
    for (int y = bar_corner.top(); y <= bar_corner.bottom(); ++y)
        for (int x = bar_corner.left(); x <= bar_corner.right(); ++x)
            black += qRed(shot.pixel(x, y)) + qGreen(shot.pixel(x, y)) + qBlue(shot.pixel(x, y)) < 60;
    save_shot(main.rect, QStringLiteral("idle.png"));
    EXPECT_EQ(foreign, 0) << "something else than the empty pane at its top-left";
    EXPECT_EQ(black, 0) << "an unpainted window over the title bar";
}

// A camera that does not answer the question for its sizes (its command
// port is elsewhere) still has its picture fitted, in the single view and in
// a compare cell started from its device button: the size comes with the
// pictures, the list only feeds the resolution box.
TEST(CameraWithoutSizeList, PictureIsFittedInTheSingleViewAndInACompareCell)
{
    if (!camera_address_on_loopback())
        GTEST_SKIP() << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
    Session s(QSize(kCamW, kCamH), {"--fps", "15", "--command-port", "50999"});
    ASSERT_NE(s.dpy, nullptr);
    EXPECT_TRUE(wait_until([&] { return s.pane0_counter() >= 0; }, 20000))
        << "the single view does not show the picture fitted";
    s.remember_toolbar();
    save_shot(s.main_window().rect, QStringLiteral("no-size-list-single.png"));

    ASSERT_TRUE(s.click_toolbar(kCompare, kSingleViewButtons)) << s.last_error.toStdString();
    ASSERT_TRUE(wait_until([&] { return s.pane_panels().size() == 2; }, 5000)) << "compare mode did not show two panes";
    const QRect p = s.pane_panels().first();
    click(QPoint(p.left() + p.width() * 15 / 100, p.top() + p.height() * 45 / 100));
    const Window dialog = s.wait_for_dialog(5000);
    ASSERT_NE(dialog, Window(0)) << "no device chooser";
    press_return_in(dialog);
    ASSERT_TRUE(s.wait_for_no_dialog(5000)) << "the device chooser did not close";
    ASSERT_TRUE(wait_until([&] { return s.surfaces().size() == 1; }, 5000)) << "the cell did not start its camera";
    const QRect cell = s.surfaces().first();
    EXPECT_TRUE(wait_until([&] { return counter_in(screen_shot(), cell, QSize(kCamW, kCamH)) >= 0; }, 10000))
        << "the compare cell does not show the picture fitted";
    save_shot(s.main_window().rect, QStringLiteral("no-size-list-cell.png"));
}

class ProgramWithCamera : public ::testing::Test
{
protected:
    // Nothing is started outside the camera namespace: the program would
    // reach for the real camera address.
    static void SetUpTestSuite()
    {
        if (camera_address_on_loopback())
            g_session = std::make_unique<Session>(QSize(kCamW, kCamH), QStringList{"--fps", "15"});
    }
    static void TearDownTestSuite() { g_session.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(g_session) << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_NE(g_session->dpy, nullptr);
        ASSERT_EQ(g_session->app.state(), QProcess::Running) << "the program is not running: " << g_session->exit_report();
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
        << "the camera's test picture never appeared in pane 0; the program " << s->exit_report();
    s->remember_toolbar();
    expect_live_pane0("after start");
}

// The main menu opens over the live picture with all five entries in sight,
// none covered by the camera's surface.
TEST_F(ProgramWithCamera, MenuOpensAboveTheLivePicture)
{
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 10000));
    const QVector<int> groups = ink_groups(screen_shot(), s->toolbar);
    ASSERT_FALSE(groups.isEmpty());
    const QPoint menu_button(groups.last(), s->toolbar.center().y()); // the right-most caption
    const QRgb entry = Brand::isDulmar() ? qRgb(95, 190, 145) : qRgb(0, 140, 210);
    // Right third of the window below the title bar: no other item has the entries' colour.
    const QRect main = s->main_window().rect;
    const QRect area(main.left() + main.width() * 2 / 3, main.top() + main.height() / 10, main.width() / 3 - 2,
                     main.height() * 9 / 10 - 2);
    ASSERT_TRUE(colour_box(screen_shot(), area, entry).isEmpty()) << "the menu's colour is there before it opens";

    click(menu_button);
    QRect menu;
    QVector<int> entries;
    const bool all_shown = wait_until([&] {
        const QImage shot = screen_shot();
        menu = colour_box(shot, area, entry);
        entries = colour_row_runs(shot, menu, entry);
        return entries.size() == 5;
    }, 3000);
    save_shot(main, QStringLiteral("menu.png"));
    click(menu_button);
    EXPECT_TRUE(all_shown) << entries.size() << " of 5 menu entries in sight, menu area " << menu.height() << " high";
    for (int h : entries)
        EXPECT_GE(h, menu.height() / 5 - 8) << "an entry is partly covered";
    EXPECT_LT(menu.bottom(), menu_button.y()) << "the menu is not above its button";
    EXPECT_TRUE(wait_until([&] { return colour_box(screen_shot(), area, entry).isEmpty(); }, 3000))
        << "the menu button did not close the menu";

    // Its entries take clicks: the first opens the settings dialog; its close button shuts it.
    click(menu_button);
    ASSERT_TRUE(wait_until([&] { return !colour_box(screen_shot(), area, entry).isEmpty(); }, 3000));
    click(QPoint(menu.center().x(), menu.top() + menu.height() / 10));
    QRect dialog;
    EXPECT_TRUE(wait_until([&] {
        for (const XWin &w : s->dialogs())
            if (w.rect.width() > 300)
                dialog = w.rect;
        return !dialog.isEmpty();
    }, 5000)) << "the settings entry opened no dialog";
    if (!dialog.isEmpty())
        click(QPoint(dialog.right() - dialog.width() / 40, dialog.top() + dialog.height() / 30));
    EXPECT_TRUE(s->wait_for_no_dialog(5000)) << "the settings dialog did not close";
    expect_live_pane0("after the menu");
}

// The resolution list opens upwards, over the live picture, in sight.
TEST_F(ProgramWithCamera, ResolutionListOpensAboveTheLivePicture)
{
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 10000));
    const QVector<int> groups = ink_groups(screen_shot(), s->toolbar);
    ASSERT_GE(groups.size(), 2);
    const QPoint box(groups[1], s->toolbar.center().y()); // after the "HD" sign: the box's text
    const QRgb selected = Brand::isDulmar() ? QColor(QStringLiteral("lightgreen")).rgb() : qRgb(3, 130, 250);
    const QRect main = s->main_window().rect;
    const int top = main.top() + main.height() / 10;
    const QRect over_pane(main.left() + 2, top, main.width() / 3, box.y() - 20 - top); // above the box
    ASSERT_TRUE(colour_box(screen_shot(), over_pane, selected).isEmpty());

    // The list fills once the camera has answered the size question, which a
    // loaded machine can delay: a click on a box still empty shows no list, so
    // a few clicks are allowed.
    QRect item;
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        if (attempt > 0)
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        click(box);
        shown = wait_until([&] {
            item = colour_box(screen_shot(), over_pane, selected);
            return item.height() >= 10;
        }, 4000);
    }
    save_shot(main, QStringLiteral("resolution-list.png"));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(shown) << "the list's current item is not in sight over the picture";
    EXPECT_TRUE(wait_until([&] { return colour_box(screen_shot(), over_pane, selected).isEmpty(); }, 3000))
        << "the list did not close";
    expect_live_pane0("after the resolution list");
}

TEST_F(ProgramWithCamera, TurnAndMirrorChangeThePicture)
{
    ASSERT_TRUE(s->click_toolbar(kLeft, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter(-90) >= 0 && s->pane0_counter() < 0; }, 5000))
        << "turn left did not turn the picture";
    ASSERT_TRUE(s->click_toolbar(kRight, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 5000)) << "turn right did not turn it back";

    ASSERT_TRUE(s->click_toolbar(kMirror, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter(0, true) >= 0 && s->pane0_counter() < 0; }, 5000))
        << "mirror did not mirror the picture";
    ASSERT_TRUE(s->click_toolbar(kMirror, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 5000)) << "mirror again did not restore it";
    save_shot(s->main_window().rect, QStringLiteral("single.png"));
}

TEST_F(ProgramWithCamera, FreezeKeepsThePictureStill)
{
    ASSERT_TRUE(s->click_toolbar(kFreeze, kSingleViewButtons)) << s->last_error.toStdString();
    pause_ms(800);
    const int frozen = s->pane0_counter();
    pause_ms(1500);
    const int still = s->pane0_counter();
    EXPECT_GE(frozen, 0);
    EXPECT_EQ(still, frozen) << "the picture moved while frozen";
    ASSERT_TRUE(s->click_toolbar(kFreeze, kSingleViewButtons)) << s->last_error.toStdString();
    EXPECT_TRUE(wait_until([&] { return s->pane0_counter() > still; }, 5000)) << "release did not resume the picture";
}

TEST_F(ProgramWithCamera, PhotographSavesTheCurrentFrame)
{
    const QStringList before = picture_files(s->home.path());
    const int shown_before = s->pane0_counter();
    ASSERT_GE(shown_before, 0);
    ASSERT_TRUE(s->click_toolbar(kPhoto, kSingleViewButtons)) << s->last_error.toStdString();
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
    ASSERT_TRUE(s->click_toolbar(kCompare, kSingleViewButtons)) << s->last_error.toStdString();
    ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 2; }, 5000)) << "compare mode did not show two panes";
    ASSERT_TRUE(s->click_toolbar(kCmpLayout, kCompareButtons)) << s->last_error.toStdString();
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
            counters.append(counter_in(shot, r, QSize(kCamW, kCamH)));
        return counters.size() == 4 && *std::min_element(counters.begin(), counters.end()) >= 0;
    }, 10000)) << "not every pane shows the camera";
    save_shot(s->main_window().rect, QStringLiteral("compare.png"));

    ASSERT_TRUE(s->click_toolbar(kCmpPresent, kCompareButtons)) << s->last_error.toStdString();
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
