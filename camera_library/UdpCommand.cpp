/*
 * Builds the camera's fixed-size, zero-filled UDP commands, writing 16-bit values low byte first.
 */
#include "UdpCommand.h"

namespace {
void putLe16(QByteArray &bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}
} // namespace

QByteArray UdpCommand::getResolutionList(quint8 sequence)
{
    QByteArray bytes(kGetResolutionSize, '\0');
    bytes.replace(0, 6, "SETCMD");
    // The sequence byte sits at 6 here, but at 7 in setResolution and at 4 in autoFocus.
    bytes[6] = char(sequence);
    bytes[10] = 0x09;
    return bytes;
}

QByteArray UdpCommand::setResolution(int width, int height, quint8 sequence)
{
    QByteArray bytes(kSetResolutionSize, '\0');
    bytes.replace(0, 6, "SETCMD");
    bytes[6] = 0x08;
    bytes[7] = char(sequence);
    bytes[10] = 0x08;
    bytes[12] = 0x05;
    // A width of 1920 is written as 80 07 at offsets 14 and 15.
    putLe16(bytes, 14, fitDimension(width));
    putLe16(bytes, 16, fitDimension(height));
    bytes[18] = 0x19;
    return bytes;
}

QByteArray UdpCommand::autoFocus(bool focusOn, quint8 sequence)
{
    QByteArray bytes(kAutoFocusSize, '\0');
    bytes[0] = char(0x99);
    bytes[1] = char(0x99);
    bytes[2] = 0x24;
    bytes[4] = char(sequence);
    bytes[8] = focusOn ? 0x01 : 0x00;
    return bytes;
}

quint16 UdpCommand::fitDimension(int value)
{
    quint32 v = quint32(value);
    // Drops one hex digit per step: 0x12345 becomes 0x1234, and -1, read as 0xFFFFFFFF, becomes
    // 0xFFFF.
    while (v > 0xFFFFu)
        v >>= 4;
    return quint16(v);
}
