/*
 * Tests the main menu and the combo box whose list opens upward. myMenu builds its button style
 * sheet from a scale and sizes fonts to it. Each entry hides the menu and emits a signal, and the
 * settings and about dialogs handed over by set_dialogs open at fixed fractions of the primary
 * screen. myCombox computes a popup position above the box, and in the device chooser kind it asks
 * for a list refresh before opening.
 */
#include "FakeHost.h"
#include "settings/systemSet.h"
#include "settings/teamInfo.h"
#include "Brand.h"
#include "panes/myCombox.h"
#include "shell/myMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget &w, const char *name)
{
    // Looks the button up by object name among all descendants. A renamed button gives nullptr,
    // and the test then dereferences it.
    return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

TEST(MyMenu, ButtonStyleFilledInOrder)
{
    // Background, background under the mouse: the brand's colours.
    const QString bg = Brand::isDulmar() ? "95, 190, 145" : "0, 140, 210";
    const QString hover = Brand::isDulmar() ? "85, 170, 127" : "0, 100, 160";
    // The whole style text is compared, so any change in order or spacing fails. At scale 1.0 the
    // sizes are a 2-pixel border, a 5-pixel radius and 6-pixel padding.
    EXPECT_EQ(myMenu::button_style(1.0),
              "QPushButton{background-color: rgb(" + bg + ");border-style:outset;border-width:2px;"
              "border-radius:5px;border-color:rgba(85, 170, 127,0);color:rgb(255,255,255);padding:6px;}"
              "QPushButton:hover{background-color: rgb(" + hover + ");border-style:outset;"
              "border-color:rgba(200,200,200,200);color:rgb(255,255,255);}");
    // A 1366-wide screen gives a scale of 0.7114583..., which multiplies each size: border 2 gives
    // 1.4229166..., radius 5 gives 3.5572916... and padding 6 gives 4.26875. Each is written at
    // full double precision.
    const QString small = myMenu::button_style(1366 / 1920.0);
    EXPECT_TRUE(small.contains("border-width:1.4229166666666666px;border-radius:3.5572916666666665px;"))
        << small.toStdString();
    EXPECT_TRUE(small.contains("padding:4.26875px;"));
}

TEST(MyMenu, AdaptSizeScalesFont)
{
    myMenu menu;
    // At this scale every entry's pixel font size is expected to be 9. A later language change
    // keeps the size and switches the family.
    menu.adaptSize(1366 / 1920.0);
    for (const char *b : {"sys_setup", "teaminfo", "maxbtn", "minbtn", "quitbtn"})
        EXPECT_EQ(button(menu, b)->font().pixelSize(), 9) << b;
    menu.trchange("Chinese");
    EXPECT_EQ(button(menu, "quitbtn")->font().pixelSize(), 9);
    EXPECT_EQ(button(menu, "quitbtn")->font().family(), QString::fromUtf8("黑体"));
}

TEST(MyMenu, MaximiseEntryFollowsWindowState)
{
    QWidget window;
    myMenu menu(&window);
    // What the main window does with the request.
    QObject::connect(&menu, &myMenu::sig_toggle_maximise, [&] { menu.set_maximised(!menu.maximised()); });
    QSignalSpy closed(&menu, &myMenu::sig_menu_closed);

    menu.set_maximised(true);
    EXPECT_EQ(button(menu, "maxbtn")->text(), QString::fromUtf8("还原"));
    menu.show();
    button(menu, "maxbtn")->click();
    EXPECT_EQ(button(menu, "maxbtn")->text(), QString::fromUtf8("最大化"));
    // The entry click also hides the menu and emits sig_menu_closed once.
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(closed.count(), 1);

    // English is passed but no translator is loaded, so the source caption shows. The check is
    // that relabelling keeps the un-maximised caption rather than resetting it.
    menu.trchange("English"); // captions re-applied keep the state
    EXPECT_EQ(button(menu, "maxbtn")->text(), QString::fromUtf8("最大化"));
}

TEST(MyMenu, EntriesHideMenuAndAsk)
{
    QWidget window;
    myMenu menu(&window);
    QSignalSpy closed(&menu, &myMenu::sig_menu_closed);
    QSignalSpy quit(&menu, &myMenu::sig_quit);
    QSignalSpy minimise(&menu, &myMenu::sig_minimise);

    menu.show();
    button(menu, "quitbtn")->click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(quit.count(), 1);
    menu.show();
    button(menu, "minbtn")->click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(minimise.count(), 1);
    // closed counts both clicks, one for each time the menu is hidden.
    EXPECT_EQ(closed.count(), 2);
}

TEST(MyMenu, OpensDialogsPlacedOnItsScreen)
{
    QWidget window;
    // The window is 50 pixels smaller than the screen on each side, while the expected geometry
    // uses the whole screen. This shows the dialogs are placed from the screen, not from the
    // window.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(50, 50, -50, -50));
    FakeHost host;
    host.values.openfilepath = "/srv/lib";
    systemSet settings(&window, &host);
    teamInfo about(&window);
    myMenu menu(&window);
    menu.set_dialogs(&settings, &about);
    window.show();
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect g = QGuiApplication::primaryScreen()->geometry();
    button(menu, "sys_setup")->click();
    EXPECT_TRUE(settings.isVisible());
    // For example, a 1920 x 1080 screen at the origin gives 640, 270, 640 x 540: the middle third
    // across and the middle half down. The about dialog below would get 640, 360, 640 x 360.
    EXPECT_EQ(settings.geometry(), QRect(g.x() + g.width() / 3, g.y() + g.height() / 4, g.width() / 3, g.height() / 2));
    // Opening the dialog fills the path field from the host's openfilepath.
    EXPECT_EQ(settings.findChild<QLineEdit *>("lineEdit_path")->text(), "/srv/lib");
    EXPECT_FALSE(menu.isVisible());
    settings.close();

    menu.show();
    button(menu, "teaminfo")->click();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.geometry(), QRect(g.x() + g.width() / 3, g.y() + g.height() / 3, g.width() / 3, g.height() / 3));
}

TEST(MyCombox, UpwardPopupPosition)
{
    const struct {
        const char *name;
        int boxTop;
        QPoint container;
        int height;
        QPoint expected;
    } cases[] = {
        {"opened below the box", 900, {40, 930}, 120, {40, 780}},
        {"opened over the box (style places it on the item)", 900, {40, 880}, 120, {40, 780}},
        {"already above", 900, {40, 780}, 120, {40, 780}},
        {"flipped up by Qt for lack of room", 900, {40, 700}, 200, {40, 700}},
    };
    // When the container would overlap the box or sit below it, the expected point is the box top
    // minus the list height, e.g. 900 - 120 = 780. A container already at or above that, like 700
    // with height 200 (bottom at 900), is left where it is.
    for (const auto &c : cases)
        EXPECT_EQ(myCombox::upward_popup_pos(c.boxTop, c.container, c.height), c.expected) << c.name;
}

TEST(MyCombox, ListOpensAboveTheBox)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The stretch pushes the box to the bottom of the window, leaving room above it.
    layout->addStretch();
    auto *box = new myCombox(&window);
    for (const char *r : {"640x480", "1280x720", "1920x1080"})
        box->addItem(r);
    layout->addWidget(box);
    window.setGeometry(100, 100, 300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    box->showPopup();
    // The list's frame is taken as the box's first direct QFrame child.
    QFrame *container = box->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(container, nullptr);
    // The frame's bottom edge must be at or above the box's top, in global coordinates.
    EXPECT_LE(container->geometry().bottom(), box->mapToGlobal(QPoint(0, 0)).y());
    box->hidePopup();
}

TEST(MyCombox, DeviceChooserBoxRefreshesBeforeOpening)
{
    QWidget window;
    auto *box = new myCombox(&window);
    box->addItem("cam A");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The handler appends an item, so the count shows whether the refresh signal fired before the
    // list opened.
    QObject::connect(box, &myCombox::sig_refresh_list, [box] { box->addItem("cam B (plugged in later)"); });

    box->showPopup(); // kind 0: no refresh
    box->hidePopup();
    EXPECT_EQ(box->count(), 1);

    // Only the device chooser kind emits sig_refresh_list on showPopup; after it, the list holds
    // two items.
    box->set_popup_kind(myCombox::DeviceChooserPopup);
    box->showPopup();
    EXPECT_EQ(box->count(), 2);
    box->hidePopup();
}
