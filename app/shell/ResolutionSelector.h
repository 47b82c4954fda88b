#pragma once
#include <QFont>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

class QComboBox;

// The toolbar's resolution list: the sizes the active pane's camera offers.
// Rebuilding the list or re-selecting the camera's size is never reported
// as the user's choice; a choice in the box is.
class ResolutionSelector : public QObject
{
    Q_OBJECT
public:
    explicit ResolutionSelector(QComboBox* box, QObject* parent = nullptr);

    QStringList list() const { return m_list; }
    int index() const { return m_index; }
    // Font of the items, applied to those shown and to every later one.
    void set_item_font(const QFont& font);

    // A pane's list with the size its camera runs at.
    void update_list(const QStringList& list, int width, int height);
    // Selects "widthxheight" when listed.
    void select(int width, int height);
    // The user picked `index`.
    void choose(int index);
    // Empty: clear the box (no camera). Else rebuild it from the kept list.
    void refresh(bool empty);
    void set_enabled(bool enabled);

signals:
    void resolution_chosen(int width, int height);

private:
    void listen(bool on);
    void fill(const QStringList& items);
    QStringList shown() const;

    QComboBox* m_box;
    QMetaObject::Connection m_listening;
    QStringList m_list;
    int m_index = 0;
    bool m_guard = false;
    QFont m_font;
};
