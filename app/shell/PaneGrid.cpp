/*
 * Maps pane numbers to the form's widgets and applies layouts, enlargement, size caps and the
 * active frame to them. The lookup tables are rebuilt from the ui pointer on every call, so they
 * always reflect the form's current widgets.
 */
#include "PaneGrid.h"

#include "ui_mainwindow.h"

#include "content/ShowVideoWidget.h"
#include "panes/GLWidget.h"
#include "shell/LayoutTable.h"

GLWidget* PaneGrid::pane(int n) const
{
    GLWidget* panes[] = {m_ui->openGLWidget,   m_ui->openGLWidget_1, m_ui->openGLWidget_2,
                         m_ui->openGLWidget_3, m_ui->openGLWidget_4, m_ui->openGLWidget_5,
                         m_ui->openGLWidget_6, m_ui->openGLWidget_7, m_ui->openGLWidget_8};
    // An out-of-range number gives null, and callers that dereference the result directly rely on
    // passing 0..8.
    return n >= 0 && n <= 8 ? panes[n] : nullptr;
}

ShowVideoWidget* PaneGrid::media_pane(int n) const
{
    // Index 0 is null because the single view has no media pane; media_pane(0) also returns null
    // through the range check.
    ShowVideoWidget* panes[] = {nullptr,            m_ui->showwidget_1, m_ui->showwidget_2,
                                m_ui->showwidget_3, m_ui->showwidget_4, m_ui->showwidget_5,
                                m_ui->showwidget_6, m_ui->showwidget_7, m_ui->showwidget_8};
    return n >= 1 && n <= 8 ? panes[n] : nullptr;
}

QWidget* PaneGrid::slot_widget(int n) const
{
    QWidget* cells[] = {m_ui->widget_0, m_ui->widget_1, m_ui->widget_2, m_ui->widget_3, m_ui->widget_4,
                        m_ui->widget_5, m_ui->widget_6, m_ui->widget_7, m_ui->widget_8};
    return n >= 0 && n <= 8 ? cells[n] : nullptr;
}

// Dereferences every lookup unchecked, so all nine camera panes and eight media panes must exist
// in the form.
void PaneGrid::number_panes(PaneHost* host)
{
    for (int n = 0; n <= 8; ++n) {
        pane(n)->set_pane_index(n);
        pane(n)->set_host(host);
    }
    for (int n = 1; n <= 8; ++n) {
        media_pane(n)->set_svw_num(n);
        media_pane(n)->hide();
        slot_widget(n)->hide();
    }
}

void PaneGrid::show_layout(int layout)
{
    const QVector<int> shown = LayoutTable::slotsShown(layout);
    for (int n = 1; n <= 8; ++n)
        slot_widget(n)->setVisible(shown.contains(n));
}

void PaneGrid::enlarge(int layout, int slot, bool on)
{
    // Layouts with fewer than two panes have nothing to hide.
    if (layout < 2)
        return;
    for (int other : LayoutTable::slotsHiddenWhenMaximised(layout, slot))
        slot_widget(other)->setVisible(!on);
}

void PaneGrid::limit_slot_sizes(int layout, QSize page, int enlargedSlot)
{
    const QSize limit = LayoutTable::maximumSlotSize(layout, page);
    for (int n = 1; n <= 8; ++n)
        slot_widget(n)->setMaximumSize(n == enlargedSlot ? page : limit);
}

void PaneGrid::mark_active(int n)
{
    // Every frame and active flag is cleared first, so -1 leaves no pane marked.
    for (int i = 0; i <= 8; ++i) {
        slot_widget(i)->setStyleSheet(QString());
        pane(i)->set_active(false);
    }
    if (n < 0 || n > 8)
        return;
    // Pane 0 gets no frame style, only its active flag.
    if (n >= 1)
        slot_widget(n)->setStyleSheet(LayoutTable::activeFrameStyle(n));
    pane(n)->set_active(true);
}

void PaneGrid::clear_multi_view()
{
    for (int n = 1; n <= 8; ++n) {
        pane(n)->set_maximised(false);
        // The camera is closed before the local picture and video are cleared.
        pane(n)->close_camera();
        pane(n)->clear_local_picture();
        media_pane(n)->stop_play();
        pane(n)->show(); // a cell that played a video shows its camera pane again
    }
}
