#pragma once
// How the recorder reads saveset.xml: the shared reader, but never writing the
// file back, no replacement of a missing Library location, and the monitor
// number limited to the first two monitors.
#include "SaveSettings.h"

namespace RecorderSettings {
// Reads path over the defaults. Also answers whether the Library root is set.
SettingsValues read(const QString &path);
// Translation files for a language: {program texts, Qt texts}, relative to the
// program folder; both empty for a language without translations.
QStringList translationFiles(const QString &language);
}
