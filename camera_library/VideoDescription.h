#pragma once

#include <QMetaType>

// Describes one raw USB frame as it travels to the owning thread.
struct VideoDescription
{
    int width = 0;
    int height = 0;
    int constant = 15;
    int format = 0; // frame format code of the raw bytes
};

Q_DECLARE_METATYPE(VideoDescription)
