#include "data/lookups.h"

#include "data/schema.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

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
    return {"ozetler", "ozet"};
}

void sortByName(QStringList& names)
{
    if (names.size() < 2)
        return;
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // One key per name, then an index sort: the collation runs once per name, not per comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString& n : std::as_const(names))
        keys.push_back(collator.sortKey(n));
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (qsizetype i : order)
        sorted << names.at(i);
    names = std::move(sorted);
}

namespace {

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

QString orderBy(Lookup which)
{
    const LookupTable t = lookupTable(which);
    return which == Lookup::Periods ? QStringLiteral(" ORDER BY %1 DESC").arg(quoteIdentifier(QLatin1String(t.field)))
                                    : QStringLiteral(" ORDER BY %1 ASC").arg(quoteIdentifier(QLatin1String(t.field)));
}

// Names by name: the engine's order, then the Turkish alphabet (periods keep the engine's order).
QStringList byName(Lookup which, QStringList names)
{
    if (which != Lookup::Periods)
        sortByName(names);
    return names;
}

} // namespace

QStringList lookupEntries(Database& db, Lookup which, bool storedOrder)
{
    if (storedOrder)
        return column(db, {selectFrom(which) + QStringLiteral(" ORDER BY rowid"), {}});
    return byName(which, column(db, {selectFrom(which) + orderBy(which), {}}));
}

QStringList lookupEntriesMatching(Database& db, Lookup which, const QString& text, MatchKind kind)
{
    const LookupTable t = lookupTable(which);
    const MatchCondition m = matchCondition(
        QStringLiteral("%1(%2)").arg(QLatin1String(kFoldFunction), quoteIdentifier(QLatin1String(t.field))), text, kind);
    return byName(which, column(db, {selectFrom(which) + QStringLiteral(" WHERE ") + m.sql + orderBy(which), m.binds}));
}

DbError addLookupEntry(Database& db, Lookup which, const QString& name)
{
    const LookupTable t = lookupTable(which);
    return db.append(QLatin1String(t.table), {{QLatin1String(t.field), name}});
}

DbError removeLookupEntry(Database& db, Lookup which, const QString& name)
{
    const LookupTable t = lookupTable(which);
    return db.remove(QLatin1String(t.table), QLatin1String(t.field), name);
}

} // namespace kv::data
