#pragma once
// What ffprobe says about a video file, for the end-to-end checks.
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QString>

struct MediaProbe {
    QString formatName;
    QString codec;
    int width = 0;
    int height = 0;
    double duration = -1;
    int frames = 0;
    bool decodesCleanly = false;

    static MediaProbe of(const QString &file)
    {
        MediaProbe m;
        QProcess p;
        p.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_packets"),
                 QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,width,height,nb_read_packets:format=format_name,duration"),
                 QStringLiteral("-of"), QStringLiteral("default=nw=1"), file});
        p.waitForFinished(60000);
        QMap<QString, QString> kv;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                kv.insert(line.left(eq), line.mid(eq + 1).trimmed());
        }
        m.formatName = kv.value(QStringLiteral("format_name"));
        m.codec = kv.value(QStringLiteral("codec_name"));
        m.width = kv.value(QStringLiteral("width")).toInt();
        m.height = kv.value(QStringLiteral("height")).toInt();
        bool ok = false;
        m.duration = kv.value(QStringLiteral("duration")).toDouble(&ok);
        if (!ok)
            m.duration = -1;
        m.frames = kv.value(QStringLiteral("nb_read_packets")).toInt();
        QProcess dec;
        // Decoded in the file's own time base: the recordings stamp frames by
        // wall time, and the default 1/25 s output base would let two frames
        // 30 ms apart fall on one tick, which ffmpeg reports as an error.
        dec.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                             QStringLiteral("-enc_time_base"), QStringLiteral("-1"), QStringLiteral("-f"),
                                             QStringLiteral("null"), QStringLiteral("-")});
        dec.waitForFinished(120000);
        m.decodesCleanly = dec.exitStatus() == QProcess::NormalExit && dec.exitCode() == 0
                           && dec.readAllStandardError().trimmed().isEmpty() && m.frames > 0;
        return m;
    }

    // Index at the front: the first top-level box after "ftyp" is "moov".
    static bool isFastStartMp4(const QString &file);

    // The picture shown `seconds` into the video (0: the very first frame),
    // decoded by ffmpeg; null when there is none.
    static QImage frameAt(const QString &file, double seconds)
    {
        QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
        if (seconds > 0)
            args << QStringLiteral("-ss") << QString::number(seconds);
        args << QStringLiteral("-i") << file << QStringLiteral("-frames:v") << QStringLiteral("1")
             << QStringLiteral("-f") << QStringLiteral("image2pipe") << QStringLiteral("-c:v") << QStringLiteral("png")
             << QStringLiteral("-");
        QProcess p;
        p.start(QStringLiteral("ffmpeg"), args);
        p.waitForFinished(60000);
        return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }
};

#include <QFile>
inline bool MediaProbe::isFastStartMp4(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4096);
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return false;
    const quint32 size = (quint8(head[0]) << 24) | (quint8(head[1]) << 16) | (quint8(head[2]) << 8) | quint8(head[3]);
    f.seek(size);
    const QByteArray next = f.read(8);
    return next.mid(4, 4) == "moov" && !f.readAll().contains("moof");
}
