#pragma once
// The archived pages (table arsiv): the page list of one archive number, appending and deleting a
// page, and the record of the page a preview shows.
#include "data/database.h"
#include "data/lookups.h"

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
// Deletes the page with this id; DbError::Gone when it is no longer there.
DbError removeArchivePage(Database& db, qint64 id);

// The page with this archive number and picture number (the oldest, should there be several);
// nullopt when there is none. A failed read carries its (reported) error.
DbResult<std::optional<ArchivePage>> archivePage(Database& db, const QString& archiveNo, const QString& pictureNo);

} // namespace kv::data
