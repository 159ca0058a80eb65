#pragma once
// The settings row (dgrayr) as the settings window edits it, whole, and the counters' values as
// their field can take them.
#include "data/database.h"

#include <optional>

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

// A counter's text as its whole-number field takes it: digits only (blanks around are ignored);
// nullopt for anything else ("abc", "4.5", "-3", empty).
std::optional<qint64> counterValue(const QString& text);

} // namespace kv::data
