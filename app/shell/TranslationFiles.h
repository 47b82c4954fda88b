#pragma once
#include <QString>

// Which catalogue files the two translators load for a language. The files
// lie in the program's folder; an unknown language loads nothing.
class TranslationFiles
{
public:
    static QString programFile(const QString& folder, const QString& language);
    static QString qtFile(const QString& folder, const QString& language);
};
