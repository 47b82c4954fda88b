#pragma once
// The one naming rule for new files in the Library (snapshots, scans,
// annotation screenshots, recordings). Pure Qt Core so the recorder links it too.
#include <QString>

// Returns folder + a new base name, without extension. mode "time" gives a
// "yyyy-MM-dd hh-mm-ss-zzz" stamp; any other mode gives prefix + "_" + a
// four-digit counter one above the highest number already in the folder.
QString make_library_file_name(const QString &folder, const QString &mode, const QString &prefix);

// The counter part of the rule on its own: the highest number among the
// entry names that start with prefix + "_" (0 when none).
int library_highest_number(const QStringList &entry_names, const QString &prefix);

// Formats n with at least four digits ("0001", "0100", "1000", "12345").
QString library_counter_text(int n);

// make_library_file_name + "." + extension, made unique: when the time stamp
// names a file that already exists (two saves in one millisecond) a "_2",
// "_3", ... suffix is added so the earlier file is never overwritten. Counter
// names are unique by construction and are returned unchanged.
QString make_unique_library_path(const QString &folder, const QString &mode, const QString &prefix,
                                 const QString &extension);
