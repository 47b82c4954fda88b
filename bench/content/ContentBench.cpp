// Thumbnail speed of the file manager on a folder of 500 photos of
// 4000x3000: time from the folder click to the first and to the last
// thumbnail, and the growth of peak memory, beside the limit: libjpeg's own
// decode of one such photo at 1/8 scale, times 500, over the cores.
//
//   bench_content [reference.jpg] [photos]     (X display needed)
#include "AppPaths.h"
#include "FileManager.h"
#include "JpegThumbnail.h"
#include "ThumbnailLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

qint64 statusKb(const char *key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// CPU time of the whole process (all threads) in milliseconds: on a machine
// shared with other work the wall times stretch, the CPU spent does not.
double cpuMs()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread alone, in milliseconds.
double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Starts a new peak: the kernel sets the high-water mark back to the current size.
void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// libjpeg alone, scaled by 1/8 in the DCT, one photo: the least any
// thumbnail decoder can spend on it.
double libjpegEighthMs(const QByteArray &jpeg, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < rounds; ++r) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
        jpeg_start_decompress(&cinfo);
        std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
    }
    return t.nsecsElapsed() / 1e6 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pz.content.debug=false"));
    const QString reference = argc > 1 ? argv[1] : QStringLiteral("/work/shared/bench/frame-1080p.jpg");
    const int photos = argc > 2 ? atoi(argv[2]) : 500;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString location = home.path() + "/Data";
    AppPaths::makeLibraryTree(location, "English");
    const QString folder = location + "/Library/Image";

    // One 4000x3000 photo from the reference frame; the folder holds it under
    // 500 names (hard links), so the page cache holds it once, as it would
    // hold a folder just written by the camera.
    const QImage frame(reference);
    if (frame.isNull()) {
        fprintf(stderr, "cannot read %s\n", qPrintable(reference));
        return 1;
    }
    const QString first = folder + "/photo_0000.jpg";
    if (!frame.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(first, "JPG", 90))
        return 1;
    for (int i = 1; i < photos; ++i) {
        const QString name = folder + QStringLiteral("/photo_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
            return 1;
    }
    QFile f(first);
    f.open(QIODevice::ReadOnly);
    const QByteArray jpeg = f.readAll();

    const double limitCpu0 = cpuMs();
    const double limit = libjpegEighthMs(jpeg, 20);
    const double limitCpu = (cpuMs() - limitCpu0) / 20;
    QElapsedTimer one;
    one.start();
    double c0 = cpuMs();
    for (int i = 0; i < 20; ++i)
        ThumbnailLoader::decode(first, QSize(100, 60));
    const double ours = one.nsecsElapsed() / 1e6 / 20;
    const double oursCpu = (cpuMs() - c0) / 20;
    c0 = cpuMs();
    for (int i = 0; i < 20; ++i)
        JpegThumbnail::decode(first, QSize(80, 60));
    const double jpegOnlyCpu = (cpuMs() - c0) / 20;
    const int cores = QThread::idealThreadCount();

    // The loader alone, without the list: decoding on all cores.
    QStringList paths;
    for (const QString &n : QDir(folder).entryList(QDir::Files, QDir::Name))
        paths << folder + QLatin1Char('/') + n;
    qint64 loaderMs = 0;
    double loaderCpu = 0;
    {
        ThumbnailLoader loader;
        bool done = false;
        QObject::connect(&loader, &ThumbnailLoader::finished, [&] { done = true; });
        QElapsedTimer lt;
        lt.start();
        const double c0 = cpuMs();
        loader.load(paths, QSize(100, 60));
        while (!done)
            app.processEvents(QEventLoop::WaitForMoreEvents); // blocks: no busy wait stealing a core
        loaderMs = lt.elapsed();
        loaderCpu = cpuMs() - c0;
    }

    FileManager fm;
    fm.resize(960, 540);
    fm.show();
    fm.set_filemanager_sysset("jpg", "time", "", location, "English");
    for (int i = 0; i < 20; ++i)
        app.processEvents();

    resetPeak();
    const qint64 rssBefore = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    const double fmCpu0 = cpuMs();
    const double guiCpu0 = threadCpuMs();
    fm.open_folder_labelled("Image");
    qint64 firstMs = -1;
    while (fm.is_loading() && t.elapsed() < 120000) {
        app.processEvents(QEventLoop::WaitForMoreEvents); // blocks: no busy wait stealing a core
        if (firstMs < 0 && fm.item_widget(0))
            firstMs = t.elapsed();
    }
    const qint64 lastMs = t.elapsed();
    const double fmCpu = cpuMs() - fmCpu0;
    const double guiCpu = threadCpuMs() - guiCpu0;
    const qint64 peakGrowth = statusKb("VmHWM:") - rssBefore;

    const double target = 1.2 * photos * limit / cores;
    printf("photos                     %d of 4000x3000, %lld KiB each\n", photos, qint64(jpeg.size() / 1024));
    printf("cores                      %d\n", cores);
    printf("limit: libjpeg 1/8 decode  %.1f ms per photo (CPU %.1f ms)\n", limit, limitCpu);
    printf("our decode (one thread)    %.1f ms per photo (CPU %.1f ms, of which the JPEG decode %.1f ms)\n", ours,
           oursCpu, jpegOnlyCpu);
    printf("loader alone, all photos   %lld ms (CPU %.0f ms, %.1f ms per photo)\n", loaderMs, loaderCpu,
           loaderCpu / photos);
    printf("folder click -> first      %lld ms   (target < 150)\n", firstMs);
    printf("folder click -> last       %lld ms   (target < %.0f = 1.2 x %d x limit / cores)\n", lastMs, target,
           photos);
    printf("  CPU spent meanwhile      %.0f ms = %.0f ms over %d cores (target < %.0f by CPU)\n", fmCpu,
           fmCpu / cores, cores, 1.2 * photos * limitCpu / cores);
    printf("  of which the GUI thread  %.0f ms (list, widgets, painting)\n", guiCpu);
    int widgets = 0;
    for (int i = 0; i < fm.item_count(); ++i)
        widgets += fm.item_widget(i) ? 1 : 0;
    printf("thumbnails listed          %d (%d with their widget: those in or near the view)\n", fm.item_count(),
           widgets);
    printf("peak memory growth         %.1f MiB (target < 150)\n", peakGrowth / 1024.0);
    return 0;
}
