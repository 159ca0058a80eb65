#pragma once
// The archived pages (table arsiv): the page list of one archive number, appending and deleting a
// page, and the record of the page a preview shows.
#include "data/database.h"
#include "data/lookups.h"

#include <functional>
#include <optional>

namespace kv::data {

// One row of arsiv; every field is text.
struct ArchivePage {
    qint64 id = 0;
    QString Tur;
    QString ArsivNo;
    QString SiraNo;
    QString Ay;
    QString Yil;
    QString BaslikKonu;
    QString Cinsi;
    QString Kategori;
    QString LocDolap;
    QString LocDosya;
    QString LocRaf;
    QString DosyaSiraNo;
    QString Notlar;
    QString ResimNo;
};

// The pages stored under exactly this archive number (no pattern), oldest first: BaslikKonu,
// Cinsi, id. An empty number lists the pages whose archive number is empty.
Statement archivePageListStatement(const QString& archiveNo);
// One definition list of the archive (categories, cupboards, files) in stored order.
Statement archiveDefinitionStatement(Lookup which);

// Appends a page; DbError::Duplicate (nothing written) when its archive and picture numbers are
// those of a stored page. The new row's id goes to `newId`.
DbError appendArchivePage(Database& db, const ArchivePage& page, qint64* newId = nullptr);

// Appends a page together with what belongs to it outside the database (its image file), in one
// transaction: `keep` runs once the row is written and makes the outside part; the row is
// committed only when `keep` succeeded, and `undo` takes that part back when the commit then
// fails. `keep` does not run for a row that cannot be written. Engine errors have been reported.
enum class PageAppend {
    Appended,
    Duplicate,      // the archive and picture numbers are those of a stored page: nothing written
    DatabaseFailed, // the transaction, the row or the commit failed: nothing kept
    KeepFailed,     // `keep` failed: the row was rolled back
};
PageAppend appendArchivePageWith(Database& db, const ArchivePage& page, const std::function<bool()>& keep,
                                 const std::function<void()>& undo);
// Deletes the page with this id; DbError::Gone when it is no longer there.
DbError removeArchivePage(Database& db, qint64 id);

// The page with this archive number and picture number (the oldest, should there be several);
// nullopt when there is none. A failed read carries its (reported) error.
DbResult<std::optional<ArchivePage>> archivePage(Database& db, const QString& archiveNo, const QString& pictureNo);

} // namespace kv::data
