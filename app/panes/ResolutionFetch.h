#pragma once
// Asking the camera for its resolution list right after a size change often
// gets an empty answer; ask again a bounded number of times.
#include <functional>

#include <QList>
#include <QString>

class ResolutionFetch
{
public:
    static constexpr int kEmptyRepeats = 10;

    struct Result
    {
        QList<QString> list;
        bool ok = false;  // a non-empty list arrived within the retries
        int requests = 0;
    };

    // Calls ask until it returns a non-empty list; after the first request and
    // kEmptyRepeats empty repeats one last request is made and the fetch gives up.
    static Result fetch(const std::function<QList<QString>()> &ask);
};
