#pragma once
#include <QString>

// What a typed name in a thumbnail's rename editor becomes. Names that would
// move the file elsewhere or hide it are refused, and an existing file is
// never replaced.
class RenameRule
{
public:
    enum class Refusal {
        None,       // rename to newPath
        Unchanged,  // the same name again: nothing to do
        Empty,      // nothing (or only blanks) typed
        Separator,  // "/" or "\" would leave the folder
        LeadingDot, // ".x", "." and ".." would hide the file or name a folder
        Clash,      // another file already has the name
    };

    struct Plan
    {
        Refusal refusal = Refusal::None;
        QString newName;
        QString newPath;
    };

    // The typed name keeps the old suffix when it has none of its own (no
    // "." followed by at least one character).
    static Plan plan(const QString &oldPath, const QString &typed);
};
