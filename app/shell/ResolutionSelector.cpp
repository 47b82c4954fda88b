/*
 * Drives a resolution combo box. It remembers the last list and the chosen index so a cleared box
 * can be refilled, and turns user choices into width and height through resolution_chosen. listen
 * switches the currentIndexChanged connection off around clear, fill and setCurrentIndex calls, so
 * changes made by the code itself never reach choose.
 */
#include "ResolutionSelector.h"

#include "LogCategories.h"
#include "shell/ResolutionList.h"

#include <QComboBox>

ResolutionSelector::ResolutionSelector(QComboBox* box, QObject* parent) : QObject(parent), m_box(box)
{
    listen(true);
}

void ResolutionSelector::listen(bool on)
{
    // A valid connection means the box is already being listened to, so repeated calls do nothing.
    if (on == bool(m_listening))
        return;
    if (on)
        m_listening = connect(m_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                              &ResolutionSelector::choose);
    else
        disconnect(m_listening);
    if (!on)
        m_listening = QMetaObject::Connection();
}

void ResolutionSelector::set_item_font(const QFont& font)
{
    m_font = font;
    for (int i = 0; i < m_box->count(); ++i)
        m_box->setItemData(i, m_font, Qt::FontRole);
}

QStringList ResolutionSelector::shown() const
{
    QStringList items;
    for (int i = 0; i < m_box->count(); ++i)
        items << m_box->itemText(i);
    return items;
}

void ResolutionSelector::fill(const QStringList& items)
{
    m_box->clear();
    for (const QString& text : items) {
        m_box->addItem(text);
        const int i = m_box->count() - 1;
        m_box->setItemData(i, m_font, Qt::FontRole);
        m_box->setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

void ResolutionSelector::update_list(const QStringList& list, int width, int height)
{
    qCDebug(lcShell) << "更新列表和行数";
    // An empty list is ignored, so the box keeps the items it has.
    if (list.isEmpty()) {
        qCDebug(lcShell) << "列表为0";
        return;
    }
    listen(false);
    // The box is refilled only when the list actually differs, which keeps the current index
    // whenever the list is unchanged.
    if (ResolutionList::differs(shown(), list)) {
        m_list = list;
        fill(m_list);
    }
    select(width, height);
    listen(true);
}

void ResolutionSelector::select(int width, int height)
{
    qCDebug(lcShell) << "分辨率被改变";
    const int index = ResolutionList::indexOf(shown(), width, height);
    // A size not in the list leaves both the box and m_index unchanged.
    if (index < 0)
        return;
    m_index = index;
    m_box->setCurrentIndex(index);
    qCDebug(lcShell) << "已设置分辨率：" << ResolutionList::format(width, height);
}

void ResolutionSelector::choose(int index)
{
    qCDebug(lcShell) << "当前项改变";
    // Clearing the box reports index -1; choosing from an empty box is also ignored.
    if (m_box->count() == 0 || index < 0)
        return;
    const QSize size = ResolutionList::parse(m_box->itemText(index));
    m_index = index;
    emit resolution_chosen(size.width(), size.height());
}

void ResolutionSelector::refresh(bool empty)
{
    // The guard drops nested calls made while a refresh is already running.
    if (m_guard)
        return;
    m_guard = true;
    listen(false);
    if (empty) {
        qCDebug(lcShell) << "combobox hide";
        // Only the box is cleared; m_list and m_index survive, so refresh(false) restores the
        // previous list and choice.
        m_box->clear();
    } else {
        qCDebug(lcShell) << "combobox show";
        fill(m_list);
        if (m_index >= 0 && m_index < m_box->count())
            m_box->setCurrentIndex(m_index);
    }
    listen(true);
    m_guard = false;
}

void ResolutionSelector::set_enabled(bool enabled)
{
    m_box->setEnabled(enabled);
}
