#pragma once
// Building a new database file: every table and index, and the rows a working file needs before
// its first start.
#include "data/database.h"

#include <QDate>
#include <memory>

namespace kv::data {

struct NewDatabaseOptions {
    QString path;
    QString adminName;
    QString adminPassword;
    QString programVersion;
    QDate today;
};

// Creates the file (mode 0600; an existing file is never touched) with the schema and the seed
// rows. On failure nothing is left behind and `error` says why, in Turkish.
std::unique_ptr<Database> createNewDatabase(const NewDatabaseOptions& options, QString* error);

} // namespace kv::data
