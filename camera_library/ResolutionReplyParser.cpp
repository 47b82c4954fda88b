/*
 * Checks and decodes the camera's resolution-list reply into size records.
 */
#include "ResolutionReplyParser.h"

#include <algorithm>

bool ResolutionReplyParser::isUsableReply(const QByteArray &datagram)
{
    return datagram.startsWith("RETCMD") && datagram.size() > kPayloadOffset;
}

QList<RESOLUTION_LIST> ResolutionReplyParser::parse(const QByteArray &payload)
{
    QList<RESOLUTION_LIST> records;
    if (payload.size() < 2)
        return records;
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    // The count is big-endian and the sizes little-endian: payload 00 02 80 07 38 04 .. 00 05 D0
    // 02 .. gives 1920x1080 and 1280x720.
    const int count = int(p[0]) * 256 + int(p[1]);
    for (int i = 0; i < count; ++i) {
        // Entries are five bytes apart but only their first four are read, so the last entry is
        // kept without its fifth byte.
        const int o = 2 + 5 * i;
        if (o + 4 > payload.size())
            break;
        const int width = int(p[o]) + 256 * int(p[o + 1]);
        const int height = int(p[o + 2]) + 256 * int(p[o + 3]);
        const bool known = std::any_of(records.cbegin(), records.cend(), [&](const RESOLUTION_LIST &r) {
            return r.width == width && r.height == height;
        });
        if (known)
            continue;
        RESOLUTION_LIST record;
        record.name = QString::number(width) + QLatin1Char('x') + QString::number(height);
        record.width = width;
        record.height = height;
        record.raw = payload.mid(o, 4);
        records.append(record);
    }
    // Sorted stably on width only, so equal widths such as 1280x720 and 1280x960 keep their reply
    // order.
    std::stable_sort(records.begin(), records.end(),
                     [](const RESOLUTION_LIST &a, const RESOLUTION_LIST &b) { return a.width > b.width; });
    return records;
}
