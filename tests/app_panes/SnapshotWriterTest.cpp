/*
 * Checks SnapshotWriter's static helpers in a temporary folder. write names each file from the
 * given base, an underscore, a four-digit counter and the format's extension. It returns the full
 * path on success, or "errno" plus a reason on failure. picture_folder maps a root and a language
 * to a picture subfolder.
 */
#include "panes/SnapshotWriter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage test_picture()
{
    // A small solid-colour picture of known size, so reading it back can be checked by size alone.
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
}

TEST(SnapshotWriter, WritesANamedFileThatReadsBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QString path = SnapshotWriter::write(test_picture(), folder, "suffix", "Varnel", "png");
    EXPECT_EQ(path, folder + "Varnel_0001.png");
    EXPECT_EQ(QImage(path).size(), QSize(64, 48));
    // The second write in the same folder gets 0002 even though the extension differs, so the
    // counter is shared across formats.
    EXPECT_EQ(SnapshotWriter::write(test_picture(), folder, "suffix", "Varnel", "jpg"), folder + "Varnel_0002.jpg");
}

// Every failure is "errno" with a reason, and leaves no file behind.
TEST(SnapshotWriter, AFailedWriteIsErrnoAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QDir(dir.path()).mkdir("locked");
    // The owner may read and enter the folder but not write to it.
    QFile::setPermissions(dir.path() + "/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(dir.path() + "/locked/probe");
    // A probe write decides whether the permission case means anything. When the process's rights
    // ignore the mode, the open succeeds, the probe is removed and that case is skipped.
    const bool root_ignores_permissions = probe.open(QIODevice::WriteOnly);
    if (root_ignores_permissions)
        probe.remove();
    struct Case { const char *name; QImage image; QString folder; const char *format; } cases[] = {
        {"no picture", QImage(), folder, "png"},
        {"missing folder", test_picture(), folder + "missing/", "png"},
        {"no folder for the language", test_picture(), QString(), "png"},
        {"unknown format", test_picture(), folder, "nosuchformat"},
        {"read-only folder", test_picture(), folder + "locked/", "png"},
    };
    for (const Case &c : cases) {
        if (QString(c.name) == "read-only folder" && root_ignores_permissions)
            continue;
        QString why;
        EXPECT_EQ(SnapshotWriter::write(c.image, c.folder, "time", "Varnel", c.format, &why), "errno") << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
    }
    // Neither the folder nor locked may hold a file after all the failed cases.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(dir.path() + "/locked").entryList(QDir::Files).size(), 0);
}

TEST(SnapshotWriter, PictureFolderByLanguage)
{
    EXPECT_EQ(SnapshotWriter::picture_folder("D:/Data", "Chinese"), QString::fromUtf8("D:/Data/资料库/图片/"));
    EXPECT_EQ(SnapshotWriter::picture_folder("D:/Data", "English"), "D:/Data/Library/Image/");
    // A language with no mapping gives an empty folder, which write rejects, as the "no folder for
    // the language" case shows.
    EXPECT_EQ(SnapshotWriter::picture_folder("D:/Data", "Korean"), "");
}

} // namespace
