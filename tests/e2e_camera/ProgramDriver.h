#pragma once
// Drives the real PellixZadiruze against camsim at the camera's address, the
// way a teacher would: clicks through xdotool, checks by what the screen
// shows. Shared by the end-to-end test and the panes benchmark. Only for use
// inside the camera network namespace (scripts/camera-netns) with an X display.
#include "Brand.h"
#include "TestPicture.h"
#include "platform/SharedMemoryCleanup.h"
#include "panes/ViewGeometry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QNetworkInterface>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

// After Qt: Xlib's macros (None, Bool, ...) clash with templates.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

constexpr char kCameraAddress[] = "192.168.10.123";

// Toolbar buttons left to right, as each mode shows them.
enum SingleViewButton { kDevice, kActual, kFit, kLeft, kRight, kMirror, kFreeze, kFocus, kPhoto, kRecord, kContent, kCompare, kSingleViewButtons };
enum CompareButton { kCmpActual, kCmpFit, kCmpLeft, kCmpRight, kCmpMirror, kCmpFocus, kCmpPhoto, kCmpRecord, kCmpContent, kCmpLayout, kCmpPresent, kCompareButtons };
constexpr int kLayoutChoices = 5; // one, two, four, six, eight panes
constexpr int kFourPanes = 2;
constexpr int kEightPanes = 4;

inline bool camera_address_on_loopback()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().toString() == QLatin1String(kCameraAddress))
                return true;
    }
    return false;
}

inline bool wait_until(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(100);
    }
    return done();
}

inline void pause_ms(int ms)
{
    wait_until([] { return false; }, ms);
}

struct XWin
{
    Window id = 0;
    QRect rect; // root coordinates
};

// Viewable windows directly below `parent`, in root coordinates.
inline QVector<XWin> viewable_children(Display *dpy, Window parent)
{
    QVector<XWin> out;
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, parent, &root, &up, &children, &n))
        return out;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window dummy;
        XTranslateCoordinates(dpy, children[i], DefaultRootWindow(dpy), 0, 0, &x, &y, &dummy);
        out.append({children[i], QRect(x, y, a.width, a.height)});
    }
    if (children)
        XFree(children);
    return out;
}

// The annotation canvas and its toolbar float over everything; they carry a
// window role so the checks can tell them from the main window and dialogs.
inline QByteArray window_role(Display *dpy, Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char *data = nullptr;
    QByteArray role;
    const Atom atom = XInternAtom(dpy, "WM_WINDOW_ROLE", False);
    if (XGetWindowProperty(dpy, w, atom, 0, 64, False, AnyPropertyType, &type, &format, &n, &left, &data) == Success &&
        data) {
        role = QByteArray(reinterpret_cast<const char *>(data), int(n));
        XFree(data);
    }
    return role;
}

inline bool is_annotation(Display *dpy, Window w)
{
    return window_role(dpy, w).startsWith("annotation");
}

inline int area(const QRect &r)
{
    return r.width() * r.height();
}

inline QImage screen_shot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Test picture counter in a window showing the camera fitted, turned by
// `rotation` (0 or -90) and maybe mirrored; -1 when no test picture is there.
inline int counter_in(const QImage &shot, const QRect &surface, const QSize &picture, int rotation = 0,
                      bool mirrored = false)
{
    QImage view = shot.copy(surface);
    if (rotation != 0)
        view = view.transformed(QTransform().rotate(-rotation));
    const ShowRect r = ViewGeometry::fit(view.width(), view.height(), picture.width(), picture.height(), 0, 1.0).rect;
    return TestPicture::decodeCounter(view, QRect(r.x, r.y, r.w, r.h), mirrored);
}

inline bool is_ink(QRgb c, QRgb background)
{
    return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
               qAbs(qBlue(c) - qBlue(background)) > 90;
}

// Centres (root x) of the groups of ink in `band`, left to right: pieces of
// ink closer than 13 pixels belong to one group.
inline QVector<int> ink_groups(const QImage &shot, const QRect &band)
{
    QHash<QRgb, int> colours;
    for (int y = band.top(); y <= band.bottom(); y += 3)
        for (int x = band.left(); x <= band.right(); x += 3)
            ++colours[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();

    QVector<QPair<int, int>> groups;
    int start = -1, last = -100;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool ink = false;
        for (int y = band.top(); y <= band.bottom() && !ink; ++y)
            ink = is_ink(shot.pixel(x, y), background);
        if (!ink)
            continue;
        if (x - last > 12) {
            if (start >= 0)
                groups.append({start, last});
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        groups.append({start, last});
    QVector<int> centres;
    for (const auto &g : groups)
        centres.append((g.first + g.second) / 2);
    return centres;
}

// Centres (root x) of the longest run of evenly spaced groups of ink in
// `band`: a row of equal buttons, whatever their images and captions.
inline QVector<int> button_row(const QImage &shot, const QRect &band)
{
    const QVector<int> centres = ink_groups(shot, band);
    QVector<int> best;
    for (int i = 0; i < centres.size(); ++i) {
        for (int j = i + 1; j < centres.size(); ++j) {
            const int step = centres[j] - centres[i];
            if (step < 30)
                continue;
            QVector<int> run{centres[i], centres[j]};
            for (int k = j + 1; k < centres.size(); ++k)
                if (qAbs(centres[k] - run.last() - step) <= 5)
                    run.append(centres[k]);
            if (run.size() > best.size())
                best = run;
        }
    }
    return best;
}

inline bool near_colour(QRgb c, QRgb colour)
{
    return qAbs(qRed(c) - qRed(colour)) <= 10 && qAbs(qGreen(c) - qGreen(colour)) <= 10 &&
           qAbs(qBlue(c) - qBlue(colour)) <= 10;
}

// Smallest rectangle holding every pixel of `colour` inside `area`.
inline QRect colour_box(const QImage &shot, const QRect &area, QRgb colour)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near_colour(shot.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Heights of the runs of rows of `rect` that are mostly `colour`, top to
// bottom: stacked buttons of that colour with gaps between them.
inline QVector<int> colour_row_runs(const QImage &shot, const QRect &rect, QRgb colour)
{
    QVector<int> runs;
    int run = 0;
    for (int y = rect.top(); y <= rect.bottom() + 1; ++y) {
        int hits = 0;
        for (int x = rect.left(); y <= rect.bottom() && x <= rect.right(); ++x)
            hits += near_colour(shot.pixel(x, y), colour);
        if (y <= rect.bottom() && hits * 2 > rect.width()) {
            ++run;
        } else if (run > 0) {
            runs.append(run);
            run = 0;
        }
    }
    return runs;
}

inline void click(const QPoint &p)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                  QString::number(p.x()), QString::number(p.y()),
                                                  QStringLiteral("click"), QStringLiteral("1")});
    // Moves the pointer off the button again so no hover look stays behind.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
}

inline void press_return_in(Window w)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                  QString::number(w), QStringLiteral("key"), QStringLiteral("Return")});
}

inline QStringList picture_files(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {"*.jpg", "*.jpeg", "*.png", "*.bmp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// With PZ_E2E_SHOTS set to a folder, the main window is saved there at the
// named moments (for the documentation's screenshots).
inline void save_shot(const QRect &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("PZ_E2E_SHOTS");
    if (!dir.isEmpty())
        screen_shot().copy(window).save(dir + QLatin1Char('/') + name);
}

// The program and the simulated camera, shared by every check in order.
class Session
{
public:
    // camsim_args: size, rate and the like for the simulated camera.
    // program_log: where the program's log goes (empty: nowhere, or the
    // terminal with PZ_TEST_VERBOSE).
    // prepare_home: called with the new home folder before the program starts
    // (settings to start with).
    // An empty picture size starts the program without a camera.
    explicit Session(const QSize &picture, const QStringList &camsim_args, const QString &program_log = QString(),
                     const std::function<void(const QString &)> &prepare_home = {})
        : picture(picture), camsim_args(camsim_args), program_log(program_log)
    {
        if (prepare_home)
            prepare_home(home.path());
        if (!picture.isEmpty())
            start_camsim();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("QT_QPA_PLATFORM", "xcb");
        app.setProcessEnvironment(env);
        // PZ_E2E_LANGUAGE=Chinese starts the program in that language (for the screenshots).
        const QString language = qEnvironmentVariable("PZ_E2E_LANGUAGE");
        if (!language.isEmpty()) {
            const QString folder = home.path() + "/data/Varnel/WirelessConfig";
            QDir().mkpath(folder);
            QFile settings(folder + "/saveset.xml");
            if (settings.open(QIODevice::WriteOnly))
                settings.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n"
                                              "    <language>%1</language>\n</Parameters>\n")
                                   .arg(language.toHtmlEscaped())
                                   .toUtf8());
        }
        // The program logs every step; PZ_TEST_VERBOSE shows it.
        app.setStandardOutputFile(QProcess::nullDevice());
        // A suite that reads the program's log names a file for it; otherwise
        // it is kept in the home folder for exit_report().
        if (this->program_log.isEmpty() && qEnvironmentVariableIsEmpty("PZ_TEST_VERBOSE"))
            this->program_log = home.path() + QStringLiteral("/program.log");
        if (!this->program_log.isEmpty())
            app.setStandardErrorFile(this->program_log);
        else
            app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its own System V IPC namespace where possible, so the program's
        // single-instance keys meet no other copy running on this machine.
        // There the X server cannot attach the program's shared memory and
        // pictures reach it through the socket; a suite or benchmark that
        // wants the program as installed (sharing memory with the X server,
        // both in scripts/camera-netns's private namespace) sets
        // PZ_E2E_SHARED_IPC.
        shared_ipc = !qEnvironmentVariableIsEmpty("PZ_E2E_SHARED_IPC")
                     || QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral("true")}) != 0;
        if (shared_ipc)
            app.start(QStringLiteral(APP_PATH), QStringList());
        else
            app.start(QStringLiteral("unshare"), {QStringLiteral("--ipc"), QStringLiteral(APP_PATH)});
        since_start.start();
        app.waitForStarted(5000);
        dpy = XOpenDisplay(nullptr);
    }

    ~Session()
    {
        if (dpy)
            XCloseDisplay(dpy);
        // A program that ended before being asked to is worth a word, whatever the checks said.
        if (app.state() == QProcess::NotRunning)
            std::fprintf(stderr, "the program had ended on its own: %s\n", exit_report().c_str());
        for (QProcess *p : {&app, &sim}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(2000);
        }
        // Ended by a signal, the program leaves its single-instance segment
        // behind. In a namespace of its own that goes with the namespace; in a
        // shared one it is freed here, while its key file still names it (a
        // later key file on the same inode would otherwise meet it and make a
        // start look like a second copy).
        if (shared_ipc)
            platform::releaseAbandonedSharedMemory(QString::fromLatin1(Brand::sharedMemoryKey()));
    }

    // How the program ended and the end of its log, for a failure message.
    std::string exit_report() const
    {
        QString out = app.state() == QProcess::Running
                          ? QStringLiteral("still running")
                          : QStringLiteral("ended with code %1%2")
                                .arg(app.exitCode())
                                .arg(app.exitStatus() == QProcess::CrashExit ? QStringLiteral(" (crashed)") : QString());
        QFile log(program_log);
        if (log.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = log.readAll().split('\n');
            out += QStringLiteral("; its log ends:");
            for (int i = std::max(0, int(lines.size()) - 25); i < lines.size(); ++i)
                out += QStringLiteral("\n  ") + QString::fromUtf8(lines[i]);
        }
        return out.toStdString();
    }

    bool start_camsim()
    {
        sim.setProcessChannelMode(QProcess::MergedChannels);
        sim.start(CAMSIM_PATH, QStringList{"--address", kCameraAddress, "--size",
                                           QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())} +
                                   camsim_args);
        return sim.waitForStarted(5000) && wait_until([&] { return sim.readAll().contains("listening"); }, 5000);
    }

    XWin main_window() const
    {
        XWin best;
        for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
            if (area(w.rect) > area(best.rect) && !is_annotation(dpy, w.id))
                best = w;
        return best;
    }

    // Top-level windows other than the main window (dialogs, message boxes).
    QVector<XWin> dialogs() const
    {
        const Window main = main_window().id;
        QVector<XWin> out;
        for (const XWin &w : viewable_children(dpy, DefaultRootWindow(dpy)))
            if (w.id != main && w.rect.width() > 50 && w.rect.height() > 50 && !is_annotation(dpy, w.id))
                out.append(w);
        return out;
    }

    // The camera surfaces shown, largest first.
    QVector<QRect> surfaces() const
    {
        QVector<QRect> out;
        for (const XWin &w : viewable_children(dpy, main_window().id))
            if (w.rect.width() >= 200 && w.rect.height() >= 150)
                out.append(w.rect);
        std::sort(out.begin(), out.end(), [](const QRect &a, const QRect &b) { return area(a) > area(b); });
        return out;
    }

    // The mode-button panels of multi-view panes that are shown.
    QVector<QRect> pane_panels() const
    {
        QVector<QRect> out;
        for (const XWin &w : viewable_children(dpy, main_window().id))
            if (w.rect.width() >= 200 && w.rect.width() <= 400 && w.rect.height() >= 60 && w.rect.height() <= 100)
                out.append(w.rect);
        std::sort(out.begin(), out.end(),
                  [](const QRect &a, const QRect &b) { return qMakePair(a.y(), a.x()) < qMakePair(b.y(), b.x()); });
        return out;
    }

    int pane0_counter(int rotation = 0, bool mirrored = false) const
    {
        const QVector<QRect> s = surfaces();
        if (s.isEmpty() || area(s.first()) < 200 * 150)
            return -1;
        return counter_in(screen_shot(), s.first(), picture, rotation, mirrored);
    }

    // The band under the picture area holding the toolbar.
    void remember_toolbar()
    {
        const QRect main = main_window().rect;
        const QVector<QRect> s = surfaces();
        if (!s.isEmpty())
            toolbar = QRect(main.left() + 2, s.first().bottom() + 4, main.width() - 4,
                            main.bottom() - s.first().bottom() - 8);
    }

    // Clicks button `index` once the toolbar shows `count` buttons (it is
    // repainted a moment after a mode change shows the panes).
    bool click_toolbar(int index, int count)
    {
        QVector<int> row;
        wait_until([&] { row = button_row(screen_shot(), toolbar); return row.size() == count; }, 3000);
        if (row.size() != count) {
            last_error = QStringLiteral("found %1 toolbar buttons, expected %2").arg(row.size()).arg(count);
            return false;
        }
        click(QPoint(row[index], toolbar.center().y()));
        return true;
    }

    Window wait_for_dialog(int ms) const
    {
        Window found = 0;
        wait_until([&] {
            const QVector<XWin> d = dialogs();
            found = d.isEmpty() ? 0 : d.first().id;
            return found != 0;
        }, ms);
        return found;
    }

    bool wait_for_no_dialog(int ms) const
    {
        return wait_until([&] { return dialogs().isEmpty(); }, ms);
    }

    QSize picture;
    QStringList camsim_args;
    QString program_log;
    QString last_error;
    QElapsedTimer since_start; // from the program's start
    QTemporaryDir home;
    QProcess sim;
    QProcess app;
    bool shared_ipc = false; // the program shares the System V IPC namespace of this process
    Display *dpy = nullptr;
    QRect toolbar;
};

} // namespace e2e
