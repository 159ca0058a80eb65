#include "data/backup.h"

#include <QFile>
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

qint64 backupDatabase(Database& db, const QString& dest, const kv::core::CopyProgress& progress, QString* detail)
{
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
    // The copy sits beside the database file, so that putting it in place is one rename.
    const QString staging = db.path() + QStringLiteral(".geriyukle");
    if (kv::core::copyFileContents(source, staging, progress, detail) <= 0)
        return RestoreOutcome::CopyFailed;
    if (Database::inspect(staging, detail) != OpenFailure::None) {
        QFile::remove(staging);
        return RestoreOutcome::Refused;
    }
    if (const DbError e = db.replaceFile(staging); !e.ok()) {
        QFile::remove(staging);
        if (detail)
            *detail = e.message;
        return RestoreOutcome::Failed;
    }
    return RestoreOutcome::Restored;
}

} // namespace kv::data
