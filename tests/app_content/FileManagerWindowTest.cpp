// The file manager window on a temporary Library under a real X display:
// the tree in both languages, thumbnails as the loader delivers them, and
// delete, move, copy and rename through the thumbnails, with the dialogs
// replaced by answers given here.
#include "EventLoopWait.h"
#include "AppPaths.h"
#include "ContentTestFiles.h"
#include "FileManager.h"
#include "ImageItemShowWidget.h"
#include "ImageItemWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <numeric>

namespace {

void writePicture(const QString &path, QColor colour)
{
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path)) << path.toStdString();
}

class FileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        ASSERT_TRUE(QDir().mkpath(home.path() + "/data"));
        location = home.path() + "/Data";
        ASSERT_TRUE(AppPaths::makeLibraryTree(location, "English"));
        image = location + "/Library/Image";
        video = location + "/Library/Video";
        fm = std::make_unique<FileManager>();
        fm->set_reporter([this](QWidget *, const QString &, const QString &text) { reports << text; });
        fm->set_folder_chooser([this](QWidget *, const QString &, const QString &) { return target; });
        fm->resize(900, 600);
        fm->show();
    }

    void open(const QString &label)
    {
        ASSERT_TRUE(fm->open_folder_labelled(label)) << label.toStdString();
        ASSERT_TRUE(waitUntil([&] { return !fm->is_loading(); }, 20000)) << "the folder never finished loading";
    }
    QStringList numbersAndNames()
    {
        QStringList out;
        for (int row = 0; row < fm->item_count(); ++row) {
            const ImageItemWidget *i = fm->item_widget(row);
            out << (i ? QStringLiteral("%1 %2").arg(i->number()).arg(QFileInfo(i->path()).fileName())
                      : QStringLiteral("(row %1 without its widget)").arg(row));
        }
        return out;
    }
    ImageItemWidget *item(int number) { return fm->item_widget(number - 1); }
    void trigger(ImageItemWidget *i, int menuEntry) { i->actions().at(menuEntry)->trigger(); }
    QStringList trashed() const { return content_test::trashedFiles(home.path() + "/data"); }

    QTemporaryDir home;
    QString location, image, video, target;
    QStringList reports;
    std::unique_ptr<FileManager> fm;
};

enum MenuEntry { kRename, kDelete, kMove, kCopy };

QStringList childLabels(QStandardItemModel *m)
{
    QStringList out;
    const QStandardItem *root = m->item(0);
    for (int i = 0; root && i < root->rowCount(); ++i)
        out << root->child(i)->text();
    return out;
}

} // namespace

// Shown names are translated, paths come from the folders; nothing is editable.
TEST_F(FileManagerTest, TreeInBothLanguages)
{
    ASSERT_TRUE(QDir().mkpath(location + QString::fromUtf8("/Library/图片")));
    fm->set_filemanager_sysset("jpg", "time", "", location + "/", "English");
    QStandardItemModel *m = fm->tree_model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->item(0)->text(), "Library");
    EXPECT_EQ(childLabels(m), (QStringList{"Abstract", "Image", "Micro-lesson", "Video", "Image"}));
    EXPECT_EQ(m->item(0)->child(4)->data(FileManager::kFolderRole).toString(),
              location + QString::fromUtf8("/Library/图片"));
    EXPECT_FALSE(m->item(0)->child(1)->isEditable());
    EXPECT_EQ(fm->findChild<QTreeView *>("treeView_folder")->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A label changed behind the tree's back still opens the folder it stands for.
    m->item(0)->child(1)->setText("../../..");
    writePicture(image + "/x.jpg", Qt::red);
    open("../../..");
    EXPECT_EQ(fm->shown_folder(), image);
    EXPECT_EQ(numbersAndNames(), QStringList{"1 x.jpg"});

    ASSERT_TRUE(AppPaths::makeLibraryTree(location, "Chinese"));
    fm->set_filemanager_sysset("jpg", "time", "", location, "Chinese");
    EXPECT_EQ(m->item(0)->text(), QString::fromUtf8("资料库"));
    EXPECT_EQ(childLabels(m).size(), 4);
    fm->set_filemanager_sysset("jpg", "time", "", location, "Korean");
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(FileManagerTest, ThumbnailsInFolderOrderWithVideoIconAndBlankForBrokenFiles)
{
    writePicture(image + "/b.jpg", Qt::blue);
    writePicture(image + "/A.png", Qt::red);
    QFile(image + "/c.jpg").open(QIODevice::WriteOnly); // empty
    QFile clip(image + "/d.mp4");
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write(QByteArray(1000, 'v'));
    clip.close();
    const QString longName = "a_name_of_seventeen.jpg";
    writePicture(image + "/" + longName, Qt::green);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");
    EXPECT_EQ(numbersAndNames(),
              (QStringList{"1 A.png", "2 a_name_of_seventeen.jpg", "3 b.jpg", "4 c.jpg", "5 d.mp4"}));
    EXPECT_TRUE(fm->findChild<QListWidget *>("listWidget_file")->isEnabled());
    EXPECT_EQ(item(2)->shownName(), "a_name_of_seven\nteen.jpg");
    EXPECT_EQ(fm->findChild<QLabel *>("label_filepath")->text(), image);
}

// Switching folders mid-load: only the new folder's thumbnails, and the
// widgets of the old ones are gone once the event loop has run.
TEST_F(FileManagerTest, AnotherFolderWhileLoadingShowsOnlyTheNewOne)
{
    for (int i = 0; i < 30; ++i) {
        QImage img(2000, 1500, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 12, 180, 200));
        ASSERT_TRUE(img.save(image + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
    }
    writePicture(video + "/only.jpg", Qt::red);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    ASSERT_TRUE(fm->open_folder_labelled("Image"));
    EXPECT_TRUE(fm->is_loading()) << "thumbnails arrive through the event loop";
    // Let the first thumbnails of the old folder arrive; on a fast machine the
    // rest may follow before the switch, which the checks below also cover.
    ASSERT_TRUE(waitUntil([&] { return fm->item_count() > 0; }, 20000));
    open("Video");
    spin(800);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(numbersAndNames(), QStringList{"1 only.jpg"});
    EXPECT_EQ(fm->findChildren<ImageItemWidget *>().size(), 1) << "old thumbnails deleted";
}

// A ticked item and the one whose menu says delete go to the trash; the "x"
// takes only its own; the rest renumber.
TEST_F(FileManagerTest, DeleteToTheTrashAndRenumber)
{
    for (const char *n : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"})
        writePicture(image + "/" + n, Qt::gray);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");
    item(1)->setTicked(true);
    trigger(item(3), kDelete);
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 2.jpg", "2 4.jpg", "3 5.jpg"}));
    EXPECT_EQ(trashed(), (QStringList{"1.jpg", "3.jpg"}));
    EXPECT_FALSE(QFile::exists(image + "/1.jpg"));

    item(3)->setTicked(true);
    item(1)->findChild<QPushButton *>("camera_captrue_btn")->click();
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 4.jpg", "2 5.jpg"}));
    EXPECT_TRUE(item(2)->isTicked()) << "the x leaves ticked items alone";
    EXPECT_EQ(trashed(), (QStringList{"1.jpg", "2.jpg", "3.jpg"}));
    EXPECT_TRUE(reports.isEmpty());

    // Ticked and clicked: acted on once, no report of a missing file.
    trigger(item(2), kDelete);
    EXPECT_EQ(numbersAndNames(), QStringList{"1 4.jpg"});
    EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
}

namespace {

QColor shade(int file)
{
    return QColor::fromHsv(file * 6 % 360, 200, 230);
}

// How the rows in the list's view differ from what they should show: the
// item's widget in its place, with number row + 1, the name and the picture
// of file files[row]. Empty when all is as it should be.
QString mismatchInView(FileManager &fm, QListWidget &list, const QVector<int> &files)
{
    for (int row = 0; row < list.count(); ++row) {
        const QRect place = list.visualItemRect(list.item(row));
        if (!place.intersects(list.viewport()->rect()))
            continue;
        const ImageItemWidget *w = fm.item_widget(row);
        if (!w || !w->isVisible() || w->geometry() != place)
            return QStringLiteral("row %1 has no widget in its place").arg(row);
        const QString name = QStringLiteral("p%1.png").arg(files.value(row), 2, 10, QLatin1Char('0'));
        if (w->number() != row + 1 || QFileInfo(w->path()).fileName() != name)
            return QStringLiteral("row %1 shows %2 %3, want %4 %5")
                .arg(row)
                .arg(w->number())
                .arg(QFileInfo(w->path()).fileName())
                .arg(row + 1)
                .arg(name);
        const QImage picture = w->findChild<ImageItemShowWidget *>()->picture().toImage();
        const QColor c = picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
        const QColor want = shade(files.value(row));
        if (qAbs(c.red() - want.red()) + qAbs(c.green() - want.green()) + qAbs(c.blue() - want.blue()) > 9)
            return QStringLiteral("row %1 shows another picture").arg(row);
    }
    return QString();
}

} // namespace

// More items than fit: every row that comes into view (by scrolling or a
// taller window) shows its own picture and number, also rows first shown
// after a delete renumbered the rest; a ticked item out of view is deleted
// with the clicked one.
TEST_F(FileManagerTest, ScrolledItemsShowTheirPicturesAndTickedOnesOutOfViewAreActedOn)
{
    const int n = 60;
    for (int i = 0; i < n; ++i) {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(shade(i));
        ASSERT_TRUE(img.save(image + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    }
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");
    ASSERT_EQ(fm->item_count(), n);
    auto *list = fm->findChild<QListWidget *>("listWidget_file");
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the folder must not fit into the view";
    QVector<int> files(n);
    std::iota(files.begin(), files.end(), 0);
    QString wrong;
    EXPECT_TRUE(waitUntil([&] { return (wrong = mismatchInView(*fm, *list, files)).isEmpty(); }, 5000))
        << wrong.toStdString();
    fm->resize(900, 900); // rows come into view without a scroll
    EXPECT_TRUE(waitUntil([&] { return (wrong = mismatchInView(*fm, *list, files)).isEmpty(); }, 5000))
        << "taller: " << wrong.toStdString();

    item(1)->setTicked(true);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(waitUntil([&] { return (wrong = mismatchInView(*fm, *list, files)).isEmpty(); }, 5000))
        << wrong.toStdString();
    ASSERT_TRUE(item(n));
    trigger(item(n), kDelete);
    EXPECT_EQ(trashed(), (QStringList{"p00.png", QStringLiteral("p%1.png").arg(n - 1)}));
    ASSERT_EQ(fm->item_count(), n - 2);
    files = files.mid(1, n - 2);

    // Top to bottom a view at a time: rows made before the delete renumbered,
    // rows made now numbered from their place.
    for (int value = 0;; value = qMin(value + bar->pageStep(), bar->maximum())) {
        bar->setValue(value);
        EXPECT_TRUE(waitUntil([&] { return (wrong = mismatchInView(*fm, *list, files)).isEmpty(); }, 5000))
            << "at " << value << ": " << wrong.toStdString();
        // With PZ_E2E_SHOTS set to a folder, the view halfway down is saved there.
        const QString shots = qEnvironmentVariable("PZ_E2E_SHOTS");
        if (!shots.isEmpty() && value < bar->maximum() / 2 + bar->pageStep() && value >= bar->maximum() / 2)
            QGuiApplication::primaryScreen()->grabWindow(fm->winId()).save(shots + "/filemanager_scrolled.png");
        if (value >= bar->maximum())
            break;
    }
}

// A clash at the target is refused and told, the item stays; a move that
// works takes the thumbnail away; a copy keeps it.
TEST_F(FileManagerTest, MoveAndCopyReportClashesAndKeepTheirItems)
{
    for (const char *n : {"a.jpg", "b.jpg", "c.jpg"})
        writePicture(image + "/" + n, Qt::gray);
    writePicture(video + "/b.jpg", Qt::red);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");

    target = video;
    item(1)->setTicked(true);
    trigger(item(2), kMove);
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 b.jpg", "2 c.jpg"}));
    EXPECT_TRUE(QFile::exists(video + "/a.jpg"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("b.jpg"));
    EXPECT_GT(QImage(video + "/b.jpg").pixelColor(1, 1).red(), 200) << "not overwritten";
    EXPECT_LT(QImage(video + "/b.jpg").pixelColor(1, 1).blue(), 60) << "not overwritten";

    reports.clear();
    trigger(item(2), kCopy);
    EXPECT_TRUE(QFile::exists(video + "/c.jpg"));
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 b.jpg", "2 c.jpg"}));
    trigger(item(2), kCopy);
    ASSERT_EQ(reports.size(), 1) << "the second copy clashes";

    reports.clear();
    target = location + "/nowhere";
    trigger(item(1), kMove);
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 b.jpg", "2 c.jpg"})) << "a failed move keeps its item";
    EXPECT_EQ(reports.size(), 1);

    reports.clear();
    target.clear(); // dialog cancelled
    trigger(item(1), kMove);
    EXPECT_EQ(numbersAndNames(), (QStringList{"1 b.jpg", "2 c.jpg"}));
    EXPECT_TRUE(reports.isEmpty());
}

// A double click opens the file with the desktop's default program.
TEST_F(FileManagerTest, DoubleClickOpensTheFile)
{
    QTemporaryDir bin;
    const QString record = bin.path() + "/opened";
    ASSERT_TRUE(content_test::writeFakeOpener(bin.path(), record));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + savedPath);
    writePicture(image + "/lesson one.jpg", Qt::gray);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");
    QTest::mouseDClick(item(1), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(record); }, 5000));
    spin(100);
    QFile r(record);
    r.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString::fromUtf8(r.readAll()).trimmed(), "[" + image + "/lesson one.jpg]");
    qputenv("PATH", savedPath);
}

TEST_F(FileManagerTest, RenameThroughTheEditor)
{
    writePicture(image + "/photo.png", Qt::gray);
    writePicture(image + "/taken.png", Qt::gray);
    fm->set_filemanager_sysset("jpg", "time", "", location, "English");
    open("Image");
    const struct
    {
        const char *typed;
        const char *name; // afterwards
        bool refused;
    } steps[] = {{"../out", "photo.png", true}, {".hidden", "photo.png", true}, {"", "photo.png", true},
                 {"taken", "photo.png", true},   {"lesson", "lesson.png", false}};
    for (const auto &s : steps) {
        reports.clear();
        trigger(item(1), kRename);
        QLineEdit *editor = item(1)->editor();
        ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }, 2000));
        editor->setText(s.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(item(1)->isRenaming());
        EXPECT_EQ(QFileInfo(item(1)->path()).fileName(), s.name) << s.typed;
        EXPECT_TRUE(QFile::exists(image + "/" + s.name));
        EXPECT_EQ(reports.size(), s.refused ? 1 : 0) << s.typed;
    }
    EXPECT_EQ(QDir(image).entryList(QDir::Files | QDir::Hidden), (QStringList{"lesson.png", "taken.png"}));
    EXPECT_TRUE(QDir(location).entryList({"out*"}, QDir::Files).isEmpty());
}

namespace {

void sendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Its own title bar: a drag moves it, but a sideways jump of more than 99
// pixels in one event does not; double click and the button maximise and
// restore; close marks it for rebuilding.
TEST_F(FileManagerTest, TitleBarMovesMaximisesAndCloses)
{
    QWidget *bar = fm->findChild<QWidget *>("widgettop");
    ASSERT_TRUE(bar);
    fm->move(100, 100);
    ASSERT_TRUE(waitUntil([&] { return fm->isVisible() && fm->pos() == QPoint(100, 100); }, 3000));
    const QPoint at(300, 20);
    sendMouse(bar, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, at + QPoint(60, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return fm->pos() == QPoint(160, 110); }, 2000)) << fm->pos().x();
    sendMouse(bar, QEvent::MouseMove, at + QPoint(60 + 150, 10), Qt::NoButton, Qt::LeftButton);
    spin(100);
    EXPECT_EQ(fm->pos(), QPoint(160, 110)) << "a jump of 150 pixels is not a drag";
    sendMouse(bar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);

    const QSize normal = fm->size();
    sendMouse(bar, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return fm->isMaximized(); }, 3000));
    fm->findChild<QPushButton *>("title_maxbtn")->click();
    EXPECT_TRUE(waitUntil([&] { return !fm->isMaximized() && fm->size() == normal; }, 3000));

    EXPECT_FALSE(fm->is_closed());
    fm->findChild<QPushButton *>("title_closebtn")->click();
    EXPECT_TRUE(fm->is_closed());
    EXPECT_FALSE(fm->isVisible());
}
