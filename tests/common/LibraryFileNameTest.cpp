/*
 * Checks the library file naming helpers. In counter mode, make_library_file_name scans the folder
 * for names that start with the prefix and an underscore, and returns the folder joined with the
 * prefix and the next counter. In time mode it returns a millisecond time stamp instead. A table
 * of folder contents drives the counter test, and each row is built in a fresh temporary folder.
 * make_unique_library_path also adds an extension and must not return a path already on disk, and
 * library_counter_text pads counters.
 */
#include "LibraryFileName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file at the path. An ASSERT inside a void helper only returns from the helper,
// so a failure is recorded but the calling test goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// One table row: the files and sub-folders put into the folder before the call, the prefix passed
// in, and the base name expected back. The extension is left out of the expected name because the
// test prepends only the folder.
struct CounterCase
{
    // Used as the gtest parameter name, so it must be a valid identifier and unique across the
    // rows.
    const char *name;
    QStringList files;    // created in the folder
    QStringList folders;  // sub-folders created in the folder
    const char *prefix;
    const char *expect;   // base name expected after the folder
};

class CounterTable : public ::testing::TestWithParam<CounterCase> {};

// Builds the row's folder contents under a non-ASCII folder path, then compares the full returned
// path. For example, the n99 row holds _0099.png and expects _0100, so the extension of existing
// files does not matter.
TEST_P(CounterTable, NextName)
{
    const CounterCase &c = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A Chinese folder name, as the Library's Chinese tree uses.
    const QString folder = tmp.path() + QStringLiteral("/资料库/图片/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &f : c.files)
        touch(folder + f);
    for (const QString &d : c.folders)
        ASSERT_TRUE(QDir().mkpath(folder + d));
    // The "suffix" argument selects counter mode, and the result carries no extension.
    const QString name = make_library_file_name(folder, QStringLiteral("suffix"), QString::fromUtf8(c.prefix));
    EXPECT_EQ(name.toStdString(), (folder + QString::fromUtf8(c.expect)).toStdString());
}

// Worked rows. n9999 shows the counter grows to _10000 rather than wrapping. The mixed row takes
// the highest number, 12, over 3 and a non-numeric name, giving 13. _0004.backup.jpg counts as 4
// because the name is cut at its first dot. _2021_0007 reads 7 from after the last underscore, not
// 2021. A sub-folder numbered 20 beats file 2 and gives 21. The prefix match is case sensitive and
// needs the underscore right after it, otherwise the row starts at 0001.
INSTANTIATE_TEST_SUITE_P(
    Folder, CounterTable,
    ::testing::Values(
        CounterCase{"empty", {}, {}, "Varnel", "Varnel_0001"},
        CounterCase{"n9", {"Varnel_0009.jpg"}, {}, "Varnel", "Varnel_0010"},
        CounterCase{"n99", {"Varnel_0099.png"}, {}, "Varnel", "Varnel_0100"},
        CounterCase{"n999", {"Varnel_0999.jpg"}, {}, "Varnel", "Varnel_1000"},
        CounterCase{"n1000", {"Varnel_1000.jpg"}, {}, "Varnel", "Varnel_1001"},
        CounterCase{"n9999", {"Varnel_9999.jpg"}, {}, "Varnel", "Varnel_10000"},
        CounterCase{"mixed_ext_and_no_number", {"Varnel_0003.jpg", "Varnel_0012.png", "Varnel_x.jpg"}, {},
                    "Varnel", "Varnel_0013"},
        CounterCase{"backup_name_cut_at_first_dot", {"Varnel_0004.backup.jpg"}, {}, "Varnel", "Varnel_0005"},
        CounterCase{"last_underscore_number", {"Varnel_2021_0007.jpg"}, {}, "Varnel", "Varnel_0008"},
        CounterCase{"sub_folder_counts", {"Varnel_0002.jpg"}, {"Varnel_0020"}, "Varnel", "Varnel_0021"},
        CounterCase{"case_sensitive_prefix", {"varnel_0050.jpg", "Varnel_0002.jpg"}, {}, "Varnel", "Varnel_0003"},
        CounterCase{"prefix_needs_underscore", {"Varnel0050.jpg", "VarnelX_0060.jpg"}, {}, "Varnel", "Varnel_0001"},
        CounterCase{"other_prefixes_ignored", {"Dulmar_0040.jpg"}, {}, "Varnel", "Varnel_0001"},
        CounterCase{"chinese_prefix", {"课堂_0005.jpg"}, {}, "课堂", "课堂_0006"}),
    [](const auto &info) { return std::string(info.param.name); });

// A folder that does not exist is not an error: nothing is found, so the counter starts at 0001.
TEST(LibraryFileName, MissingFolderStartsAtOne)
{
    EXPECT_EQ(make_library_file_name(QStringLiteral("/nonexistent/pz/"), QStringLiteral("suffix"),
                                     QStringLiteral("Varnel")),
              QStringLiteral("/nonexistent/pz/Varnel_0001"));
}

// Time mode leaves out the prefix and gives the folder followed by date, time and a three-digit
// millisecond part. The regex pins that exact layout, and the folder need not exist.
TEST(LibraryFileName, TimeModeIsAStampInsideTheFolder)
{
    const QString name = make_library_file_name(QStringLiteral("D:/Data/资料库/图片/"), QStringLiteral("time"),
                                                QStringLiteral("Varnel"));
    const QRegularExpression stamp(
        QStringLiteral("^D:/Data/资料库/图片/\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}-\\d{3}$"));
    EXPECT_TRUE(stamp.match(name).hasMatch()) << name.toStdString();
}

// Fifty calls in quick succession are likely to fall in the same millisecond. Each call creates
// its file before the next one, so every later call must step around the earlier names.
TEST(LibraryFileName, UniquePathNeverOverwritesASameMillisecondSave)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    // Occupy every stamp the next calls could produce within this test.
    QStringList made;
    for (int i = 0; i < 50; ++i) {
        // Time mode with an empty prefix. The extension is passed without its dot, and the result
        // ends in .jpg.
        const QString path = make_unique_library_path(folder, QStringLiteral("time"), QString(), QStringLiteral("jpg"));
        ASSERT_FALSE(QFile::exists(path)) << path.toStdString();
        touch(path);
        made << path;
    }
    // Counting 50 after removing duplicates proves no two calls returned the same path.
    made.removeDuplicates();
    EXPECT_EQ(made.size(), 50);
    // Names only get a suffix when a clash happened.
    const QRegularExpression plain(QStringLiteral("\\d{3}\\.jpg$"));
    // The first call had nothing to clash with, so its three millisecond digits are followed
    // directly by .jpg.
    EXPECT_TRUE(plain.match(made.first()).hasMatch()) << made.first().toStdString();
}

// An existing _0001 with a different extension still advances the counter, so the new .jpg gets
// _0002.
TEST(LibraryFileName, UniquePathInCounterModeKeepsTheCounterName)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    touch(folder + QStringLiteral("Varnel_0001.png"));
    EXPECT_EQ(make_unique_library_path(folder, QStringLiteral("suffix"), QStringLiteral("Varnel"), QStringLiteral("jpg")),
              folder + QStringLiteral("Varnel_0002.jpg"));
}

// Values below 1000 are zero-padded to four digits. Larger ones are printed in full, so 123456
// keeps six digits.
TEST(LibraryFileName, CounterText)
{
    EXPECT_EQ(library_counter_text(1), QStringLiteral("0001"));
    EXPECT_EQ(library_counter_text(10), QStringLiteral("0010"));
    EXPECT_EQ(library_counter_text(100), QStringLiteral("0100"));
    EXPECT_EQ(library_counter_text(1000), QStringLiteral("1000"));
    EXPECT_EQ(library_counter_text(123456), QStringLiteral("123456"));
}

} // namespace
