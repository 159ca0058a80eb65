#pragma once
// Registering documents: the record a new document is stored as, its derived numbers, the save
// with its counter, reading one document for editing and writing edited fields back, and the
// candidates of the pick lists' multi-line transfer.
#include "data/database.h"
#include "data/lookups.h"
#include "data/settings.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace kv::data {

// What the user entered in an entry window.
struct NewDocument {
    qint64 siraNo = 0;
    QDate entryDate;    // GirisTarih
    QDate documentDate; // BelgeTarihi
    QString eki;          // Text3
    QString counterparty; // Text4: NeredenGeldigi / NereyeGittigi
    QString ozu;          // Text5
    QString no;           // Text7
    QString department;   // Text8: NereyeAitOldugu
    QString kind;         // Text9: DosyaNo
    QString muamele;      // Text10
    QString personel;     // Text11
    QString period;       // txtYear: Yil
    QString time;         // TxtSaat: x
    QString archiveRef;   // Text12: xxx
    // Incoming only.
    QString vade;       // normalised due period
    QString vadeGunu;   // due date dd.mm.yyyy, or empty
};

// The values derived from the entry at saving.
struct DerivedKeys {
    QString barkod;    // ddmmyyyy + number
    QString month;     // two digits
    QString entryKey;  // yyyymmdd of the entry date
    QString documentKey;
    QString dueKey;    // yyyymmdd of the due date (incoming), empty when there is none
    QString archiveNo; // entry key + number
};
DerivedKeys deriveKeys(const NewDocument& doc);

// The fields of the row a new document is stored as.
QVariantMap newDocumentRecord(Direction d, const NewDocument& doc, const DerivedKeys& keys);

// The number the counter proposes: its last number plus one (1 when it holds nothing); a counter
// that cannot be read proposes nothing and carries the (reported) error.
DbResult<qint64> proposedSequenceNumber(Database& db, Direction d);

// Appends the document and sets the direction's counter to its number, in one transaction.
// - Stored: the counter holds the document's number.
// - Refused as a duplicate (DbError::Duplicate): the number counts as used; the counter is raised
//   to it, never lowered.
// - Any other failure (an engine error, reported once): nothing is stored, the counter keeps its
//   value.
// A missing counter row is created.
DbError saveNewDocument(Database& db, Direction d, const NewDocument& doc, qint64* newId = nullptr);

// The document an edit window works on: the rows of the direction whose SiraNo is `siraNo` and
// whose Yil begins with `period`, the one with the lowest id. Empty when none matches or the
// number is empty.
std::optional<QVariantMap> findDocumentForEdit(Database& db, Direction d, const QString& siraNo, const QString& period);

// Writes the fields of an edited document back into its row: DbError::Duplicate when the new
// values collide with another document, DbError::Gone when the row is no longer there, an engine
// error (reported) otherwise.
DbError writeBackDocument(Database& db, Direction d, qint64 id, const QVariantMap& fields);

// The candidates of a multi-line transfer: names beginning with `name`, each once, in the lists'
// Turkish alphabetical order, at most `limit`.
QStringList transferCandidates(Database& db, Lookup which, const QString& name, int limit = 100);

} // namespace kv::data
