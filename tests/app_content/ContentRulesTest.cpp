// Content rules without widgets: the Library tree in both languages, the
// folder listing, thumbnail names, the rename rule, the selection order and
// the player's time texts.
#include "ItemSelection.h"
#include "FolderListing.h"
#include "LibraryTree.h"
#include "MediaTime.h"
#include "RenameRule.h"
#include "ThumbnailText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates a one-byte file. If the open fails, the ASSERT returns from this helper only, and the
// test goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

// Labels in the order returned, for comparing the whole tree at once.
QStringList labels(const QVector<LibraryFolder> &folders)
{
    QStringList out;
    for (const LibraryFolder &f : folders)
        out << f.label;
    return out;
}

// Reduces full paths to file names, so expectations do not depend on the temporary folder.
QStringList names(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

} // namespace

// Labels are translated in English mode, paths never: a Chinese-named folder
// under "Library" is reached by its real name, a link leading out of the
// Library and plain files are not offered.
TEST(LibraryTree, EnglishLabelsPathsFromTheFolders)
{
    // A second temporary folder serves as the target of a link leading out of the Library.
    QTemporaryDir dir, outside;
    const QString root = dir.path() + "/Library";
    for (const char *n : {"Image", "Video", "图片", "abstract", "Micro-lesson"})
        ASSERT_TRUE(QDir().mkpath(root + "/" + QString::fromUtf8(n)));
    touch(root + "/notes.txt");
    ASSERT_TRUE(QFile::link(outside.path(), root + "/elsewhere"));

    // The trailing "//" on the base still yields root as the clean path dir/Library, as the check
    // on f[0].path shows.
    const QVector<LibraryFolder> f = LibraryTree::folders(dir.path() + "//", "English");
    // The root comes first, then the folders by name ignoring case. The Chinese-named folder is
    // last even though its label is "Image", so order follows names, not labels. notes.txt and the
    // link are absent.
    ASSERT_EQ(labels(f), (QStringList{"Library", "abstract", "Image", "Micro-lesson", "Video", "Image"}));
    EXPECT_TRUE(f[0].root);
    EXPECT_EQ(f[0].path, root);
    EXPECT_EQ(f[5].path, root + QString::fromUtf8("/图片"));
    EXPECT_EQ(f[2].path, root + "/Image");
    for (const LibraryFolder &e : f)
        EXPECT_TRUE(LibraryTree::inside(root, e.path)) << e.path.toStdString();
    EXPECT_FALSE(LibraryTree::inside(root, outside.path()));
    EXPECT_FALSE(LibraryTree::inside(root, root + "/elsewhere"));
    // root/../ names the Library's parent, so it counts as outside.
    EXPECT_FALSE(LibraryTree::inside(root, root + "/../"));
}

TEST(LibraryTree, ChineseTreeAndLanguagesWithoutOne)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QString::fromUtf8("/资料库");
    for (const char *n : {"视频", "图片", "微课", "文摘"})
        ASSERT_TRUE(QDir().mkpath(root + "/" + QString::fromUtf8(n)));
    const QVector<LibraryFolder> f = LibraryTree::folders(dir.path(), "Chinese");
    // The root plus the four folders.
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0].label, QString::fromUtf8("资料库"));
    for (const LibraryFolder &e : f.mid(1))
        EXPECT_EQ(e.label, QFileInfo(e.path).fileName()) << "Chinese mode shows the folder names";
    // English and Korean both look for their own root folder, and only the Chinese one exists
    // here, so both lists are empty.
    EXPECT_TRUE(LibraryTree::folders(dir.path(), "English").isEmpty()) << "no Library folder there";
    EXPECT_TRUE(LibraryTree::folders(dir.path(), "Korean").isEmpty());
    // label maps one folder name: translated in English mode, unchanged in Chinese mode.
    EXPECT_EQ(LibraryTree::label(QString::fromUtf8("视频"), "English"), "Video");
    EXPECT_EQ(LibraryTree::label(QString::fromUtf8("视频"), "Chinese"), QString::fromUtf8("视频"));
}

// Only the offered kinds, by name ignoring case; videos by their suffix.
TEST(FolderListing, FiltersAndOrder)
{
    QTemporaryDir dir;
    for (const char *n : {"b.JPG", "a.png", "C.mp4", "d.txt", "e.tif", "f.jpeg", "g.bmp", "h.mp3", "i.avi"})
        touch(dir.path() + "/" + n);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/z.jpg"));
    // Sorted ignoring case (b.JPG before C.mp4). d.txt and i.avi are left out, while h.mp3, e.tif
    // and g.bmp are kept. z.jpg is a folder, so its name does not admit it.
    EXPECT_EQ(names(FolderListing::files(dir.path())),
              (QStringList{"a.png", "b.JPG", "C.mp4", "e.tif", "f.jpeg", "g.bmp", "h.mp3"}));
    EXPECT_TRUE(FolderListing::isVideo("/x/C.mp4"));
    EXPECT_TRUE(FolderListing::isVideo("/x/C.MP4"));
    EXPECT_FALSE(FolderListing::isVideo("/x/h.mp3"));
    // "mp4" with no dot has no suffix, so it is not a video.
    EXPECT_FALSE(FolderListing::isVideo("/x/mp4"));
}

TEST(ThumbnailText, WrapsAfterFifteenCharacters)
{
    // Exactly fifteen characters stays on one line; seventeen give 15, a newline, then 2. The
    // Chinese name is also cut after its fifteenth character, so characters count, not bytes.
    // unwrapped joins the lines back.
    EXPECT_EQ(ThumbnailText::wrapped("abcdefghijklmno"), "abcdefghijklmno");
    EXPECT_EQ(ThumbnailText::wrapped("abcdefghijklmnopq"), "abcdefghijklmno\npq");
    EXPECT_EQ(ThumbnailText::wrapped(QString::fromUtf8("二〇二六年十二月十三日上午九点的照片.jpg")),
              QString::fromUtf8("二〇二六年十二月十三日上午九点\n的照片.jpg"));
    EXPECT_EQ(ThumbnailText::unwrapped("abcdefghijklmno\npq"), "abcdefghijklmnopq");
}

namespace {

// One rename row: the name is also the gtest suffix, so it uses only letters, digits and
// underscores; newName is checked only when there is no refusal.
struct RenameCase
{
    const char *name;
    const char *typed;
    RenameRule::Refusal refusal;
    const char *newName;
};

class RenameTable : public ::testing::TestWithParam<RenameCase>
{
protected:
    // photo.png is the file being renamed and taken.png the name that must clash.
    void SetUp() override
    {
        touch(dir.path() + "/photo.png");
        touch(dir.path() + "/taken.png");
    }
    QTemporaryDir dir;
};

} // namespace

TEST_P(RenameTable, Plan)
{
    const RenameCase &c = GetParam();
    // plan only works out the outcome; the new path stays in the source file's folder.
    const RenameRule::Plan p = RenameRule::plan(dir.path() + "/photo.png", QString::fromUtf8(c.typed));
    EXPECT_EQ(int(p.refusal), int(c.refusal));
    if (c.refusal == RenameRule::Refusal::None) {
        EXPECT_EQ(p.newName, QString::fromUtf8(c.newName));
        EXPECT_EQ(p.newPath, dir.path() + "/" + QString::fromUtf8(c.newName));
    }
}

// Traces: "a" has no suffix and gets .png; "a.b" counts as having one and is kept; "a." becomes
// "a..png". "../x.png" reports Separator, not LeadingDot, so separators are checked first. "taken"
// becomes taken.png and clashes. "photo" becomes photo.png itself, so it is Unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rename, RenameTable,
    ::testing::Values(RenameCase{"plain", "lesson.jpg", RenameRule::Refusal::None, "lesson.jpg"},
                      RenameCase{"no_suffix_keeps_old", "a", RenameRule::Refusal::None, "a.png"},
                      RenameCase{"chinese", "板书", RenameRule::Refusal::None, "板书.png"},
                      RenameCase{"dot_then_suffix", "a.b", RenameRule::Refusal::None, "a.b"},
                      RenameCase{"ends_in_dot", "a.", RenameRule::Refusal::None, "a..png"},
                      RenameCase{"slash", "a/b", RenameRule::Refusal::Separator, ""},
                      RenameCase{"backslash", "a\\b", RenameRule::Refusal::Separator, ""},
                      RenameCase{"up", "..", RenameRule::Refusal::LeadingDot, ""},
                      RenameCase{"up_and_out", "../x.png", RenameRule::Refusal::Separator, ""},
                      RenameCase{"empty", "", RenameRule::Refusal::Empty, ""},
                      RenameCase{"blanks", "   ", RenameRule::Refusal::Empty, ""},
                      RenameCase{"hidden", ".x", RenameRule::Refusal::LeadingDot, ""},
                      RenameCase{"clash", "taken", RenameRule::Refusal::Clash, ""},
                      RenameCase{"clash_with_suffix", "taken.png", RenameRule::Refusal::Clash, ""},
                      RenameCase{"same_name", "photo", RenameRule::Refusal::Unchanged, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Ticked items and the one whose menu was used, each once, last first.
TEST(ItemSelection, TickedPlusActedOnceFromTheEnd)
{
    // The second argument counts from 1: 4 acts on index 3, and indices come out highest first.
    EXPECT_EQ(ItemSelection::indices({true, false, true, false}, 4), (QVector<int>{3, 2, 0}));
    EXPECT_EQ(ItemSelection::indices({true, false, true}, 3), (QVector<int>{2, 0})) << "ticked and clicked: once";
    EXPECT_EQ(ItemSelection::indices({false, false}, 2), (QVector<int>{1}));
    // -1 means no item was acted on, so only the ticks count.
    EXPECT_EQ(ItemSelection::indices({false, true}, -1), (QVector<int>{1}));
    EXPECT_EQ(ItemSelection::indices({false, false}, 9), (QVector<int>{})) << "a number past the list acts on nothing";
    EXPECT_TRUE(ItemSelection::indices({}, 1).isEmpty());
}

TEST(MediaTime, Texts)
{
    const struct
    {
        qint64 ms;
        const char *text;
    } cases[] = {{0, "00:00"},           {999, "00:00"},          {59000, "00:59"},   {307000, "05:07"},
                 {3599999, "59:59"},     {3600000, "01:00:00"},   {5400000, "01:30:00"},
                 {36000000 * 10LL, "100:00:00"}, {-5, "00:00"}};
    // Below an hour, mm:ss; from an hour, hh:mm:ss. 999 ms and −5 ms both show 00:00. 360 000 000
    // ms shows as 100 hours, so hours are not limited to two digits.
    for (const auto &c : cases)
        EXPECT_EQ(MediaTime::text(c.ms), QString::fromLatin1(c.text)) << c.ms;
}
