#pragma once
// The device chooser: USB cameras not in use by another pane (maker models
// first) and "WIFI Camera".
#include <QCameraInfo>
#include <QDialog>
#include <QList>

#include "panes/CameraDevice.h"

class CameraChooserClient;

namespace Ui {
class ChooseUsbCamera;
}

class ChooseUsbCamera : public QDialog
{
    Q_OBJECT
public:
    // Kind 1: opened by a camera pane; 2: by the scan window's pane.
    enum Kind { CameraPane = 1, ScanPane = 2 };

    ChooseUsbCamera(QWidget *parent, CameraChooserClient *client);
    ~ChooseUsbCamera() override;

    // Makes, places and shows a chooser for client over the middle of the
    // parent's screen: a square of 1/parts of the screen's size left of and
    // above the centre by the same amount (12: a camera pane, 16: the scan pane).
    static ChooseUsbCamera *open_centred(QWidget *parent, CameraChooserClient *client, int kind, int pane,
                                         const QString &font_family, const QList<CameraDevice> &list, int parts);

    static QString wifi_item_text() { return QStringLiteral("WIFI Camera"); }

    // The scan pane's chooser has no cancel button: a device must be chosen.
    void set_kind(int kind);
    int kind() const { return m_kind; }
    void set_pane_index(int n) { m_pane = n; }
    int pane_index() const { return m_pane; }
    void set_font_family(const QString &family) { m_font_family = family; }
    void adaptSize(double scale);

    void set_list(const QList<CameraDevice> &cameras);
    void set_list(const QList<QCameraInfo> &cameras);
    const QList<CameraDevice> &camera_list() const { return m_cameras; }
    QStringList item_texts() const;
    // Lets a test or a keyboard path pick an item as the box would.
    void select_item(int index);

public slots:
    // Asks the opening pane for its current usable cameras (called by the
    // box just before its list opens, so newly plugged cameras appear).
    void refresh();
    void on_confirmbtn_clicked();
    void on_cancelbtn_clicked();
    void on_comboBox_currentIndexChanged(int index);
    // Esc: as the cancel button, so the camera object made for the chooser
    // is released and not left behind.
    void reject() override;

private:
    void apply_styles();

    Ui::ChooseUsbCamera *ui;
    CameraChooserClient *m_client;
    int m_kind = CameraPane;
    int m_pane = -1;
    QString m_font_family = QStringLiteral("Arial");
    QList<CameraDevice> m_cameras;
    int m_selected = 0;
    double m_scale = 1.0;
    bool m_cancelled = false;
};
