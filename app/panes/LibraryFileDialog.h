#pragma once
// The local picture and video dialogs of a pane, opened in the Library's
// picture or video folder for the language.
#include <QString>

class QWidget;

class LibraryFileDialog
{
public:
    // Empty when cancelled or when the language has no Library folders.
    static QString open_picture(QWidget *parent, const QString &library_root, const QString &language);
    static QString open_video(QWidget *parent, const QString &library_root, const QString &language);
};
