#include "SecondaryWindows.h"

#include "annotation/DrawWidget.h"
#include "content/FileManager.h"
#include "panes/takePicture.h"
#include "SaveSettings.h"

template <typename W> std::unique_ptr<W> SecondaryWindows::made(QWidget* parent)
{
    auto w = std::make_unique<W>(parent);
    // Owned here: a window deleting itself on close would be deleted twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->hide();
    return w;
}

SecondaryWindows::SecondaryWindows(QWidget* mainWindow) : m_main(mainWindow)
{
    m_canvas = made<DrawWidget>(nullptr);
    m_fileManager = made<FileManager>(nullptr);
    // The first press on the content button builds the file manager afresh.
    m_fileManager->set_closed(true);
    m_scanWindow = made<takePicture>(m_main);
}

// The scan window goes first: it is a child of the main window and may use
// the other two while it is torn down.
SecondaryWindows::~SecondaryWindows()
{
    m_scanWindow.reset();
    m_fileManager.reset();
    m_canvas.reset();
}

takePicture* SecondaryWindows::new_scan_window()
{
    m_scanWindow.reset();
    m_scanWindow = made<takePicture>(m_main);
    return m_scanWindow.get();
}

void SecondaryWindows::open_scan_window(const QRect& area, const QString& language)
{
    takePicture* scan = m_scanWindow.get();
    scan->setGeometry(area);
    scan->set_language(language);
    scan->start_camera();
    scan->show();
    scan->setFocus();
    scan->activateWindow();
}

FileManager* SecondaryWindows::rebuild_closed_file_manager()
{
    if (!m_fileManager->is_closed())
        return nullptr;
    m_fileManager.reset();
    m_fileManager = made<FileManager>(nullptr);
    m_fileManagerFresh = true;
    return m_fileManager.get();
}

void SecondaryWindows::show_file_manager(const QRect& area, const SettingsValues& s)
{
    FileManager* manager = m_fileManager.get();
    if (m_fileManagerFresh) {
        m_fileManagerFresh = false;
        manager->setGeometry(area);
        manager->show();
        manager->set_filemanager_sysset(s.pictureformat, s.namingmode, s.namingsuffix, s.openfilepath, s.language);
    }
    // Hiding and showing again brings it to the front.
    manager->hide();
    manager->show();
    if (!manager->isMaximized())
        manager->showNormal();
}

void SecondaryWindows::fit_canvas(const QRect& screen)
{
    m_canvas->fit_to_screen(screen);
    const int w = screen.width();
    const int h = screen.height();
    m_canvas->place_toolbar(QRect(screen.x() + (w / 35) * 33, screen.y() + h / 3, w / 35, h / 5));
}
