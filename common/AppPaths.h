#pragma once

#include <QString>
#include <QStringList>

// Where the program and the recorder keep their settings and the Library.
// Both programs must agree on these, so everything path-related lives here.
namespace AppPaths {

// Folder word of the settings location. It stays "Varnel" in every brand so the
// main program and the recorder always reach the same settings file.
inline constexpr const char *kSettingsWord = "Varnel";

QString baseFolder();             // user data root + "/Varnel"
QString settingsFolder();         // base + "/WirelessConfig/" (trailing slash kept)
QString settingsFile();           // settings folder + "saveset.xml"
QString cameraMemoryFile();       // settings folder + "config.xml"
QString defaultLibraryLocation(); // base + "/Data"

// The Library tree under a Library location, named by the interface language.
enum class LibraryRole { Root, Video, Image, MicroLesson, Abstract };

// True for the two languages that have a Library tree ("Chinese", "English").
bool hasLibraryNames(const QString &language);

// Name of one folder of the tree, with its leading "/" ("/Library", "/Image", ...).
// Empty for a language without names.
QString libraryName(const QString &language, LibraryRole role);

// Full path of one folder: location + root name (+ sub-folder name). Empty for a
// language without names.
QString libraryFolder(const QString &location, const QString &language, LibraryRole role);

// Root first, then the four sub-folders; empty for a language without names.
QStringList libraryFolders(const QString &location, const QString &language);

// Creates whatever is missing of the tree (with missing parents). True when every
// folder of the tree exists afterwards; false for a language without names.
bool makeLibraryTree(const QString &location, const QString &language);

// True when a language with names is given and any folder of its tree is missing
// under location. Nothing is created.
bool libraryTreeIncomplete(const QString &location, const QString &language);

// The Library location to use for a stored one: the default location when the
// stored one is empty or its tree (for this language) is incomplete, else itself.
QString checkedLibraryLocation(const QString &stored, const QString &language);

// Removes trailing "/" and "\" characters, one by one.
QString trimTrailingSeparators(QString path);

} // namespace AppPaths
