/*
 * Checks a typed name in a fixed order (empty, separator, leading dot, unchanged, taken) and
 * builds the target path in the old file's folder.
 */
#include "RenameRule.h"

#include <QDir>
#include <QFileInfo>

RenameRule::Plan RenameRule::plan(const QString &oldPath, const QString &typed)
{
    Plan p;
    if (typed.trimmed().isEmpty()) {
        p.refusal = Refusal::Empty;
        return p;
    }
    if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) || typed.contains(QChar(0))) {
        p.refusal = Refusal::Separator;
        return p;
    }
    if (typed.startsWith(QLatin1Char('.'))) {
        p.refusal = Refusal::LeadingDot;
        return p;
    }
    const QFileInfo old(oldPath);
    const int dot = typed.lastIndexOf(QLatin1Char('.'));
    const bool ownSuffix = dot >= 0 && dot < typed.size() - 1;
    const QString suffix = old.suffix();
    // Example: "trip" for "a.jpg" becomes "trip.jpg"; "trip." has nothing after its dot, so it
    // becomes "trip..jpg".
    p.newName = (ownSuffix || suffix.isEmpty()) ? typed : typed + QLatin1Char('.') + suffix;
    p.newPath = old.dir().filePath(p.newName);
    if (p.newName == old.fileName())
        p.refusal = Refusal::Unchanged;
    else if (QFileInfo::exists(p.newPath) || QFileInfo(p.newPath).isSymLink())
        p.refusal = Refusal::Clash;
    return p;
}
