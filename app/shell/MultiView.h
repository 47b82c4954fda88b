#pragma once
#include <QSize>

class PaneGrid;
class PaneHost;

// Which panes the picture area shows and which one the toolbar acts on: the
// layout (0 single view; 1, 2, 4, 6 or 8 panes in compare mode), the active
// pane with its red frame and the resolution box that follows it, and the
// one slot a double click enlarges. The main window's slots of the same
// names forward here.
class MultiView
{
public:
    MultiView(PaneGrid& grid, PaneHost& host) : m_grid(grid), m_host(host) {}

    int active() const { return m_active; }
    int layout() const { return m_layout; }
    bool pane_maximised() const { return m_paneMaximised; }

    // Pane n (0..8, -1 none) becomes the one the toolbar acts on; the
    // resolution box shows its camera's sizes, or nothing.
    void set_active(int n);
    // Compare mode with `num` panes: every multi-view pane loses its camera,
    // picture and video, and none is active. False when nothing changed.
    bool apply_layout(int num);
    // Back to the single view: layout 0, pane 0 active.
    void show_single_view();
    // A double click enlarged (on) or restored pane `pane`; true when slots
    // were hidden or shown again.
    bool maximise(int pane, bool on);
    // Per paint: the size caps of the multi-view slots on a page of `page`.
    void limit_slot_sizes(QSize page);

private:
    PaneGrid& m_grid;
    PaneHost& m_host;
    int m_active = 0;
    int m_layout = 0;
    bool m_paneMaximised = false;
};
