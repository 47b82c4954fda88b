#pragma once

#include <QtGlobal>
#include <atomic>

// The command sequence number every UDP command carries. One counter is shared
// by the whole library (owning thread and focus threads), so it is atomic.
class CommandSequence
{
public:
    // Advances and returns the byte to send: 1, 2, ..., 255, 0, 1, ...
    quint8 next();

    static CommandSequence &shared();

private:
    std::atomic<int> m_value{0};
};
