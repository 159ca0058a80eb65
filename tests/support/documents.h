#pragma once
// Documents written straight into a test database, with only the fields a test cares about.
#include "core/direction.h"
#include "data/database.h"

#include <QVariantMap>
#include <QtTest>

namespace kv::test {

// Appends one document of direction `d` with the period and sequence number; `fields` adds or
// replaces fields ("Ozu" defaults to "konu <n>"). Returns its id, -1 when the append failed.
inline qint64 insertDocument(kv::data::Database& db, kv::core::Direction d, int yil, int siraNo,
                             QVariantMap fields = {})
{
    fields.insert(QStringLiteral("Yil"), yil);
    fields.insert(QStringLiteral("SiraNo"), siraNo);
    if (!fields.contains(QStringLiteral("Ozu")))
        fields.insert(QStringLiteral("Ozu"), QStringLiteral("konu %1").arg(siraNo));
    qint64 id = -1;
    if (!db.append(kv::core::directionTable(d).documentTableName(), fields, &id).ok())
        return -1;
    return id;
}

// Every row of a direction's table, by id.
inline kv::data::Rows documentRows(kv::data::Database& db, kv::core::Direction d)
{
    return db.select({QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(kv::core::directionTable(d).documentTableName()), {}});
}

} // namespace kv::test
