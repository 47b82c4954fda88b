// The scan window end to end, in the camera namespace: opened from a compare
// pane of the main window, its camera is the real camera library talking to
// camsim. One session (one main window, one simulator) serves the suite.
#include "ScanSession.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using namespace scan;

std::unique_ptr<Session> g_session;

class ScanWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (camera_address_on_loopback())
            g_session = std::make_unique<Session>();
    }
    static void TearDownTestSuite() { g_session.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(g_session) << "not inside the camera namespace (run through scripts/camera-netns --xvfb)";
        ASSERT_TRUE(g_session->listening);
        s = g_session.get();
    }

    // The picture's rectangle on the screen, global logical pixels.
    static QRect shown_picture(takePicture *w)
    {
        const CaptureMapping::View v = w->pane()->capture_view();
        return QRect(v.surface_origin + QPoint(int(v.show.x / v.dpr), int(v.show.y / v.dpr)),
                     QSize(int(v.show.w / v.dpr), int(v.show.h / v.dpr)));
    }

    Session *s = nullptr;
};

TEST_F(ScanWindow, TheMainWindowKeepsAHiddenOneWithoutACamera)
{
    takePicture *w = s->scan();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->pane()->camera_controller()->exists());
}

TEST_F(ScanWindow, CapturesTheWholePictureAtTheCamerasSize)
{
    const QStringList before = s->pictures();
    takePicture *w = s->open_scan(1);
    ASSERT_NE(w, nullptr) << "no live picture in the scan window";
    EXPECT_EQ(w->geometry().size(), s->window->screen()->geometry().size() / 2);
    const QString path = s->capture(w);
    ASSERT_TRUE(path.endsWith(".png")) << path.toStdString();
    EXPECT_EQ(s->pictures().size(), before.size() + 1);
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(1920, 1080));
    EXPECT_LT(difference(saved, simulator_frame(saved)), 6.0) << "the file shows the simulator's frame";
    EXPECT_FALSE(s->window->pane(1)->local_picture().isNull()) << "the compare pane shows the scan";
    EXPECT_FALSE(s->window->pane(1)->camera_running());
}

TEST_F(ScanWindow, CapturesTheDrawnBox)
{
    takePicture *w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton *>("cutbtn")->click();
    ASSERT_TRUE(w->pane()->crop_mode());
    const QRect pic = shown_picture(w);
    // Inside the colour bars, which do not change from frame to frame.
    const QPoint from = pic.topLeft() + QPoint(pic.width() / 10, pic.height() / 20);
    const QPoint to = pic.topLeft() + QPoint(pic.width() * 6 / 10, pic.height() * 4 / 10);
    s->drag_box(w, from, to);
    ASSERT_TRUE(w->crop_box()->isVisible());
    // The box goes along when the window is moved.
    const QRect box_before = w->crop_box()->geometry();
    w->move(w->pos() + QPoint(25, 15));
    spin(300);
    EXPECT_EQ(w->crop_box()->geometry(), box_before.translated(25, 15));
    const QRect pic_now = shown_picture(w);
    ASSERT_EQ(pic_now, pic.translated(25, 15));
    const QRect capture = w->crop_box()->capture_rect().translated(-25, -15);
    const double scale = 1920.0 / pic.width();
    const QRect region(int((capture.x() - pic.x()) * scale), int((capture.y() - pic.y()) * scale),
                       int(capture.width() * scale), int(capture.height() * scale));
    const QString path = s->capture(w);
    ASSERT_FALSE(path.isEmpty());
    const QImage saved(path);
    EXPECT_LE(std::abs(saved.width() - region.width()), 3) << saved.width() << " vs " << region.width();
    EXPECT_LE(std::abs(saved.height() - region.height()), 3) << saved.height() << " vs " << region.height();
    const QImage expected = TestPicture::render(1920, 1080, 0).copy(QRect(region.topLeft(), saved.size()));
    EXPECT_LT(difference(saved, expected), 8.0) << "the file shows the framed region";
}

// The camera turns and mirrors what it draws; the box must cut what is seen.
// Colour bars run left to right across the top 45 % of the frame: white,
// yellow, cyan, green, magenta, red, blue, black, 240 pixels each.
TEST_F(ScanWindow, CapturesWhatTheTurnedAndMirroredViewShows)
{
    struct Case
    {
        const char *name;
        const char *button;
        QRectF box;          // part of the shown picture, as fractions
        QSize size;          // of the saved picture (frame orientation)
        QRgb left, right;    // colours at a quarter and three quarters across it
    } cases[] = {
        // Turned right: the frame's left edge is at the top of the view, its top at the right.
        {"turned right", "rrotationbtn", QRectF(0.6, 0.0, 0.4, 0.2), QSize(384, 432), qRgb(255, 255, 255),
         qRgb(255, 255, 0)},
        // Mirrored: the frame's right edge is at the left of the view.
        {"mirrored", "mirrorbtn", QRectF(0.0, 0.0, 0.2, 0.3), QSize(384, 324), qRgb(0, 0, 255), qRgb(0, 0, 0)},
    };
    for (const Case &c : cases) {
        takePicture *w = s->open_scan(1);
        ASSERT_NE(w, nullptr) << c.name;
        w->findChild<QPushButton *>(c.button)->click();
        spin(300);
        if (!w->pane()->crop_mode())
            w->findChild<QPushButton *>("cutbtn")->click();
        const QRectF e = CaptureMapping::shown_extent(w->pane()->capture_view());
        const QPoint o = w->pane()->capture_view().surface_origin;
        const QRect capture(o + QPoint(int(e.x() + e.width() * c.box.x()), int(e.y() + e.height() * c.box.y())),
                            QSize(int(e.width() * c.box.width()), int(e.height() * c.box.height())));
        w->crop_box()->show_for_capture(capture);
        spin(100);
        const QString path = s->capture(w);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        const QImage saved(path);
        EXPECT_LE(std::abs(saved.width() - c.size.width()), 8) << c.name << " " << saved.width();
        EXPECT_LE(std::abs(saved.height() - c.size.height()), 8) << c.name << " " << saved.height();
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 60;
        };
        const int y = saved.height() / 2;
        EXPECT_TRUE(near(saved.pixel(saved.width() / 4, y), c.left)) << c.name;
        EXPECT_TRUE(near(saved.pixel(saved.width() * 3 / 4, y), c.right)) << c.name;
    }
    // Nothing of this framing is offered to the next tests.
    takePicture *w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    if (w->pane()->crop_mode())
        w->findChild<QPushButton *>("cutbtn")->click();
    w->findChild<QPushButton *>("closebtn")->click();
}

TEST_F(ScanWindow, ATinyBoxCapturesNothingAndSaysSo)
{
    takePicture *w = s->open_scan(2);
    ASSERT_NE(w, nullptr);
    if (!w->pane()->crop_mode())
        w->findChild<QPushButton *>("cutbtn")->click();
    const QRect pic = shown_picture(w);
    const QPoint at = pic.center();
    s->drag_box(w, at, at + QPoint(30, 30));  // 6 x 6 inside the frame
    const QStringList before = s->pictures();
    const bool pane_had_camera = s->window->pane(2)->camera_running();
    EXPECT_TRUE(s->capture(w).isEmpty()) << "nothing reported as saved";
    EXPECT_TRUE(w->isVisible()) << "the window stays open";
    EXPECT_TRUE(w->pane()->camera_running());
    EXPECT_EQ(s->pictures(), before);
    EXPECT_EQ(s->window->pane(2)->camera_running(), pane_had_camera);
    auto *hint = w->findChild<QMessageBox *>("scanHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible()) << "the teacher is told";
    hint->done(0);
    w->findChild<QPushButton *>("cutbtn")->click();  // crop off: the box is forgotten
}

TEST_F(ScanWindow, ClosingEndsTheConnectionAndASecondRequestReplacesTheWindow)
{
    takePicture *w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    const int with_scan = s->clients();
    w->findChild<QPushButton *>("closebtn")->click();
    EXPECT_FALSE(w->pane()->camera_controller()->exists());
    EXPECT_TRUE(waitUntil([&] { return s->clients() == with_scan - 1; }, 5000))
        << "the simulator still sees the scan window's connection";

    w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    const int one_scan = s->clients();
    takePicture *second = s->open_scan(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, w);
    EXPECT_EQ(s->window->findChildren<takePicture *>().size(), 1);
    spin(500);
    EXPECT_EQ(s->clients(), one_scan) << "the replaced window's connection ended";

    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_FALSE(second->pane()->camera_controller()->exists()) << "Esc closes the camera";
}

TEST_F(ScanWindow, BookScanningKeepsTheBoxAndSavesOnePdf)
{
    // Pages of earlier tests are saved away first.
    takePicture *w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton *>("pdfbtn")->click();
    if (auto *hint = w->findChild<QMessageBox *>("scanHint"))
        hint->done(0);
    w->findChild<QPushButton *>("cutbtn")->click();
    ASSERT_TRUE(w->pane()->crop_mode());
    const QRect pic = shown_picture(w);
    s->drag_box(w, pic.topLeft() + QPoint(40, 20), pic.topLeft() + QPoint(pic.width() / 2, pic.height() / 3));
    const QRect first_box = w->crop_box()->geometry();
    QSize page_size;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            w = s->open_scan(1);
            ASSERT_NE(w, nullptr) << "page " << page;
            spin(200);
            EXPECT_TRUE(w->crop_box()->isVisible()) << "the box is offered again, page " << page;
            EXPECT_LE((w->crop_box()->geometry().topLeft() - first_box.topLeft()).manhattanLength(), 2) << page;
        }
        const QString path = s->capture(w);
        ASSERT_FALSE(path.isEmpty()) << "page " << page;
        const QSize size = QImage(path).size();
        if (page == 1)
            page_size = size;
        EXPECT_EQ(size, page_size) << "one framing for every page";
    }
    w = s->open_scan(1);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton *>("pdfbtn")->click();
    const QString pdf = w->last_hint();
    ASSERT_TRUE(pdf.endsWith(".pdf")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("/Library/Abstract/Scan_")) << pdf.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+3\\b"))) << out.toStdString();
    if (auto *hint = w->findChild<QMessageBox *>("scanHint"))
        hint->done(0);
    w->findChild<QPushButton *>("closebtn")->click();
}

} // namespace

namespace {

// Pictures of the window for people to look at (not a check): set
// PZ_SCAN_SHOTS to a folder. Run once with and once without a compositor.
TEST_F(ScanWindow, Screenshots)
{
    const QString dir = qEnvironmentVariable("PZ_SCAN_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "PZ_SCAN_SHOTS not set";
    const QString tag = qEnvironmentVariable("PZ_SCAN_SHOTS_TAG", "plain");
    for (const QString language : {"English", "Chinese"}) {
        // A program started in that language.
        g_session.reset();
        g_session = std::make_unique<Session>(QSize(1920, 1080), language);
        s = g_session.get();
        takePicture *w = s->open_scan(1);
        ASSERT_NE(w, nullptr);
        spin(500);
        auto shot = [&](const QString &name) {
            const QRect g = w->frameGeometry().adjusted(-20, -20, 20, 20);
            QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), g.width(), g.height())
                .save(QStringLiteral("%1/scan-%2-%3-%4.png").arg(dir, name, language, tag));
        };
        shot("nobox");
        if (!w->pane()->crop_mode())
            w->findChild<QPushButton *>("cutbtn")->click();
        const QRect pic = shown_picture(w);
        s->drag_box(w, pic.topLeft() + QPoint(pic.width() / 5, pic.height() / 6),
                    pic.topLeft() + QPoint(pic.width() * 3 / 4, pic.height() * 2 / 3));
        // The pointer over the right edge shows its handle.
        QMouseEvent hover(QEvent::MouseMove, QPoint(w->crop_box()->width() - 8, w->crop_box()->height() / 2),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->crop_box(), &hover);
        spin(500);
        shot("box");
        // The compare pane showing the cut.
        s->capture(w);
        spin(500);
        const QRect m = s->window->frameGeometry();
        QGuiApplication::primaryScreen()->grabWindow(0, m.x(), m.y(), m.width(), m.height())
            .save(QStringLiteral("%1/main-with-scan-%2-%3.png").arg(dir, language, tag));
    }
}

} // namespace
