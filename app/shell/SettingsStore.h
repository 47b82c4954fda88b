#pragma once
#include <QString>

struct SettingsValues;

// The program's settings file and Library folders at the user's data place.
namespace SettingsStore {
// The settings folder, and the default Library tree when the language has one.
void make_folders(const QString& language);
// Reads saveset.xml into `values` (missing or broken: defaults stay) and
// replaces an unusable Library location by the default one.
void read(SettingsValues& values);
bool write(const SettingsValues& values);
} // namespace SettingsStore
