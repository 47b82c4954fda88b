#pragma once
#include <QSize>

namespace Ui {
class MainWindow;
}
class GLWidget;
class PaneHost;
class QWidget;
class ShowVideoWidget;

// The main window's picture area as the form built it: camera pane 0 in the
// single view's slot, camera and media panes 1..8 in the slots of the multi
// view. Shows the slots of a layout, enlarges one, caps their sizes.
class PaneGrid
{
public:
    explicit PaneGrid(Ui::MainWindow* ui) : m_ui(ui) {}

    GLWidget* pane(int n) const;             // 0..8
    ShowVideoWidget* media_pane(int n) const; // 1..8
    QWidget* slot_widget(int n) const;       // 0..8

    // Numbers the panes, gives them their host; media panes and multi-view slots hidden.
    void number_panes(PaneHost* host);
    // Slots 1..8 that `layout` shows, the others hidden.
    void show_layout(int layout);
    // With one slot enlarged the others of the layout are hidden.
    void enlarge(int layout, int slot, bool on);
    // Per paint: the largest size of each multi-view slot on `page`.
    void limit_slot_sizes(int layout, QSize page, int enlargedSlot);
    // Marks `n` (0..8, or -1 for none) as the pane the toolbar acts on.
    void mark_active(int n);
    // Multi-view panes back to empty: no camera, no picture, no video.
    void clear_multi_view();

private:
    Ui::MainWindow* m_ui;
};
