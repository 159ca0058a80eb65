#pragma once
// The one-row tables: settings (dgrayr), version (surum) and the two sequence counters.
#include "data/database.h"

#include <optional>

namespace kv::data {

enum class Direction { Incoming, Outgoing };

// "evrgelen" / "evrgiden" and their counter tables.
const char* documentTable(Direction d);
const char* counterTable(Direction d);

// The settings row's field, or an empty text when the row or field is missing.
QString setting(Database& db, const QString& field);
DbError setSetting(Database& db, const QString& field, const QString& value);

// surum.surum / surum.vt_surum.
QString installedVersion(Database& db);
QString databaseVersion(Database& db);

// The last sequence number used in a direction; 0 when the counter holds nothing.
qint64 lastSequenceNumber(Database& db, Direction d);
DbError setLastSequenceNumber(Database& db, Direction d, qint64 value);

} // namespace kv::data
