#pragma once
// Backing up and restoring the database file.
//
// A backup is a byte copy of the file taken under a read transaction: while it lasts no connection
// can write, so the copy is one consistent state of the file (the journal mode is DELETE). A
// restore copies the chosen file beside the database, checks that the copy is a sound database of
// this program, and only then puts it in the database's place in one rename and opens the
// connection on it again; a bad, empty or cut file leaves the database as it was.
#include "core/backupcopy.h"
#include "data/database.h"

namespace kv::data {

// Holds a read transaction on the connection for as long as it lives.
class ReadLock {
public:
    explicit ReadLock(Database& db);
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    // Whether the lock is held (a failure was reported).
    bool held() const { return m_held; }

private:
    Database& m_db;
    bool m_held = false;
};

// Whether `path` leads to the database's own file, however it is reached (symbolic links, "..",
// another hard link, a bind mount of its folder): the same device and inode.
bool isDatabaseFile(const Database& db, const QString& path);

// Copies the database file to `dest` under a read lock (no questions, no messages). Returns the
// bytes copied, or -1 on failure with the reason in `detail`. A `dest` that is the database file
// itself is refused before anything is written.
qint64 backupDatabase(Database& db, const QString& dest, const kv::core::CopyProgress& progress, QString* detail = nullptr);

enum class RestoreOutcome {
    Restored,
    CopyFailed, // the chosen file could not be read or copied (missing, empty, unreadable, disk full)
    Refused,    // the chosen file is not a sound database of this program (`detail` says why, see
                // refusalDetail)
    Failed,     // the database file could not be replaced (reported); it is as it was
    IsDatabase, // the chosen file is the database file itself (isDatabaseFile); nothing was done
};

// Puts a copy of `source` in place of the database file and opens the connection on it.
RestoreOutcome restoreDatabase(Database& db, const QString& source, const kv::core::CopyProgress& progress,
                               QString* detail = nullptr);

} // namespace kv::data
