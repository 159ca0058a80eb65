/*
 * Maps each Lookup to its table and single field, and builds from that pair the SELECT, ORDER BY
 * and WHERE texts used to read, filter, add and remove entries through the Database. Every public
 * function resolves the names through lookupTable, so its switch is the one place where a Lookup
 * is tied to a table. Table and field names are quoted with quoteIdentifier before they go into
 * SQL, while matched text travels as bound values.
 */
#include "data/lookups.h"

#include "data/schema.h"


namespace kv::data {

LookupTable lookupTable(Lookup which)
{
    switch (which) {
    case Lookup::Summaries: return {"ozetler", "ozet"};
    case Lookup::Institutions: return {"kurumlar", "kurum"};
    case Lookup::Departments: return {"kurumlar2", "kurum"};
    case Lookup::DocumentKinds: return {"evrakcinsi", "cinsi"};
    case Lookup::Periods: return {"donemler", "yil"};
    case Lookup::ArchiveCategories: return {"arsiv_kat", "kategori"};
    case Lookup::ArchiveCupboards: return {"arsiv_dolap", "dolap"};
    case Lookup::ArchiveFiles: return {"arsiv_dosya", "dosya"};
    }
    // Reached only for a value outside the enum, such as one cast from an integer; it falls back
    // to the summaries table.
    return {"ozetler", "ozet"};
}

namespace {

// Takes the first value of each selected row as text, so the statement must select at least one
// column; other columns are ignored.
QStringList column(Database& db, const Statement& st)
{
    QStringList out;
    for (const auto& row : db.select(st))
        out << row.first().toString();
    return out;
}

QString selectFrom(Lookup which)
{
    const LookupTable t = lookupTable(which);
    return QStringLiteral("SELECT %1 FROM %2").arg(quoteIdentifier(QLatin1String(t.field)), quoteIdentifier(QLatin1String(t.table)));
}

// The result starts with a space, so it can be appended straight after a SELECT or WHERE text.
QString orderBy(Lookup which)
{
    const LookupTable t = lookupTable(which);
    const QString field = quoteIdentifier(QLatin1String(t.field));
    // Periods newest first; the others by name, in the Turkish alphabet.
    return which == Lookup::Periods ? QStringLiteral(" ORDER BY %1 DESC").arg(field)
                                    : QStringLiteral(" ORDER BY %1 COLLATE %2 ASC").arg(field, QLatin1String(kNameCollation));
}

} // namespace

QStringList lookupEntries(Database& db, Lookup which, bool storedOrder)
{
    // Stored order here means ascending rowid, with no collation applied.
    if (storedOrder)
        return column(db, {selectFrom(which) + QStringLiteral(" ORDER BY rowid"), {}});
    return column(db, {selectFrom(which) + orderBy(which), {}});
}

QStringList lookupEntriesMatching(Database& db, Lookup which, const QString& text, MatchKind kind)
{
    const LookupTable t = lookupTable(which);
    // The field is wrapped in the fold function so the comparison ignores Turkish case;
    // matchCondition returns the condition text and its bound values, which must stay in the order
    // of its ? marks.
    const MatchCondition m = matchCondition(
        QStringLiteral("%1(%2)").arg(QLatin1String(kFoldFunction), quoteIdentifier(QLatin1String(t.field))), text, kind);
    return column(db, {selectFrom(which) + QStringLiteral(" WHERE ") + m.sql + orderBy(which), m.binds});
}

DbError addLookupEntry(Database& db, Lookup which, const QString& name)
{
    const LookupTable t = lookupTable(which);
    return db.append(QLatin1String(t.table), {{QLatin1String(t.field), name}});
}

DbError removeLookupEntry(Database& db, Lookup which, const QString& name)
{
    const LookupTable t = lookupTable(which);
    // Only rows whose field equals the name exactly are removed; no case folding is applied.
    return db.remove(QLatin1String(t.table), QLatin1String(t.field), name);
}

} // namespace kv::data
