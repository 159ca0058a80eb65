/*
 * Turns what an entry window holds into a stored document row and keeps the direction's counter in
 * step with it. deriveKeys builds the date keys, barcode and archive number from the entry, and
 * newDocumentRecord lays them out with the typed values as the row's fields. saveNewDocument runs
 * both, then appends the row and writes the counter in one transaction. findDocumentForEdit finds
 * a row by number and period, and writeBackDocument writes it back by id. transferCandidates reads
 * a lookup list's names for the pick lists.
 */
#include "data/registration.h"

#include "core/dates.h"
#include "data/schema.h"

namespace kv::data {

// The barcode, month, entry key and archive number all come from one text form of the entry date,
// so they always agree with each other; the due key is made from the due date text as typed, not
// from a QDate.
DerivedKeys deriveKeys(const NewDocument& doc)
{
    DerivedKeys k;
    const QString entry = kv::core::dateText(doc.entryDate);
    k.barkod = kv::core::barcodeText(entry, doc.siraNo);
    k.month = kv::core::monthOf(entry);
    k.entryKey = kv::core::dateKey(entry);
    k.documentKey = kv::core::dateKey(kv::core::dateText(doc.documentDate));
    k.dueKey = kv::core::dateKey(doc.vadeGunu);
    k.archiveNo = kv::core::archiveNumber(entry, doc.siraNo);
    return k;
}

QVariantMap newDocumentRecord(Direction d, const NewDocument& doc, const DerivedKeys& keys)
{
    const bool incoming = kv::core::isIncoming(d);
    QVariantMap r;
    r.insert(QStringLiteral("SiraNo"), doc.siraNo);
    r.insert(QStringLiteral("GirisTarih"), kv::core::isoDate(doc.entryDate));
    r.insert(QStringLiteral("Eki"), doc.eki);
    r.insert(kv::core::directionTable(d).counterpartyFieldName(), doc.counterparty);
    r.insert(QStringLiteral("Ozu"), doc.ozu);
    r.insert(QStringLiteral("BelgeTarihi"), kv::core::isoDate(doc.documentDate));
    r.insert(QStringLiteral("No"), doc.no);
    r.insert(QStringLiteral("NereyeAitOldugu"), doc.department);
    r.insert(QStringLiteral("DosyaNo"), doc.kind);
    r.insert(QStringLiteral("Muamele"), doc.muamele);
    r.insert(QStringLiteral("Personel"), doc.personel);
    r.insert(QStringLiteral("barkod"), keys.barkod);
    // A month text that is not a number is stored as NULL; storing the text itself would break the
    // Ay column's rule that it hold only a whole number or nothing.
    bool monthOk = false;
    const int month = keys.month.toInt(&monthOk);
    r.insert(QStringLiteral("Ay"), monthOk ? QVariant(month) : QVariant());
    // The period as typed; the column's integer affinity stores a number text as a number.
    r.insert(QStringLiteral("Yil"), doc.period);
    r.insert(QStringLiteral("GirisTarih2"), keys.entryKey);
    r.insert(QStringLiteral("BelgeTarihi2"), keys.documentKey);
    r.insert(QStringLiteral("ArsivNo"), keys.archiveNo);
    // Only the incoming table has the Vade columns, so an outgoing record must not name them.
    if (incoming) {
        r.insert(QStringLiteral("Vade"), doc.vade);
        r.insert(QStringLiteral("VadeGunu"), doc.vadeGunu);
        r.insert(QStringLiteral("VadeGunu2"), keys.dueKey);
    }
    r.insert(QStringLiteral("x"), doc.time);
    r.insert(QStringLiteral("xxx"), doc.archiveRef);
    return r;
}

// Example: a counter holding 41 proposes 42. On a failed read the value is set to 0 and the error
// travels in the result.
DbResult<qint64> proposedSequenceNumber(Database& db, Direction d)
{
    DbResult<qint64> last = lastSequenceNumber(db, d);
    if (last.ok())
        ++last.value;
    else
        last.value = 0;
    return last;
}

DbError saveNewDocument(Database& db, Direction d, const NewDocument& doc, qint64* newId)
{
    // The record is built before the transaction begins; building it reads nothing from the
    // database.
    const QVariantMap record = newDocumentRecord(d, doc, deriveKeys(doc));
    Transaction tx(db);
    if (!tx.begun().ok())
        return tx.begun();
    const DbError appended = db.append(kv::core::directionTable(d).documentTableName(), record, newId);
    if (appended.isEngine())
        return appended; // rolled back: neither the row nor the counter
    // Stored, or refused as a duplicate: either way the number counts as used.
    const DbError counter = appended.ok() ? setLastSequenceNumber(db, d, doc.siraNo)
                                          : raiseLastSequenceNumber(db, d, doc.siraNo);
    // A failed counter write returns before the commit, so the appended row is not committed
    // either.
    if (!counter.ok())
        return counter;
    if (const DbError committed = tx.commit(); !committed.ok())
        return committed;
    // A Duplicate still reaches the caller here, even though the raised counter has been
    // committed.
    return appended;
}

std::optional<QVariantMap> findDocumentForEdit(Database& db, Direction d, const QString& siraNo, const QString& period)
{
    if (siraNo.isEmpty())
        return std::nullopt;
    // Both columns are compared as text. The number must match in full, with LIKE's wildcards
    // escaped, while the period only needs to match the beginning: period "12" matches Yil 12 and
    // also 123. An empty period matches any Yil that is not NULL. When several rows match, the
    // lowest id wins.
    const Statement st{QStringLiteral("SELECT * FROM %1 WHERE CAST(SiraNo AS TEXT) LIKE ? ESCAPE '\\' "
                                      "AND CAST(Yil AS TEXT) LIKE ? ESCAPE '\\' ORDER BY id ASC LIMIT 1")
                           .arg(kv::core::directionTable(d).documentTableName()),
                       {escapeLike(siraNo), escapeLike(period) + QLatin1Char('%')}};
    const Rows rows = db.select(st);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

DbError writeBackDocument(Database& db, Direction d, qint64 id, const QVariantMap& fields)
{
    // With no fields to write, nothing is sent and the call succeeds.
    if (fields.isEmpty())
        return {};
    int changed = 0;
    const DbError err = db.update(kv::core::directionTable(d).documentTableName(), QStringLiteral("id"), id, fields, &changed);
    if (!err.ok())
        return err;
    // An update with no error that touched no row means no row has this id any more.
    if (changed == 0) {
        DbError gone;
        gone.kind = DbError::Gone;
        return gone;
    }
    return {};
}

QStringList transferCandidates(Database& db, Lookup which, const QString& name, int limit)
{
    // An empty name gives no candidates rather than the whole list.
    if (name.isEmpty())
        return {};
    const LookupTable t = lookupTable(which);
    const QString field = quoteIdentifier(QLatin1String(t.field));
    // Every matching name once; the first `limit` of them in the lists' alphabetical order.
    const MatchCondition m =
        matchCondition(QStringLiteral("%1(%2)").arg(QLatin1String(kFoldFunction), field), name, MatchKind::BeginsWith);
    const Statement st{QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 ORDER BY %1 COLLATE %4")
                           .arg(field, quoteIdentifier(QLatin1String(t.table)), m.sql, QLatin1String(kNameCollation)),
                       m.binds};
    QStringList out;
    for (const auto& row : db.select(st))
        out << row.first().toString();
    // The statement reads every match; the cut to `limit` happens only here, and a negative limit
    // keeps them all.
    if (limit >= 0 && out.size() > limit)
        out.resize(limit);
    return out;
}

} // namespace kv::data
