// svg2png: render one SVG file into a PNG.
//
//   svg2png <in.svg> <out.png> [scale] [min-side]
//
// The PNG is the SVG's own size (its width/height attributes) times scale
// (default 2). When min-side is given, the scale is raised so that the shorter
// side gets at least that many pixels, which keeps tiny badges crisp.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int fail(const char *what, const QString &path)
{
    std::fprintf(stderr, "svg2png: %s: %s\n", what, qPrintable(path));
    return 1;
}

bool parsePositive(const char *text, double *value)
{
    bool ok = false;
    const double v = QString::fromLocal8Bit(text).toDouble(&ok);
    if (!ok || !(v > 0.0))
        return false;
    *value = v;
    return true;
}

// Keeps the build log quiet: the platform layer complains about a missing
// runtime folder, which does not matter for drawing into an image.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "svg2png: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: svg2png <in.svg> <out.png> [scale] [min-side]\n");
        return 2;
    }
    // Rendering happens in a build, often without any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);

    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    double scale = 2.0;
    double minSide = 0.0;
    if (argc > 3 && !parsePositive(argv[3], &scale))
        return fail("bad scale", QString::fromLocal8Bit(argv[3]));
    if (argc > 4 && !parsePositive(argv[4], &minSide))
        return fail("bad min-side", QString::fromLocal8Bit(argv[4]));

    QSvgRenderer renderer(in);
    if (!renderer.isValid())
        return fail("cannot read SVG", in);
    const QSize design = renderer.defaultSize();
    if (design.isEmpty())
        return fail("SVG has no size", in);

    const double shorter = std::min(design.width(), design.height());
    if (minSide > 0.0 && shorter * scale < minSide)
        scale = minSide / shorter;
    const QSize size(int(std::lround(design.width() * scale)),
                     int(std::lround(design.height() * scale)));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }

    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG"))
        return fail("cannot write PNG", out);
    return 0;
}
