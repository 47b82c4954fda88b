/*
 * Keeps the active pane, the layout number and the enlarged flag, and drives PaneGrid for the
 * visible changes and PaneHost for the resolution box.
 */
#include "shell/MultiView.h"

#include "panes/GLWidget.h"
#include "panes/PaneHost.h"
#include "panes/SignalMonitor.h"
#include "shell/LayoutTable.h"
#include "shell/PaneGrid.h"

void MultiView::set_active(int n)
{
    m_active = n;
    m_grid.mark_active(n);
    GLWidget* p = m_grid.pane(n);
    // No pane (-1) or a pane whose camera is stopped gets an empty resolution list.
    if (n == -1 || (p && !p->camera_running())) {
        m_host.refresh_resoltion_list(true);
        return;
    }
    if (!p)
        return;
    m_host.refresh_resoltion_list(false);
    // Only Good enables and Lost disables the box; any other state leaves its enabled state
    // unchanged.
    if (p->signal_state() == SignalMonitor::Good)
        m_host.set_resoltion_list_enabled(true);
    else if (p->signal_state() == SignalMonitor::Lost)
        m_host.set_resoltion_list_enabled(false);
}

bool MultiView::apply_layout(int num)
{
    // Choosing the current layout while a pane is enlarged still goes through, which restores
    // every slot.
    if (num == m_layout && !m_paneMaximised)
        return false;
    // Layout 0 is refused here because the single view is reached only through show_single_view.
    if (!LayoutTable::isLayout(num) || num == 0)
        return false;
    m_layout = num;
    m_paneMaximised = false;
    m_grid.clear_multi_view();
    m_grid.show_layout(num);
    set_active(-1);
    for (int n = 1; n <= 8; ++n)
        m_grid.pane(n)->set_mb_widget_visible(true);
    return true;
}

void MultiView::show_single_view()
{
    set_active(0);
    m_layout = 0;
}

bool MultiView::maximise(int pane, bool on)
{
    // The flag is stored even when the layout has fewer than two panes, so limit_slot_sizes still
    // sees it.
    m_paneMaximised = on;
    if (m_layout < 2)
        return false;
    m_grid.enlarge(m_layout, pane, on);
    return true;
}

void MultiView::limit_slot_sizes(QSize page)
{
    // Only the active pane, and only while enlarged, gets the whole page as its cap.
    m_grid.limit_slot_sizes(m_layout, page, m_paneMaximised ? m_active : -1);
}
