// The camera panes of the real program against camsim (1920x1080, 30 fps):
//  - start to first live frame in pane 0 (first paint, 500 ms timer, connect,
//    first frame), per run and median;
//  - CPU of the program (percent of one core) showing the camera in one pane
//    and in eight panes;
//  - how long a click on a pane takes to show its red frame while eight panes
//    stream: the click is sent through XTest from this process, timed from
//    the moment the X server has it until the frame's pixels are on screen.
//
//   bench_app_panes [RUNS] [SECONDS] [CLICKS]   (inside scripts/camera-netns --xvfb)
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

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// User plus system time of a process, in seconds.
double cpu_seconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (f.value(11).toDouble() + f.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double cpu_percent(qint64 pid, int seconds)
{
    const double before = cpu_seconds(pid);
    QElapsedTimer t;
    t.start();
    pause_ms(seconds * 1000);
    return 100.0 * (cpu_seconds(pid) - before) / (t.elapsed() / 1000.0);
}

bool first_frame(Session &s, double *ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        if (s.pane0_counter() >= 0) {
            *ms = s.since_start.nsecsElapsed() / 1e6;
            return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return false;
}

bool all_panes_live(Session &s, int panes)
{
    return wait_until([&] {
        const QImage shot = screen_shot();
        const QVector<QRect> surfaces = s.surfaces();
        if (surfaces.size() != panes)
            return false;
        for (const QRect &r : surfaces)
            if (counter_in(shot, r, kPicture) < 0)
                return false;
        return true;
    }, 20000);
}

bool eight_panes(Session &s)
{
    s.remember_toolbar();
    if (!s.click_toolbar(kCompare, kSingleViewButtons) || !wait_until([&] { return s.pane_panels().size() == 2; }, 5000))
        return false;
    if (!s.click_toolbar(kCmpLayout, kCompareButtons) || !s.wait_for_dialog(5000))
        return false;
    const QRect c = s.dialogs().first().rect;
    const QRect choices(c.left() + 2, c.top() + c.height() / 4, c.width() - 4, c.height() * 2 / 3);
    const QVector<int> row = button_row(screen_shot(), choices);
    if (row.size() != kLayoutChoices)
        return false;
    click(QPoint(row[kEightPanes], choices.center().y()));
    if (!s.wait_for_no_dialog(5000) || !wait_until([&] { return s.pane_panels().size() == 8; }, 5000))
        return false;
    for (int started = 0; started < 8; ++started) {
        const QVector<QRect> panels = s.pane_panels();
        if (panels.isEmpty())
            return false;
        const QRect p = panels.first();
        click(QPoint(p.left() + p.width() * 15 / 100, p.top() + p.height() * 45 / 100));
        const Window dialog = s.wait_for_dialog(5000);
        if (!dialog)
            return false;
        press_return_in(dialog);
        if (!s.wait_for_no_dialog(5000) || !wait_until([&] { return s.pane_panels().size() == 7 - started; }, 8000))
            return false;
    }
    return all_panes_live(s, 8);
}

// Whether the column just left of the surface is drawn red (the active frame).
bool framed(Display *dpy, const QRect &surface)
{
    XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), surface.left() - 2, surface.center().y() - 10, 2, 20,
                            AllPlanes, ZPixmap);
    if (!img)
        return false;
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 2; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 200 && r - g > 80 && r - b > 80) // the outset frame's shades of red
                ++red;
        }
    XDestroyImage(img);
    return red >= 10;
}

// A left click at p through XTest. The pointer is moved there first and the
// server has seen the move before the clock starts, so only the button press
// and what follows are timed.
void xtest_click(Display *dpy, const QPoint &p, QElapsedTimer *clock)
{
    XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), CurrentTime);
    XSync(dpy, False);
    clock->start();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

std::vector<double> click_latencies(Session &s, int rounds)
{
    std::vector<double> out;
    const QVector<QRect> surfaces = s.surfaces();
    for (int i = 0; i < rounds; ++i) {
        const QRect target = surfaces[i % surfaces.size()];
        if (framed(s.dpy, target))
            continue; // already active: a click changes nothing to see
        QElapsedTimer t;
        xtest_click(s.dpy, target.center(), &t);
        while (!framed(s.dpy, target) && t.elapsed() < 5000)
            QThread::usleep(200);
        out.push_back(t.nsecsElapsed() / 1e6);
        XTestFakeMotionEvent(s.dpy, -1, 5, 5, CurrentTime);
        XFlush(s.dpy);
        pause_ms(300);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // As installed: the program shares the X server's IPC namespace, so its
    // pictures reach the server through shared memory.
    qputenv("PZ_E2E_SHARED_IPC", "1");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 10;
    const int rounds = argc > 3 ? qMax(2, atoi(argv[3])) : 40;
    if (!camera_address_on_loopback()) {
        std::fprintf(stderr, "run inside scripts/camera-netns --xvfb (see run.sh)\n");
        return 97;
    }

    std::vector<double> starts;
    std::unique_ptr<Session> s;
    for (int i = 0; i < runs; ++i) {
        s.reset();
        s = std::make_unique<Session>(kPicture, kCamsimArgs);
        double ms = -1;
        if (!first_frame(*s, &ms)) {
            std::fprintf(stderr, "run %d: no live picture in pane 0\n", i + 1);
            return 1;
        }
        std::printf("start to first live frame, run %d: %.0f ms\n", i + 1, ms);
        starts.push_back(ms);
    }
    std::printf("start to first live frame, median of %d: %.0f ms\n", runs, median(starts));
    std::fflush(stdout);

    pause_ms(3000);
    const QVector<QRect> surfaces = s->surfaces();
    if (!surfaces.isEmpty())
        std::printf("one pane: camera surface %dx%d\n", surfaces.first().width(), surfaces.first().height());
    std::printf("CPU, 1080p30 in one pane: %.1f %% of one core\n", cpu_percent(s->app.processId(), seconds));
    std::fflush(stdout);

    if (!eight_panes(*s)) {
        std::fprintf(stderr, "could not start eight panes: %s\n", qPrintable(s->last_error));
        return 1;
    }
    pause_ms(2000);
    std::printf("CPU, 1080p30 in eight panes: %.1f %% of one core\n", cpu_percent(s->app.processId(), seconds));
    std::fflush(stdout);

    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (!XTestQueryExtension(s->dpy, &xtest_event, &xtest_error, &xtest_major, &xtest_minor)) {
        std::fprintf(stderr, "the X server has no XTest\n");
        return 1;
    }
    const std::vector<double> clicks = click_latencies(*s, rounds);
    if (clicks.empty()) {
        std::fprintf(stderr, "no click measured\n");
        return 1;
    }
    std::printf("click to red frame with eight panes streaming, %zu clicks: median %.1f ms, max %.1f ms\n",
                clicks.size(), median(clicks), *std::max_element(clicks.begin(), clicks.end()));
    return 0;
}
