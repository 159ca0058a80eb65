/*
 * Reads and writes the one-row tables: the settings row of dgrayr, the version row of surum and
 * each direction's sequence counter. Every reader and writer works on the row with the lowest
 * rowid, so any further rows are ignored. The counter writers and writeSettings first insert an
 * empty row when the table has none. A field name passed in by a caller goes through
 * canonicalField, so only the schema's own column names reach the SQL text.
 */
#include "data/settings.h"

#include "data/schema.h"

namespace kv::data {

namespace {

QString counterTable(Direction d) { return quoteIdentifier(kv::core::directionTable(d).counterTableName()); }

// Pairs a dgrayr column with its SettingsRecord member, so that readSettings and writeSettings
// walk the same list of fields.
struct FieldRef {
    const char* name;
    QString SettingsRecord::*member;
};

const FieldRef kFields[] = {
    {"kurumismi", &SettingsRecord::kurumismi}, {"mailsunucu", &SettingsRecord::mailsunucu},
    {"mailport", &SettingsRecord::mailport},   {"mailadres", &SettingsRecord::mailadres},
    {"mailsifre", &SettingsRecord::mailsifre}, {"sunucu", &SettingsRecord::sunucu},
    {"port", &SettingsRecord::port},           {"parola", &SettingsRecord::parola},
    {"veritabani", &SettingsRecord::veritabani}, {"oto_yedek", &SettingsRecord::oto_yedek},
};

} // namespace

QString setting(Database& db, const QString& field)
{
    const QString f = canonicalField(QStringLiteral("dgrayr"), field);
    // An unknown name is reported through db.fail, and the caller gets the same empty text that an
    // empty setting gives.
    if (f.isEmpty()) {
        db.fail(QStringLiteral("Bilinmeyen ayar: %1").arg(field));
        return {};
    }
    return db.scalar({QStringLiteral("SELECT %1 FROM dgrayr ORDER BY rowid LIMIT 1").arg(quoteIdentifier(f)), {}}).toString();
}

DbError setSetting(Database& db, const QString& field, const QString& value)
{
    const QString f = canonicalField(QStringLiteral("dgrayr"), field);
    if (f.isEmpty())
        return db.fail(QStringLiteral("Bilinmeyen ayar: %1").arg(field));
    return db.exec({QStringLiteral("UPDATE dgrayr SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM dgrayr)").arg(quoteIdentifier(f)),
                    {value}});
}

QString installedVersion(Database& db)
{
    return db.scalar({QStringLiteral("SELECT surum FROM surum ORDER BY rowid LIMIT 1"), {}}).toString();
}

QString installedDatabaseVersion(Database& db)
{
    return db.scalar({QStringLiteral("SELECT vt_surum FROM surum ORDER BY rowid LIMIT 1"), {}}).toString();
}

DbResult<qint64> lastSequenceNumber(Database& db, Direction d)
{
    // The counter is the table's first row: the same row that writeCounter updates.
    const Value v = db.scalar({QStringLiteral("SELECT sirano FROM %1 ORDER BY rowid LIMIT 1").arg(counterTable(d)), {}});
    return {v.toLongLong(), v.error};
}

namespace {

// Writes the counter with `assignment` (an expression of the old value and ?), creating the row
// when the table has none.
DbError writeCounter(Database& db, Direction d, const QString& assignment, qint64 value)
{
    const QString table = counterTable(d);
    // This creates a NULL row only when the table is empty, so the UPDATE that follows always has
    // a row to change.
    if (DbError e = db.exec({QStringLiteral("INSERT INTO %1 (sirano) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM %1)").arg(table), {}});
        !e.ok())
        return e;
    return db.exec({QStringLiteral("UPDATE %1 SET sirano = %2 WHERE rowid = (SELECT min(rowid) FROM %1)").arg(table, assignment),
                    {value}});
}

} // namespace

DbError setLastSequenceNumber(Database& db, Direction d, qint64 value)
{
    return writeCounter(db, d, QStringLiteral("?"), value);
}

DbError raiseLastSequenceNumber(Database& db, Direction d, qint64 value)
{
    // A NULL counter counts as 0. For example, a counter of 40 stays 40 when raised to 37, and
    // becomes 45 when raised to 45.
    return writeCounter(db, d, QStringLiteral("max(coalesce(sirano, 0), ?)"), value);
}

DbResult<SettingsRecord> readSettings(Database& db)
{
    DbResult<SettingsRecord> out;
    const Rows rows = db.select({QStringLiteral("SELECT * FROM dgrayr ORDER BY rowid LIMIT 1"), {}});
    out.error = rows.error;
    // With no settings row, every field stays empty and the select's error, if any, is carried
    // along.
    if (rows.empty())
        return out;
    const QVariantMap& row = rows.front();
    for (const FieldRef& f : kFields)
        out.value.*f.member = row.value(QLatin1String(f.name)).toString();
    return out;
}

DbError writeSettings(Database& db, const SettingsRecord& record)
{
    // The transaction keeps the possible new empty row and its update together.
    Transaction tx(db);
    if (!tx.begun().ok())
        return tx.begun();
    if (DbError e = db.exec({QStringLiteral("INSERT INTO dgrayr (kurumismi) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM dgrayr)"), {}});
        !e.ok())
        return e;
    QStringList sets;
    Statement st;
    for (const FieldRef& f : kFields) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(f.name));
        // The binds are added in the same order as the assignments, one per field of kFields.
        st.binds << record.*f.member;
    }
    st.sql = QStringLiteral("UPDATE dgrayr SET %1 WHERE rowid = (SELECT min(rowid) FROM dgrayr)").arg(sets.join(", "));
    if (DbError e = db.exec(st); !e.ok())
        return e;
    return tx.commit();
}

} // namespace kv::data
