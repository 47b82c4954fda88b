/*
 * Drives a FramelessChrome with synthetic mouse events on a real frameless widget and checks where
 * the window ends up. Each drag is hover, press, one move and release, sent straight to the target
 * widget, so the chrome sees exactly one move step per drag. Title bars move the window within a
 * per-window step limit, borders resize it, and other areas do nothing. Bar presses and releases
 * are also reported as signals carrying their source widget, double clicks toggle maximising, and
 * a bar window can be kept inside its screen.
 */
#include "FramelessChrome.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void send(QWidget* w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons)
{
    // Moves carry no button of their own, while presses, releases and double clicks all report the
    // left button; `buttons` is the state held during the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Hover at `from` (picks the zone), press, one move by `d`, release; all
// positions are those of `w` at the press, as a real drag reports them.
void drag(QWidget* w, QPoint from, QPoint d)
{
    // The global point is taken once, from the press position, and the move and release add `d` to
    // both the local and the global point, as if the widget stayed where it was at the press.
    const QPoint global = w->mapToGlobal(from);
    send(w, QEvent::MouseMove, from, global, Qt::NoButton);
    send(w, QEvent::MouseButtonPress, from, global, Qt::LeftButton);
    send(w, QEvent::MouseMove, from + d, global + d, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, from + d, global + d, Qt::NoButton);
}

// A frameless window 400x300 with a 40-pixel title bar on top and a body.
struct Window
{
    // With 10-pixel layout margins the bar sits at (10, 10) inside the window, so bar point (100,
    // 20) is window point (110, 30).
    explicit Window(int moveLimit)
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        bar = new QWidget(&window);
        bar->setFixedHeight(40);
        body = new QWidget(&window);
        layout->addWidget(bar);
        layout->addWidget(body);
        window.setGeometry(200, 150, 400, 300);
        chrome = new FramelessChrome(&window, moveLimit);
        chrome->addDragBar(bar);
    }
    QWidget window;
    QWidget* bar;
    QWidget* body;
    FramelessChrome* chrome;
};

} // namespace

TEST(FramelessChrome, BarDragMovesByAtMostTheLimitPerEvent)
{
    // The limit is exclusive and applies to the size of one move step: at the main window limit
    // 499 moves and 500 does not, at the tool limit 99 moves and -100 does not. A vertical part
    // such as 7 or -20 is carried along when the step is allowed.
    const struct {
        int limit;
        QPoint offset;
        bool moves;
    } cases[] = {
        {FramelessGeometry::kMainWindowMoveLimit, {499, 7}, true},
        {FramelessGeometry::kMainWindowMoveLimit, {-499, 0}, true},
        {FramelessGeometry::kMainWindowMoveLimit, {500, 0}, false},
        {FramelessGeometry::kToolWindowMoveLimit, {99, -20}, true},
        {FramelessGeometry::kToolWindowMoveLimit, {-100, 0}, false},
        {FramelessGeometry::kUnlimitedMove, {3000, 0}, true},
    };
    for (const auto& c : cases) {
        Window w(c.limit);
        const QPoint before = w.window.pos();
        drag(w.bar, QPoint(100, 20), c.offset);
        EXPECT_EQ(w.window.pos(), c.moves ? before + c.offset : before) << c.limit << " " << c.offset.x();
    }
}

TEST(FramelessChrome, OnlyBarsMoveTheWindowAndBordersResizeIt)
{
    Window w(FramelessGeometry::kMainWindowMoveLimit);
    const QRect start = w.window.geometry();
    // Window point (200, 150) lies in the inner area, away from both the borders and the bar, so a
    // press there neither moves nor resizes.
    drag(&w.window, QPoint(200, 150), QPoint(40, 40)); // inner area of the window: nothing
    EXPECT_EQ(w.window.geometry(), start);
    drag(w.body, QPoint(50, 50), QPoint(40, 40)); // the body is no bar
    EXPECT_EQ(w.window.geometry(), start);

    // x = 398 falls in the last pixels of the 400-wide window, which is the right border, so the
    // drag widens the window by 30.
    drag(&w.window, QPoint(398, 150), QPoint(30, 0)); // right edge outwards
    EXPECT_EQ(w.window.geometry(), start.adjusted(0, 0, 30, 0));
    drag(&w.window, QPoint(200, 1), QPoint(0, -20)); // top edge outwards
    EXPECT_EQ(w.window.geometry(), start.adjusted(0, -20, 30, 0));
    // The top rows of the bar are the window's top border too.
    drag(w.bar, QPoint(100, 2), QPoint(0, -10));
    EXPECT_EQ(w.window.geometry(), start.adjusted(0, -30, 30, 0));
}

TEST(FramelessChrome, BarEventsAreConsumedAndReportedWithTheirSource)
{
    Window w(FramelessGeometry::kMainWindowMoveLimit);
    QSignalSpy pressed(w.chrome, &FramelessChrome::pressed);
    QSignalSpy released(w.chrome, &FramelessChrome::released);
    drag(w.bar, QPoint(100, 20), QPoint(5, 5));
    drag(&w.window, QPoint(200, 150), QPoint(0, 0));
    // Presses and releases are reported for the bar and for the window alike, even though the
    // second drag moves nothing.
    ASSERT_EQ(pressed.size(), 2);
    ASSERT_EQ(released.size(), 2);
    EXPECT_EQ(released[0][0].value<QWidget*>(), w.bar);
    EXPECT_EQ(released[1][0].value<QWidget*>(), &w.window);
}

TEST(FramelessChrome, DoubleClickOnABarMaximisesAndRestoresWhenAllowed)
{
    Window w(FramelessGeometry::kMainWindowMoveLimit);
    w.window.show();
    const QRect normal = w.window.geometry();
    QSignalSpy changed(w.chrome, &FramelessChrome::maximisedChanged);
    const QPoint at(100, 20);
    // The double click is sent straight to the bar, with no press before it, and that alone
    // maximises.
    send(w.bar, QEvent::MouseButtonDblClick, at, w.bar->mapToGlobal(at), Qt::LeftButton);
    EXPECT_TRUE(w.chrome->isMaximised());
    // While maximised a drag does not move the window.
    const QPoint maximisedPos = w.window.pos();
    drag(w.bar, at, QPoint(30, 0));
    EXPECT_EQ(w.window.pos(), maximisedPos);
    w.chrome->toggleMaximised();
    EXPECT_FALSE(w.chrome->isMaximised());
    // Restoring gives back exactly the geometry the window had before maximising, and each toggle
    // emits the new state once, true and then false.
    EXPECT_EQ(w.window.geometry(), normal);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed[0][0].toBool());
    EXPECT_FALSE(changed[1][0].toBool());

    // With double-click maximising turned off, the same double click leaves the window restored.
    w.chrome->setDoubleClickMaximises(false);
    send(w.bar, QEvent::MouseButtonDblClick, at, w.bar->mapToGlobal(at), Qt::LeftButton);
    EXPECT_FALSE(w.chrome->isMaximised());
}

TEST(FramelessChrome, ABarWindowKeptOnItsScreenMovesFromAnyPointButNeverOut)
{
    QWidget bar;
    bar.setWindowFlags(Qt::FramelessWindowHint);
    bar.setGeometry(300, 300, 180, 40);
    FramelessChrome chrome(&bar, FramelessGeometry::kUnlimitedMove);
    chrome.addDragBar(&bar);
    chrome.setResizable(false);
    chrome.setKeepInsideScreen(true);
    bar.show();
    const QRect screen = bar.screen()->geometry();

    // With resizing off, the border zone at (2, 2) acts like any other point of the bar, so the
    // window moves by (-50, 20) from (300, 300) to (250, 320).
    drag(&bar, QPoint(2, 2), QPoint(-50, 20)); // a corner moves too: no resizing
    EXPECT_EQ(bar.geometry(), QRect(250, 320, 180, 40));
    // A move by a whole screen width would put the window outside its screen, so the move is
    // refused outright and the window stays at (250, 320).
    drag(&bar, QPoint(90, 20), QPoint(screen.width(), 0)); // would leave the screen
    EXPECT_EQ(bar.geometry(), QRect(250, 320, 180, 40));
}
