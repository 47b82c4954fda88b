#pragma once

#include <QByteArray>
#include <QtGlobal>

// Byte layouts of the wireless camera's three UDP commands.
class UdpCommand
{
public:
    static constexpr int kGetResolutionSize = 14;
    static constexpr int kSetResolutionSize = 19;
    static constexpr int kAutoFocusSize = 24;

    static QByteArray getResolutionList(quint8 sequence);
    static QByteArray setResolution(int width, int height, quint8 sequence);
    static QByteArray autoFocus(bool focusOn, quint8 sequence);

    // The camera firmware reads sizes as at most four hex digits: a value
    // above 0xFFFF keeps only its leading four digits.
    static quint16 fitDimension(int value);
};
