/*
 * Runs the device chooser dialog: it lists the client's usable cameras in chooser order plus a
 * final wireless entry, and on confirm starts the chosen camera through CameraChooserClient.
 * open_centred builds, scales, places and shows it and then fills the list, and the combo box's
 * refresh signal refills it from the client. Cancel and reject both go through
 * on_cancelbtn_clicked, which acts once, tells the client and deletes the dialog later.
 */
#include "panes/ChooseUsbCamera.h"

#include "panes/CameraChooserClient.h"
#include "panes/DeviceListRules.h"
#include "Brand.h"
#include "panes/myCombox.h"
#include "ui_ChooseUsbCamera.h"

#include "panes/PanesLog.h"

#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QStandardItemModel>

ChooseUsbCamera::ChooseUsbCamera(QWidget *parent, CameraChooserClient *client)
    : QDialog(parent)
    , ui(new Ui::ChooseUsbCamera)
    , m_client(client)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Window modality blocks input to the parent's window while the chooser is open.
    setWindowModality(Qt::WindowModal);
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->comboBox->set_popup_kind(myCombox::DeviceChooserPopup);
    connect(ui->comboBox, &myCombox::sig_refresh_list, this, &ChooseUsbCamera::refresh);
    apply_styles();
    // Starts at scale 1.0; open_centred rescales once the screen is known.
    adaptSize(1.0);
}

ChooseUsbCamera *ChooseUsbCamera::open_centred(QWidget *parent, CameraChooserClient *client, int kind, int pane,
                                               const QString &font_family, const QList<CameraDevice> &list,
                                               int parts)
{
    auto *chooser = new ChooseUsbCamera(parent, client);
    chooser->set_pane_index(pane);
    chooser->set_kind(kind);
    chooser->set_font_family(font_family);
    // The parent's screen, else the primary screen, else a 1920 by 1080 rectangle.
    QScreen *s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1920, 1080);
    // Scale against a 1920-wide screen: a 2560-wide screen gives about 1.333.
    chooser->adaptSize(g.width() / 1920.0);
    const int half = parts / 2;
    // For parts 4 on 1920 by 1080: half is 2, so the dialog sits at (480, 270) with size 960 by
    // 540, centred.
    chooser->setGeometry(g.x() + g.width() / parts * (half - 1), g.y() + g.height() / parts * (half - 1),
                         g.width() / half, g.height() / half);
    chooser->show();
    // Filled after adaptSize, so the items get the scaled font.
    chooser->set_list(list);
    return chooser;
}

ChooseUsbCamera::~ChooseUsbCamera()
{
    delete ui;
}

void ChooseUsbCamera::apply_styles()
{
    setStyleSheet(QStringLiteral("#ChooseUsbCamera{\n\tbackground-color: rgb(255, 255, 255);\n\tborder-radius: 10px;\n"
                                 "\tborder-style:solid;\n\tborder-width:2px;\n\tborder-color:rgb(213, 213, 213);\n}\n"));
    ui->label_combobox->setStyleSheet(QStringLiteral("border-image: url(:/image/client/status_dpibtnlb.png);"));
    const QString dir = Brand::isDulmar() ? QStringLiteral(":/image/menu/") : QStringLiteral(":/image/varnel_image/");
    const QString button = QStringLiteral("QPushButton{border-image: url(%1cs_surebtn.png);color:rgb(255,255,255);}"
                                          "QPushButton:hover{border-image: url(%1cs_surebtn_over.png);}"
                                          "QPushButton:pressed{border-image: url(%1cs_surebtn_down.png);}")
                               .arg(dir);
    ui->confirmbtn->setStyleSheet(button);
    ui->cancelbtn->setStyleSheet(button);
}

void ChooseUsbCamera::adaptSize(double scale)
{
    m_scale = scale;
    ui->label_combobox->setFixedSize(int(30 * scale), int(30 * scale));
    ui->comboBox->setFixedSize(int(180 * scale), int(30 * scale));
    ui->confirmbtn->setFixedSize(int(100 * scale), int(30 * scale));
    ui->cancelbtn->setFixedSize(int(100 * scale), int(30 * scale));
    QFont f(m_font_family);
    // qMax keeps the pixel size at least 1: scale 0.05 would give int(0.6) = 0.
    f.setPixelSize(qMax(1, int(12 * scale)));
    for (QWidget *w : {static_cast<QWidget *>(ui->confirmbtn), static_cast<QWidget *>(ui->cancelbtn),
                       static_cast<QWidget *>(ui->comboBox), static_cast<QWidget *>(ui->label_title)})
        w->setFont(f);
    ui->comboBox->setStyleSheet(
        QStringLiteral("QComboBox{min-width:%1px;}QComboBox::drop-down{width:%2px;}"
                       "QComboBox QAbstractItemView{min-width:%3em;selection-background-color:%4;}"
                       "QComboBox QAbstractItemView::item{height:%5px;}"
                       "QComboBox QAbstractItemView::item:hover{background-color:%6;}")
            .arg(int(180 * scale))
            .arg(int(20 * scale))
            .arg(int(5 * scale))
            .arg(QLatin1String(Brand::listSelectedColour()))
            .arg(int(25 * scale))
            .arg(QLatin1String(Brand::listHoverColour())));
}

void ChooseUsbCamera::set_list(const QList<QCameraInfo> &cameras)
{
    QList<CameraDevice> devices;
    for (const QCameraInfo &c : cameras)
        devices.append(CameraDevice{c.deviceName(), c.description(), QString()});
    set_list(devices);
}

void ChooseUsbCamera::set_list(const QList<CameraDevice> &cameras)
{
    // Rows follow chooser_order, so combo row i matches m_cameras[i] and the wireless row is one
    // past the last camera.
    m_cameras = DeviceListRules::chooser_order(cameras);
    // Signals are blocked while rebuilding so clearing and adding do not reach
    // on_comboBox_currentIndexChanged; the prior blocked state is restored and m_selected is set
    // once at the end.
    const bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    QFont f(m_font_family);
    f.setPixelSize(qMax(1, int(12 * m_scale)));
    auto add_item = [&](const QString &text) {
        ui->comboBox->addItem(text);
        const int row = ui->comboBox->count() - 1;
        // Each row gets the scaled font and centred text directly as item data.
        ui->comboBox->setItemData(row, f, Qt::FontRole);
        ui->comboBox->setItemData(row, int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    };
    for (int i = 0; i < m_cameras.size(); ++i) {
        qCDebug(lcPanes) << "usb_show_list[i].description()" << m_cameras[i].description;
        add_item(m_cameras[i].description);
    }
    add_item(wifi_item_text());
    ui->comboBox->blockSignals(blocked);
    m_selected = ui->comboBox->currentIndex();
}

QStringList ChooseUsbCamera::item_texts() const
{
    QStringList out;
    for (int i = 0; i < ui->comboBox->count(); ++i)
        out << ui->comboBox->itemText(i);
    return out;
}

void ChooseUsbCamera::select_item(int index)
{
    ui->comboBox->setCurrentIndex(index);
}

void ChooseUsbCamera::refresh()
{
    // Without a client the list is left as it is.
    if (m_client)
        set_list(m_client->usable_cameras());
}

void ChooseUsbCamera::on_comboBox_currentIndexChanged(int index)
{
    m_selected = index;
}

void ChooseUsbCamera::on_confirmbtn_clicked()
{
    // Hidden first so the client's camera start happens with the chooser already off screen.
    hide();
    const QString text = ui->comboBox->currentText();
    qCDebug(lcPanes) << "usb_dev_description" << text;
    if (m_client) {
        // The wireless row is matched by its text; any other selection must index a listed camera,
        // else nothing starts.
        if (text == wifi_item_text()) {
            // The wireless camera is started at a fixed address.
            m_client->start_wifi_camera(QStringLiteral("192.168.10.123"));
        } else if (m_selected >= 0 && m_selected < m_cameras.size()) {
            const QString name = m_cameras[m_selected].device_name;
            qCDebug(lcPanes) << "usb_dev_name" << name;
            m_client->start_usb_camera(name);
        }
    }
    close();
}

void ChooseUsbCamera::set_kind(int kind)
{
    m_kind = kind;
    // The scan pane gets no cancel button.
    ui->cancelbtn->setVisible(kind != ScanPane);
}

void ChooseUsbCamera::reject()
{
    // Reject takes the cancel path too, so the client hears of it and the dialog is deleted.
    on_cancelbtn_clicked();
}

void ChooseUsbCamera::on_cancelbtn_clicked()
{
    // The dialog is only deleted later, so a second cancel before then does nothing.
    if (m_cancelled)
        return;
    m_cancelled = true;
    if (m_client) {
        // Pane index 0 gets camera_no_image(1); every other pane has its camera closed.
        if (m_pane != 0)
            m_client->close_camera();
        else
            m_client->camera_no_image(1);
    }
    hide();
    // deleteLater rather than delete, since this runs inside the dialog's own slot.
    deleteLater();
}
