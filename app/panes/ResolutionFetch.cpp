/*
 * Asks once, then asks again while the answer stays empty. After kEmptyRepeats empty repeats it
 * makes one last request and returns with ok false.
 */
#include "panes/ResolutionFetch.h"

#include "panes/PanesLog.h"

ResolutionFetch::Result ResolutionFetch::fetch(const std::function<QList<QString>()> &ask)
{
    Result r;
    r.list = ask();
    r.requests = 1;
    int repeats = 0;
    while (r.list.isEmpty()) {
        // With kEmptyRepeats at 10 the worst case is 12 requests: the first, 10 repeats, then this
        // last one. Its list is returned even if it is non-empty, but ok stays false.
        if (repeats >= kEmptyRepeats) {
            r.list = ask();
            ++r.requests;
            qCDebug(lcPanes) << "获取列表次数:" << repeats + 1;
            return r;  // not ok, whatever the last answer was
        }
        ++repeats;
        r.list = ask();
        ++r.requests;
    }
    r.ok = true;
    return r;
}
