#pragma once
// The settings row (dgrayr) as the settings window edits it, whole.
#include "data/database.h"

namespace kv::data {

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

} // namespace kv::data
