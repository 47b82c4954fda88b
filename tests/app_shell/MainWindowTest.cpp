#include "panes/GLWidget.h"
#include "AppPaths.h"
#include "shell/MainWindow.h"
#include "panes/myCombox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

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
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    }
    QString base() const { return m_home.path() + QStringLiteral("/Varnel"); }
    void storeSettings(const QString& body)
    {
        QDir().mkpath(base() + QStringLiteral("/WirelessConfig"));
        QFile f(base() + QStringLiteral("/WirelessConfig/saveset.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>\n" + body + "</Parameters>\n").toUtf8());
    }
    MainWindow& window()
    {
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
    bool shown(int slot) { return window().slot_widget(slot)->isVisibleTo(&window()); }

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

QStringList treeUnder(const QString& root, const QStringList& names)
{
    QStringList missing;
    for (const QString& n : names)
        if (!QDir(root + n).exists())
            missing << n;
    return missing;
}

const QStringList kEnglishTree{"/Library", "/Library/Video", "/Library/Image", "/Library/Micro-lesson",
                               "/Library/Abstract"};

} // namespace

TEST_F(MainWindowTest, FirstStartMakesSettingsFolderEnglishTreeAndSettingsFile)
{
    window();
    EXPECT_TRUE(QDir(base() + "/WirelessConfig").exists());
    EXPECT_TRUE(treeUnder(base() + "/Data", kEnglishTree).isEmpty());
    EXPECT_FALSE(QDir(base() + "/Data/资料库").exists());
    QFile f(base() + "/WirelessConfig/saveset.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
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
    EXPECT_EQ(window().font_family(), QStringLiteral("黑体"));
}

TEST_F(MainWindowTest, LibraryLocationWithIncompleteTreeIsReplacedAtStart)
{
    const QString complete = m_home.path() + "/complete";
    const QString partial = m_home.path() + "/partial";
    for (const QString& n : kEnglishTree) {
        QDir().mkpath(complete + n);
        if (!n.endsWith("Abstract"))
            QDir().mkpath(partial + n);
    }
    storeSettings("    <openfilepath>" + partial + "</openfilepath>\n");
    window();
    EXPECT_EQ(window().library_root(), base() + "/Data");
    window().check_openfilepath(complete);
    EXPECT_EQ(window().library_root(), complete);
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
        spy.clear();
        toolbarButton(c.button)->click();
        ASSERT_EQ(spy.count(), 1) << c.button;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.action) << c.button;
        EXPECT_EQ(spy.at(0).at(1).toInt(), 0);
    }
    EXPECT_FALSE(window().is_frozen());
    window().set_active_widget(-1);
    spy.clear();
    toolbarButton("realitybtn")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), -1);
}

TEST_F(MainWindowTest, CompareModeLayoutsAndActiveFrame)
{
    auto* stack = child<QStackedWidget>("stackedWidget");
    toolbarButton("comstudybtn")->click();
    EXPECT_TRUE(window().compare_mode());
    EXPECT_EQ(stack->currentWidget()->objectName(), QString("page_2"));
    EXPECT_EQ(window().layout_number(), 2);
    EXPECT_TRUE(toolbarButton("eightcolbtn")->isVisibleTo(&window()));
    EXPECT_FALSE(toolbarButton("lockbtn")->isVisibleTo(&window()));

    window().mulwchnum(4);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(shown(n), n == 1 || n == 2 || n == 5 || n == 6) << n;
    EXPECT_EQ(window().active_widget(), -1);

    window().set_active_widget(5);
    EXPECT_TRUE(window().slot_widget(5)->styleSheet().startsWith("#widget_5{"));
    EXPECT_TRUE(window().pane(5)->is_active());
    EXPECT_TRUE(window().slot_widget(1)->styleSheet().isEmpty());

    window().maximise_pane(5, true);
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(6));
    // The same layout again rebuilds it only because a pane is enlarged.
    window().mulwchnum(4);
    EXPECT_FALSE(window().is_pane_maximised());
    EXPECT_TRUE(shown(1) && shown(2) && shown(5) && shown(6));
    EXPECT_TRUE(window().slot_widget(5)->styleSheet().isEmpty());

    window().mulwchnum(1);
    window().set_active_widget(1);
    window().maximise_pane(1, true);
    EXPECT_TRUE(shown(1));
}

TEST_F(MainWindowTest, ZoomReportsMoveTheSliderWithoutEcho)
{
    auto* slider = child<QSlider>("horizontalSlider");
    QSignalSpy spy(&window(), &MainWindow::send_slider_value);
    window().set_slider_value(1.2, 0);
    EXPECT_EQ(slider->value(), 120);
    EXPECT_EQ(child<QWidget>("label_slider")->property("text").toString(), QString("120%"));
    EXPECT_EQ(spy.count(), 0);

    slider->setValue(498);
    spy.clear();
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
    window().slot_update_combobox_list(list, 1280, 720);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(sent.count(), 0);

    QSignalSpy removed(box->model(), &QAbstractItemModel::rowsRemoved);
    window().slot_update_combobox_list(list, 640, 480);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(sent.count(), 0);

    window().slot_update_combobox_list({}, 1920, 1080);
    EXPECT_EQ(box->count(), 3);

    box->setCurrentIndex(0); // the user's choice goes to the active pane
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toInt(), 1920);
    EXPECT_EQ(sent.at(0).at(1).toInt(), 1080);
    EXPECT_EQ(sent.at(0).at(2).toInt(), 0);

    window().slot_update_combobox_list({"800x600"}, 800, 600);
    EXPECT_EQ(box->count(), 1);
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
    const int button = int(75 * (screen.width() / 1920.0));
    EXPECT_EQ(toolbarButton("realitybtn")->size(), QSize(button, button));
    EXPECT_EQ(window().geometry().topLeft(),
              QPoint(screen.x() + screen.width() / 10, screen.y() + screen.height() / 8));
    window().hide();
}
