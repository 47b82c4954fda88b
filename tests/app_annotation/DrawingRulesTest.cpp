// Tool, colour, width and alpha rules of the canvas, the toolbar's size and
// drag limits, and where a screenshot may be written.
#include "annotation/DrawingState.h"
#include "annotation/ScreenshotFile.h"
#include "annotation/ToolbarGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Tool = DrawingState::Tool;

// One row of the state table: a name printed on failure, steps applied to a state, and what the
// getters must return afterwards.
struct StateCase
{
    const char *name;
    std::function<void(DrawingState &)> steps;
    bool drawing;
    bool erasing;
    Tool tool;
    int penWidth;       // width of the next segment
    QColor penColour;   // the pen colour member
    QColor highlighter; // the highlighter colour member
    QColor segment;     // colour of the next segment
};

// kRed is the default pen colour and kGreen80 the default highlighter colour; rows that leave a
// colour alone expect these.
const QColor kRed(255, 0, 0);
const QColor kGreen80(0, 255, 0, 80);

// Each row runs on a new default DrawingState, with a red pen at width 5, a green highlighter at
// alpha 80 and no tool, as the "at start" row records. Traces from the table: mouseMode turns
// drawing off but leaves the tool; setColor(blue) while highlighting gives (0,0,255,80), so the
// highlighter keeps its alpha and the pen stays red; setAlpha and setColor with no tool chosen
// leave both colours as they were.
TEST(DrawingState, ToolColourWidthAndAlphaRules)
{
    // Width and eraser rows: setWidth(20) with no tool turns drawing on while the tool stays
    // kNone; the eraser always gives width 10, overriding 20 chosen before it; choosing a tool or
    // a width afterwards ends erasing and brings back the chosen width (15 or 20).
    const StateCase cases[] = {
        {"at start", [](DrawingState &) {}, false, false, Tool::kNone, 5, kRed, kGreen80, kRed},
        {"pen", [](DrawingState &s) { s.chooseTool(Tool::kPen); }, true, false, Tool::kPen, 5, kRed, kGreen80, kRed},
        {"pen then off", [](DrawingState &s) { s.chooseTool(Tool::kPen); s.mouseMode(); }, false, false, Tool::kPen,
         5, kRed, kGreen80, kRed},
        {"width 20 before any tool draws nothing yet", [](DrawingState &s) { s.setWidth(20); }, true, false,
         Tool::kNone, 20, kRed, kGreen80, kRed},
        {"highlighter draws green at alpha 80",
         [](DrawingState &s) { s.chooseTool(Tool::kHighlighter); }, true, false, Tool::kHighlighter, 5, kRed,
         kGreen80, kGreen80},
        {"colour while highlighting keeps alpha 80, pen untouched",
         [](DrawingState &s) { s.chooseTool(Tool::kHighlighter); s.setColor(Qt::blue); }, true, false,
         Tool::kHighlighter, 5, kRed, QColor(0, 0, 255, 80), QColor(0, 0, 255, 80)},
        {"25% gives alpha 30",
         [](DrawingState &s) { s.chooseTool(Tool::kPen); s.setAlpha(30); }, true, false, Tool::kPen, 5,
         QColor(255, 0, 0, 30), kGreen80, QColor(255, 0, 0, 30)},
        {"colour keeps the pen's alpha",
         [](DrawingState &s) { s.chooseTool(Tool::kLine); s.setAlpha(150); s.setColor(Qt::blue); }, true, false,
         Tool::kLine, 5, QColor(0, 0, 255, 150), kGreen80, QColor(0, 0, 255, 150)},
        {"alpha and colour without a tool change nothing",
         [](DrawingState &s) { s.setAlpha(30); s.setColor(Qt::blue); }, false, false, Tool::kNone, 5, kRed, kGreen80,
         kRed},
        {"flash line uses the pen colour",
         [](DrawingState &s) { s.chooseTool(Tool::kFlashline); s.setColor(Qt::blue); }, true, false,
         Tool::kFlashline, 5, QColor(0, 0, 255), kGreen80, QColor(0, 0, 255)},
        {"eraser keeps drawing off", [](DrawingState &s) { s.eraserMode(); }, false, true, Tool::kNone, 10, kRed,
         kGreen80, kRed},
        {"eraser while drawing erases with width 10",
         [](DrawingState &s) { s.chooseTool(Tool::kPen); s.setWidth(20); s.eraserMode(); }, true, true, Tool::kPen,
         10, kRed, kGreen80, kRed},
        {"a tool after the eraser draws with the chosen width again",
         [](DrawingState &s) { s.setWidth(15); s.eraserMode(); s.chooseTool(Tool::kPen); }, true, false, Tool::kPen,
         15, kRed, kGreen80, kRed},
        {"width menu ends erasing",
         [](DrawingState &s) { s.chooseTool(Tool::kPen); s.eraserMode(); s.setWidth(20); }, true, false, Tool::kPen,
         20, kRed, kGreen80, kRed},
        {"invalid colour changes nothing",
         [](DrawingState &s) { s.chooseTool(Tool::kPen); s.setColor(QColor()); }, true, false, Tool::kPen, 5, kRed,
         kGreen80, kRed},
    };
    // A new state per row, so no row's steps leak into the next.
    for (const StateCase &c : cases) {
        DrawingState s;
        c.steps(s);
        EXPECT_EQ(s.drawingOn(), c.drawing) << c.name;
        EXPECT_EQ(s.erasing(), c.erasing) << c.name;
        EXPECT_EQ(s.tool(), c.tool) << c.name;
        // pen() is the pen for the next segment, so its width is 10 while erasing and otherwise
        // the last width set, or 5.
        EXPECT_EQ(s.pen().width(), c.penWidth) << c.name;
        EXPECT_EQ(s.penColor(), c.penColour) << c.name;
        EXPECT_EQ(s.highlighterColor(), c.highlighter) << c.name;
        // The segment takes the highlighter colour only when the highlighter is the tool; pen,
        // line and flash line take the pen colour.
        EXPECT_EQ(s.pen().color(), c.segment) << c.name;
        // Every row, whatever the tool or eraser state, must keep round caps and joins.
        EXPECT_EQ(s.pen().capStyle(), Qt::RoundCap) << c.name;
        EXPECT_EQ(s.pen().joinStyle(), Qt::RoundJoin) << c.name;
    }
}

TEST(DrawingState, LineStyles)
{
    // SolidLine comes last, so a return to the default after the other styles is checked as well.
    const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::SolidLine};
    DrawingState s;
    // The default style is solid before any setStyle.
    EXPECT_EQ(s.pen().style(), Qt::SolidLine);
    for (Qt::PenStyle st : styles) {
        s.setStyle(st);
        EXPECT_EQ(s.pen().style(), st);
    }
}

// At 1366/1920 ≈ 0.7115: 55 → 39.1 → 39, 400 → 284.6 → 284, font 12 → 8.5 → 8, fold 15 → 10.7 →
// 10. So the values are cut down, not rounded; 284.6 would round to 285.
TEST(ToolbarGeometry, SizesScaleWithTheScreenWidth)
{
    struct Case
    {
        double scale;
        // Collapsed keeps the width, and the height equals the title height: 20 at scale 1, 40 at
        // scale 2.
        bool collapsed;
        QSize size;
        int font, title, fold;
    } cases[] = {
        {1.0, false, QSize(55, 400), 12, 20, 15},
        {1.0, true, QSize(55, 20), 12, 20, 15},
        {1366 / 1920.0, false, QSize(39, 284), 8, 14, 10},
        {2.0, true, QSize(110, 40), 24, 40, 30},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToolbarGeometry::size(c.scale, c.collapsed), c.size) << c.scale;
        EXPECT_EQ(ToolbarGeometry::fontPixels(c.scale), c.font) << c.scale;
        EXPECT_EQ(ToolbarGeometry::titleHeight(c.scale), c.title) << c.scale;
        EXPECT_EQ(ToolbarGeometry::foldButtonSide(c.scale), c.fold) << c.scale;
    }
}

// x is held to the screen the toolbar is on, y is free. On 0..1920 a 55-wide bar at 1860 may move
// 4 (right edge 1919) but not 6 (1921); on the screen starting at 1920, 1925−4 = 1921 passes while
// 1925−5 = 1920 is refused. A refused move keeps the old point rather than stopping at the edge.
TEST(ToolbarGeometry, DragStaysInsideTheScreenItIsOn)
{
    // Screens side by side and one left of the first (negative x), in any order.
    const QRect right(1920, 0, 1280, 1024), left(-1366, 200, 1366, 768);
    struct Case
    {
        const char *name;
        QRect toolbar;
        // Drag offset added to the toolbar's top-left corner.
        QPoint d;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"inside", QRect(1000, 300, 55, 400), QPoint(20, -50), QRect(0, 0, 1920, 1080), QPoint(1020, 250)},
        {"no vertical limit", QRect(1000, 300, 55, 400), QPoint(0, -900), QRect(0, 0, 1920, 1080), QPoint(1000, -600)},
        {"right edge onto the next screen", QRect(1860, 300, 55, 400), QPoint(6, 0), QRect(0, 0, 1920, 1080),
         QPoint(1860, 300)},
        {"right edge just inside", QRect(1860, 300, 55, 400), QPoint(4, 0), QRect(0, 0, 1920, 1080),
         QPoint(1864, 300)},
        {"left edge onto the previous screen", QRect(1925, 300, 55, 400), QPoint(-5, 0), right, QPoint(1925, 300)},
        {"second screen inside", QRect(1925, 300, 55, 400), QPoint(-4, 3), right, QPoint(1921, 303)},
        {"screen at negative x", QRect(-100, 300, 55, 400), QPoint(-200, 0), left, QPoint(-300, 300)},
        {"screen at negative x, right edge", QRect(-100, 300, 55, 400), QPoint(50, 0), left, QPoint(-100, 300)},
    };
    // The screen is passed in, so the check uses that rectangle alone; the other screens only
    // decide which row applies.
    for (const Case &c : cases)
        EXPECT_EQ(ToolbarGeometry::dragged(c.toolbar, c.d, c.screen), c.expected) << c.name;
}

class ScreenshotFileTest : public ::testing::Test
{
protected:
    // A non-null 64x48 image, so only the test that passes QImage() can reach kEmptyPicture.
    QImage picture() const
    {
        QImage i(64, 48, QImage::Format_RGB32);
        i.fill(Qt::red);
        return i;
    }
    // The fixture is rebuilt for each test, so each test gets its own temporary base folder.
    QTemporaryDir dir;
};

// The language picks the subfolder under the base. The expected name uses n, so the first save in
// each folder must be Varnel_0001.png and the next Varnel_0002.png.
TEST_F(ScreenshotFileTest, SavesIntoThePictureFolderWithTheCounterGoingOn)
{
    const struct
    {
        const char *language;
        const char *folder;
    } cases[] = {{"Chinese", "/资料库/图片"}, {"English", "/Library/Image"}};
    for (const auto &c : cases) {
        const QString folder = dir.path() + QString::fromUtf8(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int n = 1; n <= 2; ++n) {
            const auto r = ScreenshotFile::save(picture(), "png", "name", "Varnel", dir.path(), c.language);
            ASSERT_EQ(r.outcome, ScreenshotFile::kSaved) << c.language;
            EXPECT_EQ(r.path, folder + QStringLiteral("/Varnel_000%1.png").arg(n)) << c.language;
            // Reading the file back proves an image of the saved size was written, not just that a
            // path was returned.
            EXPECT_EQ(QImage(r.path).size(), QSize(64, 48)) << c.language;
        }
    }
}

TEST_F(ScreenshotFileTest, NothingIsWrittenWithoutAPictureOrAFolder)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Library/Image"));
    const QString cwd = QDir::currentPath();
    // The working directory becomes the temporary folder, so a save that wrote to a relative path
    // would change the listing taken next.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Library/Image exists, yet Korean has no picture folder, so the language alone decides the
    // outcome.
    EXPECT_EQ(ScreenshotFile::save(picture(), "png", "name", "Varnel", dir.path(), "Korean").outcome,
              ScreenshotFile::kNoPictureFolder);
    EXPECT_EQ(ScreenshotFile::save(QImage(), "png", "name", "Varnel", dir.path(), "English").outcome,
              ScreenshotFile::kEmptyPicture);
    // The base folder does not exist, so the write fails instead of creating the folders.
    EXPECT_EQ(ScreenshotFile::save(picture(), "png", "name", "Varnel", dir.path() + "/missing", "English").outcome,
              ScreenshotFile::kWriteFailed);

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << "something was written into the working directory";
    // The English folder stays empty, so the failed calls left no partial file there.
    EXPECT_TRUE(QDir(dir.path() + "/Library/Image").isEmpty());
    QDir::setCurrent(cwd);
}

} // namespace
