#pragma once

#include "CSDLShow.h"
#include "TestPicture.h"

#include <QBuffer>
#include <QImage>

// Numbered test pictures as JPEG, as the camera simulator sends them, and
// their decode into a display surface.
inline QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

inline QByteArray testJpeg(int w, int h, quint32 counter = 0)
{
    return jpegOf(TestPicture::render(w, h, counter));
}

inline int decode(CSDLShow &show, const QByteArray &jpeg)
{
    return show.decodeJpeg(reinterpret_cast<const uchar *>(jpeg.constData()), jpeg.size());
}
