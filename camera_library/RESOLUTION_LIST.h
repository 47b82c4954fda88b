#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One size the wireless camera offers, as listed in its "RETCMD" reply.
struct RESOLUTION_LIST
{
    QString name; // "1920x1080"
    int width = 0;
    int height = 0;
    QByteArray raw; // the entry's four size bytes as received
};

Q_DECLARE_METATYPE(RESOLUTION_LIST)
