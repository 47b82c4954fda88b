#pragma once
#include <QRect>
#include <QString>

#include <memory>

struct SettingsValues;
class QWidget;
class DrawWidget;
class FileManager;
class takePicture;

// Owner of the main window's secondary windows: the annotation canvas (its
// own window, covering the screen), the file manager (its own window, rebuilt
// after its user closed it) and the scan window (a child window of the main
// window, replaced on every scan request). Each lives exactly as long as its
// owner holds it; a window that deletes itself on close is not allowed, so
// closing only hides.
class SecondaryWindows
{
public:
    explicit SecondaryWindows(QWidget* mainWindow);
    ~SecondaryWindows();
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

    DrawWidget* canvas() const { return m_canvas.get(); }
    FileManager* file_manager() const { return m_fileManager.get(); }
    takePicture* scan_window() const { return m_scanWindow.get(); }

    // Deletes the scan window shown so far and makes a new, hidden one.
    takePicture* new_scan_window();
    // Places the scan window on `area`, starts its camera, shows and activates it.
    void open_scan_window(const QRect& area, const QString& language);
    // A new file manager in place of the one its user closed; null while the
    // current one is still open.
    FileManager* rebuild_closed_file_manager();

    // Shows the file manager in front; one just rebuilt is first placed on
    // `area` and given the picture and Library settings.
    void show_file_manager(const QRect& area, const SettingsValues& settings);
    // The canvas covers `screen`; its toolbar stands at the right edge.
    void fit_canvas(const QRect& screen);

private:
    template <typename W> static std::unique_ptr<W> made(QWidget* parent);

    QWidget* m_main;
    std::unique_ptr<DrawWidget> m_canvas;
    std::unique_ptr<FileManager> m_fileManager;
    std::unique_ptr<takePicture> m_scanWindow;
    bool m_fileManagerFresh = false;
};
