/*
 * Reads and writes the single settings row of dgrayr as one SettingsRecord. One table, kFields,
 * pairs each column name with the record member that holds it. readSettings and writeSettings both
 * walk that table, so they touch the same columns in the same order, and a new column needs only
 * one new entry there. Writing runs inside a transaction: it first makes sure a row exists, then
 * updates every column of the lowest-rowid row, which is the row readSettings reads.
 */
#include "data/settingsrow.h"

namespace kv::data {

namespace {

// Binds one dgrayr column name to the SettingsRecord member holding it, through a pointer to
// member, so one loop can read or write any column.
struct FieldRef {
    const char* name;
    QString SettingsRecord::*member;
};

// The order of these entries is the order of the SET items and of the bound values in
// writeSettings, so the two always line up.
const FieldRef kFields[] = {
    {"kurumismi", &SettingsRecord::kurumismi}, {"mailsunucu", &SettingsRecord::mailsunucu},
    {"mailport", &SettingsRecord::mailport},   {"mailadres", &SettingsRecord::mailadres},
    {"mailsifre", &SettingsRecord::mailsifre}, {"sunucu", &SettingsRecord::sunucu},
    {"port", &SettingsRecord::port},           {"parola", &SettingsRecord::parola},
    {"veritabani", &SettingsRecord::veritabani}, {"oto_yedek", &SettingsRecord::oto_yedek},
};

} // namespace

DbResult<SettingsRecord> readSettings(Database& db)
{
    DbResult<SettingsRecord> out;
    const Rows rows = db.select({QStringLiteral("SELECT * FROM dgrayr ORDER BY rowid LIMIT 1"), {}});
    // The error is copied before the empty check, so a failed select returns an all-empty record
    // that still carries its error.
    out.error = rows.error;
    if (rows.empty())
        return out;
    const QVariantMap& row = rows.front();
    for (const FieldRef& f : kFields)
        out.value.*f.member = row.value(QLatin1String(f.name)).toString();
    return out;
}

DbError writeSettings(Database& db, const SettingsRecord& record)
{
    // The insert below and the update that fills the row are committed together by tx.commit.
    Transaction tx(db);
    if (!tx.begun().ok())
        return tx.begun();
    // The insert only happens when the table is empty, so calling this twice never adds a second
    // row.
    if (DbError e = db.exec({QStringLiteral("INSERT INTO dgrayr (kurumismi) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM dgrayr)"), {}});
        !e.ok())
        return e;
    QStringList sets;
    Statement st;
    for (const FieldRef& f : kFields) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(f.name));
        st.binds << record.*f.member;
    }
    // For example: "UPDATE dgrayr SET kurumismi = ?, mailsunucu = ?, … WHERE rowid = (…)" with ten
    // binds. min(rowid) picks the same row that readSettings gets with ORDER BY rowid LIMIT 1.
    st.sql = QStringLiteral("UPDATE dgrayr SET %1 WHERE rowid = (SELECT min(rowid) FROM dgrayr)").arg(sets.join(", "));
    if (DbError e = db.exec(st); !e.ok())
        return e;
    return tx.commit();
}

} // namespace kv::data
