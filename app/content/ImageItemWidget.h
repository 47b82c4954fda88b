#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ImageItemShowWidget;

// One thumbnail of the file manager: number badge, "x", picture, check box,
// name and rename editor, with a menu for rename, delete, move and copy. The
// item never touches files except to rename its own; everything else it asks
// of the file manager by an action number.
class ImageItemWidget : public QWidget
{
    Q_OBJECT
public:
    // Action numbers sent with send_action_num.
    enum Action { Gone = 0, Delete = 1, Pdf = 2, Print = 3, Export = 4, Move = 5, Copy = 6, DeleteThis = 7 };

    explicit ImageItemWidget(QWidget *parent = nullptr);

    // The look of every item, set once on the list that holds them (parsing
    // it per item would cost more than decoding its picture).
    static QString styleSheet();

    void setItemContent(const QString &number, const QString &path, const QPixmap &picture);
    void setNumber(int number);
    void adaptSize(double s);

    int number() const { return m_number; }
    QString path() const { return m_path; }
    bool isTicked() const;
    void setTicked(bool ticked);
    QString shownName() const;
    bool isRenaming() const;
    QLineEdit *editor() const { return m_editor; }

signals:
    void send_action_num(int widget_num, int action_num);
    void send_mouse_pressed();
    // A rename was refused or failed; the text says why.
    void send_message(const QString &text);

public slots:
    void on_closebtn_clicked();
    void on_action_delete_triggered();
    void on_action_pdf_triggered();
    void on_action_print_triggered();
    void on_action_export_triggered();
    void on_action_rename_triggered();
    void lineedit_finish();
    void on_action_move_triggered();
    void on_action_copy_triggered();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void makeMenu();
    void applyFonts();
    void finishEditing();
    QString refusalText(int refusal) const;

    QPushButton *m_closebtn = nullptr;
    ImageItemShowWidget *m_picture = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_name = nullptr;
    QCheckBox *m_check = nullptr;
    QLineEdit *m_editor = nullptr;
    QString m_fontFamily = QStringLiteral("Arial");
    int m_fontSize = 9;
    int m_badgeSize = 10;
    int m_buttonSize = 10;
    int m_nameWidth = 90;
    int m_nameHeight = 22;
    int m_number = 0;
    QString m_path;
};
