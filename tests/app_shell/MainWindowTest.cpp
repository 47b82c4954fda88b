/*
 * Exercises the main window as a whole. It covers start-up creation of the settings folder,
 * settings file and library tree; the named widget tree; toolbar broadcasts; compare-mode layouts;
 * zoom and resolution controls; screen scaling; the quit question; pane teardown; and picture
 * saving. The fixture points XDG_DATA_HOME at a fresh temporary folder in SetUp and creates the
 * window lazily on first use, so a test can store a settings file before the window reads it.
 * Answerer clears the modal boxes the window raises, and HostUser observes how far the window is
 * destroyed when a pane goes.
 */
#include "panes/GLWidget.h"
#include "AppPaths.h"
#include "shell/MainWindow.h"
#include "panes/myCombox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts on a fresh machine: its own user data folder.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Must run before window() first builds the MainWindow, since start-up reads and creates
        // everything under this folder.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    }
    // The application's own folder under the scratch data home; settings live in WirelessConfig
    // and the default library in Data below it.
    QString base() const { return m_home.path() + QStringLiteral("/Varnel"); }
    // Writes a settings file with the given XML body between the Parameters tags. It only takes
    // effect if called before the first window().
    void storeSettings(const QString& body)
    {
        QDir().mkpath(base() + QStringLiteral("/WirelessConfig"));
        QFile f(base() + QStringLiteral("/WirelessConfig/saveset.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n" + body + "</Parameters>\n").toUtf8());
    }
    MainWindow& window()
    {
        // Built on the first call and then reused, so each test works on one window until m_window
        // is reset.
        if (!m_window)
            m_window = std::make_unique<MainWindow>();
        return *m_window;
    }
    template <typename T = QWidget> T* child(const char* name)
    {
        return window().findChild<T*>(QLatin1String(name));
    }
    // Toolbar buttons are looked up inside the toolbar: panes have buttons of the same names.
    QPushButton* toolbarButton(const char* name)
    {
        return child<QWidget>("widget")->findChild<QPushButton*>(QLatin1String(name));
    }
    // isVisibleTo judges visibility relative to the window, so slot visibility can be checked
    // without the window ever being shown.
    bool shown(int slot) { return window().slot_widget(slot)->isVisibleTo(&window()); }

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

// Returns the names from the list whose folders are missing under root, so an empty result means
// the whole tree exists.
QStringList treeUnder(const QString& root, const QStringList& names)
{
    QStringList missing;
    for (const QString& n : names)
        if (!QDir(root + n).exists())
            missing << n;
    return missing;
}

// Answers every question box with `answer` and keeps the texts asked.
class Answerer : public QObject
{
public:
    // Polls every 20 ms from inside the box's own event loop, records the text and clicks the
    // given button, which must exist on the box.
    explicit Answerer(QMessageBox::StandardButton answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(answer)->click();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// A part of a pane that asks the window for the used-camera list on its way
// out, as a pane closing its USB camera does.
class HostUser : public QWidget
{
public:
    HostUser(QWidget* parent, QWidget* window, bool* whole) : QWidget(parent), m_window(window), m_whole(whole) {}
    // Runs when the pane's children are destroyed. qobject_cast sees a MainWindow only until the
    // MainWindow destructor body has returned, because after that the object's dynamic type is a
    // base class. whole records which case happened, and only in the first case is the camera
    // entry removed from the window's list.
    ~HostUser() override
    {
        auto* host = qobject_cast<MainWindow*>(m_window);
        *m_whole = host != nullptr;
        if (host)
            host->used_usb_list().remove(QStringLiteral("/dev/video7"));
    }

private:
    QWidget* m_window;
    bool* m_whole;
};

// The folders of the English library tree, relative to the library root.
const QStringList kEnglishTree{"/Library", "/Library/Video", "/Library/Image", "/Library/Micro-lesson",
                               "/Library/Abstract"};

} // namespace

TEST_F(MainWindowTest, FirstStartMakesSettingsFolderEnglishTreeAndSettingsFile)
{
    window();
    EXPECT_TRUE(QDir(base() + "/WirelessConfig").exists());
    // Only the English tree is made at first start; the Chinese library folder is absent.
    EXPECT_TRUE(treeUnder(base() + "/Data", kEnglishTree).isEmpty());
    EXPECT_FALSE(QDir(base() + "/Data/资料库").exists());
    QFile f(base() + "/WirelessConfig/saveset.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The stored library location is the Data folder below the application folder.
    EXPECT_TRUE(xml.contains("<openfilepath>" + base() + "/Data</openfilepath>")) << xml.toStdString();
    EXPECT_EQ(window().font_family(), QStringLiteral("Arial"));
}

TEST_F(MainWindowTest, StoredChineseStillGetsOnlyTheEnglishTreeAtStart)
{
    storeSettings("    <language>Chinese</language>\n");
    window();
    EXPECT_EQ(window().language(), QStringLiteral("Chinese"));
    EXPECT_TRUE(treeUnder(base() + "/Data", kEnglishTree).isEmpty());
    EXPECT_FALSE(QDir(base() + "/Data/资料库").exists());
    // The stored location is checked against the Chinese tree, which is missing.
    EXPECT_EQ(window().library_root(), base() + "/Data");
    // The Chinese language also selects the Chinese font family for the window.
    EXPECT_EQ(window().font_family(), QStringLiteral("黑体"));
}

TEST_F(MainWindowTest, LibraryLocationWithIncompleteTreeIsReplacedAtStart)
{
    const QString complete = m_home.path() + "/complete";
    const QString partial = m_home.path() + "/partial";
    // partial gets every folder but Abstract, while complete gets all of them.
    for (const QString& n : kEnglishTree) {
        QDir().mkpath(complete + n);
        if (!n.endsWith("Abstract"))
            QDir().mkpath(partial + n);
    }
    storeSettings("    <openfilepath>" + partial + "</openfilepath>\n");
    window();
    // partial lacks one folder, so start-up replaces it with the default Data location.
    EXPECT_EQ(window().library_root(), base() + "/Data");
    window().check_openfilepath(complete);
    EXPECT_EQ(window().library_root(), complete);
    // An empty location falls back to the default as well.
    window().check_openfilepath(QString());
    EXPECT_EQ(window().library_root(), base() + "/Data");
}

TEST_F(MainWindowTest, WidgetTreeCarriesTheNamedObjects)
{
    for (const char* name :
         {"border_widget", "widgettop", "label_logo", "label_proname", "label_title", "label_none", "title_minbtn",
          "title_maxbtn", "title_closebtn", "stackedWidget", "page_1", "page_2", "widgetbottom", "lwidget",
          "label_combobox", "comboBox", "label_spacer", "sub_btn", "label_slider", "add_btn", "horizontalSlider",
          "left_btouch_widget", "widget", "right_btouch_widget", "rwidget", "label_bottom_none", "menubtn"})
        EXPECT_NE(child(name), nullptr) << name;
    // comboBox is checked again as the window's own combo box class, not only as a QWidget.
    EXPECT_NE(child<myCombox>("comboBox"), nullptr);
    const char* toolbar[] = {"selectcamerabtn", "realitybtn",    "suitablebtn",  "lrotationbtn", "rrotationbtn",
                             "mirrorbtn",       "lockbtn",       "autofocus",    "photographbtn", "screenrecord",
                             "scanmgr",         "eightcolbtn",   "comstudybtn"};
    for (const char* name : toolbar)
        EXPECT_NE(toolbarButton(name), nullptr) << name;
    // Panes reach the window as their fifth ancestor.
    for (int n = 0; n <= 8; ++n) {
        GLWidget* pane = window().pane(n);
        ASSERT_NE(pane, nullptr);
        // Pane 0 is openGLWidget and panes 1 to 8 carry their number; pane_index matches n.
        EXPECT_EQ(pane->objectName(), n == 0 ? QString("openGLWidget") : QString("openGLWidget_%1").arg(n));
        EXPECT_EQ(pane->pane_index(), n);
        QObject* up = pane;
        for (int i = 0; i < 5; ++i)
            up = up->parent();
        EXPECT_EQ(up, &window()) << n;
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(window().slot_widget(n)->objectName(), QString("widget_%1").arg(n));
}

TEST_F(MainWindowTest, ToolbarBroadcastsActionWithActivePane)
{
    QSignalSpy spy(&window(), &MainWindow::send_actionnum_widgetnum);
    const struct
    {
        const char* button;
        int action;
    } cases[] = {{"realitybtn", 1}, {"suitablebtn", 2}, {"lrotationbtn", 3}, {"rrotationbtn", 4},
                 {"autofocus", 7},  {"mirrorbtn", 8},   {"lockbtn", 5},      {"lockbtn", 6}};
    for (const auto& c : cases) {
        // Each click must raise exactly one broadcast carrying the action code and the active
        // pane, which is 0 after start-up. lockbtn appears twice because it toggles: the first
        // click sends 5 and the second 6, leaving the window not frozen.
        spy.clear();
        toolbarButton(c.button)->click();
        ASSERT_EQ(spy.count(), 1) << c.button;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.action) << c.button;
        EXPECT_EQ(spy.at(0).at(1).toInt(), 0);
    }
    EXPECT_FALSE(window().is_frozen());
    // With no active pane the action is still broadcast, with -1 as the pane.
    window().set_active_widget(-1);
    spy.clear();
    toolbarButton("realitybtn")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), -1);
}

TEST_F(MainWindowTest, CompareModeLayoutsAndActiveFrame)
{
    auto* stack = child<QStackedWidget>("stackedWidget");
    // Compare mode switches to the second page with two slots, shows the eight-slot button and
    // hides the lock button.
    toolbarButton("comstudybtn")->click();
    EXPECT_TRUE(window().compare_mode());
    EXPECT_EQ(stack->currentWidget()->objectName(), QString("page_2"));
    EXPECT_EQ(window().layout_number(), 2);
    EXPECT_TRUE(toolbarButton("eightcolbtn")->isVisibleTo(&window()));
    EXPECT_FALSE(toolbarButton("lockbtn")->isVisibleTo(&window()));

    // Four slots means the top two and the bottom two. Changing the layout leaves no pane active.
    window().mulwchnum(4);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(shown(n), n == 1 || n == 2 || n == 5 || n == 6) << n;
    EXPECT_EQ(window().active_widget(), -1);

    // Activating slot 5 gives it the framed style and marks its pane active, while other slots
    // keep an empty style.
    window().set_active_widget(5);
    EXPECT_TRUE(window().slot_widget(5)->styleSheet().startsWith("#widget_5{"));
    EXPECT_TRUE(window().pane(5)->is_active());
    EXPECT_TRUE(window().slot_widget(1)->styleSheet().isEmpty());

    // Enlarging slot 5 hides the other slots of layout 4.
    window().maximise_pane(5, true);
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(6));
    // The same layout again rebuilds it only because a pane is enlarged.
    window().mulwchnum(4);
    EXPECT_FALSE(window().is_pane_maximised());
    EXPECT_TRUE(shown(1) && shown(2) && shown(5) && shown(6));
    EXPECT_TRUE(window().slot_widget(5)->styleSheet().isEmpty());

    // In the one-slot layout, enlarging slot 1 leaves it shown.
    window().mulwchnum(1);
    window().set_active_widget(1);
    window().maximise_pane(1, true);
    EXPECT_TRUE(shown(1));
}

TEST_F(MainWindowTest, ZoomReportsMoveTheSliderWithoutEcho)
{
    auto* slider = child<QSlider>("horizontalSlider");
    QSignalSpy spy(&window(), &MainWindow::send_slider_value);
    // 1.2 becomes slider 120 and label 120%. A value coming from a pane moves the slider without
    // sending it back out.
    window().set_slider_value(1.2, 0);
    EXPECT_EQ(slider->value(), 120);
    EXPECT_EQ(child<QWidget>("label_slider")->property("text").toString(), QString("120%"));
    EXPECT_EQ(spy.count(), 0);

    slider->setValue(498);
    spy.clear();
    // One wheel notch up from 498 leaves the slider at 500, and this user-side change is sent once
    // with the new value.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window(), &wheel);
    EXPECT_EQ(slider->value(), 500);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 500);
}

TEST_F(MainWindowTest, ResolutionListIsRebuiltOnlyWhenItChanges)
{
    auto* box = child<myCombox>("comboBox");
    QSignalSpy sent(&window(), &MainWindow::send_combobox_resoltion_activewidget);
    const QList<QString> list{"1920x1080", "1280x720", "640x480"};
    // Choosing 1280 by 720 selects index 1 of the list, and building the list sends nothing to the
    // panes.
    window().slot_update_combobox_list(list, 1280, 720);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(sent.count(), 0);

    QSignalSpy removed(box->model(), &QAbstractItemModel::rowsRemoved);
    // The same list again is not rebuilt, so no rows are removed; only the current index moves to
    // 640 by 480.
    window().slot_update_combobox_list(list, 640, 480);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(sent.count(), 0);

    // An empty list leaves the entries as they were.
    window().slot_update_combobox_list({}, 1920, 1080);
    EXPECT_EQ(box->count(), 3);

    box->setCurrentIndex(0); // the user's choice goes to the active pane
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 1920);
    EXPECT_EQ(sent.at(0).at(1).toInt(), 1080);
    // The third argument is the active pane, 0 here.
    EXPECT_EQ(sent.at(0).at(2).toInt(), 0);

    window().slot_update_combobox_list({"800x600"}, 800, 600);
    EXPECT_EQ(box->count(), 1);
    // true empties the box and false restores the last list, one entry here.
    window().refresh_resoltion_list(true);
    EXPECT_EQ(box->count(), 0);
    window().refresh_resoltion_list(false);
    EXPECT_EQ(box->count(), 1);
}

TEST_F(MainWindowTest, FirstPaintScalesToTheScreen)
{
    window().show();
    QApplication::processEvents();
    const QRect screen = window().screen()->geometry();
    // Buttons are 75 pixels on a 1920-wide screen and scale with screen width: on a 1366-wide
    // screen int(75 × 0.7114583) is 53. The window's top-left sits a tenth of the width and an
    // eighth of the height into the screen.
    const int button = int(75 * (screen.width() / 1920.0));
    EXPECT_EQ(toolbarButton("realitybtn")->size(), QSize(button, button));
    EXPECT_EQ(window().geometry().topLeft(),
              QPoint(screen.x() + screen.width() / 10, screen.y() + screen.height() / 8));
    window().hide();
}

TEST_F(MainWindowTest, WindowManagerCloseAsksTheQuitQuestion)
{
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const QString question = QCoreApplication::translate("MainWindow", "确定要退出程序吗？");
    {
        // Cancel keeps the window open; the box text is compared with the translated quit
        // question.
        Answerer cancel(QMessageBox::Cancel);
        window().windowHandle()->close(); // what Alt+F4 or the task bar deliver
        EXPECT_EQ(cancel.texts, QStringList{question});
        EXPECT_TRUE(window().isVisible());
    }
    // Ok hides the window.
    Answerer ok(QMessageBox::Ok);
    window().windowHandle()->close();
    EXPECT_EQ(ok.texts, QStringList{question});
    EXPECT_FALSE(window().isVisible());
    // The quit asked for would end every later event loop of this process
    // (message boxes of later tests); one application loop run clears it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(MainWindowTest, PanesGoWhileTheWindowCanStillServeThem)
{
    bool whole = false;
    // The helper becomes a child of pane 3, so it is destroyed with the window. whole turns true
    // only if that happens while the window can still be reached as a MainWindow.
    new HostUser(window().pane(3), &window(), &whole);
    m_window.reset();
    EXPECT_TRUE(whole);
}

// The formats the settings dialog offers, as its visible choices read.
QStringList offeredFormats(QWidget* settings)
{
    // Only choices visible relative to the dialog count, so formats the dialog keeps hidden are
    // left out.
    QStringList formats;
    for (auto* r : settings->findChild<QWidget*>("p_format_widget")->findChildren<QRadioButton*>())
        if (r->isVisibleTo(settings))
            formats << r->text();
    return formats;
}

TEST_F(MainWindowTest, ScanPicturesAreSavedInEveryOfferedFormatAndANullOneNever)
{
    QWidget* settings = window().findChild<QWidget*>("systemSet");
    ASSERT_NE(settings, nullptr);
    const QStringList formats = offeredFormats(settings);
    // The formats are read from the radio button texts, so these strings are also the file
    // suffixes checked below.
    EXPECT_EQ(formats, (QStringList{"bmp", "jpg", "png", "tif"}));
    // A gradient with distinct channel values, so a wrong decoder or channel order shows up at the
    // sampled pixel.
    QImage picture(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 3, (x < 48) ? 40 : 220));
    const QString folder = window().library_root() + "/Library/Image";
    for (const QString& format : formats) {
        SettingsValues v = window().settings_values();
        v.pictureformat = format;
        window().set_settings_values(v);
        Answerer ok(QMessageBox::Ok);
        window().get_image_to_activewidget(QPixmap::fromImage(picture));
        // The save reports the written file path in exactly one box, and that text is then used as
        // the path.
        ASSERT_EQ(ok.texts.size(), 1) << format.toStdString();
        const QString path = ok.texts[0];
        EXPECT_TRUE(path.startsWith(folder) && path.endsWith("." + format)) << path.toStdString();
        const QImage back(path);
        ASSERT_EQ(back.size(), picture.size()) << format.toStdString() << " does not read back";
        const QRgb a = back.pixel(10, 10), b = picture.pixel(10, 10);
        // jpg is lossy, so its pixel at (10, 10), which is red 20, green 30 and blue 40 in the
        // source, may differ by a summed 24. The other formats must match exactly.
        const int tolerance = format == "jpg" ? 24 : 0;
        EXPECT_LE(qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)), tolerance)
            << format.toStdString();
    }
    const int saved = QDir(folder).entryList(QDir::Files).size();
    Answerer ok(QMessageBox::Ok);
    // A null pixmap raises only the translated save-failure box and adds no file.
    window().get_image_to_activewidget(QPixmap());
    EXPECT_EQ(ok.texts, QStringList{QCoreApplication::translate("MainWindow", "保存失败!!")});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), saved);
}
