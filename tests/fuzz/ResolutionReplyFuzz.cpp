// Arbitrary datagrams through the resolution reply parser.
#include "ResolutionReplyParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    // Only replies that isUsableReply accepts are parsed, and parsing starts at kPayloadOffset.
    if (!ResolutionReplyParser::isUsableReply(datagram))
        return 0;
    const auto records = ResolutionReplyParser::parse(datagram.mid(ResolutionReplyParser::kPayloadOffset));
    // Widths may not rise between neighbours: 8 then 4 passes, 4 then 8 aborts, and equal widths
    // pass.
    for (int i = 1; i < records.size(); ++i) {
        if (records[i].width > records[i - 1].width)
            abort();
    }
    // Each record's raw field must hold exactly four bytes.
    for (const auto &r : records) {
        if (r.raw.size() != 4)
            abort();
    }
    return 0;
}
