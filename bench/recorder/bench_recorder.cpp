// Screen recording cost: our recording library against ffmpeg's own x11grab +
// libx264 (ultrafast) recording the same moving screen for the same time.
//
//   bench_recorder [seconds=60] [width=1920] [height=1080]
//
// Needs an X display of at least width x height (camera-netns --xvfb gives
// 1920x1080). A child process paints a moving full-screen pattern meanwhile.
#include "platform/Sollun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// User plus system CPU time of a resource snapshot, in seconds.
double cpuSeconds(const rusage &r)
{
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Frameless widget whose repaint every 40 ms (25 per second) changes the whole picture: the hue
// moves 3 degrees per step, eight white bars slide at different speeds and the step number is
// drawn in the centre.
class Pattern : public QWidget
{
public:
    Pattern()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_step;
            update();
        });
        m_timer.start(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromHsv((m_step * 3) % 360, 120, 120));
        for (int i = 0; i < 8; ++i)
            p.fillRect(QRect((m_step * (7 + i * 3)) % width(), i * height() / 8, 160, height() / 8), Qt::white);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Sans"), 48));
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_step));
    }

private:
    QTimer m_timer;
    int m_step = 0;
};

// Counts packets of the first video stream with ffprobe; if ffprobe cannot run or prints nothing
// numeric, toInt yields 0.
int countFrames(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_packets"),
                                        QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                        QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_packets"),
                                        QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

// Container duration in seconds from ffprobe, or 0.0 when its output is not a number.
double probeDuration(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                        QStringLiteral("format=duration"), QStringLiteral("-of"),
                                        QStringLiteral("csv=p=0"), file});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toDouble();
}

// Frames per second and CPU share are both taken over the seconds passed in, so the CPU percentage
// is relative to one core over that span.
void printRow(const char *name, int frames, double seconds, std::int64_t dropped, double cpu, double fileDuration)
{
    std::printf("%-22s frames %5d  fps %6.2f  dropped %4lld  cpu %7.2f s (%5.1f%% of one core)  file %.2f s\n", name,
                frames, frames / seconds, static_cast<long long>(dropped), cpu, 100.0 * cpu / seconds, fileDuration);
}

} // namespace

int main(int argc, char **argv)
{
    // Child mode, started by the run below as "--pattern W H": shows only the moving pattern at
    // that size; argv[2] and argv[3] must be present.
    if (argc > 1 && QByteArray(argv[1]) == "--pattern") {
        QApplication app(argc, argv);
        Pattern w;
        w.setGeometry(0, 0, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
        w.show();
        return app.exec();
    }
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int width = argc > 2 ? std::atoi(argv[2]) : 1920;
    const int height = argc > 3 ? std::atoi(argv[3]) : 1080;
    QTemporaryDir dir;

    QProcess pattern;
    // The pattern runs in a separate process, so its painting is not counted in this process's
    // RUSAGE_SELF figures, nor in the child rusage wait4 reports for ffmpeg.
    pattern.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--pattern"), QString::number(width), QString::number(height)});
    pattern.waitForStarted();
    // Gives the pattern window time to appear before either recording starts.
    QTest::qWait(1500);

    std::printf("region %dx%d -> %dx%d at 25 fps for %d s, %ld cores\n", width, height, width, height, seconds,
                sysconf(_SC_NPROCESSORS_ONLN));

    // Ours, in this process (idle otherwise).
    {
        const QString out = dir.path() + QStringLiteral("/ours.mp4");
        Sollun lib;
        // The spy is attached before start so an early sig_record_started is not missed.
        QSignalSpy started(&lib, &Sollun::sig_record_started);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        lib.start(QRect(0, 0, width, height), out, QString(), width, height, true, 0);
        if (!started.wait(10000)) {
            std::fprintf(stderr, "recording did not start\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        // qWait keeps this thread's event loop running for the whole recording.
        QTest::qWait(seconds * 1000);
        const double wall = t.elapsed() / 1000.0;
        lib.stop();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const Sollun::Stats st = lib.stats();
        const int frames = countFrames(out);
        // Expected frames are 25 times the wall time rounded to whole seconds; 60.2 s expects
        // 1500, and 1480 frames in the file reports 20 dropped.
        printRow("Sollun library", frames, wall, 25 * std::llround(wall) - frames,
                 cpuSeconds(after) - cpuSeconds(before), probeDuration(out));
        std::printf("%-22s captured %lld, encoded %lld, dropped because encoding lagged %lld\n", "",
                    static_cast<long long>(st.captured), static_cast<long long>(st.encoded),
                    static_cast<long long>(st.dropped));
    }

    // The anchor: ffmpeg's own grab and encoder, in a child whose CPU we collect.
    {
        const QByteArray out = (dir.path() + QStringLiteral("/anchor.mp4")).toLocal8Bit();
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray size = QByteArray::number(width) + "x" + QByteArray::number(height);
        const QByteArray secs = QByteArray::number(seconds);
        QElapsedTimer t;
        t.start();
        // The child replaces itself with ffmpeg; if exec fails it leaves with _exit(127), running
        // none of the parent's cleanup.
        const pid_t pid = fork();
        if (pid == 0) {
            execlp("ffmpeg", "ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "x11grab", "-framerate", "25",
                   "-video_size", size.constData(), "-i", display.constData(), "-t", secs.constData(), "-c:v",
                   "libx264", "-preset", "ultrafast", out.constData(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 returns the resource use of this one child, so the CPU figure is ffmpeg's alone.
        wait4(pid, &status, 0, &usage);
        const double wall = t.elapsed() / 1000.0;
        const int frames = countFrames(QString::fromLocal8Bit(out));
        // The requested seconds are used rather than wall, since -t bounds the recording and wall
        // also holds ffmpeg's start-up.
        printRow("ffmpeg x11grab anchor", frames, seconds, 25 * seconds - frames, cpuSeconds(usage),
                 probeDuration(QString::fromLocal8Bit(out)));
        std::printf("%-22s (ran %.1f s including start-up)\n", "", wall);
    }
    // Stops the pattern child once both recordings are done.
    pattern.kill();
    pattern.waitForFinished();
    return 0;
}
