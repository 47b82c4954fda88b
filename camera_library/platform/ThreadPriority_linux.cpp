#include "ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace ostrel {

namespace {
// Ten steps of nice weigh a thread about a tenth of a normal one, so eight
// busy camera threads together still ask less than the interface thread. A
// thread that is alone on an idle processor runs just as fast.
constexpr int kNiceSteps = 10;
constexpr int kWeakestNice = 19;
} // namespace

// Linux keeps a nice value per thread: PRIO_PROCESS with a thread id changes
// that thread alone (with the process id it would be the main thread).
bool lowerCurrentThreadPriority()
{
    const id_t thread = id_t(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, thread, std::min(current + kNiceSteps, kWeakestNice)) == 0;
}

} // namespace ostrel
