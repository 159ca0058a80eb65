#pragma once
// Building a new database file: every table and index, and the rows a working file needs before
// its first start.
#include "data/database.h"

#include <QDate>

#include <functional>
#include <memory>

namespace kv::data {

struct NewDatabaseOptions {
    QString path;
    QString adminName;
    QString adminPassword;
    QString programVersion;
    QDate today;
    // Called at the steps of the building: "hashing" (before the administrator's password is
    // hashed), "written" (the file is complete under its temporary name) and "linked" (it has its
    // final name, the temporary name is still there).
    std::function<void(const char* step)> step;
};

// Creates the file (mode 0600; an existing file is never touched) with the schema and the seed
// rows, and opens it. The file is built under a temporary name in the same folder, committed and
// synced, and only then given its name, which refuses an existing file: whenever the building
// stops, there is either no file or a complete one. Temporary files left by a building that was
// killed are removed by the next one. On failure nothing is left behind and `error` says why, in
// Turkish.
std::unique_ptr<Database> createNewDatabase(const NewDatabaseOptions& options, QString* error);

} // namespace kv::data
