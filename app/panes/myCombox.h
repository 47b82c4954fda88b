#pragma once

#include <QComboBox>
#include <QPoint>

// Drop-down box whose list always opens above the box: the boxes sit at the
// bottom of their windows, where a list opening downwards would be cut off or
// cover the toolbar.
class myCombox : public QComboBox
{
    Q_OBJECT
public:
    // 0: plain box; 2: the device chooser's box, which refreshes its camera list
    // just before opening.
    enum PopupKind { PlainPopup = 0, DeviceChooserPopup = 2 };

    explicit myCombox(QWidget *parent = nullptr);

    void set_popup_kind(int kind) { m_popupKind = kind; }
    int popup_kind() const { return m_popupKind; }

    void showPopup() override;

    // Where the list's container goes (global coordinates): when any of it lies
    // below the box's top (opened under the box, or over it), it moves to end
    // right above the box; a list already above is left where it is.
    static QPoint upward_popup_pos(int boxGlobalTop, const QPoint &containerPos, int containerHeight);

signals:
    // Emitted before the list opens when the popup kind is 2; the device chooser
    // answers by re-listing the cameras.
    void sig_refresh_list();

private:
    int m_popupKind = PlainPopup;
};
