/*
 * Tests the AppPaths helpers: settings files under the user data location, per-language library
 * folder trees, creating and checking those trees, and trimming trailing separators. DataHome
 * points XDG_DATA_HOME at a temporary folder for one test, so the derived paths are predictable.
 * Its destructor puts the previous value back.
 */
#include "AppPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Points the user data location at a scratch folder for one test.
class DataHome
{
public:
    DataHome() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_dir.path().toUtf8()); }
    // Restores the old value. The temporary folder is removed afterwards, when m_dir is destroyed.
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

} // namespace

// The base folder is the data home plus a fixed application folder. Both settings files and the
// default library sit below it.
TEST(AppPaths, SettingsLocationsFollowTheDataHome)
{
    DataHome home;
    const QString base = home.path() + "/Varnel";
    EXPECT_EQ(AppPaths::baseFolder(), base);
    EXPECT_EQ(AppPaths::settingsFolder(), base + "/WirelessConfig/");
    EXPECT_EQ(AppPaths::settingsFile(), base + "/WirelessConfig/saveset.xml");
    EXPECT_EQ(AppPaths::cameraMemoryFile(), base + "/WirelessConfig/config.xml");
    EXPECT_EQ(AppPaths::defaultLibraryLocation(), base + "/Data");
}

// Only the exact names English and Chinese give a tree: the root folder followed by four role
// folders. An unknown name, an empty name and a lower-case english give nothing.
TEST(AppPaths, LibraryTreeNamesPerLanguage)
{
    using R = AppPaths::LibraryRole;
    EXPECT_EQ(AppPaths::libraryFolders("/L", "English"),
              (QStringList{"/L/Library", "/L/Library/Video", "/L/Library/Image", "/L/Library/Micro-lesson",
                           "/L/Library/Abstract"}));
    EXPECT_EQ(AppPaths::libraryFolders("/L", "Chinese"),
              (QStringList{"/L/资料库", "/L/资料库/视频", "/L/资料库/图片", "/L/资料库/微课", "/L/资料库/文摘"}));
    for (const char *other : {"Korean", "", "english"}) {
        EXPECT_TRUE(AppPaths::libraryFolders("/L", other).isEmpty()) << other;
        EXPECT_TRUE(AppPaths::libraryFolder("/L", other, R::Image).isEmpty()) << other;
    }
    EXPECT_EQ(AppPaths::libraryFolder("/L", "Chinese", R::Image), "/L/资料库/图片");
}

// Needs DataHome because defaultLibraryLocation is derived from the data home.
TEST(AppPaths, MakeTreeAndCheckLocation)
{
    DataHome home;
    QTemporaryDir lib;
    // An empty folder counts as incomplete. After the English tree is made it is complete for
    // English but still incomplete for Chinese. An unknown language cannot be made at all.
    EXPECT_TRUE(AppPaths::libraryTreeIncomplete(lib.path(), "English"));
    ASSERT_TRUE(AppPaths::makeLibraryTree(lib.path(), "English"));
    EXPECT_FALSE(AppPaths::libraryTreeIncomplete(lib.path(), "English"));
    EXPECT_TRUE(AppPaths::libraryTreeIncomplete(lib.path(), "Chinese"));
    EXPECT_FALSE(AppPaths::makeLibraryTree(lib.path(), "Korean"));

    const QString def = AppPaths::defaultLibraryLocation();
    struct Case {
        const char *name;
        QString stored;
        QString language;
        QString expected;
    };
    // Falls back to the default when the stored location is empty or lacks the tree for the
    // language, and keeps it when the tree is complete. For an unknown language the stored value
    // is returned unchecked, even a path that does not exist.
    const Case before[] = {
        {"empty", "", "English", def},
        {"complete tree", lib.path(), "English", lib.path()},
        {"tree of the other language missing", lib.path(), "Chinese", def},
        {"unknown language is not checked", "/no/such/place", "Korean", "/no/such/place"},
    };
    for (const Case &c : before)
        EXPECT_EQ(AppPaths::checkedLibraryLocation(c.stored, c.language), c.expected) << c.name;

    // Removing just one of the four role folders is enough to make the location fall back.
    ASSERT_TRUE(QDir(lib.path() + "/Library/Abstract").removeRecursively());
    EXPECT_EQ(AppPaths::checkedLibraryLocation(lib.path(), "English"), def) << "only Abstract missing";
}

// Any run of slashes and backslashes is trimmed. A lone root slash becomes empty.
TEST(AppPaths, TrailingSeparatorsTrimmed)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"/a/b/", "/a/b"}, {"/a/b//\\\\/", "/a/b"}, {"C:\\x\\", "C:\\x"}, {"/a/b", "/a/b"},
                 {"/", ""}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(AppPaths::trimTrailingSeparators(c.in), QString(c.out)) << c.in;
}
