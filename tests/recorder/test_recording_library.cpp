// The recording library against a real X display: timing rules, geometry,
// errors, the finished file, and what survives a kill -9.
#include "ChildTest.h"
#include "MediaProbe.h"
#include "MovingPattern.h"
#include "platform/CaptureGeometry.h"
#include "platform/RecordingClock.h"
#include "platform/Sollun.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {
// The frame interval in microseconds. In the clock test, a frame 15000 after the last kept one is
// dropped, while one exactly 40000 after it is kept.
constexpr std::int64_t kFrameUs = 40000;
} // namespace

// Media time is wall time minus the first frame's time minus all paused time. For example, the
// pause from 1310000 to 3310000 takes off 2000000, so the frame at 3350000 gets 3350000 - 1000000
// - 2000000 = 350000.
TEST(RecordingClock, TimestampsAreWallTimeMinusPauses)
{
    // op: 'f' frame (expect), 'p' pause, 'r' resume
    const struct {
        // 'f' offers a frame, 'p' pauses and anything else resumes.
        char op;
        // Wall time in microseconds.
        std::int64_t at;
        // The expected media time of a frame, where -1 means the clock drops it. This field is
        // ignored for pause and resume steps.
        std::int64_t expect;
    } steps[] = {
        {'f', 1000000, 0},       {'f', 1040000, 40000},   {'f', 1055000, -1},      // burst: too soon
        {'f', 1120000, 120000},  {'f', 1300000, 300000},  // a slow frame keeps its true time
        {'p', 1310000, 0},       {'f', 1350000, -1},      {'f', 2000000, -1},      // paused
        {'r', 3310000, 0},       {'f', 3350000, 350000},  {'p', 3400000, 0},       {'p', 3500000, 0}, // double pause
        {'r', 4400000, 0},       {'f', 4440000, 440000},
    };
    // A second pause while already paused does not move the pause start. The pause from 3400000 to
    // 4400000 takes off 1000000, so 4440000 - 1000000 - 3000000 = 440000.
    RecordingClock clock(kFrameUs);
    for (const auto &s : steps) {
        if (s.op == 'f')
            EXPECT_EQ(clock.frameTime(s.at), s.expect) << s.at;
        else if (s.op == 'p')
            clock.pause(s.at);
        else
            clock.resume(s.at);
    }
    // Dropped frames do not matter here. The result is 4500000 - 1000000 - 3000000 of pauses =
    // 500000.
    EXPECT_EQ(clock.mediaTime(4500000), 500000);
}

// The relative rectangle is moved by the monitor's origin, multiplied by dpr and clipped to the
// monitor. The output size comes from w and h rounded down to even numbers, and a 0 takes the
// region's size.
TEST(CaptureGeometry, RegionRelativeToItsMonitor)
{
    // A second monitor to the right of a 1920-wide first one. The case {100,50} lands at 2020,50.
    const QRect second(1920, 0, 1920, 1080);
    const struct {
        QRect relative;
        QRect monitor;
        double dpr;
        // The requested output size. In the hi-dpi case, w=641 becomes 640 and h=0 takes the
        // region's 400.
        int w, h;
        // False when the region lies outside its monitor or the monitor is a null rectangle. In
        // those cases region and output are not checked.
        bool valid;
        QRect region;
        QSize output;
    } cases[] = {
        {{100, 50, 800, 600}, second, 1.0, 1280, 720, true, {2020, 50, 800, 600}, {1280, 720}},
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1.0, 1920, 1080, true, {0, 0, 1920, 1080}, {1920, 1080}},
        {{1800, 1000, 400, 400}, {0, 0, 1920, 1080}, 1.0, 0, 0, true, {1800, 1000, 120, 80}, {120, 80}}, // clipped
        {{10, 10, 301, 201}, {0, 0, 1920, 1080}, 1.0, 0, 0, true, {10, 10, 301, 201}, {300, 200}},       // even sizes
        {{10, 10, 300, 200}, {0, 0, 3840, 2160}, 2.0, 641, 0, true, {20, 20, 600, 400}, {640, 400}},     // hi-dpi
        {{5000, 10, 300, 200}, {0, 0, 1920, 1080}, 1.0, 640, 480, false, {}, {}},                         // outside
        {{10, 10, 300, 200}, QRect(), 1.0, 640, 480, false, {}, {}},                                      // no monitor
    };
    for (const auto &c : cases) {
        const CaptureGeometry g = CaptureGeometry::compute(c.relative, c.monitor, c.dpr, c.w, c.h);
        // The relative x only labels the failing case.
        EXPECT_EQ(g.valid, c.valid) << c.relative.x();
        if (c.valid) {
            EXPECT_EQ(g.region, c.region) << c.relative.x();
            EXPECT_EQ(g.output, c.output) << c.relative.x();
        }
    }
}

// Each test gets a fresh scratch folder and library object. file() names a path inside that
// folder.
class RecordingLibrary : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Sollun lib;
    QString file(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(RecordingLibrary, RecordsScaledH264WhoseDurationIsTheRunningTime)
{
    // A moving picture under the captured area gives the encoder changing frames. The 200 ms wait
    // lets it appear.
    MovingPattern pattern(QRect(100, 100, 800, 450));
    QTest::qWait(200);
    QSignalSpy started(&lib, &Sollun::sig_record_started);
    QSignalSpy errors(&lib, &Sollun::sig_record_error);
    const QString out = file("clip.mp4");
    // An 800x450 area is scaled to a 640x360 output.
    ASSERT_TRUE(lib.start(QRect(100, 100, 800, 450), out, QString(), 640, 360, true, 0));
    // start() returning true does not mean recording has begun. Only the started signal confirms
    // it. On failure, the error signal's second argument is printed.
    ASSERT_TRUE(started.wait(5000)) << (errors.isEmpty() ? "" : errors.first().at(1).toString().toStdString());
    QElapsedTimer running;
    running.start();
    QTest::qWait(2000);
    lib.pause();
    // runMs counts only the running stretches, about 2000 + 1500 ms. It leaves out the 1500 ms
    // pause, and the file's duration must match it within 0.35 s.
    qint64 runMs = running.elapsed();
    QTest::qWait(1500);
    lib.resume();
    running.restart();
    QTest::qWait(1500);
    runMs += running.elapsed();
    EXPECT_TRUE(lib.stop());
    EXPECT_TRUE(errors.isEmpty());

    const MediaProbe m = MediaProbe::of(out);
    EXPECT_TRUE(m.formatName.contains(QStringLiteral("mp4"))) << m.formatName.toStdString();
    EXPECT_EQ(m.codec, QStringLiteral("h264"));
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.height, 360);
    EXPECT_NEAR(m.duration, runMs / 1000.0, 0.35);
    EXPECT_TRUE(m.decodesCleanly);
    EXPECT_TRUE(MediaProbe::isFastStartMp4(out));
    // Stopping must leave no .clip.mp4.finishing file beside the output.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/.clip.mp4.finishing")));
    const Sollun::Stats st = lib.stats();
    // Every frame the library counts as encoded must be in the file.
    EXPECT_EQ(st.encoded, m.frames);
    EXPECT_GT(st.encoded, 0);
}

TEST_F(RecordingLibrary, RefusalsArriveAsErrorSignals)
{
    QSignalSpy errors(&lib, &Sollun::sig_record_error);
    // These refusals return false at once and still report through the error signal. The last
    // argument 7 is expected to be refused as bad arguments.
    EXPECT_FALSE(lib.start(QRect(0, 0, 100, 100), file("a.mp4"), QString(), 640, 480, true, 7));
    // The region at x=5000 is expected to be refused as bad arguments.
    EXPECT_FALSE(lib.start(QRect(5000, 0, 100, 100), file("b.mp4"), QString(), 640, 480, true, 0));
    qputenv("XDG_SESSION_TYPE", "wayland");
    // A session that claims to be Wayland is refused as unsupported, and the message names
    // Wayland.
    EXPECT_FALSE(lib.start(QRect(0, 0, 100, 100), file("c.mp4"), QString(), 640, 480, true, 0));
    qunsetenv("XDG_SESSION_TYPE");
    // The signals may be queued, so the test either waits or finds all three already there.
    ASSERT_TRUE(errors.wait(2000) || errors.size() >= 3);
    // A short extra wait lets any further signal arrive, so the exact count of 3 means something.
    QTest::qWait(50);
    ASSERT_EQ(errors.size(), 3);
    EXPECT_EQ(errors.at(0).at(0).toInt(), int(Sollun::ErrorArguments));
    EXPECT_EQ(errors.at(1).at(0).toInt(), int(Sollun::ErrorArguments));
    EXPECT_EQ(errors.at(2).at(0).toInt(), int(Sollun::ErrorUnsupported));
    EXPECT_TRUE(errors.at(2).at(1).toString().contains(QStringLiteral("Wayland")));
    EXPECT_FALSE(lib.stop()); // nothing was recorded
    EXPECT_FALSE(QFileInfo::exists(file("a.mp4")));
}

TEST_F(RecordingLibrary, UnwritableFileIsReportedAndStartWhileRecordingIsRefused)
{
    QSignalSpy errors(&lib, &Sollun::sig_record_error);
    QSignalSpy started(&lib, &Sollun::sig_record_started);
    // A folder that does not exist still lets start() succeed. The failure comes later as an
    // encoder error, and the started signal never fires.
    ASSERT_TRUE(lib.start(QRect(0, 0, 320, 240), file("missing/dir/x.mp4"), QString(), 320, 240, true, 0));
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(errors.first().at(0).toInt(), int(Sollun::ErrorEncoder));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(lib.stop());

    errors.clear();
    ASSERT_TRUE(lib.start(QRect(0, 0, 320, 240), file("ok.mp4"), QString(), 320, 240, true, 0));
    ASSERT_TRUE(started.wait(5000));
    // Starting while a recording runs returns false, reports busy and creates no file.
    EXPECT_FALSE(lib.start(QRect(0, 0, 320, 240), file("second.mp4"), QString(), 320, 240, true, 0));
    ASSERT_TRUE(errors.wait(2000));
    EXPECT_EQ(errors.first().at(0).toInt(), int(Sollun::ErrorBusy));
    QTest::qWait(300);
    EXPECT_TRUE(lib.stop());
    EXPECT_FALSE(QFileInfo::exists(file("second.mp4")));
}

// Child side of the kill test: records until it is killed.
TEST(Child, DISABLED_RecordUntilKilled)
{
    MovingPattern pattern(QRect(0, 0, 640, 480));
    Sollun lib;
    QSignalSpy started(&lib, &Sollun::sig_record_started);
    ASSERT_TRUE(lib.start(QRect(0, 0, 640, 480), qEnvironmentVariable("SOLLUN_TEST_OUT"), QString(), 640, 480,
                          true, 0));
    ASSERT_TRUE(started.wait(5000));
    // The parent waits for this line. The flush sends it at once instead of leaving it in a pipe
    // buffer.
    printf("RECORDING\n");
    fflush(stdout);
    // Keeps recording far longer than the parent waits before it kills this process.
    QTest::qWait(60000);
}

TEST(KilledRecording, PartialFilePlaysUpToTheLastSecondOrTwo)
{
#ifdef PZ_SANITIZED
    GTEST_SKIP() << "the encoder runs too slowly under the sanitizers to tell what a kill loses";
#endif
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/killed.mp4");
    // The output path reaches the child through its environment. The DISABLED_ child test runs
    // only when started this way.
    std::unique_ptr<QProcess> child(ChildTest::start("RecordUntilKilled", {QStringLiteral("SOLLUN_TEST_OUT=") + out}));
    ASSERT_TRUE(ChildTest::waitForOutput(child.get(), "RECORDING", 15000));
    // About 4.5 s of recording. The file must then keep at least 2.4 s and at most 5 s.
    QThread::msleep(4500);
    child->kill(); // SIGKILL: no chance to finish the file
    child->waitForFinished(5000);
    // CrashExit shows the child was killed and did not finish the file itself.
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);

    const MediaProbe m = MediaProbe::of(out);
    EXPECT_EQ(m.codec, QStringLiteral("h264"));
    EXPECT_TRUE(m.decodesCleanly);
    EXPECT_GE(m.duration, 2.4) << "lost more than about two seconds";
    EXPECT_LE(m.duration, 5.0);
}

// Child side of the single-instance test: holds the guard until killed.
TEST(Child, DISABLED_HoldInstance)
{
    // The guard takes two names built from one key, with the suffixes "s" and "m". The parent
    // builds the same two names.
    SingleInstance guard(qEnvironmentVariable("SOLLUN_TEST_KEY") + QStringLiteral("s"),
                         qEnvironmentVariable("SOLLUN_TEST_KEY") + QStringLiteral("m"));
    ASSERT_TRUE(guard.acquire());
    printf("HOLDING\n");
    fflush(stdout);
    QThread::sleep(60);
}

// A live holder must keep a second guard out. Once the holder is killed, a new guard must get in.
TEST(SingleInstance, KilledOwnerDoesNotLockOutTheNextStart)
{
    // Process ids come round again on a busy machine; the time keeps the keys
    // of one run apart from those an earlier run may have left.
    const QString key = QStringLiteral("sollun-test-%1-%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QDateTime::currentMSecsSinceEpoch());
    std::unique_ptr<QProcess> child(ChildTest::start("HoldInstance", {QStringLiteral("SOLLUN_TEST_KEY=") + key}));
    ASSERT_TRUE(ChildTest::waitForOutput(child.get(), "HOLDING", 10000));
    {
        SingleInstance second(key + QStringLiteral("s"), key + QStringLiteral("m"));
        EXPECT_FALSE(second.acquire()) << "a live first instance must keep the second out";
    }
    child->kill();
    child->waitForFinished(5000);
    SingleInstance next(key + QStringLiteral("s"), key + QStringLiteral("m"));
    // Succeeds only if the killed child left nothing that still claims the key.
    EXPECT_TRUE(next.acquire()) << "segment left by the killed instance blocked the start";
}
