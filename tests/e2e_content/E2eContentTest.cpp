// End to end: the real PellixZadiruze against camsim, its content management
// driven by clicks. Snapshots show up as thumbnails, a ticked and a deleted
// one go to the trash, the path bar hands the folder to the desktop's opener
// (a fake xdg-open on PATH), and a short MP4 plays in a compare cell and
// gives the cell back to the camera. Needs scripts/camera-netns --xvfb.
#include <gtest/gtest.h>
#include <memory>

#include <QDir>
#include <QFile>

#include "ContentTestFiles.h"

// After gtest: Xlib's macros clash with its templates.
#include "ProgramDriver.h"

namespace {

using namespace e2e;

constexpr int kCamW = 1280;
constexpr int kCamH = 720;
constexpr QRgb kCloseRed = 0xe5484d;   // the thumbnails' "x"
constexpr QRgb kFolderYellow = 0xf2b632; // tree and path bar folder icons

std::unique_ptr<Session> g_session;
std::unique_ptr<QTemporaryDir> g_bin;

QString opener_record()
{
    return g_bin->path() + "/opened";
}

// Sums the absolute red, green and blue differences and ignores alpha. With a tolerance of 60, the
// pixel 0xf0b030 matches kFolderYellow: 2 + 6 + 2 = 10.
bool near_colour(QRgb c, QRgb want, int tolerance)
{
    return qAbs(qRed(c) - qRed(want)) + qAbs(qGreen(c) - qGreen(want)) + qAbs(qBlue(c) - qBlue(want)) <= tolerance;
}

// Centres of separate patches of `colour` of at least `min_pixels` inside
// `area`, top to bottom, then left to right.
QVector<QPoint> patches(const QImage &shot, const QRect &area, QRgb colour, int min_pixels)
{
    // Clipping to the screenshot keeps every pixel() call below in range. An area that lies wholly
    // off screen becomes empty and yields no patches.
    const QRect a = area.intersected(shot.rect());
    // Holds one label per pixel of the area. 0 means unvisited; otherwise the number of the patch
    // that claimed the pixel.
    QVector<int> label(a.width() * a.height(), 0);
    QVector<QPoint> out;
    int next = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Pixels already in a patch, or not within 60 of the colour, cannot start a new patch.
            // The tolerance is fixed here; only min_pixels varies between callers.
            if (label[y * a.width() + x] || !near_colour(shot.pixel(a.x() + x, a.y() + y), colour, 60))
                continue;
            ++next;
            // The flood fill uses an explicit stack, not recursion. Pixels are labelled when
            // pushed, so none enters the stack twice.
            QVector<QPoint> stack{QPoint(x, y)};
            label[y * a.width() + x] = next;
            qint64 sx = 0, sy = 0, n = 0;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                // The running sums give the patch's centroid. They are 64-bit so a large area
                // cannot overflow them.
                sx += p.x(), sy += p.y(), ++n;
                // Only the four direct neighbours join a patch, so touching corners leave two
                // patches separate.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= a.width() || q.y() >= a.height())
                        continue;
                    int &l = label[q.y() * a.width() + q.x()];
                    if (l || !near_colour(shot.pixel(a.x() + q.x(), a.y() + q.y()), colour, 60))
                        continue;
                    l = next;
                    stack.append(q);
                }
            }
            // Patches under min_pixels are dropped, such as anti-aliased specks. Their pixels stay
            // labelled, so they never seed another patch.
            if (n >= min_pixels)
                out.append(QPoint(a.x() + int(sx / n), a.y() + int(sy / n)));
        }
    }
    // Centres within 8 pixels vertically count as one row and sort by x; otherwise they sort by y.
    // Example: (300,105) and (100,110) differ by 5 in y, so (100,110) comes first.
    std::sort(out.begin(), out.end(), [](const QPoint &p, const QPoint &q) {
        return qAbs(p.y() - q.y()) > 8 ? p.y() < q.y() : p.x() < q.x();
    });
    return out;
}

// Button 3 is the right button. --sync waits until the pointer has reached the point before
// clicking.
void right_click(const QPoint &p)
{
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y()), "click", "3"});
}

void keys(const QStringList &names)
{
    // The 120 ms between keys gives the program time to react to each one, for example a menu
    // moving its highlight.
    QProcess::execute("xdotool", QStringList{"key", "--delay", "120"} + names);
}

QStringList files_in(const QString &folder)
{
    // Lists only regular files, sorted by name, so two listings compare in a stable order. A
    // missing folder gives an empty list.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ProgramContent : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Outside the camera namespace g_session stays null, and SetUp then fails every test with
        // the reason.
        if (!camera_address_on_loopback())
            return;
        // The desktop's opener, replaced by one that writes down its arguments.
        g_bin = std::make_unique<QTemporaryDir>();
        // The fake opener and the PATH change come before the Session, so the started program
        // inherits a PATH where g_bin is searched first.
        content_test::writeFakeOpener(g_bin->path(), opener_record());
        qputenv("PATH", g_bin->path().toUtf8() + ":" + qgetenv("PATH"));
        // The program runs at 15 fps and logs into g_bin, where log() reads it back.
        g_session = std::make_unique<Session>(QSize(kCamW, kCamH), QStringList{"--fps", "15"},
                                              g_bin->path() + "/program.log");
    }
    static void TearDownTestSuite()
    {
        // The session goes first, so the program stops before the folder holding its log and
        // opener is removed.
        g_session.reset();
        g_bin.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(g_session) << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_NE(g_session->dpy, nullptr);
        ASSERT_EQ(g_session->app.state(), QProcess::Running) << "the program is not running: " << g_session->exit_report();
        // gtest builds a new fixture for each test, so every test sets s again. The session behind
        // it is shared: each test relies on what the previous ones left behind.
        s = g_session.get();
    }

    // Snapshots land in its Image subfolder; the video test writes its clip into Video.
    QString library() const { return s->home.path() + "/data/Varnel/Data/Library"; }
    QString log() const
    {
        QFile f(g_bin->path() + "/program.log");
        // Rereads the whole log on each call. Before the file exists this is an empty string, so
        // contains() checks just keep failing until the timeout.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The file manager is the one large window besides the main window.
    QRect file_manager() const
    {
        // Returns the first dialog larger than 400×300, so small ones such as result boxes are
        // skipped. With none, the rect is empty and the areas below are measured from the origin.
        for (const XWin &w : s->dialogs())
            if (w.rect.width() > 400 && w.rect.height() > 300)
                return w.rect;
        return QRect();
    }
    // Body below the title bar: tree on the left quarter, list on the right.
    QRect tree_area() const
    {
        const QRect f = file_manager();
        // Starts 45 px below the window's top and stops 5 px short of its bottom.
        return QRect(f.left(), f.top() + 45, f.width() / 4, f.height() - 50);
    }
    QRect list_area() const
    {
        const QRect f = file_manager();
        // Example: a 960×600 manager at (480,200) gives a list area at (724,290), 712 wide and 505
        // tall.
        return QRect(f.left() + f.width() / 4 + 4, f.top() + 90, f.width() * 3 / 4 - 8, f.height() - 95);
    }
    // Each tile is found by its red close mark, so the number of patches is the number of
    // thumbnails. Their centres serve later as anchors for clicks on the tiles.
    QVector<QPoint> thumbnails() const { return patches(screen_shot(), list_area(), kCloseRed, 20); }

    Session *s = nullptr;
};

} // namespace

TEST_F(ProgramContent, ShowsTheLivePicture)
{
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 20000))
        << "the camera's test picture never appeared in pane 0";
    // Runs before any click_toolbar call, in this suite's first test.
    s->remember_toolbar();
    // A snapshot needs the pane's signal check (every 2 s) to have seen the picture.
    pause_ms(4500);
}

TEST_F(ProgramContent, SnapshotsShowUpAsThumbnails)
{
    for (int n = 1; n <= 3; ++n) {
        // Each round waits until the folder holds n files before closing the result box. This
        // leaves exactly three snapshots for the later tests.
        ASSERT_TRUE(s->click_toolbar(kPhoto, kSingleViewButtons)) << s->last_error.toStdString();
        const Window box = s->wait_for_dialog(5000);
        ASSERT_NE(box, Window(0)) << "no result box";
        ASSERT_TRUE(wait_until([&] { return files_in(library() + "/Image").size() == n; }, 5000))
            << picture_files(s->home.path()).join(", ").toStdString();
        press_return_in(box);
        ASSERT_TRUE(s->wait_for_no_dialog(5000));
        pause_ms(20); // time-stamped names differ
    }
    ASSERT_TRUE(s->click_toolbar(kContent, kSingleViewButtons)) << s->last_error.toStdString();
    ASSERT_TRUE(wait_until([&] { return !file_manager().isEmpty(); }, 5000)) << "no file manager";
    const QRect main = s->main_window().rect;
    const QRect f = file_manager();
    // The file manager must sit centred on the main window within 40 px, and be half the screen
    // wide within 4 px.
    EXPECT_NEAR(f.center().x(), main.center().x(), 40) << "in the middle of the screen";
    EXPECT_NEAR(f.width(), QGuiApplication::primaryScreen()->geometry().width() / 2, 4);

    QVector<QPoint> folders;
    // Each poll reassigns folders, so after success it holds the five icon centres in reading
    // order.
    ASSERT_TRUE(wait_until([&] { return (folders = patches(screen_shot(), tree_area(), kFolderYellow, 30)).size() == 5; },
                           5000))
        << "tree: found " << folders.size() << " folders, want Library and its four";
    // The 40 px shift moves the click from the icon onto the folder's name.
    click(folders[2] + QPoint(40, 0)); // Library, Abstract, Image, ...
    EXPECT_TRUE(wait_until([&] { return thumbnails().size() == 3; }, 10000))
        << "found " << thumbnails().size() << " thumbnails";
    save_shot(f, "filemanager.png");
    save_shot(s->main_window().rect.united(f), "filemanager_screen.png");
}

TEST_F(ProgramContent, TickedAndDeletedGoToTheTrash)
{
    // Depends on the previous test's three snapshots. Sorted by name, before[0] and before[2] are
    // the first and last tile.
    const QStringList before = files_in(library() + "/Image");
    ASSERT_EQ(before.size(), 3);
    const QVector<QPoint> x = thumbnails();
    ASSERT_EQ(x.size(), 3);
    // The check box sits in the tile's lower left; the "x" in its upper right.
    const int tile = 100;
    // Tiles are taken as 100 px. A mark at (900,400) puts this click on the check box at
    // (812,484).
    click(x[0] + QPoint(-tile + 12, tile - 16));
    // Right-clicks the third tile's middle, half a tile left of and just below its mark.
    right_click(x[2] + QPoint(-tile / 2, tile / 2 - 10));
    // Lets the context menu open before the keys are sent.
    pause_ms(500);
    keys({"Down", "Down", "Return"}); // rename, delete
    EXPECT_TRUE(wait_until([&] { return files_in(library() + "/Image").size() == 1; }, 5000))
        << files_in(library() + "/Image").join(", ").toStdString();
    // Only the middle snapshot, neither ticked nor deleted, may remain; the other two must be in
    // the trash, in name order.
    EXPECT_EQ(files_in(library() + "/Image"), QStringList{before[1]});
    EXPECT_EQ(content_test::trashedFiles(s->home.path() + "/data"), (QStringList{before[0], before[2]}));
    EXPECT_TRUE(wait_until([&] { return thumbnails().size() == 1; }, 5000));
    // The failure message says the remaining snapshot must be number 1; the log is checked for
    // "num-change 1".
    EXPECT_TRUE(log().contains("num-change 1")) << "the one left is number 1";
}

TEST_F(ProgramContent, PathBarOpensTheFolderInTheFileBrowser)
{
    const QRect f = file_manager();
    // The path bar strip: the right three quarters of the window, 40 px below its top and 50 px
    // high.
    const QRect bar(f.left() + f.width() / 4, f.top() + 40, f.width() * 3 / 4, 50);
    const QVector<QPoint> button = patches(screen_shot(), bar, kFolderYellow, 30);
    ASSERT_FALSE(button.isEmpty()) << "no folder button in the path bar";
    click(button[0]);
    // Each of the two clicks, on the icon and on the label, is expected to run the opener once.
    // That is why the record must hold the same line twice.
    click(button[0] + QPoint(80, 0)); // the path label
    // Each record line is expected to be the folder's path in square brackets.
    const QString want = "[" + library() + "/Image]";
    EXPECT_TRUE(wait_until([&] {
        QFile r(opener_record());
        return r.open(QIODevice::ReadOnly) && QString::fromUtf8(r.readAll()).split('\n', Qt::SkipEmptyParts) ==
                                                  QStringList{want, want};
    }, 5000)) << "the opener was not handed the folder";

    // The close button is taken as 17 px left of the right edge and 15 px below the top.
    click(QPoint(f.right() - 17, f.top() + 15)); // close
    EXPECT_TRUE(s->wait_for_no_dialog(5000)) << "the file manager did not close";
}

TEST_F(ProgramContent, VideoPlaysInACompareCellAndGivesItBack)
{
    const QString clip = library() + "/Video/clip.mp4";
    // ffmpeg writes a 6 s, 640×360, 25 fps H.264 test clip into the Video folder. A nonzero exit
    // stops the test.
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                           "testsrc=duration=6:size=640x360:rate=25", "-c:v", "libx264", "-pix_fmt",
                                           "yuv420p", clip}),
              0);
    ASSERT_TRUE(s->click_toolbar(kCompare, kSingleViewButtons)) << s->last_error.toStdString();
    // Compare mode must show two pane panels; the first belongs to the cell used below.
    ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 2; }, 5000));
    const QRect panel = s->pane_panels().first();
    // The cell above its panel.
    const QRect cell(panel.center().x() - 200, panel.top() - 330, 400, 300);

    // Start the cell's camera first, so that back has one to return to.
    click(QPoint(panel.left() + panel.width() * 15 / 100, panel.top() + panel.height() * 45 / 100));
    Window dialog = s->wait_for_dialog(5000);
    ASSERT_NE(dialog, Window(0)) << "no device chooser";
    press_return_in(dialog);
    ASSERT_TRUE(s->wait_for_no_dialog(5000));
    // Exactly one surface must appear: the cell's camera.
    ASSERT_TRUE(wait_until([&] { return s->surfaces().size() == 1; }, 5000)) << "the cell's camera did not start";
    const QRect surface = s->surfaces().first();
    // The camera counts as live once a counter can be read from its surface at camera size.
    ASSERT_TRUE(wait_until([&] { return counter_in(screen_shot(), surface, QSize(kCamW, kCamH)) >= 0; }, 10000));
    save_shot(s->main_window().rect, "cell_camera.png");

    // The panel shows again on a click; its fourth button is "local video".
    click(surface.center());
    ASSERT_TRUE(wait_until([&] { return s->pane_panels().size() == 2; }, 5000)) << "panel not shown";
    const QRect p = s->pane_panels().first();
    // The point 85% across and 45% down hits the fourth button.
    click(QPoint(p.left() + p.width() * 85 / 100, p.top() + p.height() * 45 / 100));
    dialog = s->wait_for_dialog(5000);
    ASSERT_NE(dialog, Window(0)) << "no file dialog";
    pause_ms(500);
    // Focuses the file dialog before typing, so the name goes into it and not elsewhere.
    QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(dialog), "type", "--delay", "50", "clip.mp4"});
    press_return_in(dialog);
    ASSERT_TRUE(s->wait_for_no_dialog(5000)) << "the file dialog did not close";

    // The failure message calls this the duration; 6000 matches the clip's 6 s counted in
    // milliseconds.
    EXPECT_TRUE(wait_until([&] { return log().contains("6000 ************"); }, 10000)) << "no duration";
    // The cell: the video above a bar with play/pause, times, slider and back.
    const QRect video(surface.left(), surface.top(), surface.width(), surface.height() - 60);
    // The controls' centres are taken to lie 22 px above the surface's bottom edge.
    const int bar_y = surface.bottom() - 22;
    QImage a = screen_shot().copy(video), b;
    // Any difference between two shots of the video area counts as motion.
    EXPECT_TRUE(wait_until([&] { b = screen_shot().copy(video); return b != a; }, 5000)) << "no moving picture";
    pause_ms(1200);
    save_shot(s->main_window().rect, "player.png");

    click(QPoint(surface.left() + 22, bar_y)); // pause
    pause_ms(600);
    a = screen_shot().copy(video);
    pause_ms(1000);
    // Identical shots one second apart show that the pause held.
    EXPECT_EQ(screen_shot().copy(video), a) << "the picture moves while paused";

    // Seek: drag the handle (just right of the blue played part) to the bar's end.
    const QImage shot = screen_shot();
    // Ends as the x of the rightmost pixel matching either played-part colour on the bar row. It
    // stays -1 if none matches.
    int played = -1;
    for (int x = surface.left(); x < surface.right(); ++x)
        if (near_colour(shot.pixel(x, bar_y), 0x008cd2, 60) || near_colour(shot.pixel(x, bar_y), 0x0caa04, 60))
            played = x;
    ASSERT_GT(played, 0) << "no played part on the slider";
    // The handle is taken to sit 7 px past the played part.
    const QPoint handle(played + 7, bar_y);
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(handle.x()), QString::number(handle.y()),
                                  "mousedown", "1"});
    // The pointer moves in four 60 px steps, 240 px in all, so the program sees a drag rather than
    // a jump.
    for (int step = 1; step <= 4; ++step)
        QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(handle.x() + step * 60),
                                      QString::number(handle.y())});
    QProcess::execute("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(wait_until([&] { return log().contains("seek"); }, 3000)) << "no seek";
    // Compared against the paused frame a, since the picture froze there.
    EXPECT_TRUE(wait_until([&] { return screen_shot().copy(video) != a; }, 5000)) << "seeking did not change the picture";

    // The back button is taken as 22 px in from the right edge.
    click(QPoint(surface.right() - 22, bar_y)); // back
    EXPECT_TRUE(wait_until([&] {
        const QVector<QRect> shown = s->surfaces();
        // The surfaces are read afresh each poll, because the one restored after back may differ
        // from the earlier one.
        return shown.size() == 1 && counter_in(screen_shot(), shown.first(), QSize(kCamW, kCamH)) >= 0;
    }, 15000)) << "back did not return the camera to the cell";
    save_shot(s->main_window().rect, "back_to_camera.png");
}

namespace {

// A second program for the Chinese suite. It gets no log path, so nothing reads its log.
std::unique_ptr<Session> g_chinese;

// The same program started in Chinese: the tree shows "资料库" and its
// folders, and a snapshot appears under "图片".
class ProgramContentInChinese : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!camera_address_on_loopback())
            return;
        // The lambda receives the session's home path. It creates the four Chinese library folders
        // and a saved settings file with Chinese as the language and openfilepath inside that
        // home.
        g_chinese = std::make_unique<Session>(QSize(kCamW, kCamH), QStringList{"--fps", "15"}, QString(),
                                              [](const QString &home) {
                                                  const QString dir = home + "/data/Varnel/WirelessConfig";
                                                  QDir().mkpath(dir);
                                                  for (const char *sub : {"视频", "图片", "微课", "文摘"})
                                                      QDir().mkpath(home + QString::fromUtf8("/data/Varnel/Data/资料库/") +
                                                                    QString::fromUtf8(sub));
                                                  QFile f(dir + "/saveset.xml");
                                                  if (f.open(QIODevice::WriteOnly))
                                                      f.write(QStringLiteral(
                                                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                                  "<Parameters>\n<pictureformat>jpg</pictureformat>\n"
                                                                  "<namingmode>time</namingmode>\n"
                                                                  "<namingsuffix>Varnel</namingsuffix>\n"
                                                                  "<videoformat>mp4</videoformat>\n"
                                                                  "<videodefinition>1920*1080</videodefinition>\n"
                                                                  "<openfilepath>%1/data/Varnel/Data</openfilepath>\n"
                                                                  "<DPIzoom>50</DPIzoom>\n<automode></automode>\n"
                                                                  "<language>Chinese</language>\n"
                                                                  "<currentscreennum>0</currentscreennum>\n"
                                                                  "</Parameters>\n")
                                                                  .arg(home)
                                                                  .toUtf8());
                                              });
    }
    static void TearDownTestSuite() { g_chinese.reset(); }
};

} // namespace

TEST_F(ProgramContentInChinese, SnapshotUnderTheChineseTree)
{
    ASSERT_TRUE(g_chinese) << "not inside the camera namespace";
    Session *s = g_chinese.get();
    // The same start as ShowsTheLivePicture: wait for the picture, remember the toolbar, then give
    // the signal check time.
    ASSERT_TRUE(wait_until([&] { return s->pane0_counter() >= 0; }, 20000));
    s->remember_toolbar();
    pause_ms(4500);
    const QString images = s->home.path() + QString::fromUtf8("/data/Varnel/Data/资料库/图片");
    ASSERT_TRUE(s->click_toolbar(kPhoto, kSingleViewButtons)) << s->last_error.toStdString();
    const Window box = s->wait_for_dialog(5000);
    ASSERT_NE(box, Window(0));
    // On failure it prints every picture found plus both folder listings, to show where the
    // snapshot went instead.
    ASSERT_TRUE(wait_until([&] { return files_in(images).size() == 1; }, 5000))
        << picture_files(s->home.path()).join(", ").toStdString() << " folders: "
        << QDir(s->home.path() + "/data/Varnel/Data").entryList().join(",").toStdString() << " "
        << QDir(s->home.path() + QString::fromUtf8("/data/Varnel/Data/资料库")).entryList().join(",").toStdString();
    press_return_in(box);
    ASSERT_TRUE(s->wait_for_no_dialog(5000));

    ASSERT_TRUE(s->click_toolbar(kContent, kSingleViewButtons)) << s->last_error.toStdString();
    QRect f;
    // The same search as file_manager(), which belongs to the other fixture, except that the last
    // match wins rather than the first.
    ASSERT_TRUE(wait_until([&] {
        for (const XWin &w : s->dialogs())
            if (w.rect.width() > 400 && w.rect.height() > 300)
                f = w.rect;
        return !f.isEmpty();
    }, 5000));
    // The same geometry as tree_area().
    const QRect tree(f.left(), f.top() + 45, f.width() / 4, f.height() - 50);
    QVector<QPoint> folders;
    ASSERT_TRUE(wait_until([&] { return (folders = patches(screen_shot(), tree, kFolderYellow, 30)).size() == 5; },
                           5000));
    // Index 1 picks 图片, the second icon in the order given.
    click(folders[1] + QPoint(40, 0)); // 资料库, 图片, 微课, 文摘, 视频
    // The same geometry as list_area().
    const QRect list(f.left() + f.width() / 4 + 4, f.top() + 90, f.width() * 3 / 4 - 8, f.height() - 95);
    // The single snapshot must show as exactly one tile.
    EXPECT_TRUE(wait_until([&] { return patches(screen_shot(), list, kCloseRed, 20).size() == 1; }, 10000));
    save_shot(f, "filemanager_zh.png");
    save_shot(s->main_window().rect.united(f), "filemanager_screen_zh.png");
}
