#pragma once
// The connection to the database file and the operations the rest of the program uses on it.
//
// How errors travel, everywhere in the program:
// - An engine error (SQLite refused or failed a statement: the file is locked, read-only, full or
//   damaged, ...) is reported exactly once, by this layer, through the connection's error reporter
//   (the program shows it in a message box); the list source reports the errors of its stepping the
//   same way. The error is also returned, so that the caller knows the outcome; nothing above this
//   layer reports an engine error again or shows a message for it.
// - Expected outcomes are returned and never reported: a violated unique key (DbError::Duplicate,
//   the number 3022 of older files) and a row that is no longer there (DbError::Gone). The window
//   shows its own message for them.
// - Everything above this layer returns its outcome (a DbError, or a result carrying one) and
//   leaves the messages to the windows.
// - A new document's save uses up its sequence number only when the number is refused as a
//   duplicate: the number then counts as taken. Any other failure rolls the whole save back, and
//   neither the document nor the counter is written.
//
// Every value that a user typed or chose is a bound parameter; only fixed identifiers of the schema
// are ever put into statement text.
#include "core/statement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace kv::data {

struct DbError {
    enum Kind { None, Duplicate, Gone, Engine };
    // The number callers have long checked for a duplicate key.
    static constexpr int kDuplicateKey = 3022;

    Kind kind = None;
    QString message; // engine text, for the report
    QString statement;

    bool ok() const { return kind == None; }
    bool isDuplicate() const { return kind == Duplicate; }
    bool isGone() const { return kind == Gone; }
    bool isEngine() const { return kind == Engine; }
    int number() const { return kind == Duplicate ? kDuplicateKey : (kind == None ? 0 : 1); }
};

// A value read from the database with the outcome of the reading. A failed read leaves `value` at
// its default; its engine error has been reported already.
template <class T>
struct DbResult {
    T value{};
    DbError error;
    bool ok() const { return error.ok(); }
};

// The rows of a query, with the query's outcome (no rows when it failed).
struct Rows : std::vector<QVariantMap> {
    DbError error;
    bool ok() const { return error.ok(); }
};

// The first column of a query's first row (invalid when there is none), with the query's outcome.
struct Value : QVariant {
    DbError error;
    bool ok() const { return error.ok(); }
};

// Receives the engine errors of a connection. Without one they go to the warning log.
using ErrorReporter = std::function<void(const DbError&)>;
// The Turkish text shown for an engine error.
QString errorText(const DbError& error);

using Statement = kv::core::Statement;

// Why a file could not be opened.
enum class OpenFailure {
    None,
    Missing,        // no such file
    Unreadable,     // the file may not be read
    NotADatabase,   // not an SQLite database, or damaged
    WrongSchema,    // a database, but without the tables, fields, unique keys or journal the program needs,
                    // or with a trigger, view or index of its own
    Locked,         // another program holds the file locked longer than the wait
    ReadOnlyFile,   // the file may not be written
    ReadOnlyFolder, // its folder may not be written (the journal is made there)
};

// What follows the program's wrong-file message about a refused file: the engine's words for a
// file that is not a database, "Eksik ya da farklı olanlar: …" for a wrong layout.
QString refusalDetail(OpenFailure failure, const QString& detail);

// How long a statement waits for another connection's lock before it fails.
inline constexpr int kBusyTimeoutMs = 5000;

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing; never creates or changes one. The file must
    // hold the program's tables, fields and unique keys and nothing a new file does not hold, keep
    // a rollback journal (DELETE), and be writable together with its folder. On failure returns null and says why (`failure`,
    // `detail`); nothing is reported. The checks wait up to `lockWaitMs` for another connection's
    // lock; the connection then waits kBusyTimeoutMs.
    static std::unique_ptr<Database> open(const QString& path, OpenFailure* failure = nullptr,
                                          QString* detail = nullptr, int lockWaitMs = kBusyTimeoutMs);
    // Creates a new, empty file (mode 0600) and opens it; refuses an existing path. For the
    // new-database tool and tests only.
    static std::unique_ptr<Database> create(const QString& path, QString* detail = nullptr);

    // Checks that the file at `path` is a sound database of this program, reading it only: the same
    // check of its content as open() makes (journal, layout, nothing foreign), and every page
    // readable. None when it is.
    static OpenFailure inspect(const QString& path, QString* detail = nullptr);

    QSqlDatabase connection() const;
    QString path() const { return m_path; }
    // The file the path leads to, symbolic links resolved; empty when it is gone.
    QString realPath() const;
    bool isOpen() const;

    // Puts the file at `replacement` (in the folder of realPath()) in place of this database's real
    // file, in one rename (a symbolic link to it stays as it is), and opens the connection again on it; the object stays the same, and lists made on it
    // find the new connection by name. The connection is closed first, so that nothing of the
    // program holds the old file. On failure the old file stays, and the connection is opened on
    // it again; the error has been reported.
    DbError replaceFile(const QString& replacement);

    // Where this connection's engine errors go. Lists made on the connection share the reporter.
    void setErrorReporter(ErrorReporter reporter);
    std::shared_ptr<ErrorReporter> errorReporter() const { return m_reporter; }
    // Reports an engine error of this layer (a no-op for anything else). Inside a transaction the
    // report is held back until the transaction has ended (committed or rolled back), so that the
    // message does not keep the file locked while it is shown.
    void report(const DbError& error) const;
    // Builds an engine error of this layer from a text, reports it and returns it.
    DbError fail(const QString& message, const QString& statement = {}) const;

    // Runs a statement that returns no rows.
    DbError exec(const Statement& st);
    // Runs a query and returns all its rows (for short results: lookups, one document, counters).
    Rows select(const Statement& st);
    // The first column of the first row, or an invalid value.
    Value scalar(const Statement& st);

    // Appends one row; its row id goes to `newId`. Unknown table or field names are refused.
    DbError append(const QString& table, const QVariantMap& fields, qint64* newId = nullptr);
    // Writes `fields` into the rows where `keyField` equals `keyValue`; `changed` counts them.
    DbError update(const QString& table, const QString& keyField, const QVariant& keyValue,
                   const QVariantMap& fields, int* changed = nullptr);
    // Deletes the rows where `keyField` equals `keyValue`; `removed` counts them.
    DbError remove(const QString& table, const QString& keyField, const QVariant& keyValue,
                   int* removed = nullptr);

    // Transactions (BEGIN IMMEDIATE); a failure is reported and returned. The errors of the
    // statements inside are reported when the transaction ends.
    DbError begin();
    DbError commit();
    DbError rollback();

private:
    explicit Database(QString connectionName, QString path);
    // Prepares, binds and runs `st` on `q`; returns the engine's error without reporting it.
    DbError run(QSqlQuery& q, const Statement& st);
    // Runs `st` forward only on `q`, reporting an engine error.
    DbError read(QSqlQuery& q, const Statement& st);
    // Runs a write: duplicates are returned, engine errors reported and returned.
    DbError write(const Statement& st, int* affected, qint64* newId = nullptr);
    // The quoted column names of `fields` (in the map's order) into `columns`, their values into
    // `st.binds`. A name `table` does not know is refused (reported) and returned.
    DbError bindFields(const QString& table, const QVariantMap& fields, QStringList& columns, Statement& st);
    bool registerFunctions();
    // Opens the named connection on m_path; false (and `detail`) when it cannot.
    bool openConnection(QString* detail);
    void deliver(const DbError& error) const;
    // Delivers the reports held back during a transaction, once it has ended.
    void deliverDeferred() const;

    QString m_connectionName;
    QString m_path;
    std::shared_ptr<ErrorReporter> m_reporter = std::make_shared<ErrorReporter>();
    mutable std::vector<DbError> m_deferred;
};

// Runs the enclosed writes as one transaction; rolled back unless commit() succeeds.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db), m_begun(db.begin()), m_open(m_begun.ok()) {}
    ~Transaction()
    {
        if (m_open)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // The outcome of beginning the transaction.
    const DbError& begun() const { return m_begun; }
    DbError commit()
    {
        if (!m_open)
            return m_begun.ok() ? m_db.fail(QStringLiteral("İşlem zaten kapatıldı.")) : m_begun;
        m_open = false;
        const DbError e = m_db.commit();
        if (!e.ok())
            m_db.rollback();
        return e;
    }

private:
    Database& m_db;
    DbError m_begun;
    bool m_open;
};

// LIKE patterns: the value's own %, _ and \ are escaped (use with ESCAPE '\').
QString escapeLike(const QString& value);
// "Begins with" and "contains" comparisons of a text with a value that a user typed or chose.
enum class MatchKind { BeginsWith, Contains };
// The longest LIKE pattern SQLite accepts, in bytes (it refuses longer ones as too complex).
inline constexpr int kMaxLikePatternBytes = 50000;
// A condition with its binds, in the order of its placeholders.
struct MatchCondition {
    QString sql;
    QVariantList binds;
};
// The condition "`expr` begins with / contains `value`". With `fold`, the value is folded the
// Turkish way, for an `expr` of the form kv_fold(column). The value is taken literally: a value
// that fits a LIKE pattern is escaped into one (ESCAPE '\'); a longer one is compared with
// substr() or instr(), which have no length limit, so that a pasted text of any length gives the
// rows it matches (as a rule none) rather than an error.
MatchCondition matchCondition(const QString& expr, const QString& value, MatchKind kind, bool fold = true);

// Registered on every connection: kv_fold(text) is kv::core::foldCase.
inline constexpr const char* kFoldFunction = "kv_fold";

// Registered on every connection: the collation kv_name is kv::core::compareNames, the Turkish
// alphabetical order of the lists shown by name ("ORDER BY f COLLATE kv_name"). Statements only:
// the schema names no collation of the program, so that the plain sqlite3 shell reads the file.
inline constexpr const char* kNameCollation = "kv_name";

// The SQLite handle under a Qt connection; null when it is not an open SQLite connection.
sqlite3* nativeHandle(const QSqlDatabase& db);
// Registers kv_fold and kv_name on a handle and turns extended result codes on; false on failure.
bool registerFoldFunction(sqlite3* handle);

} // namespace kv::data
