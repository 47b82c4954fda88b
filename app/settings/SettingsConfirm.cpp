/*
 * Runs the settings dialog's confirm step against a SettingsHost. Format and naming values go into
 * the host first, then a Library location is chosen by trying to build the trees, then location,
 * DPI and mode are stored, a language change is asked about and applied, and everything is written
 * and read back. Tree making and the language question come in as callables, so the flow runs
 * without widgets.
 */
#include "settings/SettingsConfirm.h"

#include "settings/SettingsHost.h"
#include "AppPaths.h"

#include "LogCategories.h"

namespace {

void store_if_set(QString &target, const QString &value)
{
    // An empty radio value means nothing in that group was checked, so the stored value is kept
    // rather than cleared.
    if (!value.isEmpty())
        target = value;
}

// Asks before switching to `language` when it is chosen but not current; on OK
// switches, persists and reloads the translations at once.
void maybe_switch_language(SettingsHost &host, const SettingsForm &form, const QString &language,
                           const SettingsConfirm::LanguageQuestion &ask, SettingsConfirm::Result &result)
{
    SettingsValues v = host.settings_values();
    // Returns unless the form picked this language and the host is not already on it; since the
    // form holds one language, the two calls in run ask at most once.
    if (form.language != language || v.language == language)
        return;
    // Recorded as asked even when the answer turns out to be Cancel.
    result.asked << language;
    if (!ask(language))
        return;
    v.language = language;
    host.set_settings_values(v);
    // Written, read back and translations reloaded at once, so the new language is in place before
    // run writes again at its end.
    host.write_saveset();
    host.read_saveset();
    host.load_translations();
    result.languageChanged = true;
}

} // namespace

bool SettingsConfirm::make_both_trees(const QString &location)
{
    // Both trees, whatever the language, so a later switch finds its folders.
    const bool chinese = AppPaths::makeLibraryTree(location, QStringLiteral("Chinese"));
    // Both trees are attempted even when the first fails, because each call is made before the
    // results are combined; true only when both succeed.
    const bool english = AppPaths::makeLibraryTree(location, QStringLiteral("English"));
    return chinese && english;
}

SettingsConfirm::Result SettingsConfirm::run(SettingsHost &host, const SettingsForm &form,
                                             const QString &defaultLocation, const TreeMaker &makeTrees,
                                             const LanguageQuestion &ask)
{
    Result result;

    SettingsValues v = host.settings_values();
    store_if_set(v.pictureformat, form.pictureformat);
    store_if_set(v.namingmode, form.namingmode);
    // Copied even when empty, so clearing the suffix field clears the stored suffix.
    v.namingsuffix = form.namingsuffix;
    store_if_set(v.videoformat, form.videoformat);
    store_if_set(v.videodefinition, form.videodefinition);
    host.set_settings_values(v);

    // The entered location first, then once the default one. A location that
    // cannot be made even by default ends the attempt instead of looping.
    QStringList candidates;
    const QString entered = AppPaths::trimTrailingSeparators(form.path);
    if (!entered.isEmpty())
        candidates << entered;
    const QString fallback = AppPaths::trimTrailingSeparators(defaultLocation);
    // When the trimmed entry already equals the default, the default is not tried a second time;
    // an empty entry leaves the default as the only candidate.
    if (!candidates.contains(fallback))
        candidates << fallback;

    QString location;
    for (const QString &candidate : candidates) {
        // Set before each attempt, so on failure it names the last location tried, which the
        // dialog shows in its warning.
        result.path = candidate;
        if (makeTrees(candidate)) {
            location = candidate;
            break;
        }
        qCDebug(lcSettings) << "创建失败" << candidate;
    }
    if (location.isEmpty()) {
        // Returns before location, DPI and language are touched and before write_saveset, so
        // nothing reaches disk; the format values set above stay only in the host's memory.
        result.outcome = Outcome::Failed;
        return result;
    }
    // Example: the entry fails and the default succeeds, so the outcome is SavedAtDefault and
    // rejected holds the entry.
    result.outcome = (location == entered) ? Outcome::Saved : Outcome::SavedAtDefault;
    if (!entered.isEmpty() && location != entered)
        result.rejected = entered;

    // Fetched again rather than reusing v, so it holds whatever the host kept after the first set.
    v = host.settings_values();
    v.openfilepath = location;
    v.DPIzoom = QString::number(form.dpi);
    store_if_set(v.automode, form.automode);
    host.set_settings_values(v);

    // Runs after the location is stored, so a language switch's own write_saveset also persists
    // the new location.
    maybe_switch_language(host, form, QStringLiteral("English"), ask, result);
    maybe_switch_language(host, form, QStringLiteral("Chinese"), ask, result);

    // Persists everything even when no language changed.
    host.write_saveset();
    host.read_saveset();
    return result;
}
