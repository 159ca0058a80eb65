#pragma once
// The one-row tables: settings (dgrayr), version (surum) and the two sequence counters.
#include "core/direction.h"
#include "data/database.h"

#include <optional>

namespace kv::data {

using kv::core::Direction;

// The settings row's field; empty when the row or field is missing or cannot be read.
QString setting(Database& db, const QString& field);
DbError setSetting(Database& db, const QString& field, const QString& value);

// The settings row as the settings window edits it, whole.
struct SettingsRecord {
    QString kurumismi;
    QString mailsunucu;
    QString mailport;
    QString mailadres;
    QString mailsifre;
    QString sunucu;
    QString port;
    QString parola;
    QString veritabani;
    QString oto_yedek;

    bool operator==(const SettingsRecord&) const = default;
};

// The first row of dgrayr; every field empty when the table has no row.
DbResult<SettingsRecord> readSettings(Database& db);
// Writes every field into the first row (a table without a row gets one).
DbError writeSettings(Database& db, const SettingsRecord& record);

// surum.surum: the installed program version.
QString installedVersion(Database& db);
// surum.vt_surum: the installed database version.
QString installedDatabaseVersion(Database& db);

// The last sequence number used in a direction: 0 when the counter holds nothing; a failed read
// carries its (reported) error.
DbResult<qint64> lastSequenceNumber(Database& db, Direction d);
// Sets the direction's counter, creating its row when the table has none.
DbError setLastSequenceNumber(Database& db, Direction d, qint64 value);
// Raises the counter to `value` when it holds less; a lower number never moves it back.
DbError raiseLastSequenceNumber(Database& db, Direction d, qint64 value);

} // namespace kv::data
