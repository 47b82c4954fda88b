/*
 * Shows a native open-file dialog in the Library folder that AppPaths gives for the language and
 * the picture or video role, and returns the chosen path.
 */
#include "panes/LibraryFileDialog.h"

#include "AppPaths.h"
#include "panes/PanesLog.h"

#include <QCoreApplication>
#include <QFileDialog>

QString LibraryFileDialog::open_picture(QWidget *parent, const QString &library_root, const QString &language)
{
    const QString folder = AppPaths::libraryFolder(library_root, language, AppPaths::LibraryRole::Image);
    // An empty folder means the language has no Library folder of this role, so no dialog is shown
    // and the caller gets an empty string, the same as a cancel.
    if (folder.isEmpty())
        return QString();
    // The title is translated under the GLWidget context, so the pane's translation files cover
    // it.
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("GLWidget", "打开图片"), folder,
                                        QStringLiteral("Image Files(*.jpg *.png *.jpeg *.bmp *.tif)"));
}

QString LibraryFileDialog::open_video(QWidget *parent, const QString &library_root, const QString &language)
{
    const QString folder = AppPaths::libraryFolder(library_root, language, AppPaths::LibraryRole::Video);
    qCDebug(lcPanes) << "openpath:" << folder;
    if (folder.isEmpty())
        return QString();
    const QString file = QFileDialog::getOpenFileName(parent, QCoreApplication::translate("GLWidget", "打开视频"),
                                                      folder, QStringLiteral("Video Files(*.mp3 *.mp4 *.avi *.wmv)"));
    qCDebug(lcPanes) << "filename" << file;
    return file;
}
