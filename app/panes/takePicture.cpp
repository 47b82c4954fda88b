#include "takePicture.h"

takePicture::takePicture(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("扫描拍照"));
}

void takePicture::start_camera() {}

void takePicture::trchange(QString language)
{
    m_language = language;
    setWindowTitle(tr("扫描拍照"));
}
