#pragma once
// Turns a finished fragmented MP4 into an ordinary, seekable MP4 with its index
// at the front. The new file is written beside the old one under a hidden name,
// synced, and renamed over it in one step, so at every moment the path holds
// either the complete fragmented file or the complete final one.
#include <QString>

class Mp4Finisher
{
public:
    // Returns true when `path` now holds the final file. On false the
    // fragmented file is left untouched and `error` says why.
    static bool finish(const QString &path, QString *error = nullptr);
    // Hidden sibling used while finishing.
    static QString scratchPath(const QString &path);
};
