/*
 * Makes a new database file in a temporary folder that is removed with the object, stopping the
 * test program if creation fails; count returns a table's row count.
 */
#pragma once
// A new database file in a temporary folder, as kalvesta-initdb makes it.
#include "data/database.h"
#include "data/newdatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace kv::test {

struct TestDatabase {
    QTemporaryDir dir;
    std::unique_ptr<kv::data::Database> db;

    explicit TestDatabase(const QString& admin = QStringLiteral("ADMIN"), const QString& password = QStringLiteral("Gizli1"))
    {
        QString error;
        db = kv::data::createNewDatabase({path(), admin, password, QStringLiteral("1.0.0"), QDate(2011, 3, 5)}, &error);
        // qFatal ends the whole test program, not just one test, and prints the error that
        // createNewDatabase filled in.
        if (!db)
            qFatal("test database: %s", qPrintable(error));
    }
    QString path() const { return dir.filePath(QStringLiteral("evraklar.dll")); }
    kv::data::Database& operator*() { return *db; }
    kv::data::Database* operator->() { return db.get(); }

    qint64 count(const QString& table)
    {
        // For example, count("ozetler") runs SELECT count(*) FROM "ozetler" with no parameters.
        return db->scalar({QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table), {}}).toLongLong();
    }
};

} // namespace kv::test
