// Time from pressing "拍照" in the scan window to (a) the compare pane having
// painted the scan and (b) the file being complete in the Library, whichever
// comes last; median of several runs, with and without a crop box. The main
// window, the camera library and camsim (1920x1080) run as in the program.
#include "ScanSession.h"

#include <QElapsedTimer>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes when a widget has painted after a start mark.
class PaintWatch : public QObject
{
public:
    // Installing the filter routes each of the pane's events through eventFilter before the pane
    // handles them.
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    qint64 painted_at = -1;
    const QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && clock && painted_at < 0)
            painted_at = clock->nsecsElapsed();
        // Returning false lets the pane still handle the paint itself.
        return false;
    }
};

struct Run
{
    // -1 marks a failed run, which main skips.
    double ms = -1;
    QSize size;
};

Run one_capture(scan::Session &s, bool with_box)
{
    takePicture *w = s.open_scan(1);
    if (!w)
        return {};
    // A box offered again from an earlier run is switched off for the whole picture.
    if (!with_box && w->pane()->crop_mode())
        w->findChild<QPushButton *>("cutbtn")->click();
    if (with_box) {
        if (!w->pane()->crop_mode())
            w->findChild<QPushButton *>("cutbtn")->click();
        // The crop box goes on the picture's shown area in surface coordinates, inset by an eighth
        // on each side; e.g. a 960x540 picture gets a 720x406 box at offset 120,67.
        const CaptureMapping::View v = w->pane()->capture_view();
        const QRect pic(v.surface_origin + QPoint(v.show.x, v.show.y), QSize(v.show.w, v.show.h));
        w->crop_box()->show_for_capture(pic.adjusted(pic.width() / 8, pic.height() / 8, -pic.width() / 8,
                                                     -pic.height() / 8));
        spin(200);
    }
    GLWidget *pane = s.window->pane(1);
    PaintWatch paint(pane);
    QElapsedTimer clock;
    qint64 file_at = -1;
    QString path;
    QTimer poll;
    poll.setInterval(1);
    // Every millisecond, a modal message box other than "scanHint" is taken to hold the saved
    // file's path. The time counts only if QImageReader recognises that file. The box is closed
    // either way, so the capture can go on.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() == QLatin1String("scanHint"))
            return;
        path = box->text();
        if (QImageReader(path).canRead())
            file_at = clock.nsecsElapsed();
        box->done(0);
    });
    poll.start();
    clock.start();
    // The clock starts before the press. Attaching it afterwards keeps paints caused by the setup
    // above from counting.
    paint.clock = &clock;
    w->findChild<QPushButton *>("photographbtn")->click();
    // Both marks are needed, with a limit of 5000.
    waitUntil([&] { return file_at >= 0 && paint.painted_at >= 0; }, 5000);
    poll.stop();
    // On failure the pane's state goes to stderr, and the default Run (ms -1) is returned.
    if (file_at < 0 || paint.painted_at < 0 || pane->local_picture().isNull()) {
        fprintf(stderr, "visible %d region %d updates %d ", int(pane->isVisible()), int(pane->visibleRegion().isEmpty()),
                int(pane->updatesEnabled()));
        fprintf(stderr, "file %lld paint %lld picture %d path %s\n", (long long)file_at, (long long)paint.painted_at,
                int(!pane->local_picture().isNull()), qPrintable(path));
        return {};
    }
    // The later mark is the result, in nanoseconds converted to ms; e.g. file at 180,000,000 ns
    // and paint at 150,000,000 gives 180.0 ms.
    return Run{std::max(file_at, paint.painted_at) / 1e6, QImage(path).size()};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A count from argv[1] is raised to at least 1, so text (atoi gives 0) becomes 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    if (!scan::camera_address_on_loopback()) {
        fprintf(stderr, "run inside the camera namespace: scripts/camera-netns --xvfb -- %s\n", argv[0]);
        return 2;
    }
    printf("scan capture, camera 1920x1080, %d runs each (ms from the press to pane painted and file complete)\n",
           runs);
    for (const char *format : {"jpg", "png"}) {
    scan::Session s(QSize(1920, 1080), QStringLiteral("English"), QString::fromLatin1(format));
    if (!s.listening) {
        fprintf(stderr, "camsim did not listen\n");
        return 2;
    }
    for (const bool with_box : {false, true}) {
        std::vector<double> ms;
        QSize size;
        for (int i = 0; i < runs; ++i) {
            const Run r = one_capture(s, with_box);
            // Failed runs are left out. Only when every run of a setting fails does the program
            // exit with 1.
            if (r.ms < 0) {
                fprintf(stderr, "run %d failed\n", i);
                continue;
            }
            ms.push_back(r.ms);
            size = r.size;
        }
        if (ms.empty())
            return 1;
        // After sorting, ms[size/2] is the median for odd counts (index 3 of 7) and the upper
        // middle value for even ones.
        std::sort(ms.begin(), ms.end());
        printf("%s %-14s picture %4dx%-4d median %7.1f ms  min %7.1f  max %7.1f  (n=%zu)\n", format,
               with_box ? "with crop box" : "whole picture", size.width(), size.height(), ms[ms.size() / 2],
               ms.front(), ms.back(), ms.size());
    }
    }
    return 0;
}
