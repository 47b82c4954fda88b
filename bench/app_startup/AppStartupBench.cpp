// Starts the main program N times and prints, per run and as median, the time
// from process start to the first paint of the main window (the window logs
// its first scaling, which happens in its first paint) and the resident
// memory after it has been idle for a while.
//
//   bench_app_startup PROGRAM [RUNS] [IDLE_MS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The marker is compared byte for byte with the child's merged output, so the program must print
// it in the same encoding as this literal.
const QByteArray kFirstPaintLine = QByteArray("主界面控件尺寸自适应");

// Returns the VmRSS value, which /proc reports in kB, or -1 when the file cannot be opened or has
// no such line.
long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Run
{
    double firstPaintMs = -1;
    long idleKiB = -1;
};

Run runOnce(const QString& program, int idleMs)
{
    // Each run gets a fresh data directory that is removed when home goes out of scope, so no
    // saved state carries over between runs.
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    // With the channels merged, the marker is found whether the program logs to stdout or stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    Run r;
    QElapsedTimer clock;
    // The clock starts before start(), so the measured time includes process creation.
    clock.start();
    p.start(program, QStringList());
    if (!p.waitForStarted(10000))
        return r;
    QByteArray seen;
    // The loop gives up after 20 s or once the process ends. Output is accumulated because the
    // marker can be split across two reads.
    while (clock.elapsed() < 20000 && p.state() == QProcess::Running) {
        if (!p.waitForReadyRead(100))
            continue;
        seen += p.readAll();
        if (seen.contains(kFirstPaintLine)) {
            r.firstPaintMs = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (r.firstPaintMs >= 0) {
        QElapsedTimer idle;
        idle.start();
        // Output is still read during the idle wait, which keeps the pipe from filling.
        while (idle.elapsed() < idleMs) {
            p.waitForReadyRead(100);
            p.readAll();
        }
        r.idleKiB = residentKiB(p.processId());
    } else if (p.state() != QProcess::Running) {
        std::fprintf(stderr, "program ended before its first paint (exit %d); another copy running?\n", p.exitCode());
    }
    // The child is killed whatever the outcome, so the next run starts with no copy running.
    p.kill();
    p.waitForFinished(5000);
    return r;
}

double median(std::vector<double> v)
{
    // For even counts this takes the upper middle, so {1,2,3,4} gives 3, and it returns -1 when
    // empty.
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [RUNS] [IDLE_MS]\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    // A non-numeric argument reads as 0, so it becomes one run or no idle wait.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int idleMs = argc > 3 ? std::max(0, atoi(argv[3])) : 3000;
    std::vector<double> paints;
    std::vector<double> rss;
    for (int i = 0; i < runs; ++i) {
        const Run r = runOnce(program, idleMs);
        std::printf("run %d: first paint %.1f ms, idle RSS %.1f MiB\n", i + 1, r.firstPaintMs, r.idleKiB / 1024.0);
        std::fflush(stdout);
        // A run without a first paint ends the benchmark with exit code 1, after its line has
        // printed -1.
        if (r.firstPaintMs < 0)
            return 1;
        paints.push_back(r.firstPaintMs);
        rss.push_back(r.idleKiB / 1024.0);
        QThread::msleep(300);
    }
    // paints is never empty here, because runs is at least 1 and a failed run has already
    // returned.
    std::printf("first run (cold): %.1f ms\n", paints.front());
    std::printf("median first paint: %.1f ms (target < 400 ms)\n", median(paints));
    std::printf("median idle RSS: %.1f MiB\n", median(rss));
    return 0;
}
