#pragma once

#include "SaveSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

class SettingsHost;

// What the settings dialog shows when its confirm button is pressed. An empty
// radio value means no radio of that group is checked; it leaves the setting.
struct SettingsForm {
    QString pictureformat;
    QString namingmode;
    QString namingsuffix;
    QString videoformat;
    QString videodefinition;
    QString path;
    int dpi = 50;
    QString automode;
    QString language;
};

// The settings dialog's confirm flow without widgets: store the values in the
// host, create both Library trees under the chosen location, ask before a real
// language change, persist.
class SettingsConfirm
{
public:
    // Creates both trees under a location; true when every folder exists after.
    using TreeMaker = std::function<bool(const QString &location)>;
    // Asks whether to switch to the language ("English"/"Chinese"); true = OK.
    using LanguageQuestion = std::function<bool(const QString &language)>;

    enum class Outcome {
        Saved,           // saved with the entered location
        SavedAtDefault,  // entered location unusable; saved with the default one
        Failed,          // not even the default location could be made; nothing saved
    };
    struct Result {
        Outcome outcome = Outcome::Saved;
        QString path;              // location stored (or the last one tried)
        QString rejected;          // the entered location when it could not be used
        QStringList asked;         // languages the question was asked for
        bool languageChanged = false;
    };

    static Result run(SettingsHost &host, const SettingsForm &form, const QString &defaultLocation,
                      const TreeMaker &makeTrees, const LanguageQuestion &ask);

    // The real tree maker: the Chinese and the English tree, both, whatever the language.
    static bool make_both_trees(const QString &location);
};
