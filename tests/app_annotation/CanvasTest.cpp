// The strokes on the canvas and the canvas window itself under a real X
// display: straight lines, eraser, undo, clear and refit, flash lines fading
// oldest first on the worker, and the toolbar's pen and save buttons.
#include "annotation/DrawWidget.h"
#include "annotation/StrokeScene.h"
#include "annotation/paint.h"
#include "annotation/paintFlashline.h"
#include "EventLoopWait.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsLineItem>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Tool = DrawingState::Tool;

// Returns a fresh drawing state with one tool chosen.
DrawingState with(Tool tool)
{
    DrawingState s;
    s.chooseTool(tool);
    return s;
}

// Presses at the first point, moves through every later point and releases at the last one. With
// the pen, the tests below expect one segment per move, so four points give three segments.
void drag(StrokeScene &scene, const DrawingState &s, const QVector<QPoint> &points)
{
    scene.press(points.first());
    for (int i = 1; i < points.size(); ++i)
        scene.move(points[i], s);
    scene.release(points.last(), s);
}

// The line tool is expected to add no item while dragging. At release it adds a single line
// running from the press point to the release point.
TEST(StrokeScene, StraightLineAddsOneItemAtRelease)
{
    StrokeScene scene(QSize(800, 600));
    const DrawingState s = with(Tool::kLine);
    scene.press(QPoint(100, 100));
    scene.move(QPoint(200, 150), s);
    scene.move(QPoint(250, 180), s);
    EXPECT_EQ(scene.items().size(), 0) << "no preview while dragging";
    scene.release(QPoint(300, 200), s);
    ASSERT_EQ(scene.items().size(), 1);
    auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(scene.items().first());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->line(), QLineF(100, 100, 300, 200));
    EXPECT_EQ(scene.strokeCount(), 1);
}

// Four pen points are expected to make three segments but count as one stroke. A state with only a
// width set, and no tool, adds nothing. The default pen is checked as red, 5 wide, on the entry
// the test takes as the first segment drawn.
TEST(StrokeScene, PenAddsASegmentPerMoveAndNoToolNothing)
{
    StrokeScene scene(QSize(800, 600));
    drag(scene, with(Tool::kPen), {{10, 10}, {20, 10}, {30, 10}, {40, 12}});
    EXPECT_EQ(scene.items().size(), 3);
    EXPECT_EQ(scene.strokeCount(), 1);
    DrawingState none;
    none.setWidth(20);
    drag(scene, none, {{10, 100}, {20, 100}, {30, 100}});
    EXPECT_EQ(scene.items().size(), 3) << "width chosen before a tool draws nothing";
    auto *first = static_cast<QGraphicsLineItem *>(scene.items().last());
    EXPECT_EQ(first->pen().color(), QColor(Qt::red));
    EXPECT_EQ(first->pen().width(), 5);
}

// Two strokes cross at (100, 100): a red vertical one first, then a blue horizontal one. An eraser
// move over empty space removes nothing. Each move over the crossing is expected to remove one
// segment, the upper, later one first.
TEST(StrokeScene, EraserRemovesTheTopmostSegmentUnderThePointer)
{
    StrokeScene scene(QSize(800, 600));
    DrawingState s = with(Tool::kPen);
    drag(scene, s, {{100, 50}, {100, 150}});   // lower, vertical
    s.setColor(Qt::blue);
    drag(scene, s, {{50, 100}, {150, 100}});   // upper, horizontal, crossing it
    drag(scene, s, {{400, 400}, {450, 400}}); // elsewhere
    ASSERT_EQ(scene.items().size(), 3);

    s.eraserMode();
    scene.press(QPoint(300, 300));
    scene.move(QPoint(300, 300), s);
    EXPECT_EQ(scene.items().size(), 3) << "erasing over empty space removes nothing";
    scene.move(QPoint(100, 100), s);
    ASSERT_EQ(scene.items().size(), 2);
    for (QGraphicsItem *i : scene.items())
        EXPECT_NE(static_cast<QGraphicsLineItem *>(i)->line(), QLineF(50, 100, 150, 100)) << "the top one goes first";
    scene.move(QPoint(100, 100), s);
    EXPECT_EQ(scene.items().size(), 1);
    scene.release(QPoint(100, 100), s);
    EXPECT_EQ(scene.strokeCount(), 1);
}

// Each undo is expected to remove the whole latest stroke: first its three segments, then the two
// of the earlier stroke. When nothing is left, undo returns false.
TEST(StrokeScene, UndoTakesBackOneStrokePerCall)
{
    StrokeScene scene(QSize(800, 600));
    const DrawingState s = with(Tool::kPen);
    drag(scene, s, {{10, 10}, {20, 10}, {30, 10}});
    drag(scene, s, {{10, 50}, {20, 50}, {30, 50}, {40, 50}});
    EXPECT_TRUE(scene.undoStroke());
    EXPECT_EQ(scene.items().size(), 2);
    EXPECT_TRUE(scene.undoStroke());
    EXPECT_EQ(scene.items().size(), 0);
    EXPECT_FALSE(scene.undoStroke()) << "nothing to take back";
}

// A pen line lies under two flash strokes, which give three waiting flash segments. The oldest
// flash segment, (10, 10) to (20, 10), must go first. After three removals removeOldestFlash
// returns false and only the pen line is left. clearStrokes then resets the items, the waiting
// flashes and the stroke count together.
TEST(StrokeScene, FlashStrokesWaitOldestFirstAndClearDropsEverything)
{
    StrokeScene scene(QSize(800, 600));
    const DrawingState flash = with(Tool::kFlashline);
    drag(scene, with(Tool::kPen), {{0, 300}, {800, 300}});
    drag(scene, flash, {{10, 10}, {20, 10}, {30, 10}});
    drag(scene, flash, {{10, 300}, {20, 300}});
    EXPECT_EQ(scene.flashWaiting(), 3);
    ASSERT_TRUE(scene.removeOldestFlash());
    EXPECT_EQ(scene.items().size(), 3);
    for (QGraphicsItem *i : scene.items())
        EXPECT_NE(static_cast<QGraphicsLineItem *>(i)->line(), QLineF(10, 10, 20, 10));
    ASSERT_TRUE(scene.removeOldestFlash());
    ASSERT_TRUE(scene.removeOldestFlash());
    EXPECT_FALSE(scene.removeOldestFlash());
    ASSERT_EQ(scene.items().size(), 1) << "the pen stroke under a flash line stays";
    EXPECT_EQ(static_cast<QGraphicsLineItem *>(scene.items().first())->line(), QLineF(0, 300, 800, 300));

    drag(scene, flash, {{10, 10}, {20, 10}});
    scene.clearStrokes();
    EXPECT_EQ(scene.items().size(), 0);
    EXPECT_EQ(scene.flashWaiting(), 0);
    EXPECT_EQ(scene.strokeCount(), 0);
}

// These tests need a full QApplication with a display and are skipped otherwise. The toolbar is
// placed at column 33 of 35 of the screen width, a third of the way down.
class CanvasWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs an X display";
        canvas = std::make_unique<DrawWidget>();
        screen = QGuiApplication::primaryScreen()->geometry();
        canvas->fit_to_screen(screen);
        canvas->place_toolbar(QRect(screen.x() + (screen.width() / 35) * 33, screen.y() + screen.height() / 3,
                                    screen.width() / 35, screen.height() / 5));
        // Waits up to 3000 ms for both the canvas and its toolbar to be shown.
        ASSERT_TRUE(waitUntil([&] { return canvas->isVisible() && canvas->toolbar()->isVisible(); }, 3000));
    }
    // Toolbar buttons are found by their object names.
    QPushButton *button(const char *name) { return canvas->toolbar()->findChild<QPushButton *>(name); }
    // Draws into the canvas's own scene using the canvas's current drawing state.
    void draw(const QVector<QPoint> &points) { drag(*canvas->strokes(), canvas->state(), points); }

    std::unique_ptr<DrawWidget> canvas;
    QRect screen;
};

TEST_F(CanvasWindow, CoversTheScreenWithTheToolbarAtItsRightEdge)
{
    EXPECT_EQ(canvas->geometry(), screen);
    const QRect bar = canvas->toolbar()->geometry();
    EXPECT_EQ(bar.topLeft(), QPoint(screen.x() + (screen.width() / 35) * 33, screen.y() + screen.height() / 3));
    // The toolbar size is expected to scale 55 × 400 from a 1920-wide screen. At 2560 wide that
    // gives 73 × 533.
    EXPECT_EQ(bar.size(), QSize(int(55 * screen.width() / 1920.0), int(400 * screen.width() / 1920.0)));
    for (const char *shown : {"paint_curvebtn2", "paint_clearbtn", "paint_colorbtn", "paint_linewidthbtn",
                              "paint_desktopBtn", "paint_savebtn"})
        EXPECT_TRUE(button(shown)->isVisible()) << shown;
    for (const char *hidden : {"paint_cancelbtn", "paint_arrowbtn1", "paint_curvebtn3", "paint_flashlinebtn",
                               "paint_bkEraserbtn", "paint_linetypebtn", "paint_alphabtn"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(button("paint_colorbtn")->isEnabled());
    // The canvas must not count as a window whose closing quits the program.
    EXPECT_FALSE(canvas->testAttribute(Qt::WA_QuitOnClose)) << "the canvas would keep a closed program running";
}

TEST_F(CanvasWindow, PenButtonTogglesDrawingAndFoldingKeepsHiddenToolsHidden)
{
    button("paint_curvebtn2")->click();
    EXPECT_TRUE(canvas->state().drawingOn());
    EXPECT_EQ(canvas->state().tool(), Tool::kPen);
    EXPECT_TRUE(button("paint_colorbtn")->isEnabled());
    // The pen button's label switches between two texts as drawing turns on and off.
    EXPECT_EQ(button("paint_curvebtn2")->text(), QStringLiteral("\n\n退出"));
    button("paint_curvebtn2")->click();
    EXPECT_FALSE(canvas->state().drawingOn());
    EXPECT_EQ(button("paint_curvebtn2")->text(), QStringLiteral("\n\n画笔"));

    // Folding twice returns the toolbar to its open state. The tools that were hidden must still
    // be hidden afterwards.
    for (int fold = 0; fold < 2; ++fold)
        button("packupbtn")->click();
    for (const char *shown : {"paint_curvebtn2", "paint_clearbtn", "paint_savebtn"})
        EXPECT_TRUE(button(shown)->isVisible()) << shown;
    EXPECT_FALSE(button("paint_arrowbtn1")->isVisible());
}

TEST_F(CanvasWindow, MenuEntriesReachTheCanvas)
{
    paint *bar = canvas->toolbar();
    // The fourth width entry is expected to set width 20 and turn drawing on while the tool stays
    // kNone.
    bar->widthActions()[3]->trigger();
    EXPECT_TRUE(canvas->state().drawingOn()) << "20 像素 before any tool";
    EXPECT_EQ(canvas->state().tool(), Tool::kNone);
    EXPECT_EQ(canvas->state().pen().width(), 20);
    canvas->highlighter_mode();
    // The four alpha entries are expected to give alphas 30, 80, 150 and 255 in menu order.
    const int alphas[] = {30, 80, 150, 255};
    for (int i = 0; i < 4; ++i) {
        bar->alphaActions()[i]->trigger();
        EXPECT_EQ(canvas->state().highlighterColor().alpha(), alphas[i]) << bar->alphaActions()[i]->text().toStdString();
    }
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    // Walks the style entries from the last one down, ending on the solid line.
    for (int i = 3; i >= 0; --i) {
        bar->styleActions()[i]->trigger();
        EXPECT_EQ(canvas->state().style(), styles[i]);
    }
    // All four style actions exist, but the menu offers only one of them.
    EXPECT_EQ(bar->styleMenu()->actions().size(), 1) << "only the solid line is offered";
    EXPECT_EQ(bar->widthMenu()->actions().size(), 4);
}

TEST_F(CanvasWindow, DesktopButtonMinimisesAndRestoresTheMainWindow)
{
    QVector<bool> asked;
    // Records the value of each signal emission; two clicks are expected to ask for hide and then
    // show.
    QObject::connect(canvas.get(), &DrawWidget::send_actionnum_widgetnum, [&](bool show) { asked << show; });
    button("paint_desktopBtn")->click();
    EXPECT_EQ(button("paint_desktopBtn")->text(), QStringLiteral("\n\n展台"));
    button("paint_desktopBtn")->click();
    EXPECT_EQ(button("paint_desktopBtn")->text(), QStringLiteral("\n\n桌面"));
    EXPECT_EQ(asked, (QVector<bool>{false, true}));
}

TEST_F(CanvasWindow, FoldingShrinksToTheTitleStripAndTheDragStopsAtTheScreenEdge)
{
    paint *bar = canvas->toolbar();
    // Folded and open heights scale from a 1920-wide screen: 20 and 400 there, 26 and 533 at 2560
    // wide.
    const double scale = screen.width() / 1920.0;
    button("packupbtn")->click();
    EXPECT_TRUE(waitUntil([&] { return bar->height() == int(20 * scale); }, 2000)) << bar->height();
    button("packupbtn")->click();
    EXPECT_TRUE(waitUntil([&] { return bar->height() == int(400 * scale); }, 2000)) << bar->height();

    QWidget *strip = bar->findChild<QWidget *>(QStringLiteral("widgetTitle"));
    // Builds synthetic mouse events and sends them straight to the title strip. A move carries no
    // triggering button, but its buttons mask still holds the left button.
    const auto send = [&](QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, strip->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(strip, &e);
    };
    const QPoint start = strip->mapToGlobal(strip->rect().center());
    const QPoint before = bar->pos();
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(-100, 40), Qt::LeftButton);
    // A move of (-100, 40) is expected to shift the toolbar by exactly the same offset.
    EXPECT_EQ(bar->pos(), before + QPoint(-100, 40));
    // Past the right edge of its screen: refused for that step.
    send(QEvent::MouseMove, start + QPoint(-100 + 400, 40), Qt::LeftButton);
    EXPECT_EQ(bar->pos(), before + QPoint(-100, 40));
    // The release ends the drag so that no later test inherits it.
    send(QEvent::MouseButtonRelease, start + QPoint(300, 40), Qt::NoButton);
}

TEST_F(CanvasWindow, ClearAndRefitDropEveryStroke)
{
    canvas->pen_mode();
    draw({{100, 100}, {200, 200}, {300, 200}});
    ASSERT_EQ(canvas->strokes()->items().size(), 2);
    button("paint_clearbtn")->click();
    EXPECT_EQ(canvas->strokes()->items().size(), 0);
    draw({{100, 100}, {200, 200}});
    // Refitting is expected to drop every stroke and reset the scene to the screen's size,
    // starting at the origin.
    canvas->fit_to_screen(screen);
    EXPECT_EQ(canvas->strokes()->items().size(), 0);
    EXPECT_EQ(canvas->strokes()->sceneRect(), QRectF(QPointF(0, 0), screen.size()));
}

TEST_F(CanvasWindow, MovesToTheScreenItIsGiven)
{
    // Another screen of the desktop, not at (0, 0).
    const QRect other(screen.x() + 300, screen.y() + 200, 640, 480);
    canvas->fit_to_screen(other);
    EXPECT_TRUE(waitUntil([&] { return canvas->geometry() == other; }, 2000));
    // The scene rectangle stays local, starting at (0, 0), wherever the window itself sits.
    EXPECT_EQ(canvas->strokes()->sceneRect(), QRectF(0, 0, 640, 480));
}

TEST_F(CanvasWindow, FlashLinesVanishOldestFirstAndTheWorkerGoesIdle)
{
    // Two flash strokes give three flash segments; together with one pen segment that makes four
    // items.
    canvas->flashline_mode();
    draw({{100, 100}, {150, 100}, {200, 100}});
    draw({{100, 300}, {150, 300}});
    canvas->pen_mode();
    draw({{100, 500}, {150, 500}});
    ASSERT_EQ(canvas->strokes()->items().size(), 4);

    // Nothing fades during the first two seconds.
    spin(1500);
    EXPECT_EQ(canvas->strokes()->items().size(), 4);
    // Items are deleted as they fade: compare their lines, not their pointers,
    // at each removal so the order is the order of removal.
    const auto lines = [&] {
        QVector<QLineF> out;
        for (QGraphicsItem *i : canvas->strokes()->items())
            out << static_cast<QGraphicsLineItem *>(i)->line();
        return out;
    };
    QVector<QLineF> gone;
    QVector<QLineF> before = lines();
    // At each removal, stores the lines that have gone since the previous removal, so that gone
    // ends up in the order of removal.
    QObject::connect(canvas->strokes(), &StrokeScene::segmentsRemoved, [&] {
        const QVector<QLineF> now = lines();
        for (const QLineF &l : before)
            if (!now.contains(l))
                gone << l;
        before = now;
    });
    // Waits until only the pen segment is left.
    ASSERT_TRUE(waitUntil([&] { return canvas->strokes()->items().size() == 1; }, 3000))
        << "flash lines did not fade";
    EXPECT_EQ(gone, (QVector<QLineF>{QLineF(100, 100, 150, 100), QLineF(150, 100, 200, 100),
                                     QLineF(100, 300, 150, 300)}));
    // Once nothing is waiting, the worker must stop ticking while its thread keeps running.
    EXPECT_TRUE(waitUntil([&] { return !canvas->flashWorker()->active(); }, 1000)) << "the worker keeps ticking";
    EXPECT_TRUE(canvas->flashWorker()->running());

    // A later flash stroke fades again, and the canvas ends the thread.
    canvas->flashline_mode();
    draw({{300, 100}, {350, 100}});
    EXPECT_TRUE(waitUntil([&] { return canvas->strokes()->items().size() == 1; }, 4000));
    // Destroying the canvas must end the worker thread after it has faded lines again.
    canvas.reset();
}

TEST_F(CanvasWindow, WorkerThreadEndsWithTheCanvasWhileFading)
{
    canvas->flashline_mode();
    draw({{100, 100}, {150, 100}, {200, 100}});
    paintFlashline *worker = canvas->flashWorker();
    ASSERT_TRUE(worker->running());
    canvas.reset(); // would abort on a running QThread
    SUCCEED();
}

TEST_F(CanvasWindow, UndoOnlyWhileDrawing)
{
    canvas->pen_mode();
    draw({{100, 100}, {200, 100}});
    draw({{100, 200}, {200, 200}});
    // The undo removes one stroke while the pen is on. After switching to mouse mode, undo is
    // expected to change nothing.
    canvas->undo_stroke();
    EXPECT_EQ(canvas->strokes()->items().size(), 1);
    canvas->mouse_mode();
    canvas->undo_stroke();
    EXPECT_EQ(canvas->strokes()->items().size(), 1) << "Ctrl+Z with the pen off changes nothing";
}

TEST_F(CanvasWindow, SaveWhileDrawingEndsWithThePenOffAndReportsTheFile)
{
    // A temporary library folder with a Library/Image subfolder serves as the save target.
    QTemporaryDir library;
    ASSERT_TRUE(QDir().mkpath(library.path() + "/Library/Image"));
    button("paint_curvebtn2")->click();
    ASSERT_TRUE(canvas->state().drawingOn());
    QString reported;
    // Half a second in, closes any message box found and keeps its text as the reported file path.
    QTimer::singleShot(500, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                reported = box->text();
                box->accept();
            }
    });
    canvas->save_screenshot_pic("png", "name", "Varnel", library.path(), "English");
    EXPECT_FALSE(canvas->state().drawingOn());
    EXPECT_EQ(button("paint_curvebtn2")->text(), QStringLiteral("\n\n画笔"));
    // The first save is expected to be named after the given name with the counter 0001, inside
    // Library/Image.
    EXPECT_EQ(reported, library.path() + "/Library/Image/Varnel_0001.png");
    // The saved picture must match the size of the toolbar's screen.
    EXPECT_EQ(QImage(reported).size(), canvas->toolbar()->screen()->geometry().size());
}

} // namespace
