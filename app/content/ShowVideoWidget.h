#pragma once
#include <QString>
#include <QWidget>

// Media player pane of a multi-view slot. Placeholder until the player lands:
// it keeps its number and file but plays nothing.
class ShowVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShowVideoWidget(QWidget* parent = nullptr);

    void set_svw_num(int num) { m_num = num; }
    int svw_num() const { return m_num; }
    void play_file(const QString& filename);
    void stop_play();
    void adaptSize(double scale);

signals:
    // The pane gives its slot back to the camera pane of the same number.
    void send_svwbacknum(int num);

private:
    int m_num = 0;
    QString m_file;
};
