#pragma once
#include <QString>

// File operations behind the thumbnails' menu. None of them replaces an
// existing file, and every outcome is returned so the caller can report it.
class FileActions
{
public:
    enum class Outcome {
        Done,
        Missing, // the file is no longer there
        Clash,   // the target already exists
        Failed,  // the system refused (permissions, full disk, no trash)
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString source;
        QString target;
        bool ok() const { return outcome == Outcome::Done; }
    };

    // Into the desktop's trash, so a mis-click loses nothing.
    static Result moveToTrash(const QString &path);
    static Result moveInto(const QString &path, const QString &folder);
    static Result copyInto(const QString &path, const QString &folder);
    static Result rename(const QString &path, const QString &newPath);
};
