/*
 * Tests CameraMemory, which keeps one resolution per camera name in an XML file as CameraResoltion
 * elements holding name|resolution. store rewrites the whole file with one element per camera,
 * sorted by name, and returns whether the write succeeded. find and entries give the stored
 * values. The cases cover sorting and replacing, exact lookup, skipping malformed entries, and
 * keeping the previous file when a write is cut short.
 */
#include "CameraMemory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "SettingsFileIo.h"

TEST(CameraMemory, RewriteSortsReplacesAndAdds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    writeAll(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n"
                   "    <CameraResoltion>device B|800x600</CameraResoltion>\n"
                   "    <CameraResoltion>device A|1920x1080</CameraResoltion>\n"
                   "</Parameters>\n");
    CameraMemory mem(path);

    // Storing D rewrites the file with A and B sorted ahead of D. The exact header and the
    // four-space indent are kept.
    ASSERT_TRUE(mem.store("device D", "1280x720"));
    EXPECT_EQ(readAll(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n"
                                        "    <CameraResoltion>device A|1920x1080</CameraResoltion>\n"
                                        "    <CameraResoltion>device B|800x600</CameraResoltion>\n"
                                        "    <CameraResoltion>device D|1280x720</CameraResoltion>\n"
                                        "</Parameters>\n"));

    // Storing a known name replaces its value instead of adding an element. The count stays three
    // and the name occurs once in the file.
    ASSERT_TRUE(mem.store("device B", "640x480"));
    const QMap<QString, QString> entries = mem.entries();
    EXPECT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.value("device B"), "640x480");
    EXPECT_EQ(readAll(path).count("device B"), 1);
}

TEST(CameraMemory, LookupIsExactAndCaseSensitive)
{
    QTemporaryDir dir;
    CameraMemory mem(dir.filePath("config.xml"));
    EXPECT_EQ(mem.find("USB Camera"), QString()); // missing file: nothing, file created empty
    EXPECT_TRUE(QFile::exists(mem.path()));
    ASSERT_TRUE(mem.store("USB Camera", "1280x720"));

    // Only the exact name matches. A case change, a trailing space, a prefix or an empty name all
    // give an empty string.
    const struct {
        const char *key;
        const char *expected;
    } cases[] = {{"USB Camera", "1280x720"}, {"usb camera", ""}, {"USB CAMERA", ""}, {"USB Camera ", ""},
                 {"USB", ""}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(mem.find(c.key), QString(c.expected)) << c.key;
}

TEST(CameraMemory, MalformedEntriesAreSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    // An entry with no bar or with two bars is dropped, and so is an element with another tag. The
    // two cam entries collapse into one key.
    writeAll(path, "<Parameters>"
                   "<CameraResoltion>no bar</CameraResoltion>"
                   "<CameraResoltion>a|b|c</CameraResoltion>"
                   "<CameraResoltion>cam|640x480</CameraResoltion>"
                   "<CameraResoltion>cam|800x600</CameraResoltion>"
                   "<Other>x|y</Other>"
                   "</Parameters>");
    CameraMemory mem(path);
    const QMap<QString, QString> entries = mem.entries();
    EXPECT_EQ(entries.keys(), QStringList{"cam"});
    EXPECT_EQ(mem.find("cam"), "800x600"); // a later entry replaces an earlier one
}

// The disk filling up mid-write (a file size limit stands in for it).
TEST(CameraMemory, WriteCutShortKeepsPreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    CameraMemory mem(path);
    ASSERT_TRUE(mem.store("cam", "640x480"));
    const QByteArray before = readAll(path);
    bool ok = true;
    {
        // The limit leaves only 10 bytes of growth, far less than the 300-character name needs, so
        // store must fail. Afterwards the file keeps its old bytes and find still gives the old
        // value.
        FileSizeLimit limit(before.size() + 10);
        ok = mem.store(QString(300, QChar('k')), "800x600");
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(mem.find("cam"), "640x480");
}
