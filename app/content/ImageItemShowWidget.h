#pragma once
#include <QPixmap>
#include <QWidget>

// The picture area of a thumbnail: the picture letterboxed on a light grey.
class ImageItemShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImageItemShowWidget(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    // Where a picture of `picture` size is drawn inside `area`: full width
    // when the area is relatively narrower, else full height, centred.
    static QRect letterbox(const QSize &area, const QSize &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
