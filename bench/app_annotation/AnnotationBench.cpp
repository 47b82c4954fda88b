// The annotation canvas in the real program over a live 1080p30 camera
// picture (camsim):
//  - pointer move to stroke on screen while the pen is on: each move is sent
//    through XTest and timed from just before it is sent until the new
//    segment's pixels are red on screen (median, 99th percentile, max);
//  - CPU of the program (percent of one core) and wake-ups of its GUI thread
//    per second while idle with the canvas shown (pen off, pen on, after a
//    flash line faded) and with the canvas window unmapped.
// With --compositor an xcompmgr runs for the whole measurement.
//
//   bench_app_annotation [MOVES] [SECONDS] [--compositor]   (inside scripts/camera-netns --xvfb)
#include "ProgramDriver.h"

#include <QFile>
#include <X11/extensions/XTest.h>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace e2e;

namespace {

const QSize kPicture(1920, 1080);
const QStringList kCamsimArgs{"--fps", "30", "--cache", "30"};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5));
    return v[i];
}

struct Usage
{
    double cpu = 0;     // seconds of user + system time
    double wakeups = 0; // context switches of the GUI thread
};

Usage usage(qint64 pid)
{
    Usage u;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        u.cpu = (f.value(11).toDouble() + f.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("voluntary_ctxt_switches:") || l.startsWith("nonvoluntary_ctxt_switches:"))
                u.wakeups += l.mid(l.indexOf(':') + 1).trimmed().toDouble();
    return u;
}

void report_idle(const char *what, qint64 pid, int seconds)
{
    const Usage a = usage(pid);
    QElapsedTimer t;
    t.start();
    pause_ms(seconds * 1000);
    const Usage b = usage(pid);
    const double s = t.elapsed() / 1000.0;
    std::printf("idle, %s: CPU %.1f %% of one core, GUI thread %.1f wake-ups/s\n", what, 100.0 * (b.cpu - a.cpu) / s,
                (b.wakeups - a.wakeups) / s);
    std::fflush(stdout);
}

Window by_role(Display *dpy, const char *role)
{
    for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
        if (window_role(dpy, w.id) == role)
            return w.id;
    return 0;
}

QRect rect_of(Display *dpy, const char *role)
{
    for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
        if (window_role(dpy, w.id) == role)
            return w.rect;
    return {};
}

bool red_at(Display *dpy, const QPoint &p)
{
    XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), p.x() - 1, p.y() - 1, 3, 3, AllPlanes, ZPixmap);
    if (!img)
        return false;
    int red = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const unsigned long c = XGetPixel(img, x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            red += r > 180 && g < 90 && b < 90;
        }
    XDestroyImage(img);
    return red >= 3;
}

void xtest_click(Display *dpy, const QPoint &p)
{
    XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XTestFakeMotionEvent(dpy, -1, 5, 5, CurrentTime);
    XSync(dpy, False);
}

// Strokes of 12-pixel moves across rows of the picture; each move is timed
// until the middle of its new segment is red.
std::vector<double> move_latencies(Session &s, const QRect &picture, int moves)
{
    std::vector<double> out;
    const int step = 12, margin = 40;
    int row = 0;
    while (int(out.size()) < moves) {
        const int y = picture.top() + margin + (row * 23) % (picture.height() - 2 * margin);
        ++row;
        QPoint p(picture.left() + margin, y);
        XTestFakeMotionEvent(s.dpy, -1, p.x(), p.y(), CurrentTime);
        XTestFakeButtonEvent(s.dpy, 1, True, CurrentTime);
        XSync(s.dpy, False);
        pause_ms(30);
        for (int i = 0; i < 40 && int(out.size()) < moves; ++i) {
            const QPoint next = p + QPoint(step, 0);
            const QPoint mid = (p + next) / 2;
            if (red_at(s.dpy, mid)) { // crossed an earlier stroke: not measurable here
                p = next;
                XTestFakeMotionEvent(s.dpy, -1, p.x(), p.y(), CurrentTime);
                XSync(s.dpy, False);
                continue;
            }
            QElapsedTimer t;
            t.start();
            XTestFakeMotionEvent(s.dpy, -1, next.x(), next.y(), CurrentTime);
            XSync(s.dpy, False);
            while (!red_at(s.dpy, mid) && t.elapsed() < 2000)
                QThread::usleep(200);
            out.push_back(t.nsecsElapsed() / 1e6);
            p = next;
            QThread::msleep(4);
        }
        XTestFakeButtonEvent(s.dpy, 1, False, CurrentTime);
        XSync(s.dpy, False);
        pause_ms(50);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool compositor = args.removeAll(QStringLiteral("--compositor")) > 0;
    const int moves = args.size() > 0 ? qMax(10, args[0].toInt()) : 300;
    const int seconds = args.size() > 1 ? qMax(1, args[1].toInt()) : 10;
    if (!camera_address_on_loopback()) {
        std::fprintf(stderr, "run inside scripts/camera-netns --xvfb (see run.sh)\n");
        return 97;
    }
    QProcess xcompmgr;
    if (compositor) {
        xcompmgr.start(QStringLiteral("xcompmgr"), QStringList());
        if (!xcompmgr.waitForStarted(5000)) {
            std::fprintf(stderr, "xcompmgr did not start\n");
            return 1;
        }
        pause_ms(500);
    }
    std::printf("annotation over a live 1080p30 picture, %s\n", compositor ? "with xcompmgr" : "without a compositor");

    auto s = std::make_unique<Session>(kPicture, kCamsimArgs);
    if (!wait_until([&] { return s->pane0_counter() >= 0; }, 30000)) {
        std::fprintf(stderr, "no live picture in pane 0\n");
        return 1;
    }
    // Start-up work (first timers, resolution list) is over by then.
    pause_ms(8000);
    const qint64 pid = s->app.processId();
    report_idle("canvas shown, pen off", pid, seconds);

    const Window canvas = by_role(s->dpy, "annotation-canvas");
    XUnmapWindow(s->dpy, canvas);
    XSync(s->dpy, False);
    pause_ms(1000);
    report_idle("canvas window unmapped", pid, seconds);
    XMapWindow(s->dpy, canvas);
    XSync(s->dpy, False);
    pause_ms(1000);
    report_idle("canvas shown again, pen off", pid, seconds);

    // The pen is the first button under the toolbar's title strip.
    const QRect bar = rect_of(s->dpy, "annotation-toolbar");
    const int title = int(20 * bar.width() / 55.0) + 2;
    const int step = (bar.height() - title) / 6;
    xtest_click(s->dpy, QPoint(bar.center().x(), bar.top() + title + step / 2));
    pause_ms(500);
    report_idle("canvas shown, pen on", pid, seconds);

    const std::vector<double> lat = move_latencies(*s, s->surfaces().first(), moves);
    std::printf("pointer move to stroke on screen, %zu moves: median %.1f ms, p99 %.1f ms, max %.1f ms\n", lat.size(),
                percentile(lat, 0.5), percentile(lat, 0.99), *std::max_element(lat.begin(), lat.end()));
    std::fflush(stdout);

    pause_ms(2000);
    report_idle("canvas with strokes, pen on", pid, seconds);
    s.reset();
    if (compositor) {
        xcompmgr.terminate();
        xcompmgr.waitForFinished(3000);
    }
    return 0;
}
