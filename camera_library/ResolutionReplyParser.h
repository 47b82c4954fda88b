#pragma once

#include "RESOLUTION_LIST.h"

#include <QByteArray>
#include <QList>

// Reads the camera's answer to the get-resolution-list command.
class ResolutionReplyParser
{
public:
    static constexpr int kPayloadOffset = 14;

    // True for a "RETCMD" datagram long enough to carry a payload.
    static bool isUsableReply(const QByteArray &datagram);

    // payload = reply bytes from offset 14 on. Duplicates are dropped and the
    // result is ordered widest first; entries cut off by the datagram's end
    // are not read.
    static QList<RESOLUTION_LIST> parse(const QByteArray &payload);
};
