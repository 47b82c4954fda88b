// The exported library against the camsim program on 127.0.0.1, drawing into
// a real X window.
#include "Ostrel.h"
#include "TestPicture.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QPair>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The simulator's starting frame size, also used as the window size so pictures fill the window.
constexpr int kW = 640;
constexpr int kH = 360;

// Records what the Ostrel signals delivered. noImageAt holds wall-clock milliseconds, so gaps
// between reports can be measured.
struct Signals
{
    std::vector<QPair<int, int>> sizes;
    std::vector<qint64> noImageAt;
    std::vector<int> noImageTypes;
};

class Camera
{
public:
    // The signals are connected before init, so no announcement is missed. The show rectangle
    // covers the whole window, as shownCounter expects.
    explicit Camera(DisplayWindow &window, const char *address = "127.0.0.1") : m_window(window)
    {
        QObject::connect(&ostrel, &Ostrel::sig_update_resoltion,
                         [this](int w, int h) { sig.sizes.push_back({w, h}); });
        QObject::connect(&ostrel, &Ostrel::sig_no_image, [this](int type) {
            sig.noImageAt.push_back(QDateTime::currentMSecsSinceEpoch());
            sig.noImageTypes.push_back(type);
        });
        QByteArray id(address);
        EXPECT_TRUE(ostrel.init(window.handle(), 2, id.data()));
        ostrel.set_show_rect(0, 0, window.width(), window.height());
    }
    // stop runs in the destructor body, before ostrel and sig are destroyed.
    ~Camera() { ostrel.stop(); }

    // Frame number on screen, -1 if no test picture is shown.
    int shownCounter(bool mirrored = false) const
    {
        return TestPicture::decodeCounter(m_window.grab(), m_window.rect(), mirrored);
    }
    int snapshotCounter()
    {
        STRUCT_IMAGE_DATA record;
        // The call fails before any frame has arrived. The copy is converted to RGB32 because
        // decodeCounter is only given that format here.
        if (!ostrel.get_current_image(&record) || record.image.isNull())
            return -1;
        return TestPicture::decodeCounter(record.image.convertToFormat(QImage::Format_RGB32), record.image.rect());
    }
    // Waits until the snapshot counter moved past `after`; returns it or -1.
    int waitForSnapshotAfter(int after, int ms)
    {
        int seen = -1;
        // -1 is returned on timeout, since seen is kept only once it is past after.
        waitUntil([&] { seen = snapshotCounter(); return seen > after; }, ms);
        return seen > after ? seen : -1;
    }

    Ostrel ostrel;
    Signals sig;

private:
    DisplayWindow &m_window;
};

QStringList simArgs(const QStringList &extra = {})
{
    return QStringList{"--size", QStringLiteral("%1x%2").arg(kW).arg(kH), "--fps", "15", "--sizes",
                       "640x360,1920x1080,1280x720,640x360"} + extra;
}

TEST(OstrelEndToEnd, DrawsLiveFramesAndReturnsTheCurrentImage)
{
    CamSimProcess sim(simArgs());
    DisplayWindow window(kW, kH);
    Camera cam(window);
    STRUCT_IMAGE_DATA before;
    // No frame exists before start.
    EXPECT_FALSE(cam.ostrel.get_current_image(&before));

    cam.ostrel.start();
    int first = -1;
    ASSERT_TRUE(waitUntil([&] { first = cam.shownCounter(); return first >= 0; }, 10000)) << "nothing drawn";
    int later = -1;
    ASSERT_TRUE(waitUntil([&] { later = cam.shownCounter(); return later > first; }, 5000)) << "picture frozen";

    STRUCT_IMAGE_DATA record;
    ASSERT_TRUE(cam.ostrel.get_current_image(&record));
    EXPECT_EQ(record.width, kW);
    EXPECT_EQ(record.height, kH);
    ASSERT_FALSE(record.image.isNull());
    EXPECT_EQ(record.image.size(), QSize(kW, kH));
    const int snap = TestPicture::decodeCounter(record.image.convertToFormat(QImage::Format_RGB32), record.image.rect());
    // The snapshot is taken after frame later was seen, so it cannot be older. Thirty frames is
    // two seconds at 15 fps.
    EXPECT_GE(snap, later);
    EXPECT_LE(snap, later + 30);

    EXPECT_TRUE(cam.ostrel.is_connected());
    EXPECT_FALSE(cam.ostrel.is_stoped());
    // The announcement is queued from the link thread; let it arrive.
    waitUntil([&] { return !cam.sig.sizes.empty(); }, 2000);
    // Exactly one size announcement for a stream that never changes size.
    ASSERT_EQ(cam.sig.sizes.size(), 1u);
    EXPECT_EQ(cam.sig.sizes[0], qMakePair(kW, kH));
}

// A small pane decodes its picture scaled down; the snapshot is still the
// camera's whole frame.
TEST(OstrelEndToEnd, PictureShownSmallStillSnapshotsTheWholeFrame)
{
    // The extra --size follows the default one in the simulator's arguments.
    CamSimProcess sim(simArgs({"--size", "1280x720"}));
    DisplayWindow window(kW, kH);
    Camera cam(window);
    // A quarter-size pane, a quarter of the 640x360 window's area.
    cam.ostrel.set_show_rect(0, 0, 320, 180);
    cam.ostrel.start();
    const int seen = cam.waitForSnapshotAfter(-1, 10000);
    ASSERT_GE(seen, 0);
    // Waiting for a counter past seen+1 needs at least two newer frames.
    ASSERT_GE(cam.waitForSnapshotAfter(seen + 1, 5000), 0) << "several frames drawn at the small size";
    STRUCT_IMAGE_DATA record;
    ASSERT_TRUE(cam.ostrel.get_current_image(&record));
    EXPECT_EQ(QSize(record.width, record.height), QSize(1280, 720));
    EXPECT_EQ(record.image.size(), QSize(1280, 720));
    EXPECT_GE(TestPicture::decodeCounter(window.grab(), QRect(0, 0, 320, 180)), seen) << "and drawn small";
}

TEST(OstrelEndToEnd, ListsAndSwitchesResolutionsAnnouncingEachSizeOnce)
{
    CamSimProcess sim(simArgs());
    DisplayWindow window(kW, kH);
    Camera cam(window);
    cam.ostrel.start();
    ASSERT_GE(cam.waitForSnapshotAfter(-1, 10000), 0);

    // Duplicates are dropped and the largest size is listed first, whichever the flag.
    EXPECT_EQ(cam.ostrel.get_resoltion_list(true), (QList<QString>{"1920x1080", "1280x720", "640x360"}));
    EXPECT_EQ(cam.ostrel.get_resoltion_list(false), (QList<QString>{"1920x1080", "1280x720", "640x360"}));

    // 320x240 is not among the listed sizes. It must still be sent, exactly once.
    EXPECT_TRUE(cam.ostrel.set_resoltion(320, 240));
    ASSERT_TRUE(waitUntil([&] { return sim.count("set resolution 320x240") == 1; }, 5000)) << sim.log().toStdString();
    STRUCT_IMAGE_DATA record;
    ASSERT_TRUE(waitUntil([&] { return cam.ostrel.get_current_image(&record) && record.width == 320; }, 5000));
    EXPECT_EQ(record.image.size(), QSize(320, 240));
    // The new size keeps being drawn.
    EXPECT_TRUE(waitUntil([&] { return cam.shownCounter() >= 0; }, 5000));
    // The second gives a repeated announcement time to arrive before sizes are compared.
    spin(1000);
    EXPECT_EQ(cam.sig.sizes, (std::vector<QPair<int, int>>{{kW, kH}, {320, 240}}));
}

TEST(OstrelEndToEnd, AutofocusPulseSendsOnThenOff)
{
    CamSimProcess sim(simArgs());
    DisplayWindow window(kW, kH);
    Camera cam(window);
    // The false argument asks for a pulse: focus on now, off shortly afterwards.
    EXPECT_TRUE(cam.ostrel.set_auto_focus(false));
    ASSERT_TRUE(waitUntil([&] { return sim.count("autofocus on") == 1; }, 3000));
    EXPECT_EQ(sim.count("autofocus off"), 0) << "focus released before the pulse ended";
    ASSERT_TRUE(waitUntil([&] { return sim.count("autofocus off") == 1; }, 5000));

    EXPECT_TRUE(cam.ostrel.set_ip_auto_focus(true, "127.0.0.1"));
    ASSERT_TRUE(waitUntil([&] { return sim.count("autofocus on") == 2; }, 3000));
    // Focus asked with true must stay on, so the off count stays at 1 through three seconds.
    spin(3000);
    EXPECT_EQ(sim.count("autofocus off"), 1) << "stay-on focus must not be released";
}

TEST(OstrelEndToEnd, ReportsNoImageEveryFourSecondsAndResumesAfterRestart)
{
    auto sim = std::make_unique<CamSimProcess>(simArgs());
    DisplayWindow window(kW, kH);
    Camera cam(window);
    cam.ostrel.start();
    ASSERT_GE(cam.waitForSnapshotAfter(-1, 10000), 0);
    EXPECT_TRUE(cam.sig.noImageAt.empty());

    // Destroying the simulator process stops every frame.
    sim.reset(); // camera switched off
    ASSERT_TRUE(waitUntil([&] { return cam.sig.noImageAt.size() >= 3; }, 16000));
    EXPECT_FALSE(cam.ostrel.is_connected());
    // The first report's type is checked as 2.
    EXPECT_EQ(cam.sig.noImageTypes[0], 2);
    for (size_t i = 1; i < cam.sig.noImageAt.size(); ++i) {
        const qint64 gap = cam.sig.noImageAt[i] - cam.sig.noImageAt[i - 1];
        // Reports follow each other every 4 s, give or take one second.
        EXPECT_NEAR(double(gap), 4000.0, 1000.0) << "between reports " << i - 1 << " and " << i;
    }

    sim = std::make_unique<CamSimProcess>(simArgs()); // switched on again
    const int counter = cam.waitForSnapshotAfter(-1, 15000);
    ASSERT_GE(counter, 0) << "frames did not resume";
    // A counter below 300 is taken as coming from the restarted simulator rather than a picture
    // kept from before.
    EXPECT_LT(counter, 300) << "still the picture from before the restart";
    EXPECT_TRUE(waitUntil([&] { return cam.shownCounter() >= 0 && cam.ostrel.is_connected(); }, 5000));
    const size_t reports = cam.sig.noImageAt.size();
    // 4.5 s is longer than one 4 s reporting period, so a report would have arrived by now.
    spin(4500);
    EXPECT_EQ(cam.sig.noImageAt.size(), reports) << "no-image reported while frames arrive";
}

TEST(OstrelEndToEnd, FreezeKeepsThePictureWhileTheLinkStaysUp)
{
    CamSimProcess sim(simArgs());
    DisplayWindow window(kW, kH);
    Camera cam(window);
    cam.ostrel.start();
    ASSERT_GE(cam.waitForSnapshotAfter(-1, 10000), 0);

    cam.ostrel.lock_image(true);
    // 300 ms lets the freeze take hold before the reference counter is read.
    spin(300);
    const int frozen = cam.snapshotCounter();
    ASSERT_GE(frozen, 0);
    // 4.5 s is longer than the no-image period, so a frozen picture must not count as a lost link.
    spin(4500);
    EXPECT_EQ(cam.shownCounter(), frozen);
    EXPECT_EQ(cam.snapshotCounter(), frozen);
    EXPECT_TRUE(cam.ostrel.is_connected());
    EXPECT_TRUE(cam.sig.noImageAt.empty());

    // The frozen picture still follows the view settings.
    cam.ostrel.set_show_view_flip(1);
    // With flip 1 the picture reads only as mirrored.
    EXPECT_TRUE(waitUntil([&] { return cam.shownCounter(true) == frozen; }, 3000));
    cam.ostrel.set_show_view_flip(0);

    cam.ostrel.lock_image(false);
    // Releasing the freeze must let newer frames through again.
    EXPECT_GT(cam.waitForSnapshotAfter(frozen, 5000), frozen);
}

TEST(OstrelEndToEnd, SurvivesStreamFaults)
{
    // Each set of flags makes the simulator misbehave in one way. It is appended to the default
    // arguments.
    const std::vector<QStringList> faults{
        {"--garbage"},
        {"--zero-frames"},
        {"--absurd-length"},
        {"--batch", "3"},
        {"--close-every", "10"},
        {"--stall-after", "5", "--stall-ms", "3000"},
        {"--pause-after", "5", "--pause-ms", "3000"},
        {"--byte-writes", "--size", "160x90", "--fps", "5"},
    };
    DisplayWindow window(kW, kH);
    for (const QStringList &fault : faults) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        CamSimProcess sim(simArgs(fault));
        Camera cam(window);
        cam.ostrel.start();
        const int first = cam.waitForSnapshotAfter(-1, 10000);
        ASSERT_GE(first, 0);
        // The counter must pass both 6 and the first frame seen, so frames must flow again after
        // the fault set at frame 5.
        EXPECT_GT(cam.waitForSnapshotAfter(qMax(first, 6), 15000), 6) << sim.log().toStdString();
    }
}

// The System flag keeps entries such as dangling fd links in the count. Used for /proc/self/task
// (threads) and /proc/self/fd (open descriptors).
int countEntries(const char *dir)
{
    return QDir(QString::fromLatin1(dir)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
}

// Thread names from each task's comm file, only for the failure message.
QString threadNames()
{
    QStringList names;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        comm.open(QIODevice::ReadOnly);
        names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names.join(QLatin1Char(','));
}

// The line reads like "VmRSS:   12345 kB". The first number after the label is in kB, and -1 means
// no such line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

TEST(OstrelEndToEnd, ThousandCameraObjectsLeaveNoThreadSocketOrMemory)
{
    CamSimProcess sim(simArgs({"--fps", "30"}));
    DisplayWindow window(kW, kH);
    Ostrel keeper; // another pane keeps SDL up, as in the main program
    // Each cycle builds, starts and stops a full camera object. Some cycles turn focus on, and
    // some wait for a frame so decoding and drawing also run.
    auto cycle = [&](bool focus, bool waitForFrame = false) {
        auto cam = std::make_unique<Ostrel>();
        QByteArray id("127.0.0.1");
        cam->init(window.handle(), 2, id.data());
        cam->start();
        if (focus)
            cam->set_auto_focus(true);
        STRUCT_IMAGE_DATA record;
        if (waitForFrame)
            waitUntil([&] { return cam->get_current_image(&record); }, 5000);
        cam->stop();
    };
    // Warm up until drawing and the allocator have settled.
    for (int i = 0; i < 100; ++i)
        cycle(true, i % 10 == 0);
    spin(500);
    // The baseline is taken after the warm-up, so threads or memory kept for good by libraries are
    // not counted as leaks.
    const int threads = countEntries("/proc/self/task");
    const QString before = threadNames();
    const int fds = countEntries("/proc/self/fd");
    const long rss = residentKb();
    (void)rss; // only compared outside sanitizer builds
    for (int i = 0; i < 1000; ++i) {
        cycle(i % 10 == 0);
        // Events are processed every 50 cycles so queued signals do not pile up.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
        if (i % 100 == 0 && qEnvironmentVariableIsSet("PZ_TEST_VERBOSE_RSS"))
            fprintf(stderr, "cycle %d rss %ld kB threads %d\n", i, residentKb(), countEntries("/proc/self/task"));
    }
    // Threads may take time to exit, so their count is waited for. Descriptors are checked once,
    // right away.
    EXPECT_TRUE(waitUntil([&] { return countEntries("/proc/self/task") <= threads; }, 10000))
        << countEntries("/proc/self/task") << " threads, was " << threads << ": " << threadNames().toStdString() << " before: " << before.toStdString();
    EXPECT_LE(countEntries("/proc/self/fd"), fds);
#ifndef PZ_SANITIZED // the sanitizer's quarantine keeps freed memory resident
    // A thread, decoder or frame left behind per object would cost well over
    // 64 kB each, so 1000 objects stay far below this only when none is left.
    EXPECT_LT(residentKb() - rss, 64 * 1024) << "resident memory grew from " << rss << " kB";
#endif
}

TEST(OstrelEndToEnd, InitAndLifecycleEdges)
{
    DisplayWindow window(kW, kH);
    Ostrel ostrel;
    QByteArray empty("");
    // Empty and null ids are refused.
    EXPECT_FALSE(ostrel.init(window.handle(), 2, empty.data()));
    EXPECT_FALSE(ostrel.init(window.handle(), 2, nullptr));
    // Ids select the camera whose node path (/dev/videoN) they end with, so
    // this one matches no camera on any machine.
    QByteArray usb("/dev/ostrel-no-such-camera");
    EXPECT_FALSE(ostrel.init(window.handle(), 1, usb.data())) << "a USB camera that is not there has no sizes";
    STRUCT_IMAGE_DATA record;
    EXPECT_FALSE(ostrel.get_current_image(&record));
    // No command goes out, yet the call reports success.
    EXPECT_TRUE(ostrel.set_auto_focus(true)) << "USB camera: true, nothing sent";
    ostrel.stop(); // never started: returns at once

    QByteArray longAddr("127.0.0.123");
    QByteArray shortAddr("127.0.0.1");
    // A longer address followed by a shorter one. The second must fully replace the first, not
    // just overwrite its leading bytes.
    EXPECT_TRUE(ostrel.init(window.handle(), 2, longAddr.data()));
    EXPECT_TRUE(ostrel.init(window.handle(), 2, shortAddr.data()));
    // The simulator starts only after init, so the size query goes out live to whatever address is
    // held now.
    CamSimProcess sim(simArgs());
    EXPECT_EQ(ostrel.get_resoltion_list(true).size(), 3) << "commands must go to the new, shorter address";
    EXPECT_EQ(ostrel.get_usb_cameras(false).size(), ostrel.get_usb_cameras(true).size());
}

} // namespace

namespace {

// A pane's display surface as the program makes it: a native child window
// asked for while the widget is still hidden (so the window system still has
// it at Qt's 100 x 30 default), shown and laid out only afterwards.
class LateShownSurface : public QWidget
{
public:
    // The widget gets its own native window that Qt neither paints nor fills with background, so
    // nothing covers what SDL draws. It is hidden before any native handle is asked for.
    explicit LateShownSurface(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }
    // A null paint engine tells Qt that this widget is not drawn through Qt.
    QPaintEngine *paintEngine() const override { return nullptr; }
    QImage grab() const
    {
        // Grabs the window's current pixels from the screen by its native id.
        return QGuiApplication::primaryScreen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The program's call sequence: init on the hidden surface, show, start,
// autofocus on, then on the first size the resolution list and a show
// rectangle over the whole surface; later the surface grows (a maximised
// window or an enlarged cell) and the picture must fill it again.
TEST(OstrelEndToEnd, PictureFollowsTheWindowShownAndResizedAfterInit)
{
    CamSimProcess sim(simArgs());
    QWidget pane;
    pane.resize(kW * 2, kH * 2);
    pane.show();
    waitUntil([&] { return pane.isVisible(); }, 2000);
    LateShownSurface window(&pane);
    // winId creates the native window here, while it is still hidden.
    const WId handle = window.winId();
    ASSERT_FALSE(window.isVisible());
    Ostrel ostrel;
    QByteArray id("127.0.0.1");
    ASSERT_TRUE(ostrel.init(reinterpret_cast<void *>(handle), 2, id.data()));
    int listed = 0;
    // On each size announcement, the list is queried and the show rectangle set, inside the signal
    // handler itself.
    QObject::connect(&ostrel, &Ostrel::sig_update_resoltion, [&](int, int) {
        listed = ostrel.get_resoltion_list(true).size();
        ostrel.set_show_rect(0, 0, window.width(), window.height());
    });
    // The final geometry comes only after init, as it does in the program.
    window.setGeometry(0, 0, kW, kH);
    window.show();
    ostrel.start();
    ostrel.set_auto_focus(true);

    const auto fills = [&](int *counter) {
        *counter = TestPicture::decodeCounter(window.grab(), window.rect());
        return *counter >= 0;
    };
    int first = -1;
    EXPECT_TRUE(waitUntil([&] { return fills(&first); }, 10000)) << "the picture never filled the window";
    int later = -1;
    EXPECT_TRUE(waitUntil([&] { return fills(&later) && later > first; }, 5000)) << "the picture does not move";
    EXPECT_EQ(listed, 3);

    // The window grows to 960x540. The 100 ms spin lets the new size reach the window system
    // before the rectangle is read.
    window.resize(kW * 3 / 2, kH * 3 / 2);
    spin(100);
    ostrel.set_show_rect(0, 0, window.width(), window.height());
    int grown = -1;
    EXPECT_TRUE(waitUntil([&] { return fills(&grown) && grown > later; }, 5000))
        << "the picture did not follow the window to " << window.width() << "x" << window.height();
    ostrel.stop();
}

} // namespace

namespace {

// Plays a camera at 127.0.0.1:50000 that stays silent while a stranger at
// 127.0.0.2 answers the size query in its place.
void answerQueryFromStranger(const QByteArray &reply)
{
    const int camera = socket(AF_INET, SOCK_DGRAM, 0);
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    int one = 1;
    setsockopt(camera, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(50000);
    at.sin_addr.s_addr = htonl(0x7f000001);
    bind(camera, reinterpret_cast<sockaddr *>(&at), sizeof at);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000002);
    bind(stranger, reinterpret_cast<sockaddr *>(&from), sizeof from);
    // A 3 s receive timeout ends the thread even if no query ever arrives.
    timeval wait{3, 0};
    setsockopt(camera, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char query[256];
    sockaddr_in asker{};
    socklen_t len = sizeof asker;
    // The reply goes to the asker's own address and port, but it is sent from the stranger's
    // socket.
    if (recvfrom(camera, query, sizeof query, 0, reinterpret_cast<sockaddr *>(&asker), &len) > 0)
        sendto(stranger, reply.constData(), size_t(reply.size()), 0, reinterpret_cast<sockaddr *>(&asker), len);
    close(camera);
    close(stranger);
}

} // namespace

TEST(OstrelEndToEnd, SizeRepliesFromAnotherHostAreIgnored)
{
    // "RETCMD", 8 bytes not read, a two-byte count of 1, then one entry of 1024x768.
    QByteArray reply("RETCMD");
    reply.append(QByteArray(8, '\0'));
    reply.append(QByteArray::fromHex("0001" "0004000300"));
    DisplayWindow window(kW, kH);
    Ostrel ostrel;
    QByteArray id("127.0.0.1");
    ASSERT_TRUE(ostrel.init(window.handle(), 2, id.data()));
    // The fake camera runs on its own thread because get_resoltion_list waits for a reply. The
    // thread is joined before the result is checked.
    std::thread fake(answerQueryFromStranger, reply);
    const QList<QString> sizes = ostrel.get_resoltion_list(true);
    fake.join();
    EXPECT_TRUE(sizes.isEmpty()) << "took sizes from a stranger: " << sizes.join(",").toStdString();
}
