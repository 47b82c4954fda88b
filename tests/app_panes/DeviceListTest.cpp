/*
 * Checks the device-list rules: the chooser's order, which descriptions name a model camera, and
 * which devices come from the maker. It also checks which devices may be opened without the
 * chooser, the list of devices in use, and the bounded retries for a camera's resolution list.
 */
#include "panes/DeviceListRules.h"
#include "panes/ResolutionFetch.h"
#include "panes/UsedDeviceList.h"

#include <gtest/gtest.h>

namespace {

// The ids string holds what the platform reports besides the device path, and it defaults to
// empty.
CameraDevice dev(const char *name, const char *description, const char *ids = "")
{
    return CameraDevice{QString::fromUtf8(name), QString::fromUtf8(description), QString::fromUtf8(ids)};
}

QStringList names(const QList<CameraDevice> &list)
{
    QStringList out;
    for (const CameraDevice &d : list)
        out << d.device_name;
    return out;
}

TEST(DeviceList, ChooserPutsModelsFirstInReverse)
{
    const QList<CameraDevice> given{dev("P", "HD Webcam"), dev("Q", "Mopla1 Document Camera"),
                                    dev("R", "Mopla2 Visualiser")};
    EXPECT_EQ(names(DeviceListRules::chooser_order(given)), (QStringList{"R", "Q", "P"}));
    EXPECT_EQ(names(DeviceListRules::chooser_order({})), QStringList{});
}

// Model matching is a case-sensitive search for a model name anywhere in the description. A
// lowercase name therefore keeps its device in its original place in the chooser order.
TEST(DeviceList, ModelNamesAreCaseSensitive)
{
    EXPECT_TRUE(DeviceListRules::is_model_camera(dev("a", "xx Mopla2 yy")));
    EXPECT_FALSE(DeviceListRules::is_model_camera(dev("a", "mopla1 camera")));
    EXPECT_FALSE(DeviceListRules::is_model_camera(dev("a", "MOPLA2")));
    EXPECT_EQ(names(DeviceListRules::chooser_order({dev("A", "x"), dev("B", "mopla1")})), (QStringList{"A", "B"}));
}

// A Windows device path carries the ids itself, so an empty ids field still matches. On other
// paths the ids field decides, and only the lowercase form matches.
TEST(DeviceList, MakerMatchByNameOrPlatformIds)
{
    // Windows device paths carry the ids; on Linux the platform supplies them.
    EXPECT_TRUE(DeviceListRules::is_maker_device(dev("\\\\?\\usb#vid_7a2c&pid_51e9&mi_00#7", "cam")));
    EXPECT_TRUE(DeviceListRules::is_maker_device(dev("/dev/video2", "cam", "vid_7a2c&pid_51e9")));
    EXPECT_FALSE(DeviceListRules::is_maker_device(dev("/dev/video0", "cam", "vid_046d&pid_0825")));
    EXPECT_FALSE(DeviceListRules::is_maker_device(dev("/dev/video0", "cam", "VID_7A2C&PID_51E9")));
}

// The model with other ids is dropped even though its description names a model. With none of the
// maker's devices there are no candidates at all.
TEST(DeviceList, AutomaticCandidatesPreferModelsAmongMakerDevices)
{
    const char *ids = "vid_7a2c&pid_51e9";
    const CameraDevice webcam = dev("/dev/video0", "Webcam");
    const CameraDevice maker_other = dev("/dev/video2", "Maker Capture", ids);
    const CameraDevice model = dev("/dev/video4", "Mopla1", ids);
    const CameraDevice foreign_model = dev("/dev/video6", "Mopla2 clone");  // not the maker's ids
    EXPECT_EQ(names(DeviceListRules::automatic_candidates({webcam, maker_other, model, foreign_model})),
              QStringList{"/dev/video4"});
    // No model among the maker's devices: all of the maker's devices.
    EXPECT_EQ(names(DeviceListRules::automatic_candidates({webcam, maker_other})), QStringList{"/dev/video2"});
    EXPECT_TRUE(DeviceListRules::automatic_candidates({webcam, foreign_model}).isEmpty());
}

TEST(UsedDevices, FilteringAndRelease)
{
    UsedDeviceList used;
    const QList<CameraDevice> all{dev("/dev/video0", "A"), dev("/dev/video2", "B"), dev("/dev/video4", "C")};
    EXPECT_EQ(names(used.filter(all)), names(all));

    // Adding the same name twice keeps two entries. Filtering drops every attached device whose
    // name is listed.
    used.add("/dev/video2");  // pane 1
    used.add("/dev/video2");  // pane 2 (restart raced) - one entry per pane
    used.add("/dev/video4");
    EXPECT_EQ(names(used.filter(all)), QStringList{"/dev/video0"});

    used.remove("/dev/video2");  // every equal entry goes
    EXPECT_FALSE(used.contains("/dev/video2"));
    EXPECT_EQ(names(used.filter(all)), (QStringList{"/dev/video0", "/dev/video2"}));
    used.remove("/dev/video9");  // unknown: no change
    EXPECT_EQ(used.names(), QStringList{"/dev/video4"});
}

TEST(ResolutionRetries, GivesUpAfterTenEmptyRepeatsAndOneLastRequest)
{
    // The first request and up to ten repeats may answer, so ten empty answers still succeed on
    // request 11. An eleventh empty answer leads to a twelfth request whose answer is ignored. No
    // case makes more than twelve requests.
    struct Case { int empty_answers; bool ok; int requests; } cases[] = {
        {0, true, 1},
        {1, true, 2},
        {10, true, 11},   // the tenth repeat answers
        {11, false, 12},  // one more request, and its answer is not used
        {100, false, 12},
    };
    for (const Case &c : cases) {
        int calls = 0;
        const ResolutionFetch::Result r = ResolutionFetch::fetch([&] {
            ++calls;
            return calls > c.empty_answers ? QList<QString>{"1920x1080", "1280x720"} : QList<QString>{};
        });
        EXPECT_EQ(r.ok, c.ok) << c.empty_answers;
        EXPECT_EQ(r.requests, c.requests) << c.empty_answers;
        EXPECT_EQ(calls, c.requests);
        if (c.ok) {
            EXPECT_EQ(r.list, (QList<QString>{"1920x1080", "1280x720"}));
        }
    }
}

} // namespace
