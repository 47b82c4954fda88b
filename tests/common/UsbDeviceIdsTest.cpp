/*
 * Tests usbVidPidForDevice against a fake sysfs tree built in a temporary folder. video0's device
 * link points to an interface directory below a USB device that holds idVendor and idProduct.
 * video1's link points to a PCI function with no such files. The lookup is expected to climb from
 * the node to the USB device and give its ids in lower case, and an empty string in every other
 * case.
 */
#include "platform/UsbDeviceIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using platform::usbVidPidForDevice;

namespace {

// A miniature /sys: a USB camera (video0) and a camera on PCI (video1).
class FakeSysfs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so root takes the name of the folder it created.
        char dirTemplate[] = "/tmp/pz-sys-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        root = dirTemplate;
        const std::string usb = root + "/devices/pci0000:00/usb1/1-2";
        run("mkdir -p '" + usb + "/1-2:1.0' '" + root + "/devices/pci0000:00/0000:00:05.0' '" + root +
            "/class/video4linux/video0' '" + root + "/class/video4linux/video1'");
        // Mixed-case hex with a trailing newline; the lower-case, newline-free expectation shows
        // the values are trimmed and lowered.
        std::ofstream(usb + "/idVendor") << "7A2C\n";
        std::ofstream(usb + "/idProduct") << "51e9\n";
        // A relative link climbing three levels from class/video4linux/video0 back to the root,
        // laid out as in the real sysfs.
        run("ln -s ../../../devices/pci0000:00/usb1/1-2/1-2:1.0 '" + root + "/class/video4linux/video0/device'");
        run("ln -s ../../../devices/pci0000:00/0000:00:05.0 '" + root + "/class/video4linux/video1/device'");
    }
    void TearDown() override { run("rm -rf '" + root + "'"); }
    // Runs shell commands with single-quoted paths; the mkdtemp name contains no quote characters.
    static void run(const std::string &cmd) { ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd; }

    std::string root;
};

}  // namespace

TEST_F(FakeSysfs, ReadsIdsOfTheUsbDeviceAboveTheNode)
{
    EXPECT_EQ(usbVidPidForDevice("/dev/video0", root), "vid_7a2c&pid_51e9");
    EXPECT_EQ(usbVidPidForDevice("video0", root), "vid_7a2c&pid_51e9");
}

// Covers a non-USB device, a node with no class entry, a name that would climb out of the tree,
// and an empty name.
TEST_F(FakeSysfs, GivesNothingForNonUsbOrUnknownNodes)
{
    EXPECT_EQ(usbVidPidForDevice("/dev/video1", root), "");
    EXPECT_EQ(usbVidPidForDevice("/dev/video7", root), "");
    EXPECT_EQ(usbVidPidForDevice("/dev/..", root), "");
    EXPECT_EQ(usbVidPidForDevice("", root), "");
}
