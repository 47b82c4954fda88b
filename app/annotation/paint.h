#pragma once
// The floating annotation toolbar: a blue strip of buttons above the canvas
// that turns drawing on and off, picks width and colour, clears, minimises or
// restores the main window and saves a screenshot into the Library. It is a
// window of its own with the canvas as parent and drives the canvas directly.
#include <QMenu>
#include <QWidget>

class DrawWidget;
class QPushButton;

namespace Ui {
class paint;
}

class paint : public QWidget
{
    Q_OBJECT
public:
    explicit paint(DrawWidget *canvas);
    ~paint() override;

    void adaptSize();
    // A move made by the program (the main window placing the toolbar).
    void place(const QRect &geometry);

    bool penActive() const { return m_penActive; }
    bool desktopMode() const { return m_desktopMode; }
    bool collapsed() const { return m_collapsed; }
    QMenu *widthMenu() { return &m_widthMenu; }
    QMenu *alphaMenu() { return &m_alphaMenu; }
    QMenu *styleMenu() { return &m_styleMenu; }
    // The actions in the order of their menus (style: all four, one shown).
    QList<QAction *> widthActions() const { return m_widthActions; }
    QList<QAction *> alphaActions() const { return m_alphaActions; }
    QList<QAction *> styleActions() const { return m_styleActions; }

signals:
    void send_actionnum_widgetnum(bool isshow);
    void send_screenshot_sysset_need();
    void recordwidget_status(bool status);

public slots:
    void on_paint_desktopBtn_clicked();
    void on_paint_colorbtn_clicked();
    void on_packupbtn_clicked();
    void on_paint_cancelbtn_clicked();
    void on_paint_arrowbtn1_clicked();
    void on_paint_curvebtn2_clicked();
    void on_paint_curvebtn3_clicked();
    void on_paint_flashlinebtn_clicked();
    void on_paint_bkEraserbtn_clicked();
    void on_paint_clearbtn_clicked();
    void on_paint_linetypebtn_clicked();
    void on_paint_linewidthbtn_clicked();
    void on_paint_alphabtn_clicked();
    void on_paint_savebtn_clicked();
    void save_screenshot_pic(QString pictrueformat, QString namingmode, QString namingsuffix, QString openfilepath,
                             QString language);
    void trchange(QString language);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bring_canvas_up();
    void apply_size();
    double scale() const;
    void fill_menus();
    void retranslate_menus();
    void pop_up(QMenu *menu, QPushButton *button);
    void set_pen_look(bool active);
    QList<QPushButton *> folding_buttons() const;
    void report_save(const QString &text);

    Ui::paint *ui;
    DrawWidget *m_canvas;
    QMenu m_widthMenu;
    QMenu m_alphaMenu;
    QMenu m_styleMenu;
    QList<QAction *> m_widthActions;
    QList<QAction *> m_alphaActions;
    QList<QAction *> m_styleActions;
    bool m_desktopMode = false;
    bool m_collapsed = false;
    int m_screenNumber = -1;
    bool m_placedByMainWindow = false;
    bool m_dragging = false;
    QPoint m_dragOrigin;
    bool m_penActive = false;
    QString m_fontFamily = QStringLiteral("黑体");
};
