// Pure rules of the recorder: clock text, video size setting, overlay
// arithmetic, file naming and scratch-folder clean-up, settings reading.
#include "logic/ElapsedTime.h"
#include "logic/OverlayGeometry.h"
#include "logic/RecordTarget.h"
#include "logic/RecorderSettings.h"
#include "logic/TempFolderCleaner.h"
#include "logic/VideoDefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE inside a void helper returns only from this helper on failure, so the calling test
// records the failure but keeps running.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// the same.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The hours field has no upper limit: 359999 s is 99:59:59, and one more second widens it to three
// digits, while minutes and seconds always stay two digits.
TEST(ElapsedTime, FormatsHoursMinutesSeconds)
{
    const struct {
        int seconds;
        const char *text;
    } cases[] = {
        {0, "00:00:00"},   {1, "00:00:01"},    {59, "00:00:59"},       {60, "00:01:00"},
        {3599, "00:59:59"}, {3600, "01:00:00"}, {36000, "10:00:00"},   {359999, "99:59:59"},
        {360000, "100:00:00"}, {3600 * 123 + 61, "123:01:01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ElapsedTime::text(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// An empty side resets both sides to 1920 x 1080 and clears useSelectorMonitor, whereas a
// non-number only zeroes its own side and keeps the flag.
TEST(VideoDefinition, ParsesTheSetting)
{
    const struct {
        const char *text;
        int width, height;
        bool selectorMonitor;
    } cases[] = {
        {"1280*720", 1280, 720, true},
        {"1920*1080", 1920, 1080, true},
        {"", 1920, 1080, false},       // empty: defaults on monitor 0
        {"*720", 1920, 1080, false},   // empty width part
        {"1280*", 1920, 1080, false},  // empty height part
        {"abc*720", 0, 720, true},     // not a number gives 0
        {"1280x720", 0, 0, true},      // no "*": both parts are the whole text
        {"640*8*480", 640, 480, true}, // first and last part
        {"800", 800, 800, true},
    };
    for (const auto &c : cases) {
        const VideoDefinition d = VideoDefinition::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(d.width, c.width) << c.text;
        EXPECT_EQ(d.height, c.height) << c.text;
        EXPECT_EQ(d.useSelectorMonitor, c.selectorMonitor) << c.text;
    }
}

// The state object carries the saved region between calls: the first toggle stores 480,270 960x540
// and returns the screen, and the second returns that stored region rather than the rect passed
// in.
TEST(OverlayGeometry, FullScreenToggleRestoresTheSavedRegion)
{
    OverlayGeometry::FullScreenState st;
    const QRect screen(0, 0, 1920, 1080);
    const QRect region(480, 270, 960, 540);
    EXPECT_EQ(OverlayGeometry::toggleFullScreen(st, region, screen), screen);
    EXPECT_TRUE(st.full);
    EXPECT_EQ(OverlayGeometry::toggleFullScreen(st, screen, screen), region);
    EXPECT_FALSE(st.full);
}

// Results are truncated rather than rounded: 30 x 0.25 = 7.5 gives 7, 10 x 0.25 = 2.5 gives 2, and
// 30 x 1.3333 = 39.999 gives 39, while borderWidth stays at 1 for both 0.5 and 0.25.
TEST(OverlayGeometry, ScaledSizes)
{
    const struct {
        double s;
        int border, margin, buttonW, buttonH;
    } cases[] = {
        {1.0, 2, 10, 100, 30}, {0.5, 1, 5, 50, 15}, {2.0, 4, 20, 200, 60}, {0.25, 1, 2, 25, 7}, {1.3333, 2, 13, 133, 39},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OverlayGeometry::borderWidth(c.s), c.border) << c.s;
        EXPECT_EQ(OverlayGeometry::scaled(10, c.s), c.margin) << c.s;
        EXPECT_EQ(OverlayGeometry::scaled(100, c.s), c.buttonW) << c.s;
        EXPECT_EQ(OverlayGeometry::scaled(30, c.s), c.buttonH) << c.s;
    }
    // The label puts width first, with a lower-case x between spaces.
    EXPECT_EQ(OverlayGeometry::sizeLabel(QSize(960, 540)), QStringLiteral("960 x 540"));
}

// English and Korean share one folder, Chinese has its own, and French gets an empty string rather
// than a fallback.
TEST(RecordTarget, FoldersByLanguage)
{
    const struct {
        const char *language;
        const char *folder;
    } cases[] = {
        {"English", "/d/Library/Video/"}, {"Korean", "/d/Library/Video/"}, {"Chinese", "/d/资料库/视频/"}, {"French", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecordTarget::videoFolder(QStringLiteral("/d"), QString::fromLatin1(c.language)),
                  QString::fromUtf8(c.folder))
            << c.language;
    // The scratch folder path does not depend on the language and has no trailing slash, unlike
    // videoFolder's results.
    EXPECT_EQ(RecordTarget::tempFolder(QStringLiteral("/d")), QStringLiteral("/d/Library/Video/temp"));
}

// The counter continues from the highest number with the same prefix: 0003 and 0009 exist, so the
// next is 0010, and Other_0050 does not count because its prefix differs.
TEST(RecordTarget, PrefixCounterContinuesInTheVideoFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    writeFile(folder + QStringLiteral("Varnel_0009.mp4"), "x");
    writeFile(folder + QStringLiteral("Varnel_0003.mp4"), "x");
    writeFile(folder + QStringLiteral("Other_0050.mp4"), "x");
    const QString first = RecordTarget::filePath(folder, QStringLiteral("suffix"), QStringLiteral("Varnel"),
                                                 QStringLiteral("mp4"));
    EXPECT_EQ(first, folder + QStringLiteral("Varnel_0010.mp4"));
    // Once the returned file exists, the next call hands out 0011, so filePath reads the folder on
    // each call rather than keeping its own count.
    writeFile(first, "x");
    EXPECT_EQ(RecordTarget::filePath(folder, QStringLiteral("suffix"), QStringLiteral("Varnel"), QStringLiteral("mp4")),
              folder + QStringLiteral("Varnel_0011.mp4"));
    // In time mode the name comes from the clock down to milliseconds; the pattern also accepts a
    // numeric _N tail before the extension.
    const QString timed =
        RecordTarget::filePath(folder, QStringLiteral("time"), QStringLiteral("Varnel"), QStringLiteral("mp4"));
    EXPECT_TRUE(QFileInfo(timed).fileName().contains(QRegExp(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}-\\d{3}(_\\d+)?\\.mp4$"))))
        << timed.toStdString();
}

// Deleting "db" entries must never reach outside the scratch folder.
TEST(TempFolderCleaner, RemovesOnlyDbEntriesInsideTheFolder)
{
    // The tree mixes real .db entries with links that point outside, so the test can tell removing
    // an entry apart from following it.
    QTemporaryDir root;
    const QString temp = root.path() + QStringLiteral("/temp");
    const QString outside = root.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/deep")));
    writeFile(outside + QStringLiteral("/precious.db"), "keep");
    writeFile(outside + QStringLiteral("/deep/precious.db"), "keep");
    writeFile(temp + QStringLiteral("/index.db"), "x");
    writeFile(temp + QStringLiteral("/keep.mp4"), "x");
    writeFile(temp + QStringLiteral("/.hidden.db"), "x");
    // Both links end in .db and must be removed as links: neither outside nor its precious.db may
    // be touched through them.
    ASSERT_TRUE(QFile::link(outside, temp + QStringLiteral("/dirlink.db")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.db"), temp + QStringLiteral("/filelink.db")));
    // folder.db is a real directory holding a link to outside; removing it must drop the link
    // inside without descending through it.
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("/folder.db")));
    ASSERT_TRUE(QFile::link(outside, temp + QStringLiteral("/folder.db/inner")));

    // The names come back relative to temp and in no fixed order, hence the sort before comparing.
    QStringList removed = TempFolderCleaner::removeDbEntries(temp);
    removed.sort();
    EXPECT_EQ(removed, (QStringList{QStringLiteral("dirlink.db"), QStringLiteral("filelink.db"),
                                    QStringLiteral("folder.db"), QStringLiteral("index.db")}));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/keep.mp4")));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/.hidden.db"))); // hidden entries are not looked at
    EXPECT_EQ(readFile(outside + QStringLiteral("/precious.db")), QByteArray("keep"));
    EXPECT_EQ(readFile(outside + QStringLiteral("/deep/precious.db")), QByteArray("keep"));

    // A scratch folder that is itself a link is not cleaned.
    const QString linked = root.path() + QStringLiteral("/linkedtemp");
    ASSERT_TRUE(QFile::link(outside, linked));
    EXPECT_TRUE(TempFolderCleaner::removeDbEntries(linked).isEmpty());
    // An empty folder path removes nothing.
    EXPECT_TRUE(TempFolderCleaner::removeDbEntries(QString()).isEmpty());
    EXPECT_EQ(readFile(outside + QStringLiteral("/precious.db")), QByteArray("keep"));
}

// Each test gets its own temporary directory, so one test's settings file never reaches another;
// path() names a file that exists only once write() or the reader creates it.
class RecorderSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/saveset.xml"); }
    // Wraps body in the XML declaration and a Parameters root, the layout all settings tests
    // share.
    void write(const char *body)
    {
        writeFile(path(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n") + body
                              + "\n</Parameters>\n");
    }
};

TEST_F(RecorderSettingsTest, MissingFileGivesDefaultsAndAnEmptyLibraryRoot)
{
    // The file does not exist before this call.
    const SettingsValues v = RecorderSettings::read(path());
    EXPECT_EQ(v, SettingsValues());
    EXPECT_TRUE(v.openfilepath.isEmpty()); // never replaced by a default location
    EXPECT_EQ(readFile(path()), QByteArray()); // created empty, nothing written
}

TEST_F(RecorderSettingsTest, ReadsValuesAndNeverWritesBack)
{
    write("<namingmode>suffix</namingmode><videodefinition>1280*720</videodefinition>"
          "<openfilepath>/no/such/place</openfilepath><language>Korean</language>");
    // A byte-for-byte comparison with this copy shows that read() neither rewrites nor reformats
    // the file.
    const QByteArray before = readFile(path());
    const SettingsValues v = RecorderSettings::read(path());
    EXPECT_EQ(v.namingmode, QStringLiteral("suffix"));
    EXPECT_EQ(v.videodefinition, QStringLiteral("1280*720"));
    EXPECT_EQ(v.openfilepath, QStringLiteral("/no/such/place")); // incomplete tree kept as is
    EXPECT_EQ(v.language, QStringLiteral("Korean"));
    EXPECT_EQ(readFile(path()), before);
}

TEST_F(RecorderSettingsTest, ForeignElementStopsTheReading)
{
    // Reading stops at the first unknown element: language before foo is taken, and openfilepath
    // after it stays empty.
    write("<language>Chinese</language><foo>bar</foo><openfilepath>/data</openfilepath>");
    const SettingsValues v = RecorderSettings::read(path());
    EXPECT_EQ(v.language, QStringLiteral("Chinese"));
    EXPECT_TRUE(v.openfilepath.isEmpty());
}

// Numbers other than 0 and 1 fall back to "0", but text that is not a number passes through
// unchanged, as "x" shows.
TEST_F(RecorderSettingsTest, MonitorNumberIsLimitedToTheFirstTwo)
{
    const struct {
        const char *stored;
        const char *used;
    } cases[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"-1", "0"}, {"7", "0"}, {"x", "x"}};
    for (const auto &c : cases) {
        // write() replaces the whole file each round, so each stored value is read on its own.
        write((QByteArray("<currentscreennum>") + c.stored + "</currentscreennum>").constData());
        EXPECT_EQ(RecorderSettings::read(path()).currentscreennum, QString::fromLatin1(c.used)) << c.stored;
    }
}

// Only Chinese uses a different file for Qt's own texts, and an unknown language gives a list of
// two empty strings rather than an empty list.
TEST(RecorderTranslations, FilesByLanguage)
{
    const struct {
        const char *language;
        const char *program;
        const char *qt;
    } cases[] = {
        {"English", "/en_CN.qm", "/en_CN.qm"},
        {"Chinese", "/zh_CN.qm", "/qt_zh_CN.qm"},
        {"Korean", "/ko_CN.qm", "/ko_CN.qm"},
        {"German", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecorderSettings::translationFiles(QString::fromLatin1(c.language)),
                  (QStringList{QString::fromLatin1(c.program), QString::fromLatin1(c.qt)}))
            << c.language;
}
