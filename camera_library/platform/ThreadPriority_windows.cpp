/*
 * Lowers only the calling thread, to below-normal priority; returns false when Windows refuses.
 */
#include "ThreadPriority.h"

#include <windows.h>

namespace ostrel {

bool lowerCurrentThreadPriority()
{
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) != 0;
}

} // namespace ostrel
