#pragma once
// Registering documents: the record a new document is stored as, its derived numbers, the save
// with its counter, reading one document for editing and writing edited fields back, and the
// pick-list queries of the entry and edit windows.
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

// The boxes that must not be empty, in the order they are checked.
enum class RequiredField { None, Counterparty, Summary, Number, Department, Kind };
// The first required box that is empty (a box of blanks counts as filled).
RequiredField firstMissingField(const NewDocument& doc);
// The message for an empty required box, by direction.
QString requiredFieldMessage(Direction d, RequiredField f);

// The fields of the row a new document is stored as.
QVariantMap newDocumentRecord(Direction d, const NewDocument& doc, const DerivedKeys& keys);

// The number the counter proposes: its last number plus one (1 when it holds nothing).
qint64 proposedSequenceNumber(Database& db, Direction d);

// Appends the document and sets the direction's counter to its number, in one transaction. The
// counter advances also when the row is refused as a duplicate (the number counts as used);
// when the counter cannot be written nothing is stored. A missing counter row is created.
// Returns the append's outcome (DbError::Duplicate when the number is taken).
DbError saveNewDocument(Database& db, Direction d, const NewDocument& doc, qint64* newId = nullptr);

// The document an edit window works on: the rows of the direction whose SiraNo is `siraNo` and
// whose Yil begins with `period`, the one with the lowest id. Empty when none matches or the
// number is empty.
std::optional<QVariantMap> findDocumentForEdit(Database& db, Direction d, const QString& siraNo, const QString& period);

// Writes the fields of an edited document back into its row. Every refusal (an engine error, a
// duplicate key, no row with this id) goes to the error reporter and is returned.
DbError writeBackDocument(Database& db, Direction d, qint64 id, const QVariantMap& fields);

// Pick lists: every entry by name; every entry in stored order; entries beginning with `prefix`
// by name; the candidates for a multi-line transfer (names beginning with `name`, each once, by
// name, at most `limit`). "By name" is the Turkish alphabetical order of sortByName.
QStringList pickListAll(Database& db, Lookup which);
QStringList pickListStoredOrder(Database& db, Lookup which);
QStringList pickListStartingWith(Database& db, Lookup which, const QString& prefix);
QStringList transferCandidates(Database& db, Lookup which, const QString& name, int limit = 100);

} // namespace kv::data
