// camsim: plays the wireless document camera for tests and demos.
#include "CamSim.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {
QSize parseSize(const QString &text, bool *ok)
{
    // Accepts only lower-case separators: "1280x720" parses, "1280X720" and "0x5" set ok false.
    // The 65535 limit matches the 16-bit size fields of the frame header. A size is returned even
    // on failure.
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(&okW), parts[1].toInt(&okH)) : QSize();
    *ok = okW && okH && size.width() > 0 && size.height() > 0 && size.width() <= 65535 && size.height() <= 65535;
    return size;
}

int intOption(const QCommandLineParser &parser, const QString &name)
{
    // Text that is no number gives 0, which for the fault options means off.
    return parser.value(name).toInt();
}
} // namespace

int main(int argc, char *argv[])
{
    // Pictures are drawn off screen; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication is needed because the test picture draws text with QFont; the offscreen
    // platform is forced even if QT_QPA_PLATFORM is already set.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("camsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Wireless document camera simulator: JPEG picture stream on TCP, resolution and autofocus\n"
        "commands on UDP. Bind it to the camera address only inside scripts/camera-netns."));
    parser.addHelpOption();
    const QList<QCommandLineOption> options{
        {QStringLiteral("address"), QStringLiteral("Address to bind (default 192.168.10.123)."), QStringLiteral("ip"),
         QStringLiteral("192.168.10.123")},
        {QStringLiteral("stream-port"), QStringLiteral("TCP picture stream port."), QStringLiteral("port"),
         QStringLiteral("7060")},
        {QStringLiteral("command-port"), QStringLiteral("UDP command port."), QStringLiteral("port"),
         QStringLiteral("50000")},
        {QStringLiteral("size"), QStringLiteral("Frame size WxH."), QStringLiteral("WxH"), QStringLiteral("1280x720")},
        {QStringLiteral("sizes"), QStringLiteral("Comma-separated sizes the camera reports."), QStringLiteral("list"),
         QStringLiteral("1920x1080,1280x720,640x480")},
        {QStringLiteral("fps"), QStringLiteral("Frames per second."), QStringLiteral("rate"), QStringLiteral("15")},
        {QStringLiteral("quality"), QStringLiteral("JPEG quality 1-100."), QStringLiteral("q"), QStringLiteral("80")},
        {QStringLiteral("cache"), QStringLiteral("Pre-render N pictures and cycle through them (saves CPU)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("frames"), QStringLiteral("Quit after N frames."), QStringLiteral("n"), QStringLiteral("-1")},
        {QStringLiteral("close-every"), QStringLiteral("Fault: close all connections every N frames."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("pause-after"), QStringLiteral("Fault: after N frames stop the stream (see --pause-ms)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("pause-ms"), QStringLiteral("How long the stopped stream stays down."), QStringLiteral("ms"),
         QStringLiteral("5000")},
        {QStringLiteral("stall-after"), QStringLiteral("Fault: after N frames send nothing (see --stall-ms)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("stall-ms"), QStringLiteral("How long the stall lasts."), QStringLiteral("ms"),
         QStringLiteral("3000")},
        {QStringLiteral("garbage"), QStringLiteral("Fault: garbage bytes between frames.")},
        {QStringLiteral("zero-frames"), QStringLiteral("Fault: zero-length frames closed by BoundaryE.")},
        {QStringLiteral("byte-writes"), QStringLiteral("Fault: one byte per write.")},
        {QStringLiteral("batch"), QStringLiteral("Fault: N frames in one write."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("absurd-length"), QStringLiteral("Fault: a header with an absurd length before every frame.")},
    };
    parser.addOptions(options);
    // Handles --help and rejects unknown options before any value is read.
    parser.process(app);

    CamSim::Options o;
    // showHelp ends the process with status 2, so nothing below runs on an unparsable address.
    if (!o.address.setAddress(parser.value(QStringLiteral("address"))))
        parser.showHelp(2);
    bool ok = false;
    o.size = parseSize(parser.value(QStringLiteral("size")), &ok);
    if (!ok)
        parser.showHelp(2);
    o.sizes.clear();
    // Empty parts are skipped, so a trailing comma is harmless; an empty list makes the resolution
    // reply carry zero sizes.
    for (const QString &s : parser.value(QStringLiteral("sizes")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        o.sizes.append(parseSize(s, &ok));
        if (!ok)
            parser.showHelp(2);
    }
    // The cast wraps values above 65535: 70000 becomes port 4464.
    o.streamPort = quint16(intOption(parser, QStringLiteral("stream-port")));
    o.commandPort = quint16(intOption(parser, QStringLiteral("command-port")));
    // A rate that is no number reads as 0 and becomes 0.1, one frame every ten seconds.
    o.fps = qBound(0.1, parser.value(QStringLiteral("fps")).toDouble(), 240.0);
    o.quality = qBound(1, intOption(parser, QStringLiteral("quality")), 100);
    o.cache = qMax(0, intOption(parser, QStringLiteral("cache")));
    // Text that is no number reads as 0, which stops after the first frame.
    o.frames = parser.value(QStringLiteral("frames")).toLongLong();
    o.closeEvery = intOption(parser, QStringLiteral("close-every"));
    o.pauseAfter = intOption(parser, QStringLiteral("pause-after"));
    o.pauseMs = intOption(parser, QStringLiteral("pause-ms"));
    o.stallAfter = intOption(parser, QStringLiteral("stall-after"));
    o.stallMs = intOption(parser, QStringLiteral("stall-ms"));
    o.garbage = parser.isSet(QStringLiteral("garbage"));
    o.zeroFrames = parser.isSet(QStringLiteral("zero-frames"));
    o.byteWrites = parser.isSet(QStringLiteral("byte-writes"));
    // A negative or zero batch means one frame per write.
    o.batch = qMax(1, intOption(parser, QStringLiteral("batch")));
    o.absurdLength = parser.isSet(QStringLiteral("absurd-length"));

    CamSim sim(o);
    QObject::connect(&sim, &CamSim::logLine, [](const QString &line) {
        std::fprintf(stdout, "camsim: %s\n", qPrintable(line));
        // Flushing after each line lets a script reading the output through a pipe see every event
        // as it happens.
        std::fflush(stdout);
    });
    // When the frame limit is reached, the event loop ends and exec returns 0.
    QObject::connect(&sim, &CamSim::finished, &app, &QCoreApplication::quit);
    QString error;
    if (!sim.listen(&error)) {
        std::fprintf(stderr, "camsim: %s\n", qPrintable(error));
        // Exits with status 1 when either port cannot be bound.
        return 1;
    }
    return app.exec();
}
