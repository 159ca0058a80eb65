#pragma once
// The connection to the database file and the operations the windows use on it.
//
// Every value that a user typed or chose is a bound parameter; only fixed identifiers of the schema
// are ever put into statement text. An engine error that the caller does not handle itself goes to
// the error reporter (the program shows it in a message box); a violated unique key is returned to
// the caller as DbError::Duplicate with nothing written.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace kv::data {

struct DbError {
    enum Kind { None, Duplicate, Engine };
    // The number callers have long checked for a duplicate key.
    static constexpr int kDuplicateKey = 3022;

    Kind kind = None;
    QString message; // engine text, for the report
    QString statement;

    bool ok() const { return kind == None; }
    bool isDuplicate() const { return kind == Duplicate; }
    int number() const { return kind == Duplicate ? kDuplicateKey : (kind == Engine ? 1 : 0); }
};

// Receives every engine error that no caller handles.
using ErrorReporter = std::function<void(const DbError&)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const DbError& error);
// The Turkish text shown for an unhandled engine error.
QString errorText(const DbError& error);

struct Statement {
    QString sql;
    QVariantList binds;
};

enum class OpenFailure { None, Missing, NotADatabase, WrongSchema };

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing; never creates one. On failure returns null and
    // says why (`failure`, `detail`).
    static std::unique_ptr<Database> open(const QString& path, OpenFailure* failure = nullptr,
                                          QString* detail = nullptr);
    // Creates a new, empty file (mode 0600) and opens it; refuses an existing path. For the
    // new-database tool and tests only.
    static std::unique_ptr<Database> create(const QString& path, QString* detail = nullptr);

    QSqlDatabase connection() const;
    QString path() const { return m_path; }

    // Runs a statement that returns no rows. Engine errors are reported unless `report` is false;
    // a duplicate key is never reported (the writer handles it).
    DbError exec(const Statement& st, bool report = true);
    // Runs a query and returns all rows (for short results: lookups, one document, counters).
    std::vector<QVariantMap> select(const Statement& st, DbError* error = nullptr);
    // The first column of the first row, or an invalid value.
    QVariant scalar(const Statement& st, DbError* error = nullptr);

    // Appends one row; returns its row id in `newId`. Unknown table or field names are refused.
    DbError append(const QString& table, const QVariantMap& fields, qint64* newId = nullptr);
    // Writes `fields` into the rows where `keyField` equals `keyValue`; `changed` counts them.
    DbError update(const QString& table, const QString& keyField, const QVariant& keyValue,
                   const QVariantMap& fields, int* changed = nullptr);
    // Deletes the rows where `keyField` equals `keyValue`.
    DbError remove(const QString& table, const QString& keyField, const QVariant& keyValue,
                   int* removed = nullptr);

    bool transaction();
    bool commit();
    bool rollback();

    // Prepares, binds and runs `st` on `q` (a query on this connection). Returns the engine's
    // error, if any; reports nothing.
    DbError run(QSqlQuery& q, const Statement& st);

private:
    // Runs a write; duplicates are returned, other engine errors also reported.
    DbError write(const Statement& st, int* affected, qint64* newId = nullptr);
    DbError refuse(const QString& what);
    // Runs a read on `q`, forward only. The error goes to `*error` when the caller takes it, and is
    // reported otherwise.
    DbError read(QSqlQuery& q, const Statement& st, DbError* error);
    // The quoted column names of `fields` (in the map's order) into `columns`, their values into
    // `st.binds`. A name `table` does not know is refused: false, with the error in `refused`.
    bool bindFields(const QString& table, const QVariantMap& fields, QStringList& columns, Statement& st,
                    DbError& refused);
    explicit Database(QString connectionName, QString path);
    bool registerFunctions();

    QString m_connectionName;
    QString m_path;
};

// Runs the enclosed writes as one transaction; rolled back unless commit() is called.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db), m_open(db.transaction()) {}
    ~Transaction()
    {
        if (m_open)
            m_db.rollback();
    }
    bool commit()
    {
        if (!m_open)
            return false;
        m_open = false;
        return m_db.commit();
    }

private:
    Database& m_db;
    bool m_open;
};

// LIKE patterns: the value's own %, _ and \ are escaped (use with ESCAPE '\').
QString escapeLike(const QString& value);
// Pattern that matches texts beginning with / containing the value, folded the Turkish way, for
// comparison with kv_fold(column) LIKE ? ESCAPE '\'.
QString prefixPattern(const QString& value);
QString containsPattern(const QString& value);

// Registered on every connection: kv_fold(text) is kv::core::foldCase.
inline constexpr const char* kFoldFunction = "kv_fold";

} // namespace kv::data
