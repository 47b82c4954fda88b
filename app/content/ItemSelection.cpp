/*
 * Collects the ticked indices plus the acted item's index, from last to first, each once.
 */
#include "ItemSelection.h"

QVector<int> ItemSelection::indices(const QVector<bool> &ticked, int actedNumber)
{
    QVector<int> out;
    for (int i = ticked.size() - 1; i >= 0; --i)
        if (ticked[i] || i + 1 == actedNumber)
            out.append(i);
    return out;
}
