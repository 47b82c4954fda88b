// The recorder's windows under a real X display: the region selector's
// scaling, full-screen toggle and mouse zones, and a whole recording driven
// through the windows as a user would.
#include "ChildTest.h"
#include "CountdownWidget.h"
#include "MainWidget.h"
#include "MediaProbe.h"
#include "ModalCloser.h"
#include "MovingPattern.h"
#include "PrivateXServer.h"
#include "RecordCtrl.h"
#include "RecordWidget.h"
#include "TilePattern.h"
#include "logic/ElapsedTime.h"
#include "platform/CompositorWatch.h"
#include "platform/Sollun.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The event goes straight to the widget through sendEvent, not through the window system; a move
// names no changed button, other types name the left one, and buttons is the set held down.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press at `from`, drag by `d`, release (positions in the widget at press time).
void drag(QWidget *w, const QPoint &from, const QPoint &d)
{
    sendMouse(w, QEvent::MouseMove, from, Qt::NoButton); // hover picks the zone
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The target is fixed in screen coordinates, so the release lands on the same screen point
    // even after the move has shifted the widget.
    const QPoint globalTarget = w->mapToGlobal(from) + d;
    QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(globalTarget), globalTarget, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    sendMouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(globalTarget), Qt::NoButton);
}

// Returns an empty string when no label has that object name, so a renamed label shows up as a
// text mismatch rather than a crash.
QString labelText(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QString();
}

// Returns null when no button has that name; the tests use the result without checking.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}
} // namespace

// Each test starts from an 800 x 500 selector placed 400,300 from the primary screen's corner, at
// scale 1.0.
class RegionSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = QGuiApplication::primaryScreen()->geometry();
        w.show();
        w.setGeometry(screen.x() + 400, screen.y() + 300, 800, 500);
        w.adaptSize(1.0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    RecordWidget w;
    QRect screen;
};

// At scale 0.5 the border, margin and button size follow the OverlayGeometry rules (1, 5 and 50 x
// 15), while the size label still shows the real 800 x 500.
TEST_F(RegionSelector, ScalesToTheScreen)
{
    w.adaptSize(0.5);
    EXPECT_EQ(w.borderWidth(), 1);
    EXPECT_EQ(w.edgeMargin(), 5);
    EXPECT_EQ(button(&w, "startBtn")->size(), QSize(50, 15));
    EXPECT_EQ(labelText(&w, "label_widget_size"), QStringLiteral("800 x 500"));
}

// While full screen, the button shows the restore caption and a drag from the middle does not move
// the window.
TEST_F(RegionSelector, FullScreenToggleAndResizeLeavesFullScreen)
{
    const QRect before = w.geometry();
    QTest::mouseClick(button(&w, "fullBtn"), Qt::LeftButton);
    EXPECT_EQ(w.geometry(), screen);
    EXPECT_TRUE(w.fullScreenFlag());
    EXPECT_EQ(button(&w, "fullBtn")->text(), QStringLiteral("还原"));
    EXPECT_EQ(labelText(&w, "label_widget_size"), QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));

    drag(&w, QPoint(w.width() / 2, w.height() / 2), QPoint(30, 30)); // full screen cannot move
    EXPECT_EQ(w.geometry(), screen);

    QTest::mouseClick(button(&w, "fullBtn"), Qt::LeftButton);
    EXPECT_EQ(w.geometry(), before);
    EXPECT_EQ(button(&w, "fullBtn")->text(), QStringLiteral("全屏"));

    // After entering full screen again, pulling the right edge 100 px inwards clears the flag and
    // shrinks the width from the screen width, rather than restoring the saved region.
    QTest::mouseClick(button(&w, "fullBtn"), Qt::LeftButton);
    drag(&w, QPoint(w.width() - 2, w.height() / 2), QPoint(-100, 0)); // right edge inwards
    EXPECT_FALSE(w.fullScreenFlag());
    EXPECT_EQ(button(&w, "fullBtn")->text(), QStringLiteral("全屏"));
    EXPECT_EQ(w.width(), screen.width() - 100);
}

// The first drag moves the window by exactly the drag offset.
TEST_F(RegionSelector, MovesInsideTheScreenAndFreezesAfterStart)
{
    const QRect before = w.geometry();
    drag(&w, QPoint(w.width() / 2, w.height() / 2), QPoint(25, -40));
    EXPECT_EQ(w.geometry(), before.translated(25, -40));
    // The move is clamped per axis: x would leave the screen and stays at +25, while y still moves
    // 10 down, from -40 to -30.
    drag(&w, QPoint(w.width() / 2, w.height() / 2), QPoint(-5000, 10)); // x would leave the screen
    EXPECT_EQ(w.geometry(), before.translated(25, -30));

    QSignalSpy start(&w, &RecordWidget::record_start);
    // After start the selector stops selecting; it is shown again so that both a middle drag and a
    // corner drag can be tried, and neither may change the geometry.
    QTest::mouseClick(button(&w, "startBtn"), Qt::LeftButton);
    EXPECT_EQ(start.size(), 1);
    EXPECT_FALSE(w.selecting());
    w.show();
    const QRect fixed = w.geometry();
    drag(&w, QPoint(w.width() / 2, w.height() / 2), QPoint(20, 20));
    drag(&w, QPoint(2, 2), QPoint(-20, -20));
    EXPECT_EQ(w.geometry(), fixed);
}

// trchange gets "Korean" in both rounds, yet the English catalogue must give English texts, so the
// captions follow the installed translator and not the language name.
TEST(RecorderCatalogues, KoreanAndEnglishTextsReachTheWindows)
{
    const struct {
        const char *file;
        const char *full, *start;
    } cases[] = {{"/ko_CN.qm", "전체 화면", "녹화 시작"}, {"/en_CN.qm", "Full screen", "Start recording"}};
    for (const auto &c : cases) {
        QTranslator tr;
        ASSERT_TRUE(tr.load(QCoreApplication::applicationDirPath() + QLatin1String(c.file))) << c.file;
        QCoreApplication::installTranslator(&tr);
        RecordWidget w;
        w.trchange(QStringLiteral("Korean"));
        EXPECT_EQ(button(&w, "fullBtn")->text(), QString::fromUtf8(c.full)) << c.file;
        EXPECT_EQ(button(&w, "startBtn")->text(), QString::fromUtf8(c.start)) << c.file;
        // The translator is removed before it goes out of scope, so the next round sees only its
        // own catalogue.
        QCoreApplication::removeTranslator(&tr);
    }
}

class RecorderProgram : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString settingsPath() const { return dir.path() + QStringLiteral("/saveset.xml"); }
    QString library() const { return dir.path() + QStringLiteral("/data"); }
    // Writes a complete settings file: suffix naming with prefix Varnel, mp4, the given video size
    // and library root, English, and monitor 0.
    void writeSettings(const QString &openfilepath, const char *videodefinition)
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n"
                               "    <namingmode>suffix</namingmode>\n    <namingsuffix>Varnel</namingsuffix>\n"
                               "    <videoformat>mp4</videoformat>\n    <videodefinition>%1</videodefinition>\n"
                               "    <openfilepath>%2</openfilepath>\n    <language>English</language>\n"
                               "    <currentscreennum>0</currentscreennum>\n</Parameters>\n")
                    .arg(QLatin1String(videodefinition), openfilepath)
                    .toUtf8());
    }
};

TEST_F(RecorderProgram, RecordsPausesResumesAndStopsThroughTheWindows)
{
    // An empty Varnel_0009.mp4 in the video folder makes the recording take the next number,
    // Varnel_0010.mp4.
    const QString videos = library() + QStringLiteral("/Library/Video/");
    ASSERT_TRUE(QDir().mkpath(videos));
    QFile(videos + QStringLiteral("Varnel_0009.mp4")).open(QIODevice::WriteOnly);
    writeSettings(library(), "1280*720");

    MainWidget main(settingsPath());
    ASSERT_FALSE(main.quitting());
    main.open_recorder();
    RecordCtrl *bar = main.controlBar();
    RecordWidget *selector = bar->regionSelector();
    const QRect S = QGuiApplication::primaryScreen()->geometry();
    // The selector opens centred at half the screen's size, whatever the 1280*720 setting, and the
    // control bar stays hidden until recording starts.
    EXPECT_EQ(selector->geometry(), QRect(S.width() / 4, S.height() / 4, S.width() / 2, S.height() / 2));
    EXPECT_FALSE(bar->isVisible());
    // The pattern lies under the region so the encoder gets motion; raise keeps the selector above
    // it.
    MovingPattern pattern(selector->geometry());
    selector->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));

    QSignalSpy started(bar->library(), &Sollun::sig_record_started);
    QSignalSpy status(bar, &RecordCtrl::record_status);
    QTest::mouseClick(button(selector, "startBtn"), Qt::LeftButton); // runs the 3-2-1 countdown
    // The signal may already have arrived during the click's countdown, so a count of one is
    // accepted without waiting.
    ASSERT_TRUE(started.size() == 1 || started.wait(5000));
    QElapsedTimer running;
    running.start();
    QTest::qWait(50);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->countdown()->isVisible());
    EXPECT_EQ(status.size(), 1);

    QTest::qWait(2300);
    QTest::mouseClick(button(bar, "pauseBtn"), Qt::LeftButton);
    // runMs adds up only the running spans, about 2.3 s before the pause and 1.8 s after it, so
    // the expected duration leaves out the 1.6 s pause.
    qint64 runMs = running.elapsed();
    EXPECT_TRUE(bar->isPaused());
    const QString pausedAt = labelText(bar, "label_time");
    QTest::qWait(1600);
    EXPECT_EQ(labelText(bar, "label_time"), pausedAt) << "the clock ran while paused";
    QTest::mouseClick(button(bar, "pauseBtn"), Qt::LeftButton);
    running.restart();
    QTest::qWait(1800);

    // Made just before stop, the closer catches only the save box, whose text must be the saved
    // file's path.
    ModalCloser closer;
    runMs += running.elapsed();
    QTest::mouseClick(button(bar, "stopBtn"), Qt::LeftButton);
    const QString expected = videos + QStringLiteral("Varnel_0010.mp4");
    ASSERT_EQ(closer.texts, QStringList{expected});
    EXPECT_EQ(closer.titles, QStringList{QCoreApplication::translate("RecordCtrl", "保存结果")});
    // About 4.1 s of running must count as 3 or 4 whole seconds, and the label must show that
    // count in the ElapsedTime format.
    EXPECT_GE(bar->elapsedSeconds(), 3);
    EXPECT_LE(bar->elapsedSeconds(), 4);
    EXPECT_EQ(labelText(bar, "label_time"), ElapsedTime::text(bar->elapsedSeconds()));
    // The scratch folder is still there after the save.
    EXPECT_TRUE(QDir(bar->tempFolder()).exists());

    const MediaProbe m = MediaProbe::of(expected);
    EXPECT_TRUE(m.formatName.contains(QStringLiteral("mp4")));
    EXPECT_EQ(m.codec, QStringLiteral("h264"));
    EXPECT_EQ(m.width, 1280);
    EXPECT_EQ(m.height, 720);
    // The file's duration must match the running time within 0.4 s, which shows the paused span
    // was not recorded.
    EXPECT_NEAR(m.duration, runMs / 1000.0, 0.4);
    EXPECT_TRUE(m.decodesCleanly);
}

// With Video a plain file, start must end in record_delete and a box with the start-recording
// title, and both the countdown and the bar end hidden.
TEST_F(RecorderProgram, LibraryFailureIsShownAndEndsTheRecording)
{
    // "Video" is a plain file, so neither the video nor the scratch folder can be made.
    ASSERT_TRUE(QDir().mkpath(library() + QStringLiteral("/Library")));
    ASSERT_TRUE(QFile(library() + QStringLiteral("/Library/Video")).open(QIODevice::WriteOnly));
    writeSettings(library(), "640*480");
    MainWidget main(settingsPath());
    main.open_recorder();
    RecordCtrl *bar = main.controlBar();
    QSignalSpy over(bar, &RecordCtrl::record_delete);
    ModalCloser closer;
    QTest::mouseClick(button(bar->regionSelector(), "startBtn"), Qt::LeftButton);
    // The signal may already have arrived during the click, so a count of one is accepted without
    // waiting.
    ASSERT_TRUE(over.size() == 1 || over.wait(5000));
    EXPECT_EQ(closer.titles, QStringList{QCoreApplication::translate("RecordCtrl", "开始录制")});
    EXPECT_FALSE(bar->countdown()->isVisible());
    EXPECT_FALSE(bar->isVisible());
}

// Child side of the recorded-picture test, on the parent's private X server:
// a tile pattern fills the screen, the region selector sits where the program
// puts it, and one recording is made through the windows, countdown included.
// Without a compositor the countdown's pixels stay on screen until the windows
// beneath repaint, so a grab that starts too early keeps them.
class Child : public RecorderProgram
{
};

// The settings ask for half the screen's size, the same as the selector's own size, so the
// recording needs no scaling; the saved path goes to stdout after "VIDEO " for the parent to find.
TEST_F(Child, DISABLED_RecordTilesThroughTheWindows)
{
    const QString root = qEnvironmentVariable("PZ_TEST_LIBRARY");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Library/Video")));
    const QRect S = QGuiApplication::primaryScreen()->geometry();
    writeSettings(root, QStringLiteral("%1*%2").arg(S.width() / 2).arg(S.height() / 2).toLatin1().constData());
    QCursor::setPos(S.topLeft()); // the grab draws the pointer; keep it off the region
    MainWidget main(settingsPath());
    ASSERT_FALSE(main.quitting());
    main.open_recorder();
    RecordCtrl *bar = main.controlBar();
    RecordWidget *selector = bar->regionSelector();
    TilePattern pattern(S, selector->geometry());
    selector->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
    // The pause lets the pattern and the selector paint before the countdown starts.
    QTest::qWait(300);

    QSignalSpy started(bar->library(), &Sollun::sig_record_started);
    QTest::mouseClick(button(selector, "startBtn"), Qt::LeftButton); // runs the 3-2-1 countdown
    ASSERT_TRUE(started.size() == 1 || started.wait(5000));
    // 1.5 s of recording gives the parent frames at 0 s and 1 s to check.
    QTest::qWait(1500);
    ModalCloser closer;
    QTest::mouseClick(button(bar, "stopBtn"), Qt::LeftButton);
    ASSERT_EQ(closer.texts.size(), 1);
    // The parent reads this from its merged output channel, so the line can appear among gtest's
    // own output.
    printf("VIDEO %s\n", qPrintable(closer.texts.first()));
}

// The recording runs in a child process on its own 1280 x 720 Xvfb screen, so the tile pattern
// owns the whole display; this side decodes frames and compares them with the pattern.
TEST(RecordedPicture, FirstFrameShowsTheRegionAndNoCountdown)
{
    PrivateXServer x;
    ASSERT_TRUE(x.start(QSize(1280, 720))) << "Xvfb did not start";
    QTemporaryDir dir;
    std::unique_ptr<QProcess> child(ChildTest::start(
        "RecordTilesThroughTheWindows",
        {QStringLiteral("DISPLAY=") + QString::fromLatin1(x.name()), QStringLiteral("PZ_TEST_LIBRARY=") + dir.path()}));
    // The 60 s limit has to cover the child's startup, countdown, recording and encoding.
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child->readAll());
    ASSERT_EQ(child->exitCode(), 0) << qPrintable(out);
    const int at = out.indexOf(QStringLiteral("VIDEO "));
    ASSERT_GE(at, 0) << qPrintable(out);
    // The path is the rest of the line after the six characters of "VIDEO ".
    const QString video = out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();

    // The selector's region is the middle quarter of the 1280 x 720 screen, recorded at its own size.
    const QImage want = TilePattern::expected(QSize(640, 360));
    // The recording look keeps a 1-pixel frame around the region: leave the edges out.
    constexpr int kFrameEdge = 3;
    // Both frames are compared block by block, so countdown pixels left on screen when the grab
    // starts show up as blocks that do not match.
    const struct {
        const char *what;
        double seconds;
    } frames[] = {{"first frame", 0.0}, {"one second in", 1.0}};
    for (const auto &f : frames) {
        const QImage shot = MediaProbe::frameAt(video, f.seconds);
        ASSERT_EQ(shot.size(), want.size()) << f.what;
        const int off = TilePattern::blocksOff(shot, want, kFrameEdge);
        EXPECT_EQ(off, 0) << f.what << ": blocks unlike the pattern under the region";
        if (off != 0) {
            // The file name carries the frame's time, so the two frames are saved as
            // recorded-0s.png and recorded-1s.png.
            const QString kept = QDir::temp().filePath(QStringLiteral("recorded-%1s.png").arg(f.seconds));
            shot.save(kept);
            ADD_FAILURE() << "the recorded picture is kept in " << qPrintable(kept);
        }
    }
}

// Last in the file: the requested quit stops every later event loop of the process.
TEST_F(RecorderProgram, MissingLibraryRootShowsErrnoAndQuits)
{
    // The closer must exist before MainWidget, because constructing it already shows the modal
    // box.
    ModalCloser closer;
    MainWidget main(settingsPath()); // no settings file: created empty, defaults used
    // With no settings file the library root is empty, so the constructor shows the message and
    // asks to quit.
    EXPECT_TRUE(main.quitting());
    // Language defaults to English, whose catalogue lies next to the program.
    ASSERT_EQ(closer.texts.size(), 1);
    // The text must begin with the source key and also equal its translation, so the loaded
    // catalogue's version has to keep the key's opening.
    EXPECT_TRUE(closer.texts.first().startsWith(QStringLiteral("Errno...")));
    EXPECT_EQ(closer.texts.first(), QCoreApplication::translate("MainWidget", "Errno..."));
    EXPECT_EQ(closer.titles, QStringList{QCoreApplication::translate("MainWidget", "提示")});
    EXPECT_TRUE(QFile::exists(settingsPath()));
    EXPECT_EQ(QFile(settingsPath()).size(), 0);
}

// Without a compositor X11 shows a translucent window's inside black; the
// selector then shows only its frame and controls, and what lies below stays
// visible inside it. With one, the whole window blends.
TEST_F(RegionSelector, InsideShowsWhatLiesBelowWithOrWithoutACompositor)
{
    // A red window with the selector's geometry lies under it; whichever path applies, the centre
    // of the selector must show that red on screen.
    QWidget below;
    below.setWindowFlags(Qt::FramelessWindowHint);
    below.setStyleSheet(QStringLiteral("background: rgb(200, 30, 30);"));
    below.setGeometry(w.geometry());
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    w.raise();
    // The mask is checked against the compositor's state at this moment: with one active, the
    // window has no mask at all.
    const platform::CompositorWatch compositor;
    const QPoint centre(w.width() / 2, w.height() / 3);
    if (compositor.active()) {
        EXPECT_TRUE(w.mask().isEmpty());
    } else {
        EXPECT_FALSE(w.mask().contains(centre)) << "the inside would show black";
        EXPECT_TRUE(w.mask().contains(QPoint(0, w.height() / 2))) << "the frame line is gone";
        // Each control button's centre must stay inside the mask so the button stays visible.
        for (const char *name : {"startBtn", "cancelBtn", "fullBtn"}) {
            QPushButton *b = button(&w, name);
            EXPECT_TRUE(w.mask().contains(b->mapTo(&w, b->rect().center()))) << name;
        }
    }
    // The wait lets both windows paint before one pixel is grabbed from the root window (id 0).
    QTest::qWait(300);
    const QPoint g = w.mapToGlobal(centre);
    const QColor seen = QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), 1, 1).toImage().pixelColor(0, 0);
    // The limits leave room for blending: red above 150 and green below 80 accept the 200,30,30
    // window seen through a translucent inside.
    EXPECT_GT(seen.red(), 150) << "inside the selector: " << seen.name().toStdString();
    EXPECT_LT(seen.green(), 80);
}
