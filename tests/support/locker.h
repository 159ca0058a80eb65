#pragma once
// A second connection to a database file that holds a lock on it, as another program (a backup, a
// second instance) would, and a short wait for locks on the program's own connection.
#include "data/database.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace kv::test {

class FileLocker {
public:
    enum Kind {
        Write,     // BEGIN IMMEDIATE: nobody else may write; reading goes on
        Exclusive, // BEGIN EXCLUSIVE: nobody else may read or write
        Read,      // a read transaction: nobody else may commit a write
    };
    FileLocker(const QString& path, Kind kind)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_h, SQLITE_OPEN_READWRITE, nullptr);
        const char* sql = kind == Write ? "BEGIN IMMEDIATE"
                        : kind == Exclusive ? "BEGIN EXCLUSIVE"
                                            : "BEGIN; SELECT count(*) FROM surum";
        m_locked = sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~FileLocker()
    {
        release();
        sqlite3_close(m_h);
    }
    FileLocker(const FileLocker&) = delete;
    FileLocker& operator=(const FileLocker&) = delete;

    bool locked() const { return m_locked; }
    void release()
    {
        if (m_locked)
            sqlite3_exec(m_h, "COMMIT", nullptr, nullptr, nullptr);
        m_locked = false;
    }

private:
    sqlite3* m_h = nullptr;
    bool m_locked = false;
};

// Lets the connection wait only `ms` for another connection's lock, so that a test need not wait
// the program's full busy timeout.
inline void setLockWait(kv::data::Database& db, int ms)
{
    sqlite3_busy_timeout(kv::data::nativeHandle(db.connection()), ms);
}

} // namespace kv::test
