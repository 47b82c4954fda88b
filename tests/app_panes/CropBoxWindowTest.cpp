// The crop box on an X server of its own, with and without a compositing
// manager: the picture under the box must stay visible either way (without a
// compositor X11 would show the box's see-through middle black).
#include "EventLoopWait.h"
#include "PrivateXServer.h"
#include "panes/CapturingWidget.h"
#include "panes/CropBoxGeometry.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const char kInner[] = "PZ_CROP_BOX_COMPOSITOR";

// Runs in a child process whose display is the private server.
TEST(CropBoxOnItsDisplay, FrameAndHandlesOverAVisiblePicture)
{
    if (!qEnvironmentVariableIsSet(kInner))
        GTEST_SKIP() << "runs inside CropBoxWindow.PictureStaysVisibleWithAndWithoutACompositor";
    const bool composited = qEnvironmentVariableIntValue(kInner) == 1;
    QWidget picture;
    picture.setStyleSheet("background:rgb(200,30,30);");
    picture.setGeometry(0, 0, 800, 600);
    picture.show();
    CapturingWidget box(&picture);
    ASSERT_TRUE(waitUntil([&] { return box.shaped() != composited; }, 5000)) << "compositor state not seen";
    box.show_for_capture(QRect(200, 150, 300, 200));
    spin(800);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QRect g = box.geometry();
    const QColor middle = screen.pixelColor(g.center());
    EXPECT_GT(middle.red(), 150) << "the picture shows through the box: " << middle.name().toStdString();
    EXPECT_LT(middle.green(), 80) << middle.name().toStdString();
    const QColor frame = screen.pixelColor(g.x() + g.width() / 2, g.y() + CropBoxGeometry::kFrameInset);
    EXPECT_GT(frame.blue(), 150) << "the blue frame is drawn: " << frame.name().toStdString();
    EXPECT_LT(frame.red(), 100) << frame.name().toStdString();
}

TEST(CropBoxWindow, PictureStaysVisibleWithAndWithoutACompositor)
{
    if (qEnvironmentVariableIsSet(kInner))
        GTEST_SKIP();
    for (const bool compositor : {false, true}) {
        PrivateXServer x;
        ASSERT_TRUE(x.start()) << "Xvfb did not start";
        if (compositor) {
            ASSERT_TRUE(x.startCompositor()) << "xcompmgr did not start";
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(x.name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(kInner, compositor ? "1" : "0");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CropBoxOnItsDisplay.*"});
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitCode(), 0) << (compositor ? "with" : "without") << " a compositor:\n"
                                       << child.readAll().toStdString();
    }
}

} // namespace
