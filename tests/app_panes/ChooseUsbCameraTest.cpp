/*
 * Drives the USB-camera chooser dialog against FakePane, a CameraChooserClient that logs each
 * request as a string. The tests check the list order, what confirm and cancel ask of the pane,
 * relisting when the combo box opens, and the pane-count picker mulWidget. The chooser receives
 * devices through set_list and reports the choice through the client. FakePane's usable_cameras
 * drops the devices marked in its UsedDeviceList.
 */
#include "panes/CameraChooserClient.h"
#include "panes/UsedDeviceList.h"
#include "panes/ChooseUsbCamera.h"
#include "shell/mulWidget.h"
#include "panes/myCombox.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The description is the text the chooser shows; the third field is left empty.
CameraDevice dev(const char *name, const char *description)
{
    return CameraDevice{QString::fromUtf8(name), QString::fromUtf8(description), QString()};
}

// Records what the chooser asks of its pane; lists the attached devices
// minus those used elsewhere, like a camera pane does.
struct FakePane : CameraChooserClient
{
    QList<CameraDevice> attached;
    UsedDeviceList used;
    // Holds one entry per request, in order, so a test can compare the whole list with the one
    // call it expects.
    QStringList calls;

    void start_wifi_camera(QString ip) override { calls << "wifi " + ip; }
    void start_usb_camera(QString name) override { calls << "usb " + name; }
    void close_camera() override { calls << "close"; }
    void camera_no_image(int type) override { calls << QStringLiteral("no_image %1").arg(type); }
    QList<CameraDevice> usable_cameras() override { return used.filter(attached); }
};

// The devices are given in the order P, Q, R. The two model cameras go first in reverse, so the
// chooser shows R, Q, P and then the wireless entry.
const QList<CameraDevice> kPQR{dev("/dev/video0", "P Webcam"), dev("/dev/video2", "Q Mopla1"),
                               dev("/dev/video4", "R Mopla2")};

TEST(ChooseUsbCamera, ListsModelsFirstThenWifi)
{
    FakePane pane;
    ChooseUsbCamera chooser(nullptr, &pane);
    chooser.set_list(kPQR);
    EXPECT_EQ(chooser.item_texts(), (QStringList{"R Mopla2", "Q Mopla1", "P Webcam", "WIFI Camera"}));
    chooser.set_list(QList<CameraDevice>{});
    EXPECT_EQ(chooser.item_texts(), QStringList{"WIFI Camera"});
}

TEST(ChooseUsbCamera, ConfirmStartsTheChosenDevice)
{
    // Item 0 is R at /dev/video4 because of that reversal. Item 3, past the three devices, is the
    // wireless entry and asks for its fixed address.
    struct Case { int item; const char *call; } cases[] = {
        {0, "usb /dev/video4"}, {1, "usb /dev/video2"}, {2, "usb /dev/video0"}, {3, "wifi 192.168.10.123"}};
    for (const Case &c : cases) {
        FakePane pane;
        ChooseUsbCamera chooser(nullptr, &pane);
        chooser.set_pane_index(3);
        chooser.set_list(kPQR);
        chooser.select_item(c.item);
        chooser.findChild<QPushButton *>("confirmbtn")->click();
        EXPECT_EQ(pane.calls, QStringList{c.call}) << c.item;
    }
}

TEST(ChooseUsbCamera, CancelClosesACellButRunsTheNoSignalPathForTheSingleView)
{
    // Pane index 0 gets camera_no_image(1) instead of a close; indices 3 and 8 close the camera.
    struct Case { int pane; const char *call; } cases[] = {{0, "no_image 1"}, {3, "close"}, {8, "close"}};
    for (const Case &c : cases) {
        FakePane pane;
        // Made on the heap and not deleted here: cancel schedules the deletion, and sending the
        // DeferredDelete events carries it out, so the spy counts one.
        auto *chooser = new ChooseUsbCamera(nullptr, &pane);
        chooser->set_pane_index(c.pane);
        QSignalSpy destroyed(chooser, &QObject::destroyed);
        chooser->findChild<QPushButton *>("cancelbtn")->click();
        EXPECT_EQ(pane.calls, QStringList{c.call}) << c.pane;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(destroyed.count(), 1) << "the cancelled chooser is deleted";
    }
}

TEST(ChooseUsbCamera, OpeningTheBoxRelistsSoReleasedCamerasComeBack)
{
    FakePane pane;
    pane.attached = kPQR;
    pane.used.add("/dev/video2");  // Q open in another pane
    ChooseUsbCamera chooser(nullptr, &pane);
    // The list starts without /dev/video2, so only R and P come before the wireless entry.
    chooser.set_list(pane.usable_cameras());
    EXPECT_EQ(chooser.item_texts(), (QStringList{"R Mopla2", "P Webcam", "WIFI Camera"}));

    pane.used.remove("/dev/video2");  // that pane closed its camera
    auto *box = chooser.findChild<myCombox *>("comboBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->popup_kind(), int(myCombox::DeviceChooserPopup));
    // The combo box's refresh signal makes the chooser ask usable_cameras again, and Q comes back
    // in its model position.
    emit box->sig_refresh_list();
    EXPECT_EQ(chooser.item_texts(), (QStringList{"R Mopla2", "Q Mopla1", "P Webcam", "WIFI Camera"}));
}

TEST(MulWidget, EachButtonSendsItsPaneCount)
{
    mulWidget chooser;
    QSignalSpy spy(&chooser, &mulWidget::send_num);
    const QList<QPair<const char *, int>> buttons{
        {"onebtn", 1}, {"twobtn", 2}, {"fourbtn", 4}, {"sixbtn", 6}, {"eightbtn", 8}};
    // Each press emits send_num once with the button's count and hides the picker, so the picker
    // is shown again before the next button.
    for (const auto &b : buttons) {
        chooser.show();
        chooser.findChild<QPushButton *>(b.first)->click();
        ASSERT_EQ(spy.count(), 1) << b.first;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), b.second);
        EXPECT_FALSE(chooser.isVisible()) << b.first << " closes the chooser";
    }
    chooser.show();
    chooser.findChild<QPushButton *>("closebtn")->click();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(chooser.isVisible());
}

} // namespace
