// Delete, move, copy and rename on a temporary Library, with the desktop's
// trash in a temporary data folder: outcomes as the file system sees them.
#include "ContentTestFiles.h"
#include "FileActions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileActionsTest : public ::testing::Test
{
protected:
    // XDG_DATA_HOME sends the desktop trash into the temporary data folder, so the tests can
    // inspect it.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && library.isValid());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        image = library.path() + "/Library/Image";
        video = library.path() + "/Library/Video";
        ASSERT_TRUE(QDir().mkpath(image) && QDir().mkpath(video));
        write(image + "/a.jpg", "picture a");
        write(image + "/b.jpg", "picture b");
    }
    // Runs even after a skip or failure, restoring owner write so QTemporaryDir can delete its
    // contents.
    void TearDown() override
    {
        // A read-only folder must be writable again for the clean-up.
        QFile::setPermissions(video, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(image, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void write(const QString &path, const QByteArray &body)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    // Gives an empty array when the file cannot be opened, so an expectation on a missing file
    // fails on content.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removes owner write, so nothing can be created in or removed from the folder.
    static void readOnly(const QString &folder)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Root with the override capability ignores permissions (the suite runs
    // once more without it); tried rather than guessed.
    bool permissionsHold() const
    {
        const QString probe = library.path() + "/probe";
        QDir().mkpath(probe);
        readOnly(probe);
        // If creating a file inside the read-only folder succeeds, permissions are not enforced.
        const bool held = !QFile(probe + "/x").open(QIODevice::WriteOnly);
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return held;
    }
    QStringList trashed() const { return content_test::trashedFiles(data.path()); }

    QTemporaryDir data, library;
    QString image, video;
};

} // namespace

TEST_F(FileActionsTest, DeleteGoesToTheTrashWithItsContent)
{
    const FileActions::Result r = FileActions::moveToTrash(image + "/a.jpg");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(QFile::exists(image + "/a.jpg"));
    EXPECT_EQ(trashed(), QStringList{"a.jpg"});
    EXPECT_EQ(read(r.target), "picture a");
    // The trash keeps a .trashinfo entry beside the file, under Trash/info.
    EXPECT_TRUE(QDir(data.path() + "/Trash/info").entryList(QDir::Files).contains("a.jpg.trashinfo"));

    // The same name again is kept beside the first one, not over it.
    write(image + "/a.jpg", "second a");
    ASSERT_TRUE(FileActions::moveToTrash(image + "/a.jpg").ok());
    // Two files now, so the second a.jpg was stored under another name.
    EXPECT_EQ(trashed().size(), 2);

    EXPECT_EQ(FileActions::moveToTrash(image + "/gone.jpg").outcome, FileActions::Outcome::Missing);
    // A folder is refused as Missing, just like a path that does not exist.
    EXPECT_EQ(FileActions::moveToTrash(image).outcome, FileActions::Outcome::Missing) << "folders are not items";
}

TEST_F(FileActionsTest, MoveAndCopyNeverReplaceAndReportRefusals)
{
    write(video + "/b.jpg", "already here");
    const FileActions::Result clash = FileActions::moveInto(image + "/b.jpg", video);
    EXPECT_EQ(clash.outcome, FileActions::Outcome::Clash);
    EXPECT_EQ(read(video + "/b.jpg"), "already here");
    EXPECT_EQ(read(image + "/b.jpg"), "picture b") << "a refused move keeps the file";
    EXPECT_EQ(FileActions::copyInto(image + "/b.jpg", video).outcome, FileActions::Outcome::Clash);
    EXPECT_EQ(read(video + "/b.jpg"), "already here");
    // Moving into its own folder would land on itself, which counts as a clash.
    EXPECT_EQ(FileActions::moveInto(image + "/b.jpg", image).outcome, FileActions::Outcome::Clash)
        << "into its own folder";

    ASSERT_TRUE(FileActions::copyInto(image + "/a.jpg", video).ok());
    EXPECT_EQ(read(video + "/a.jpg"), "picture a");
    EXPECT_TRUE(QFile::exists(image + "/a.jpg"));
    // Removing the copy clears the way, so the move below succeeds rather than clashing.
    QFile::remove(video + "/a.jpg");
    const FileActions::Result moved = FileActions::moveInto(image + "/a.jpg", video);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.target, video + "/a.jpg");
    EXPECT_FALSE(QFile::exists(image + "/a.jpg"));
    // The source is gone after the move, so a second move reports Missing.
    EXPECT_EQ(FileActions::moveInto(image + "/a.jpg", video).outcome, FileActions::Outcome::Missing);

    // Refusals the system makes even for root: no such folder.
    EXPECT_EQ(FileActions::copyInto(image + "/b.jpg", library.path() + "/nowhere").outcome,
              FileActions::Outcome::Failed);
    // A folder that does not exist gives Failed, not Missing, and b.jpg stays put.
    EXPECT_EQ(FileActions::moveInto(image + "/b.jpg", library.path() + "/nowhere").outcome,
              FileActions::Outcome::Failed);
    EXPECT_TRUE(QFile::exists(image + "/b.jpg"));

    if (!permissionsHold())
        GTEST_SKIP() << "permissions are not enforced for this process";
    write(image + "/c.jpg", "picture c");
    // video is read-only from here: copying in, moving out and trashing from it must all fail and
    // leave the files where they were.
    readOnly(video);
    EXPECT_EQ(FileActions::copyInto(image + "/c.jpg", video).outcome, FileActions::Outcome::Failed);
    EXPECT_FALSE(QFile::exists(video + "/c.jpg"));
    EXPECT_EQ(FileActions::moveInto(video + "/a.jpg", image).outcome, FileActions::Outcome::Failed)
        << "cannot leave a read-only folder";
    EXPECT_TRUE(QFile::exists(video + "/a.jpg"));
    EXPECT_FALSE(QFile::exists(image + "/a.jpg"));
    EXPECT_EQ(FileActions::moveToTrash(video + "/a.jpg").outcome, FileActions::Outcome::Failed);
    EXPECT_TRUE(QFile::exists(video + "/a.jpg")) << "a failed delete keeps the file";
    // The failed delete left no file in the trash.
    EXPECT_TRUE(trashed().isEmpty()) << "nothing half in the trash";
}

TEST_F(FileActionsTest, RenameRefusesAnExistingName)
{
    // rename refuses an existing target as a Clash and leaves b.jpg's content untouched.
    EXPECT_EQ(FileActions::rename(image + "/a.jpg", image + "/b.jpg").outcome, FileActions::Outcome::Clash);
    EXPECT_EQ(read(image + "/b.jpg"), "picture b");
    ASSERT_TRUE(FileActions::rename(image + "/a.jpg", image + "/c.jpg").ok());
    EXPECT_EQ(read(image + "/c.jpg"), "picture a");
}
