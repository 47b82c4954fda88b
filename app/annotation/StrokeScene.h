#pragma once
// The strokes on the canvas: every segment a line item of this scene, grouped
// by the press that drew it, so the last stroke can be taken back, the eraser
// removes one segment, and flash-line strokes fade segment by segment.
// Positions are canvas pixels; the view shows the scene untransformed.
#include "DrawingState.h"

#include <QGraphicsScene>
#include <QList>
#include <QPoint>
#include <QQueue>

class QGraphicsLineItem;

class StrokeScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit StrokeScene(const QSize &size, QObject *parent = nullptr);

    // Mouse on the canvas while drawing is on (the caller checks that).
    void press(const QPoint &pos);
    void move(const QPoint &pos, const DrawingState &state);
    void release(const QPoint &pos, const DrawingState &state);
    bool pressed() const { return m_pressed; }

    // Removes the newest stroke that still has segments; false when none.
    bool undoStroke();
    // Removes every stroke.
    void clearStrokes();
    int strokeCount() const { return m_strokes.size(); }
    int segmentCount() const;

    // Segments of finished flash-line strokes, oldest first.
    int flashWaiting() const { return m_flash.size(); }
    // Removes the oldest waiting flash-line segment; false when none waits.
    bool removeOldestFlash();

signals:
    void segmentAdded(QGraphicsLineItem *segment);
    // Segments went away (eraser, undo, clear, fading).
    void segmentsRemoved();
    // A flash-line stroke was finished and waits to fade.
    void flashQueued(int waiting);

private:
    void addSegment(const QPoint &from, const QPoint &to, const DrawingState &state);
    void removeSegment(QGraphicsItem *item);
    void eraseAt(const QPoint &pos);

    bool m_pressed = false;
    bool m_strokeOpen = false;
    QPoint m_last;
    QList<QList<QGraphicsItem *>> m_strokes;
    QQueue<QGraphicsItem *> m_flash;
};
