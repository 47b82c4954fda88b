/*
 * One process-wide atomic counter gives each outgoing command its one-byte sequence number.
 */
#include "CommandSequence.h"

quint8 CommandSequence::next()
{
    int current = m_value.load(std::memory_order_relaxed);
    int advanced = 0;
    do {
        // The counter runs 1..256; 256 is sent as byte 0, and the next call starts again at 1.
        advanced = current <= 255 ? current + 1 : 1;
    } while (!m_value.compare_exchange_weak(current, advanced, std::memory_order_relaxed));
    return quint8(advanced & 0xFF);
}

CommandSequence &CommandSequence::shared()
{
    static CommandSequence sequence;
    return sequence;
}
