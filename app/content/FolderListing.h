#pragma once
#include <QString>
#include <QStringList>

// The files of a Library folder the file manager shows. The folder is listed
// once; the thumbnails and the items are made from that one list, so a file
// written meanwhile (a snapshot, a recording) cannot put them out of step.
class FolderListing
{
public:
    // "*.png", "*.jpg", "*.jpeg", "*.bmp", "*.mp3", "*.mp4", "*.tif", in this order.
    static QStringList nameFilters();
    // Full paths of the matching files, sorted by name ignoring case.
    static QStringList files(const QString &folder);
    // Files shown with the video icon instead of a decoded picture.
    static bool isVideo(const QString &path);
};
