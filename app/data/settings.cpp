#include "data/settings.h"

#include "data/schema.h"

namespace kv::data {

const char* documentTable(Direction d) { return d == Direction::Incoming ? "evrgelen" : "evrgiden"; }
const char* counterTable(Direction d) { return d == Direction::Incoming ? "evrgelensira" : "evrgidensira"; }

QString setting(Database& db, const QString& field)
{
    const QString f = canonicalField(QStringLiteral("dgrayr"), field);
    if (f.isEmpty())
        return {};
    return db.scalar({QStringLiteral("SELECT %1 FROM dgrayr ORDER BY rowid LIMIT 1").arg(quoteIdentifier(f)), {}}).toString();
}

DbError setSetting(Database& db, const QString& field, const QString& value)
{
    const QString f = canonicalField(QStringLiteral("dgrayr"), field);
    if (f.isEmpty()) {
        DbError e;
        e.kind = DbError::Engine;
        e.message = QStringLiteral("Bilinmeyen ayar: %1").arg(field);
        reportError(e);
        return e;
    }
    return db.exec({QStringLiteral("UPDATE dgrayr SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM dgrayr)").arg(quoteIdentifier(f)),
                    {value}});
}

QString installedVersion(Database& db)
{
    return db.scalar({QStringLiteral("SELECT surum FROM surum ORDER BY rowid LIMIT 1"), {}}).toString();
}

QString databaseVersion(Database& db)
{
    return db.scalar({QStringLiteral("SELECT vt_surum FROM surum ORDER BY rowid LIMIT 1"), {}}).toString();
}

qint64 lastSequenceNumber(Database& db, Direction d)
{
    return db.scalar({QStringLiteral("SELECT sirano FROM %1 ORDER BY rowid LIMIT 1").arg(QLatin1String(counterTable(d))), {}})
        .toLongLong();
}

DbError setLastSequenceNumber(Database& db, Direction d, qint64 value)
{
    return db.exec({QStringLiteral("UPDATE %1 SET sirano = ? WHERE rowid = (SELECT min(rowid) FROM %1)").arg(QLatin1String(counterTable(d))),
                    {value}});
}

} // namespace kv::data
