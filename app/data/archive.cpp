/*
 * Reads and writes the archive pages of table arsiv through the Database layer.
 * archivePageListStatement and archiveDefinitionStatement only build statements for the caller to
 * run; the other functions run at once. appendArchivePage maps each page field to its column and
 * leaves name checking to Database::append. appendArchivePageWith wraps that append in a
 * Transaction and calls the caller's keep and undo around the commit. archivePage reads back the
 * columns that append writes, listed in kPageColumns.
 */
#include "data/archive.h"

#include "data/schema.h"

namespace kv::data {

namespace {

// These are the columns archivePage selects, and text() reads each one back by the same name, so a
// column renamed here must be renamed there too.
const QString kPageColumns = QStringLiteral(
    "id, Tur, ArsivNo, SiraNo, Ay, Yil, BaslikKonu, Cinsi, Kategori, LocDolap, LocDosya, LocRaf, DosyaSiraNo, "
    "Notlar, ResimNo");

// A field absent from the row, or NULL, gives an empty QString.
QString text(const QVariantMap& row, const char* field) { return row.value(QLatin1String(field)).toString(); }

} // namespace

Statement archivePageListStatement(const QString& archiveNo)
{
    // Bound as text: "0123" and "123" stay two numbers.
    return {QStringLiteral("SELECT BaslikKonu, Cinsi, id FROM arsiv WHERE ArsivNo = ? ORDER BY id"),
            {archiveNo}};
}

Statement archiveDefinitionStatement(Lookup which)
{
    const LookupTable t = lookupTable(which);
    // Only the fixed table and field names from lookupTable go into the text, and they are quoted;
    // rowid order is the order the rows were stored.
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                .arg(quoteIdentifier(QLatin1String(t.field)), quoteIdentifier(QLatin1String(t.table))),
            {}};
}

DbError appendArchivePage(Database& db, const ArchivePage& p, qint64* newId)
{
    const QVariantMap fields{
        {QStringLiteral("Tur"), p.Tur},
        {QStringLiteral("ArsivNo"), p.ArsivNo},
        {QStringLiteral("SiraNo"), p.SiraNo},
        {QStringLiteral("Ay"), p.Ay},
        {QStringLiteral("Yil"), p.Yil},
        {QStringLiteral("BaslikKonu"), p.BaslikKonu},
        {QStringLiteral("Cinsi"), p.Cinsi},
        {QStringLiteral("Kategori"), p.Kategori},
        {QStringLiteral("LocDolap"), p.LocDolap},
        {QStringLiteral("LocDosya"), p.LocDosya},
        {QStringLiteral("LocRaf"), p.LocRaf},
        {QStringLiteral("DosyaSiraNo"), p.DosyaSiraNo},
        {QStringLiteral("Notlar"), p.Notlar},
        {QStringLiteral("ResimNo"), p.ResimNo},
    };
    return db.append(QStringLiteral("arsiv"), fields, newId);
}

PageAppend appendArchivePageWith(Database& db, const ArchivePage& page, const std::function<bool()>& keep,
                                 const std::function<void()>& undo)
{
    // Leaving early rolls the row back.
    Transaction tx(db);
    if (!tx.begun().ok())
        return PageAppend::DatabaseFailed;
    const DbError e = appendArchivePage(db, page);
    if (e.isDuplicate())
        return PageAppend::Duplicate;
    if (!e.ok())
        return PageAppend::DatabaseFailed;
    // keep runs only once the row is written and the transaction is still open; when it fails the
    // row is rolled back and undo is not called.
    if (!keep())
        return PageAppend::KeepFailed;
    // Transaction::commit already rolls back on failure; undo then takes back what keep made
    // outside the database.
    if (!tx.commit().ok()) {
        undo();
        return PageAppend::DatabaseFailed;
    }
    return PageAppend::Appended;
}

DbError removeArchivePage(Database& db, qint64 id)
{
    int removed = 0;
    DbError e = db.remove(QStringLiteral("arsiv"), QStringLiteral("id"), id, &removed);
    // A delete that runs but matches no row (for example an id already deleted) leaves removed at
    // 0 and becomes Gone.
    if (e.ok() && removed == 0)
        e.kind = DbError::Gone;
    return e;
}

DbResult<std::optional<ArchivePage>> archivePage(Database& db, const QString& archiveNo, const QString& pictureNo)
{
    DbResult<std::optional<ArchivePage>> out;
    const Rows rows = db.select({QStringLiteral("SELECT %1 FROM arsiv WHERE ArsivNo = ? AND "
                                                "ResimNo = ? ORDER BY id LIMIT 1")
                                     .arg(kPageColumns),
                                 {archiveNo, pictureNo}});
    out.error = rows.error;
    // An engine failure and a missing page both leave value as nullopt; only error tells them
    // apart.
    if (!rows.ok() || rows.empty())
        return out;
    const QVariantMap& r = rows.front();
    ArchivePage p;
    p.id = r.value(QStringLiteral("id")).toLongLong();
    p.Tur = text(r, "Tur");
    p.ArsivNo = text(r, "ArsivNo");
    p.SiraNo = text(r, "SiraNo");
    p.Ay = text(r, "Ay");
    p.Yil = text(r, "Yil");
    p.BaslikKonu = text(r, "BaslikKonu");
    p.Cinsi = text(r, "Cinsi");
    p.Kategori = text(r, "Kategori");
    p.LocDolap = text(r, "LocDolap");
    p.LocDosya = text(r, "LocDosya");
    p.LocRaf = text(r, "LocRaf");
    p.DosyaSiraNo = text(r, "DosyaSiraNo");
    p.Notlar = text(r, "Notlar");
    p.ResimNo = text(r, "ResimNo");
    out.value = p;
    return out;
}

} // namespace kv::data
