#pragma once
// Where the program keeps its data.
//
// The data folder is $KALVESTA_HOME when set; else the program's own folder when the database file
// is there (a portable install); else the per-user application data folder. The database file
// `evraklar.dll` and the `docs` folder of archived page images sit in it.
#include <QString>

namespace kv::core {

inline constexpr const char* kDatabaseFileName = "evraklar.dll";
inline constexpr const char* kApplicationName = "Kalvesta";

// `programFolder` empty means the folder of the running executable.
QString dataFolder(const QString& programFolder = {});
QString databasePath(const QString& programFolder = {});
QString docsFolder(const QString& programFolder = {});

// Creates `path` and every missing folder above it with mode 0700 (whatever the umask): the data
// folder and docs/ hold the office's correspondence. An existing folder is left as it is. False,
// with the reason in `error`, when a folder cannot be made.
bool makePrivateFolder(const QString& path, QString* error = nullptr);

} // namespace kv::core
