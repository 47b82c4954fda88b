#pragma once
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace Ui {
class MainWindow;
}
class QPushButton;
class QWidget;

// Fits the main window's own form to the screen it is on: design sizes and
// fonts times the screen scale, the style sheets built from scaled numbers,
// and the window rectangle to take on that screen. The rectangle is applied
// at once at the first adaptation, and after a move to another screen only
// when asked (the mouse button was released).
class ScreenAdapter
{
public:
    ScreenAdapter(QWidget* window, Ui::MainWindow* ui);

    int screen_number() const;
    QRect screen_geometry() const;
    // Scale of the screen the window is on now.
    double screen_scale() const;
    bool screen_changed() const { return screen_number() != m_lastScreen; }

    // Scale and font family last applied.
    double scale() const { return m_scale; }
    QString font_family() const { return m_fontFamily; }
    QFont font(int designPixels) const;

    // "Chinese" → 黑体, "English" → Arial; other values keep the family.
    void set_language(const QString& language);
    // Scales the form for the current screen.
    void adapt();
    // The window's rectangle on the current screen: taken at once the first
    // time (true), else kept until apply_pending_geometry.
    bool place_for_screen();
    void apply_fonts();
    // Applies the rectangle kept after a screen change; false when none.
    bool apply_pending_geometry();

    QList<QPushButton*> toolbar_buttons() const;

private:
    void apply_sizes();

    QWidget* m_window;
    Ui::MainWindow* m_ui;
    int m_lastScreen = -1;
    bool m_firstShow = true;
    bool m_pendingGeometry = false;
    QRect m_pendingRect;
    double m_scale = 1.0;
    QString m_fontFamily = QStringLiteral("黑体");
};
