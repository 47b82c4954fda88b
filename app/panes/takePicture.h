#pragma once
// The scan-capture window: a frameless window with its own camera pane
// (TPGLWidget), the view buttons, a resolution selector, a zoom slider, the
// crop box and book scanning. "拍照" cuts the crop box (or takes the whole
// picture) out of the camera's full-resolution picture, sends it through the
// crop box to the main window and closes. The main window makes a new one for
// every scan; making one opens no camera.
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "shell/ZoomSliderModel.h"

class CapturingWidget;
class FramelessChrome;
class QMessageBox;
class TPGLWidget;

namespace Ui {
class takePicture;
}

class takePicture : public QWidget
{
    Q_OBJECT
public:
    explicit takePicture(QWidget *parent = nullptr);
    ~takePicture() override;

    void set_language(const QString &language);
    QString language() const { return m_language; }
    // Opens the scan pane's camera (just before the window is shown).
    void start_camera();

    TPGLWidget *pane() const;
    CapturingWidget *crop_box() const { return m_box; }
    // The last thing the teacher was told (a refused capture, a saved PDF).
    QString last_hint() const { return m_last_hint; }

signals:
    void send_actionnum(int actionnum);
    void send_slider_value(int slider_value);
    void send_combobox_resoltion_activewidget(int width, int height);

public slots:
    void on_closebtn_clicked();
    void on_realitybtn_clicked() { emit send_actionnum(1); }
    void on_suitablebtn_clicked() { emit send_actionnum(2); }
    void on_lrotationbtn_clicked() { emit send_actionnum(3); }
    void on_rrotationbtn_clicked() { emit send_actionnum(4); }
    void on_mirrorbtn_clicked() { emit send_actionnum(5); }
    void on_cutbtn_clicked();
    void on_photographbtn_clicked();
    void on_pdfbtn_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void set_slider_value(double imgratio, int twopointtype);
    void slot_update_combobox(int width, int height);
    void slot_update_combobox_list(QList<QString> m_list, int width, int height);
    void on_comboBox_currentIndexChanged(int index);
    void on_sub_btn_clicked();
    void on_add_btn_clicked();
    void trchange(QString language);

protected:
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    void set_crop_mode(bool on);
    void offer_remembered_box();
    void deliver(const QImage &picture);
    void tell(const QString &text);
    void on_signal_changed(bool good);
    void adaptSize(double s);
    void apply_styles();

    Ui::takePicture *ui;
    CapturingWidget *m_box = nullptr;
    FramelessChrome *m_chrome = nullptr;
    QMessageBox *m_hint = nullptr;
    ZoomSliderModel m_zoom{300};
    QString m_language = QStringLiteral("English");
    QString m_font_family = QStringLiteral("黑体");
    QStringList m_resoltion_list;
    int m_selected = 0;
    bool m_selector_busy = false;
    bool m_closing = false;
    bool m_wayland_told = false;
    int m_screen = -1;
    QString m_last_hint;
    QRect m_offered_box;
};
