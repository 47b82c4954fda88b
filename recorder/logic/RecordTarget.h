#pragma once
// Where a new recording goes: the Library's video folder for the language, the
// library's scratch folder, and the file name by the Library naming rule.
#include <QString>

namespace RecordTarget {
// openfilepath + "/资料库/视频/" (Chinese) or "/Library/Video/" (English,
// Korean); empty for any other language.
QString videoFolder(const QString &openfilepath, const QString &language);
// openfilepath + "/Library/Video/temp", whatever the language.
QString tempFolder(const QString &openfilepath);
// Full path of the new file: folder + name + "." + videoformat.
QString filePath(const QString &folder, const QString &namingmode, const QString &namingsuffix,
                 const QString &videoformat);
}
