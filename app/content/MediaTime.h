#pragma once
#include <QString>
#include <QtGlobal>

// Position and duration texts of the media player: "mm:ss", or "hh:mm:ss"
// from one hour on.
class MediaTime
{
public:
    static QString text(qint64 milliseconds);
};
