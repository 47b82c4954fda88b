// Loads every image a program asks for from its compiled-in resources.
//
//   check_images <list file>
//
// The list holds one "group/name" per line ('#' starts a comment). A missing or
// blank picture leaves a button without face, and a hover or pressed picture
// that equals the normal one gives no feedback, so both fail the check.
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

QString resourcePath(const QString &entry)
{
    return QStringLiteral(":/image/") + entry + QStringLiteral(".png");
}

bool isBlank(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 0)
                return false;
    }
    return true;
}

// The picture a hover or pressed variant belongs to: the same name without the
// suffix, in the same group, or in client/ (the Varnel pressed pictures in
// varnel_image/ pair with the normal ones in client/).
QString baseOf(const QString &entry, const QSet<QString> &all)
{
    for (const QString &suffix : {QStringLiteral("_over"), QStringLiteral("_down")}) {
        if (!entry.endsWith(suffix))
            continue;
        const QString stem = entry.left(entry.size() - suffix.size());
        if (all.contains(stem))
            return stem;
        const QString name = stem.mid(stem.indexOf('/') + 1);
        if (all.contains(QStringLiteral("client/") + name))
            return QStringLiteral("client/") + name;
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_images <list file>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    QStringList entries;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().section('#', 0, 0).trimmed();
        if (!line.isEmpty())
            entries << line;
    }
    const QSet<QString> all(entries.begin(), entries.end());

    int failures = 0;
    auto fail = [&failures](const QString &what) {
        std::fprintf(stderr, "FAIL %s\n", qPrintable(what));
        ++failures;
    };

    for (const QString &entry : entries) {
        const QImage image(resourcePath(entry));
        if (image.isNull()) {
            fail(resourcePath(entry) + " cannot be loaded");
            continue;
        }
        if (isBlank(image))
            fail(resourcePath(entry) + " is fully transparent");
        const QString base = baseOf(entry, all);
        if (!base.isEmpty()) {
            const QImage normal(resourcePath(base));
            if (!normal.isNull() && normal.convertToFormat(QImage::Format_ARGB32)
                                        == image.convertToFormat(QImage::Format_ARGB32))
                fail(resourcePath(entry) + " looks the same as " + resourcePath(base));
        }
    }

    // Window icons are also asked for with a doubled slash ("://image/...").
    for (const QString &icon : {QStringLiteral("client/Pellix_Wireless_icon"),
                               QStringLiteral("icon/Dulmar_tio_logo_8")}) {
        if (!all.contains(icon))
            continue;
        if (QIcon(resourcePath(icon)).isNull())
            fail(resourcePath(icon) + " gives no window icon");
        if (QImage(QStringLiteral("://image/") + icon + QStringLiteral(".png")).isNull())
            fail("://image/" + icon + ".png cannot be loaded");
    }

    std::printf("%d images checked, %d failures\n", int(entries.size()), failures);
    return failures == 0 ? 0 : 1;
}
