#include "data/backup.h"

#include <QFileInfo>

namespace kv::data {

ReadLock::ReadLock(Database& db) : m_db(db)
{
    if (!m_db.exec({QStringLiteral("BEGIN"), {}}).ok())
        return;
    // The first read takes the shared lock, which the transaction keeps until it ends.
    if (!m_db.scalar({QStringLiteral("SELECT count(*) FROM sqlite_master"), {}}).ok()) {
        m_db.rollback();
        return;
    }
    m_held = true;
}

ReadLock::~ReadLock()
{
    if (m_held)
        m_db.rollback();
}

bool isDatabaseFile(const Database& db, const QString& path) { return kv::core::isSameFile(path, db.path()); }

qint64 backupDatabase(Database& db, const QString& dest, const kv::core::CopyProgress& progress, QString* detail)
{
    // Put in place, the copy would replace the file under the open connection.
    if (isDatabaseFile(db, dest)) {
        if (detail)
            *detail = QStringLiteral("Yedek dosyası veri tabanı dosyasının kendisi olamaz.");
        return -1;
    }
    ReadLock lock(db);
    if (!lock.held()) {
        if (detail)
            *detail = QStringLiteral("Veritabanı okunamadı.");
        return -1;
    }
    return kv::core::copyFileContents(db.path(), dest, progress, detail);
}

RestoreOutcome restoreDatabase(Database& db, const QString& source, const kv::core::CopyProgress& progress,
                               QString* detail)
{
    // The copy sits beside the real database file, so that putting it in place is one rename.
    const QString real = db.realPath();
    if (real.isEmpty()) {
        if (detail)
            *detail = QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(db.path());
        return RestoreOutcome::Failed;
    }
    // The database file itself, through another name: there is nothing to restore from it.
    if (isDatabaseFile(db, source)) {
        if (detail)
            *detail = QStringLiteral("Yedek dosyası veri tabanı dosyasının kendisi olamaz.");
        return RestoreOutcome::IsDatabase;
    }
    kv::core::CopyTemporary staging;
    if (kv::core::copyToTemporary(source, QFileInfo(real).absolutePath(), staging, progress, detail) <= 0)
        return RestoreOutcome::CopyFailed;
    QString why;
    if (const OpenFailure failure = Database::inspect(staging.path(), &why); failure != OpenFailure::None) {
        if (detail)
            *detail = refusalDetail(failure, why);
        return RestoreOutcome::Refused;
    }
    // Closed before the swap: once in place the file is the database, whose locks are SQLite's.
    staging.close();
    if (const DbError e = db.replaceFile(staging.path()); !e.ok()) {
        if (detail)
            *detail = e.message;
        return RestoreOutcome::Failed;
    }
    staging.moved();
    return RestoreOutcome::Restored;
}

} // namespace kv::data
