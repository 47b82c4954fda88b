// The crop box on an X server of its own, with and without a compositing
// manager: the picture under the box must stay visible either way (without a
// compositor X11 would show the box's see-through middle black).
#include "EventLoopWait.h"
#include "PrivateXServer.h"
#include "panes/CapturingWidget.h"
#include "panes/CropBoxGeometry.h"

#include <QApplication>
#include <QMouseEvent>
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

void send(QWidget *w, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, w->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags through the window's own mouse handlers, as a teacher would.
TEST(CropBoxWindow, DragsResizeFromTheBandAndMoveFromInside)
{
    if (qEnvironmentVariableIsSet(kInner))
        GTEST_SKIP();
    CapturingWidget box;
    box.setGeometry(300, 200, 300, 200);
    box.show();
    ASSERT_TRUE(waitUntil([&] { return box.isVisible(); }, 2000));
    // Left border, 5 pixels inside: the right edge stays where it was.
    const QPoint left(305, 300);
    send(&box, QEvent::MouseButtonPress, left, Qt::LeftButton);
    send(&box, QEvent::MouseMove, left + QPoint(30, 7), Qt::LeftButton);
    send(&box, QEvent::MouseButtonRelease, left + QPoint(30, 7), Qt::NoButton);
    EXPECT_EQ(box.geometry(), QRect(330, 200, 270, 200));
    // Bottom-right corner towards 39 pixels wide: refused.
    const QPoint corner(595, 395);
    send(&box, QEvent::MouseButtonPress, corner, Qt::LeftButton);
    send(&box, QEvent::MouseMove, corner - QPoint(231, 10), Qt::LeftButton);
    EXPECT_EQ(box.geometry(), QRect(330, 200, 270, 200)) << "a step to 39 wide is refused";
    send(&box, QEvent::MouseMove, corner - QPoint(230, 10), Qt::LeftButton);
    EXPECT_EQ(box.geometry(), QRect(330, 200, 40, 190)) << "40 wide is allowed";
    send(&box, QEvent::MouseButtonRelease, corner, Qt::NoButton);
    // Inside: moved, and on release kept with its frame on the desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint inside(450, 300);
    send(&box, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    send(&box, QEvent::MouseMove, inside + QPoint(-1000, 0), Qt::LeftButton);
    send(&box, QEvent::MouseButtonRelease, inside + QPoint(-1000, 0), Qt::NoButton);
    EXPECT_EQ(box.x(), desktop.x() - CropBoxGeometry::kFrameInset);
    EXPECT_EQ(box.y(), 200);
}

} // namespace
