#pragma once

#include <QString>

// The per-user folder under which the settings folder word is placed.
// Linux: the XDG data location ($XDG_DATA_HOME or ~/.local/share).
// Windows: "C:/Users/<home folder name>/AppData/Roaming", built from fixed
// pieces as the program has always done (the real profile location is not asked).
namespace AppPathsPlatform {
QString userDataRoot();
}
