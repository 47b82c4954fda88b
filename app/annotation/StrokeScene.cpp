/*
 * Turns press, move and release into QGraphicsLineItems. Pen, highlighter and flash-line add a
 * segment from the last point on each move, the line tool adds one segment on release, and the
 * eraser removes the topmost item under each move. Segments of one press gather in the last entry
 * of m_strokes, which is made only when the first segment arrives, so a press with no segments
 * leaves no empty stroke. Finished flash-line strokes queue their segments in m_flash, oldest
 * first.
 */
#include "StrokeScene.h"

#include "LogCategories.h"

#include <QDebug>
#include <QGraphicsLineItem>
#include <QTransform>

StrokeScene::StrokeScene(const QSize &size, QObject *parent)
    : QGraphicsScene(0, 0, size.width(), size.height(), parent)
{
    // Segments are only added and removed, never moved: no index to keep up.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

void StrokeScene::press(const QPoint &pos)
{
    m_pressed = true;
    // Closing the stroke here makes the next segment start a new entry in m_strokes.
    m_strokeOpen = false;
    m_last = pos;
}

void StrokeScene::move(const QPoint &pos, const DrawingState &state)
{
    if (!m_pressed)
        return;
    if (state.erasing()) {
        eraseAt(pos);
        return;
    }
    switch (state.tool()) {
    case DrawingState::kPen:
    case DrawingState::kHighlighter:
        addSegment(m_last, pos, state);
        m_last = pos;
        break;
    case DrawingState::kFlashline:
        addSegment(m_last, pos, state);
        m_last = pos;
        qCDebug(lcAnnotation) << "m_pStart():" << m_last << "pt:" << pos;
        break;
    case DrawingState::kLine:
    case DrawingState::kNone:
        break;
    }
}

void StrokeScene::release(const QPoint &pos, const DrawingState &state)
{
    if (!m_pressed)
        return;
    // The line tool draws one straight segment from press to release; a click without moving gives
    // a segment of zero length.
    if (!state.erasing() && state.tool() == DrawingState::kLine)
        addSegment(m_last, pos, state);
    // m_strokeOpen is still false if this press added nothing, so an empty flash-line press queues
    // nothing; otherwise m_strokes.last() is this press's stroke.
    if (m_strokeOpen && !state.erasing() && state.tool() == DrawingState::kFlashline) {
        for (QGraphicsItem *item : m_strokes.last())
            m_flash.enqueue(item);
        emit flashQueued(m_flash.size());
    }
    m_pressed = false;
    m_strokeOpen = false;
}

void StrokeScene::addSegment(const QPoint &from, const QPoint &to, const DrawingState &state)
{
    auto *item = new QGraphicsLineItem(QLineF(from, to));
    item->setPen(state.pen());
    addItem(item);
    if (!m_strokeOpen) {
        m_strokes.append(QList<QGraphicsItem *>());
        m_strokeOpen = true;
    }
    m_strokes.last().append(item);
    emit segmentAdded(item);
}

void StrokeScene::removeSegment(QGraphicsItem *item)
{
    for (int i = 0; i < m_strokes.size(); ++i) {
        if (m_strokes[i].removeOne(item)) {
            // An emptied stroke goes, unless it is the one being drawn.
            if (m_strokes[i].isEmpty() && !(m_strokeOpen && i == m_strokes.size() - 1))
                m_strokes.removeAt(i);
            break;
        }
    }
    // A waiting flash segment that is erased also leaves the queue, so the queue never keeps a
    // deleted item.
    m_flash.removeOne(item);
    removeItem(item);
    delete item;
}

void StrokeScene::eraseAt(const QPoint &pos)
{
    // Only an item under the exact point is hit: the eraser removes at most one segment per move.
    QGraphicsItem *top = itemAt(pos, QTransform());
    if (!top)
        return;
    removeSegment(top);
    emit segmentsRemoved();
}

bool StrokeScene::undoStroke()
{
    if (m_strokes.isEmpty())
        return false;
    // Undo during a press ends that press, so further moves add nothing until the next press.
    if (m_strokeOpen) {
        m_strokeOpen = false;
        m_pressed = false;
    }
    const QList<QGraphicsItem *> stroke = m_strokes.takeLast();
    for (QGraphicsItem *item : stroke) {
        m_flash.removeOne(item);
        removeItem(item);
        delete item;
    }
    emit segmentsRemoved();
    return true;
}

void StrokeScene::clearStrokes()
{
    m_strokes.clear();
    m_flash.clear();
    m_strokeOpen = false;
    clear();
    emit segmentsRemoved();
}

int StrokeScene::segmentCount() const
{
    int n = 0;
    for (const auto &s : m_strokes)
        n += s.size();
    return n;
}

bool StrokeScene::removeOldestFlash()
{
    if (m_flash.isEmpty())
        return false;
    qCDebug(lcAnnotation) << "flashlinelist->count():" << m_flash.size();
    // The head of the queue is the oldest waiting segment.
    removeSegment(m_flash.head());
    emit segmentsRemoved();
    return true;
}
