// Opening folders and files goes to the desktop's opener with the path as
// one argument: a fake xdg-open on PATH records what it was given.
#include "ContentTestFiles.h"
#include "EventLoopWait.h"
#include "platform/DesktopOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test runs with a fake xdg-open found first on PATH and a record file it appends to.
class FakeOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid() && work.isValid());
        record = work.path() + "/args";
        ASSERT_TRUE(content_test::writeFakeOpener(bin.path(), record));
        savedPath = qgetenv("PATH");
        // Prepending the fake's folder makes it found ahead of any real xdg-open.
        qputenv("PATH", bin.path().toUtf8() + ":" + savedPath);
    }
    // Restores PATH so later suites see the real one.
    void TearDown() override { qputenv("PATH", savedPath); }

    QStringList calls()
    {
        // The opener may run after openWithDesktop returns, so this waits up to 5 s for the
        // record, then a little longer for the rest to land.
        waitUntil([&] { return QFile::exists(record); }, 5000);
        spin(100);
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir bin, work;
    QString record;
    QByteArray savedPath;
};

} // namespace

TEST_F(FakeOpener, PathIsOneArgumentNeverACommandLine)
{
    // A leading dash, a space, a semicolon and $(id) in one name: were it handed to a shell, touch
    // would create the files checked below.
    const QString odd = work.path() + QString::fromUtf8("/-资料 库; touch pwned $(id)");
    ASSERT_TRUE(QDir().mkpath(odd));
    EXPECT_TRUE(platform::openWithDesktop(odd));
    EXPECT_EQ(calls(), QStringList{"[" + odd + "]"});
    EXPECT_FALSE(QFile::exists(work.path() + "/pwned"));
    EXPECT_FALSE(QFile::exists("pwned"));
    EXPECT_FALSE(platform::openWithDesktop(work.path() + "/missing")) << "nothing to open";
    EXPECT_FALSE(platform::openWithDesktop(QString()));
    // Still one line: the missing path and the empty string never reached the opener.
    EXPECT_EQ(calls().size(), 1);
}
