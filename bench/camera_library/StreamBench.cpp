// Latency from the simulator writing a frame's last byte to that frame being
// presented, and resident memory over a long 1080p stream.
//   bench_ostrel_stream [--seconds N] [--rss-at N] [--fps N] [--size WxH]
// Runs camsim in-process on 127.0.0.1 (ports 7060/50000); needs a display.
#include "CamSim.h"
#include "QWifiImage.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// Steady-clock microseconds, read on the simulator thread and on the presenting side alike, so the
// difference of two readings is a latency.
qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns VmRSS in kB from /proc/self/status, or -1 when no such line is read (for instance when
// the file cannot be opened and readAll yields nothing).
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Frames are matched by the MD5 of their JPEG bytes; two frames with identical bytes share a key,
// and the later write replaces the earlier time.
QByteArray key(const QByteArray &jpeg)
{
    return QCryptographicHash::hash(jpeg, QCryptographicHash::Md5);
}

class Window : public QWidget
{
public:
    // A native window that Qt never paints (paintEngine is null); its winId is handed to the
    // camera as the surface to present on.
    Window()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        resize(960, 540);
        show();
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Returns the argument following the flag name, or the fallback when the flag is absent or is
    // the last argument.
    auto arg = [&](const char *name, const QString &fallback) {
        const int i = args.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const int seconds = arg("--seconds", "30").toInt();
    const int rssAt = arg("--rss-at", "60").toInt();
    const QStringList size = arg("--size", "1920x1080").split('x');

    CamSim::Options options;
    options.address = QHostAddress::LocalHost;
    options.size = QSize(size.value(0).toInt(), size.value(1).toInt());
    options.fps = arg("--fps", "30").toDouble();
    options.cache = 30;
    QThread simThread;
    auto *sim = new CamSim(options);
    // The simulator is moved before its thread starts, and from then on it is reached only through
    // invokeMethod on that thread.
    sim->moveToThread(&simThread);
    QMutex mutex;
    QHash<QByteArray, qint64> written;
    // Runs on the simulator thread once a frame's last byte is written; the mutex guards written
    // against the lookup made by the frame observer.
    sim->setFrameWrittenHook([&](const QByteArray &jpeg) {
        const qint64 t = nowUs();
        QMutexLocker lock(&mutex);
        written.insert(key(jpeg), t);
    });
    simThread.start();
    QString error;
    bool listening = false;
    // Blocks until listen has run on the simulator thread, which is why simThread must already be
    // started.
    QMetaObject::invokeMethod(sim, [&] { listening = sim->listen(&error); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        fprintf(stderr, "camsim: %s\n", qPrintable(error));
        return 1;
    }

    Window window;
    std::vector<qint64> latencies;
    latencies.reserve(size_t(seconds) * 40);
    QMutex latencyMutex;
    QWifiImage camera;
    // Frames whose write time was never recorded give -1 and are skipped, so only matched frames
    // enter the latencies.
    camera.setFrameObserver([&](const QByteArray &jpeg) {
        const qint64 presented = nowUs();
        qint64 sent = -1;
        {
            QMutexLocker lock(&mutex);
            sent = written.value(key(jpeg), -1);
        }
        if (sent > 0) {
            QMutexLocker lock(&latencyMutex);
            latencies.push_back(presented - sent);
        }
    });
    QByteArray id("127.0.0.1");
    camera.init(reinterpret_cast<void *>(window.winId()), 2, id.constData());
    camera.set_show_rect(0, 0, 960, 540);
    camera.start();

    long rssEarly = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    // Every 200 ms: takes the resident size once after rssAt seconds and quits after seconds; if
    // rssAt exceeds seconds, no early reading is taken.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (rssEarly < 0 && clock.elapsed() >= rssAt * 1000LL) {
            rssEarly = residentKb();
            printf("rss after %d s: %ld kB\n", rssAt, rssEarly);
            fflush(stdout);
        }
        if (clock.elapsed() >= seconds * 1000LL)
            app.quit();
    });
    ticker.start(200);
    app.exec();
    // Read while the stream is still running, before the camera and the simulator are torn down.
    const long rssEnd = residentKb();
    camera.stop();
    // The simulator is deleted on its own thread and the call waits for that, before the thread's
    // loop is stopped.
    QMetaObject::invokeMethod(sim, [&] { delete sim; }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();

    QMutexLocker lock(&latencyMutex);
    std::sort(latencies.begin(), latencies.end());
    printf("stream %dx%d at %.0f fps for %d s: %zu frames presented\n", options.size.width(),
           options.size.height(), options.fps, seconds, latencies.size());
    if (!latencies.empty()) {
        // Index is q times (n - 1), truncated; with 901 latencies p99 picks index 891 and 1.0
        // picks the largest.
        const auto at = [&](double q) { return double(latencies[size_t(q * double(latencies.size() - 1))]) / 1000.0; };
        printf("latency last byte written -> presented: median %.1f ms, p99 %.1f ms, max %.1f ms\n", at(0.5), at(0.99),
               at(1.0));
    }
    printf("rss at end (%d s): %ld kB", seconds, rssEnd);
    // The comparison is printed only when the early reading was taken and is positive.
    if (rssEarly > 0)
        printf("  (%+.1f %% against %d s)", 100.0 * double(rssEnd - rssEarly) / double(rssEarly), rssAt);
    printf("\n");
    return 0;
}
