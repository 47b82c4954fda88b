// Feeds arbitrary picture-stream bytes, split at input-chosen points, to the
// frame taker; every frame it yields must be a well-formed slice.
#include "FrameTaker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = size_t(data[0] % 64) + 1;
    FrameTaker taker;
    TakenFrame frame;
    for (size_t off = 1; off < size; off += chunk) {
        const size_t n = off + chunk <= size ? chunk : size - off;
        taker.append(reinterpret_cast<const char *>(data + off), int(n));
        while (taker.take(frame)) {
            if (frame.jpeg.isEmpty() || quint32(frame.jpeg.size()) > FrameTaker::kMaxPayload)
                abort();
        }
        if (taker.buffered() > int(size) + FrameTaker::kHeaderSize)
            abort();
    }
    return 0;
}
