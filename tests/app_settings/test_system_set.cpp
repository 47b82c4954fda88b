/*
 * Drives the settings dialog through a fake host and checks which values reach that host. Each
 * test builds a systemSet over a FakeHost. Its values field plays the stored settings, and its
 * calls list records write and read requests. load_values copies those values into radio buttons,
 * line edits and the slider, and the confirm, reset and close buttons decide what goes back.
 * DataHome and BoxCloser keep tests that touch the disk or raise message boxes away from the real
 * user folder and from blocking on a modal box.
 */
#include "FakeHost.h"
#include "settings/systemSet.h"
#include "AppPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

namespace {

// Looks up a descendant by object name. A missing one is reported as a test failure carrying that
// name, and the null pointer is still returned.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Points the user data location at a scratch folder for one test.
class DataHome
{
public:
    // Members are built in declaration order, so the temporary folder exists before the old value
    // is read and the variable is pointed at it. The destructor restores the saved value before
    // the folder itself is removed.
    DataHome() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_dir.path().toUtf8()); }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Accepts every message box shown while it lives and keeps their texts.
class BoxCloser : public QObject
{
public:
    // A modal box runs its own event loop, so the click that opens it returns only after the box
    // closes. Polling every 20 ms from inside that loop lets the closer find the active box,
    // record its text and accept it. It has to exist before the click that raises the box.
    BoxCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace

TEST(SystemSet, LoadValuesChecksRadiosAndFillsFields)
{
    FakeHost host;
    host.values.pictureformat = "gif"; // hidden choice still loads
    host.values.namingmode = "suffix";
    host.values.namingsuffix = "Lab";
    host.values.videodefinition = "800*600";
    host.values.openfilepath = "/srv/lib";
    host.values.DPIzoom = "175";
    host.values.automode = "auto";
    host.values.language = "Chinese";
    systemSet dlg(nullptr, &host);
    dlg.load_values();

    EXPECT_TRUE(child<QRadioButton>(dlg, "p_gifbtn")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dlg, "n_suffixbtn")->isChecked());
    // The video string 800*600 selects v_cla2btn, just as 1280*720 corresponds to v_cla3btn in the
    // reset test.
    EXPECT_TRUE(child<QRadioButton>(dlg, "v_cla2btn")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dlg, "dpi_autobtn")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dlg, "chinesebtn")->isChecked());
    EXPECT_EQ(child<QLineEdit>(dlg, "lineEdit_suffix")->text(), "Lab");
    EXPECT_EQ(child<QLineEdit>(dlg, "lineEdit_path")->text(), "/srv/lib");
    // The zoom string 175 becomes both the slider position and the text of the label beside it.
    EXPECT_EQ(child<QSlider>(dlg, "horizontalSlider")->value(), 175);
    EXPECT_EQ(child<QLabel>(dlg, "label_slider")->text(), "175");

    // A value without a radio leaves that group as it was.
    host.values.pictureformat = "webp";
    dlg.load_values();
    EXPECT_TRUE(child<QRadioButton>(dlg, "p_gifbtn")->isChecked());

    // form() reads the choices back from the widgets, so gif survives the unknown webp value.
    const SettingsForm f = dlg.form();
    EXPECT_EQ(f.pictureformat, "gif");
    EXPECT_EQ(f.videodefinition, "800*600");
    EXPECT_EQ(f.language, "Chinese");
}

TEST(SystemSet, ResetThenConfirmStoresDefaultLocation)
{
    DataHome home;
    FakeHost host;
    host.values.openfilepath = "/somewhere/else";
    systemSet dlg(nullptr, &host);
    dlg.load_values();
    // This video choice, made before reset, is what reaches the host as 1280*720 after confirming.
    child<QRadioButton>(dlg, "v_cla3btn")->setChecked(true);
    // Reset only puts the default library location into the path field; nothing reaches the host
    // until confirm.
    child<QPushButton>(dlg, "resetbtn")->click();
    EXPECT_EQ(child<QLineEdit>(dlg, "lineEdit_path")->text(), AppPaths::defaultLibraryLocation());
    dlg.show();
    child<QPushButton>(dlg, "confirmbtn")->click();

    EXPECT_EQ(host.values.openfilepath, AppPaths::defaultLibraryLocation());
    EXPECT_EQ(host.values.videodefinition, "1280*720");
    // Confirm writes the form to the host and then asks it to read back, in that order. It builds
    // the library folder tree for both languages at the stored location before hiding the dialog.
    EXPECT_EQ(host.calls, (QStringList{"write", "read"}));
    EXPECT_FALSE(AppPaths::libraryTreeIncomplete(AppPaths::defaultLibraryLocation(), "Chinese"));
    EXPECT_FALSE(AppPaths::libraryTreeIncomplete(AppPaths::defaultLibraryLocation(), "English"));
    EXPECT_FALSE(dlg.isVisible());
}

TEST(SystemSet, UnusableLocationIsReportedNotSilentlyReplaced)
{
    DataHome home;
    QTemporaryDir scratch;
    const QString plainFile = scratch.path() + "/notes.txt";
    ASSERT_TRUE(QFile(plainFile).open(QIODevice::WriteOnly));
    const QString unusable = plainFile + "/Library place"; // below a file: no folder can be made
    FakeHost host;
    systemSet dlg(nullptr, &host);
    dlg.load_values();
    child<QLineEdit>(dlg, "lineEdit_path")->setText(unusable);
    dlg.show();
    // Created before the click, because the warning box is shown during it.
    BoxCloser closer;
    child<QPushButton>(dlg, "confirmbtn")->click();

    // Exactly one box must appear, naming both the rejected path and the default put in its place.
    ASSERT_EQ(closer.texts.size(), 1) << "the user is not told";
    EXPECT_TRUE(closer.texts[0].contains(unusable)) << closer.texts[0].toStdString();
    EXPECT_TRUE(closer.texts[0].contains(AppPaths::defaultLibraryLocation())) << closer.texts[0].toStdString();
    EXPECT_EQ(host.values.openfilepath, AppPaths::defaultLibraryLocation());
}

TEST(SystemSet, CloseButtonSavesNothing)
{
    FakeHost host;
    systemSet dlg(nullptr, &host);
    dlg.load_values();
    dlg.show();
    child<QRadioButton>(dlg, "p_pngbtn")->setChecked(true);
    child<QPushButton>(dlg, "closebtn")->click();
    EXPECT_FALSE(dlg.isVisible());
    // Close hides the dialog without writing: the calls list stays empty, and the png choice never
    // replaces the host's jpg.
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(host.values.pictureformat, "jpg");
}

TEST(SystemSet, SliderLabelShowsPosition)
{
    // Built with no host, which the slider label update does not need.
    systemSet dlg;
    child<QSlider>(dlg, "horizontalSlider")->setValue(233);
    EXPECT_EQ(child<QLabel>(dlg, "label_slider")->text(), "233");
}

TEST(SystemSet, StylesUseShortestDecimals)
{
    // 1366/1920 is 0.71145833…, and 15 times that is exactly 10.671875, printed with no rounding
    // or trailing zeros. A factor of 1.0 gives a plain 15.
    const QString s = systemSet::radio_style(1366 / 1920.0);
    EXPECT_TRUE(s.contains("width:10.671875px;height:10.671875px;")) << s.toStdString();
    EXPECT_TRUE(systemSet::radio_style(1.0).contains("width:15px;height:15px;"));
    const QString slider = systemSet::slider_style(0.5);
    // At factor 0.5 the groove height is 2.5 and the handle width 7.5, while the handle height
    // stays 15.
    EXPECT_TRUE(slider.contains("height: 2.5px;")) << slider.toStdString();
    EXPECT_TRUE(slider.contains("width: 7.5px;height: 15px;"));
    EXPECT_TRUE(slider.contains("#00aa00"));
}

TEST(SystemSet, LanguageNamesKeepTheirOwnScript)
{
    systemSet dlg;
    for (const char *lang : {"English", "Chinese"}) {
        // Whichever language is chosen, each language radio keeps the font of its own script, and
        // label_path carries the Chinese font after the Chinese pass.
        dlg.trchange(lang);
        EXPECT_EQ(child<QRadioButton>(dlg, "chinesebtn")->font().family(), QString::fromUtf8("黑体")) << lang;
        EXPECT_EQ(child<QRadioButton>(dlg, "englishbtn")->font().family(), "Arial") << lang;
    }
    EXPECT_EQ(child<QLabel>(dlg, "label_path")->font().family(), QString::fromUtf8("黑体"));
}
