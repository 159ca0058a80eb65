#pragma once
// The one-field lists: summaries, institutions, departments, document kinds, periods and the
// archive categories, cupboards and files. Names are unique without regard to Turkish case.
#include "data/database.h"

#include <QStringList>

namespace kv::data {

enum class Lookup { Summaries, Institutions, Departments, DocumentKinds, Periods, ArchiveCategories, ArchiveCupboards, ArchiveFiles };

struct LookupTable {
    const char* table;
    const char* field;
};
LookupTable lookupTable(Lookup which);

// Every entry: periods newest first; the others by name (Turkish alphabetical order, the kv_name
// collation), or in stored order when `storedOrder`.
QStringList lookupEntries(Database& db, Lookup which, bool storedOrder = false);
// Entries beginning with / containing `text` (Turkish case ignored), by name.
QStringList lookupEntriesMatching(Database& db, Lookup which, const QString& text, MatchKind kind);
// Adds a name; DbError::Duplicate when it is already listed (nothing written).
DbError addLookupEntry(Database& db, Lookup which, const QString& name);
// Removes the entry with exactly this name.
DbError removeLookupEntry(Database& db, Lookup which, const QString& name);

} // namespace kv::data
