#pragma once
#include <QString>

// Texts under a thumbnail.
class ThumbnailText
{
public:
    static constexpr int kLineLength = 15;
    // A name longer than 15 characters gets one line break after the 15th.
    static QString wrapped(const QString &name);
    // The name as it is on disk, without the display line breaks.
    static QString unwrapped(const QString &shown);
};
