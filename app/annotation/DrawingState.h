#pragma once
// What the next stroke looks like and whether the canvas draws at all: tool,
// colours, width, alpha, line style, drawing and erasing. No widgets, so
// every rule of the toolbar's buttons and menus can be checked on its own.
#include <QColor>
#include <QPen>

class DrawingState
{
public:
    enum Tool { kNone = 0, kLine = 1, kPen = 2, kHighlighter = 3, kFlashline = 4 };
    static constexpr int kEraserWidth = 10;

    // Drawing off: the canvas lets every click through.
    void mouseMode();
    // One of the four tools: drawing on, erasing off, the tool's colour.
    void chooseTool(Tool tool);
    // Erasing on with the eraser's width; drawing stays as it was.
    void eraserMode();
    // Width menu: the width of the next strokes; drawing on, erasing off.
    void setWidth(int width);
    // Alpha menu and colour dialog act on the current tool's colour (the
    // highlighter's for the highlighter, the pen colour otherwise) and do
    // nothing while no tool is chosen. A new colour keeps the old alpha.
    void setAlpha(int alpha);
    void setColor(const QColor &colour);
    void setStyle(Qt::PenStyle style);

    bool drawingOn() const { return m_drawing; }
    bool erasing() const { return m_erasing; }
    Tool tool() const { return m_tool; }
    int penWidth() const { return m_width; }
    QColor penColor() const { return m_penColour; }
    QColor highlighterColor() const { return m_highlighterColour; }
    Qt::PenStyle style() const { return m_style; }
    // Colour of the current tool.
    QColor toolColor() const;
    // The pen of every new segment: round caps and joins.
    QPen pen() const;

private:
    QColor *toolColourSlot();

    bool m_drawing = false;
    bool m_erasing = false;
    Tool m_tool = kNone;
    int m_width = 5;
    Qt::PenStyle m_style = Qt::SolidLine;
    QColor m_penColour = Qt::red;
    QColor m_highlighterColour = QColor(0, 255, 0, 80);
};
