#pragma once
// The mode-button panel of a camera pane: select camera, scan, local picture,
// local video. A native window of its own, so it stays above the camera
// library's surface.
#include <QString>
#include <QWidget>

class QPushButton;

class PanePanel : public QWidget
{
    Q_OBJECT
public:
    explicit PanePanel(QWidget *parent = nullptr);

    // The single view offers only the device choice.
    void set_single_view(bool single);
    void set_font_family(const QString &family);
    void adaptSize(double s);
    void apply_texts();

    QPushButton *selectcamerabtn() const { return m_selectcamerabtn; }
    QPushButton *photographbtn() const { return m_photographbtn; }
    QPushButton *scanmgrbtn() const { return m_scanmgrbtn; }
    QPushButton *showvideobtn() const { return m_showvideobtn; }

private:
    QPushButton *make_button(const char *object_name, const char *image);

    QPushButton *m_selectcamerabtn = nullptr;
    QPushButton *m_photographbtn = nullptr;
    QPushButton *m_scanmgrbtn = nullptr;
    QPushButton *m_showvideobtn = nullptr;
    QString m_font_family = QStringLiteral("黑体");
    bool m_single = false;
};
