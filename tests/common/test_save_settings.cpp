/*
 * Tests SaveSettings, which reads and writes the ten settings of SettingsValues as one XML
 * document in a fixed element order. read fills a SettingsValues from a path or a device and
 * reports a ReadStatus; fields it does not reach keep what they held. write replaces the file with
 * the bytes toXml gives and returns whether that worked. The cases cover first start, exact round
 * trips, partial, foreign and damaged input, shrinking values, cut-short writes, missing folders
 * and the recorder screen clamp.
 */
#include "SaveSettings.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "SettingsFileIo.h"

namespace {

// The exact bytes expected for the default values with only openfilepath set: ten elements in
// order, a four-space indent, and an empty automode.
const QByteArray kDefaultsDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Parameters>\n"
    "    <pictureformat>jpg</pictureformat>\n"
    "    <namingmode>time</namingmode>\n"
    "    <namingsuffix>Varnel</namingsuffix>\n"
    "    <videoformat>mp4</videoformat>\n"
    "    <videodefinition>1920*1080</videodefinition>\n"
    "    <openfilepath>/home/t/.local/share/Varnel/Data</openfilepath>\n"
    "    <DPIzoom>50</DPIzoom>\n"
    "    <automode></automode>\n"
    "    <language>English</language>\n"
    "    <currentscreennum>0</currentscreennum>\n"
    "</Parameters>\n";

} // namespace

// Writing defaults shows what SettingsValues holds before any read, for example jpg, time and
// English.
TEST(SaveSettings, FirstStartWritesTenElementsInOrderWithDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saveset.xml");

    SettingsValues v;
    // Missing file: created empty by the read, nothing stored yet, defaults stay.
    const auto r = SaveSettings::read(path, v);
    EXPECT_EQ(r.status, SaveSettings::ReadStatus::Ok);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(v, SettingsValues());

    v.openfilepath = "/home/t/.local/share/Varnel/Data";
    ASSERT_TRUE(SaveSettings::write(path, v));
    EXPECT_EQ(readAll(path), kDefaultsDocument);

    SettingsValues back;
    // Moves a field away from the file's value, so an equal result proves read overwrote it.
    back.language = "changed";
    EXPECT_EQ(SaveSettings::read(path, back).status, SaveSettings::ReadStatus::Ok);
    EXPECT_EQ(back, v);
}

TEST(SaveSettings, ValuesRoundTripExactlyAsHeld)
{
    SettingsValues v;
    // Ten texts in the order of SettingsValues::names(), including markup characters and a
    // non-ASCII path that must survive escaping unchanged.
    const QStringList texts = {"bmp", "suffix", "Klasse 7<b> & \"x\"", "mp4", "1280*720",
                               "/srv/资料 folder", "300", "auto", "Chinese", "1"};
    // field returns a pointer to the member for an element name, so the loop sets every setting by
    // name.
    for (int i = 0; i < texts.size(); ++i)
        *v.field(SettingsValues::names()[i]) = texts[i];
    QBuffer buf;
    buf.setData(SaveSettings::toXml(v));
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    SettingsValues back;
    EXPECT_EQ(SaveSettings::read(buf, back).status, SaveSettings::ReadStatus::Ok);
    EXPECT_EQ(back, v);
}

// Files that stop early or carry something unexpected: what was read before
// stays, the rest keeps what it held.
TEST(SaveSettings, PartialForeignAndDamagedFiles)
{
    struct Case {
        const char *name;
        QByteArray xml;
        SaveSettings::ReadStatus status;
        QString language;
        QString pictureformat;
        QString openfilepath;
    };
    using S = SaveSettings::ReadStatus;
    // A foreign element stops reading: fields before it are kept (png), and later ones such as
    // language keep their defaults. A damaged tail likewise keeps what was read before the error.
    // Empty input counts as Ok with all defaults. namingsuffix is checked in every row to show
    // untouched fields stay at their default.
    const Case cases[] = {
        {"only language", "<Parameters><language>Chinese</language></Parameters>", S::Ok, "Chinese", "jpg", ""},
        {"foreign before language",
         "<Parameters><pictureformat>png</pictureformat><foo>bar</foo><language>Chinese</language></Parameters>",
         S::ForeignElement, "English", "png", ""},
        {"foreign before openfilepath (recorder start)",
         "<Parameters><foo/><openfilepath>/lib</openfilepath></Parameters>", S::ForeignElement, "English", "jpg",
         ""},
        {"damaged tail", "<Parameters><pictureformat>gif</pictureformat><language>Chin", S::ParseError, "English",
         "gif", ""},
        {"not xml at all", "garbage", S::ParseError, "English", "jpg", ""},
        {"empty file", "", S::Ok, "English", "jpg", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buf;
        buf.setData(c.xml);
        ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
        SettingsValues v;
        EXPECT_EQ(SaveSettings::read(buf, v).status, c.status);
        EXPECT_EQ(v.language, c.language);
        EXPECT_EQ(v.pictureformat, c.pictureformat);
        EXPECT_EQ(v.openfilepath, c.openfilepath);
        EXPECT_EQ(v.namingsuffix, "Varnel");
    }
}

// Reading stops at foo, so suffix mode is kept but Chinese is not. The rewrite then emits all ten
// elements and drops the foreign one.
TEST(SaveSettings, RewriteCompletesPartialFileAndDropsForeignElement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saveset.xml");
    writeAll(path, "<?xml version=\"1.0\"?><Parameters><namingmode>suffix</namingmode><foo>x</foo>"
                   "<language>Chinese</language></Parameters>");
    SettingsValues v;
    SaveSettings::read(path, v);
    ASSERT_TRUE(SaveSettings::write(path, v));
    const QByteArray written = readAll(path);
    EXPECT_FALSE(written.contains("foo"));
    EXPECT_TRUE(written.contains("<namingmode>suffix</namingmode>"));
    EXPECT_TRUE(written.contains("<language>English</language>"));
    // Each element starts on its own indented line, so exactly ten matches means no element is
    // missing or doubled.
    EXPECT_EQ(written.count("\n    <"), 10);
}

// The whole file is replaced, so none of the longer earlier path remains after the new end.
TEST(SaveSettings, ShorterOpenfilepathLeavesNoTrace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saveset.xml");
    SettingsValues v;
    v.openfilepath = "/a/very/long/library/location/that/will/shrink";
    ASSERT_TRUE(SaveSettings::write(path, v));
    v.openfilepath = "/b";
    ASSERT_TRUE(SaveSettings::write(path, v));
    const QByteArray written = readAll(path);
    EXPECT_FALSE(written.contains("shrink"));
    EXPECT_FALSE(written.contains("long"));
    EXPECT_EQ(written, SaveSettings::toXml(v));
    EXPECT_TRUE(written.endsWith("</Parameters>\n"));
}

// The disk filling up mid-write (a file size limit stands in for it): the old
// document must survive whole instead of being cut off after the first bytes.
TEST(SaveSettings, WriteCutShortKeepsPreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saveset.xml");
    SettingsValues v;
    v.openfilepath = "/old/library";
    ASSERT_TRUE(SaveSettings::write(path, v));
    const QByteArray before = readAll(path);

    // A 600-character path cannot fit under the 100-byte limit set below.
    v.openfilepath = QString(600, QChar('n'));
    bool ok = true;
    {
        FileSizeLimit limit(100);
        ok = SaveSettings::write(path, v);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), before);
    // Only saveset.xml is left in the folder, so the failed write leaves no extra file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saveset.xml"});
}

// With a missing folder, read reports CannotOpen and leaves the values as they were, and write
// fails too.
TEST(SaveSettings, MissingFolderReportsAndKeepsValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/saveset.xml");
    SettingsValues v;
    v.language = "Chinese";
    EXPECT_EQ(SaveSettings::read(path, v).status, SaveSettings::ReadStatus::CannotOpen);
    EXPECT_EQ(v.language, "Chinese");
    EXPECT_FALSE(SaveSettings::write(path, v));
}

// Only 0 and 1 pass unchanged, and any other number becomes 0. Non-numeric text and empty text
// pass through as given.
TEST(SaveSettings, RecorderScreenClamp)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"-1", "0"}, {"17", "0"}, {"abc", "abc"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(SaveSettings::clampRecorderScreen(c.in), QString(c.out)) << c.in;
}
