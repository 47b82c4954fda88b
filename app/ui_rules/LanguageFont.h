#pragma once
#include <QString>

// The font family every window takes for a language: "黑体" for Chinese,
// "Arial" for English. Other languages keep whatever the window had.
class LanguageFont
{
public:
    // Empty for a language without a font of its own.
    static QString familyFor(const QString &language);
    // The family for `language`, or `current` when it has none.
    static QString familyFor(const QString &language, const QString &current);
};
