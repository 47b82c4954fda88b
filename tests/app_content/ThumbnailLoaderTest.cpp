// The thumbnail loader on real files: folder order, broken and empty files,
// and results of a folder that is no longer shown never arriving.
#include "EventLoopWait.h"
#include "FolderListing.h"
#include "JpegThumbnail.h"
#include "ThumbnailLoader.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every thumbnail must fit this box with its shape kept: 4000x3000 scales by 60/3000 to 80x60.
const QSize kBox(100, 60);

void writePicture(const QString &path, const QSize &size, QColor colour, const char *format = "JPG")
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    // The upper-left quarter is painted white, so a decoded picture can be checked for where its
    // colours ended up.
    QPainter(&img).fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(img.save(path, format)) << path.toStdString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One thumbnailReady emission as it was received, with the generation of the load that produced
// it.
struct Arrival
{
    quint64 generation;
    int index;
    QImage picture;
};

struct Recorder
{
    explicit Recorder(ThumbnailLoader &loader)
    {
        // The loader is the context object, so the lambdas run on the loader's thread and are
        // disconnected when the loader is destroyed.
        QObject::connect(&loader, &ThumbnailLoader::thumbnailReady, &loader,
                         [this](quint64 g, int i, const QImage &p) { arrivals.append({g, i, p}); });
        QObject::connect(&loader, &ThumbnailLoader::finished, &loader, [this](quint64 g) { finished.append(g); });
    }
    QVector<Arrival> arrivals;
    QVector<quint64> finished;
};

} // namespace

TEST(ThumbnailLoader, FolderOrderBrokenAndEmptyFiles)
{
    QTemporaryDir dir;
    writePicture(dir.path() + "/a_wide.jpg", QSize(4000, 3000), Qt::red);
    writePicture(dir.path() + "/b_tall.png", QSize(300, 600), Qt::blue, "PNG");
    writeBytes(dir.path() + "/c_empty.jpg", QByteArray());
    writePicture(dir.path() + "/d_cut.jpg", QSize(1600, 1200), Qt::green);
    QFile cut(dir.path() + "/d_cut.jpg");
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    // Keeping only the first third leaves a valid start and no end of the image data.
    ASSERT_TRUE(cut.resize(cut.size() / 3));
    cut.close();
    writeBytes(dir.path() + "/e_clip.mp4", QByteArray(4096, '\1'));
    writeBytes(dir.path() + "/f_song.mp3", QByteArray(4096, '\2'));
    writeBytes(dir.path() + "/g_header_only.jpg", QByteArray::fromHex("ffd8ffe000104a464946"));
    writePicture(dir.path() + "/h_last.bmp", QSize(200, 120), Qt::yellow, "BMP");

    // The listing keeps every file, the videos and the song included, sorted by name, so index i
    // is the i-th name from a to h.
    const QStringList files = FolderListing::files(dir.path());
    ASSERT_EQ(files.size(), 8);
    ThumbnailLoader loader;
    EXPECT_GE(loader.threadCount(), 1);
    Recorder rec(loader);
    // Each load returns a new generation, which is stamped on every result and on finished.
    const quint64 g = loader.load(files, kBox);
    ASSERT_TRUE(waitUntil([&] { return !rec.finished.isEmpty(); }, 20000));
    // The short spin catches results that arrive after finished, which would make the counts below
    // too large.
    spin(100);
    ASSERT_EQ(rec.finished, QVector<quint64>{g});
    ASSERT_EQ(rec.arrivals.size(), files.size());
    for (int i = 0; i < rec.arrivals.size(); ++i) {
        EXPECT_EQ(rec.arrivals[i].index, i) << "in folder order";
        EXPECT_EQ(rec.arrivals[i].generation, g);
    }
    EXPECT_EQ(rec.arrivals[0].picture.size(), QSize(80, 60)) << "decoded at the shown size";
    // For 300x600 the height limits: a scale of 60/600 gives 30x60.
    EXPECT_EQ(rec.arrivals[1].picture.size(), QSize(30, 60));
    EXPECT_TRUE(rec.arrivals[2].picture.isNull()) << "empty file: blank";
    EXPECT_TRUE(rec.arrivals[4].picture.isNull()) << "videos get their icon, not a decode";
    EXPECT_TRUE(rec.arrivals[5].picture.isNull());
    EXPECT_TRUE(rec.arrivals[6].picture.isNull()) << "header only: blank";
    // 200x120 halves exactly to the whole box of 100x60.
    EXPECT_EQ(rec.arrivals[7].picture.size(), QSize(100, 60)) << "the rest still load";
    // A cut JPEG may show its upper part; it must not stop the others.
    if (!rec.arrivals[3].picture.isNull()) {
        // A cut JPEG that decodes at all still has its full 4000:3000 shape, so it scales to
        // 80x60.
        EXPECT_EQ(rec.arrivals[3].picture.size(), QSize(80, 60));
    }

    Recorder again(loader);
    const quint64 empty = loader.load({}, kBox);
    // This is checked with no event loop run, so finished for an empty list must be emitted before
    // load returns.
    EXPECT_EQ(again.finished, QVector<quint64>{empty}) << "an empty folder is done at once";
}

// Opening another folder while one loads: nothing of the first arrives after
// the switch, the second arrives whole; cancel and destruction mid-load are quiet.
TEST(ThumbnailLoader, StaleResultsAreDiscarded)
{
    QTemporaryDir a, b;
    QStringList many;
    for (int i = 0; i < 24; ++i) {
        // Twenty-four large pictures keep the workers busy long enough to switch folders in the
        // middle.
        writePicture(a.path() + QStringLiteral("/big_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QSize(2400, 1800),
                     QColor::fromHsv(i * 15, 200, 200));
    }
    many = FolderListing::files(a.path());
    writePicture(b.path() + "/one.jpg", QSize(640, 480), Qt::red);
    writePicture(b.path() + "/two.jpg", QSize(640, 480), Qt::blue);

    ThumbnailLoader loader;
    Recorder rec(loader);
    const quint64 first = loader.load(many, kBox);
    ASSERT_TRUE(waitUntil([&] { return !rec.arrivals.isEmpty(); }, 20000));
    const int before = rec.arrivals.size();
    ASSERT_LT(before, many.size()) << "the first folder finished too soon to switch in the middle";
    // The second load takes over from the first without a cancel in between.
    const quint64 second = loader.load(FolderListing::files(b.path()), kBox);
    EXPECT_NE(first, second);
    ASSERT_TRUE(waitUntil([&] { return rec.finished.contains(second); }, 20000));
    spin(500); // whatever the workers still had in hand has been delivered by now
    // Everything after the switch must belong to the second folder, both files and nothing else.
    const QVector<Arrival> after = rec.arrivals.mid(before);
    ASSERT_EQ(after.size(), 2);
    for (const Arrival &x : after)
        EXPECT_EQ(x.generation, second);
    EXPECT_FALSE(rec.finished.contains(first));

    loader.load(many, kBox);
    loader.cancel();
    const int atCancel = rec.arrivals.size();
    spin(500);
    // Results already in flight when cancel returns must not be delivered either.
    EXPECT_EQ(rec.arrivals.size(), atCancel) << "nothing after cancel";

    auto doomed = std::make_unique<ThumbnailLoader>();
    doomed->load(many, kBox);
    spin(20);
    // Nothing is checked after this; the test passes if the destructor and the following spin
    // neither crash nor hang.
    doomed.reset(); // waits for the workers; their queued results die with it
    spin(200);
}

// The decoder's own scaling: the smallest of 1/2, 1/4, 1/8 still covering the box
// (libjpeg rounds the scaled size up).
TEST(JpegThumbnail, ScaleInsideTheDecoder)
{
    const struct
    {
        QSize full, box;
        int denominator;
    } cases[] = {{{4000, 3000}, {80, 60}, 8},  {{800, 600}, {80, 60}, 8},  {{640, 480}, {80, 60}, 8},
                 {{639, 479}, {80, 60}, 8}, {{631, 471}, {80, 60}, 4},    {{400, 300}, {100, 75}, 4}, {{200, 150}, {100, 75}, 2},
                 {{100, 75}, {100, 75}, 1},    {{300, 600}, {30, 60}, 8},  {{90, 60}, {90, 60}, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(JpegThumbnail::denominator(c.full, c.box), c.denominator) << c.full.width() << "x" << c.full.height();

    QTemporaryDir dir;
    writePicture(dir.path() + "/big.jpg", QSize(4000, 3000), Qt::red);
    const QImage small = JpegThumbnail::decode(dir.path() + "/big.jpg", QSize(80, 60));
    // The decoder returns its own scaled size, not the box: 4000/8 = 500 and 3000/8 = 375.
    EXPECT_EQ(small.size(), QSize(500, 375));
    EXPECT_GT(small.pixelColor(400, 300).red(), 200) << "colours survive: lower right is red";
    EXPECT_GT(small.pixelColor(10, 10).blue(), 200) << "upper left is white";

    writePicture(dir.path() + "/picture.png", QSize(64, 48), Qt::red, "PNG");
    // Only JPEGs take this path; a PNG gives a null image rather than a decode.
    EXPECT_TRUE(JpegThumbnail::decode(dir.path() + "/picture.png", QSize(8, 6)).isNull()) << "not a JPEG";
    EXPECT_TRUE(JpegThumbnail::decode(dir.path() + "/missing.jpg", QSize(8, 6)).isNull());
    QFile cut(dir.path() + "/big.jpg");
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(400)); // header and a little
    cut.close();
    // The result is not checked, since a partial file may or may not decode.
    JpegThumbnail::decode(dir.path() + "/big.jpg", QSize(80, 60)); // no crash, whatever it gives
    // The resize works on the closed file by its name.
    ASSERT_TRUE(cut.resize(100)); // not even the whole header
    EXPECT_TRUE(JpegThumbnail::decode(dir.path() + "/big.jpg", QSize(80, 60)).isNull());
}
