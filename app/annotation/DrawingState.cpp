/*
 * Keeps the toolbar's drawing settings as plain values: tool, width and mouse-mode calls flip the
 * drawing and erasing flags, and colour and alpha calls write through toolColourSlot into the
 * current tool's colour.
 */
#include "DrawingState.h"

void DrawingState::mouseMode()
{
    m_drawing = false;
}

void DrawingState::chooseTool(Tool tool)
{
    m_tool = tool;
    m_drawing = true;
    m_erasing = false;
}

void DrawingState::eraserMode()
{
    m_erasing = true;
}

void DrawingState::setWidth(int width)
{
    m_width = width;
    m_drawing = true;
    m_erasing = false;
}

// Line, pen and flash-line share one colour; kNone yields null, which makes setAlpha and setColor
// do nothing.
QColor *DrawingState::toolColourSlot()
{
    switch (m_tool) {
    case kLine:
    case kPen:
    case kFlashline:
        return &m_penColour;
    case kHighlighter:
        return &m_highlighterColour;
    case kNone:
        break;
    }
    return nullptr;
}

void DrawingState::setAlpha(int alpha)
{
    if (QColor *c = toolColourSlot())
        c->setAlpha(alpha);
}

void DrawingState::setColor(const QColor &colour)
{
    QColor *c = toolColourSlot();
    if (!c || !colour.isValid())
        return;
    const int alpha = c->alpha();
    *c = colour;
    c->setAlpha(alpha);
}

void DrawingState::setStyle(Qt::PenStyle style)
{
    m_style = style;
}

QColor DrawingState::toolColor() const
{
    return m_tool == kHighlighter ? m_highlighterColour : m_penColour;
}

QPen DrawingState::pen() const
{
    // Erasing swaps only the width for kEraserWidth (10); colour and style stay those of the tool.
    return QPen(QBrush(toolColor()), m_erasing ? kEraserWidth : m_width, m_style, Qt::RoundCap, Qt::RoundJoin);
}
