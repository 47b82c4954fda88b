#pragma once
#include <QVector>

// Which thumbnails a delete, move or copy acts on: the ticked ones and the
// one whose menu was used, each once, from the last to the first so that
// taking one out does not shift those still to come.
class ItemSelection
{
public:
    // ticked[i] is item i's check box; actedNumber is the 1-based number of
    // the item whose menu was used (0 or less: none).
    static QVector<int> indices(const QVector<bool> &ticked, int actedNumber);
};
