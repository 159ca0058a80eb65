/*
 * Runs statements on the Database's connection, turns Qt SQL errors into DbError values and
 * reports the engine errors. exec, read and write all go through run, which prepares, binds
 * positionally and executes, and then call report once. Duplicates are never reported. Engine
 * errors that arise while a transaction is open are queued in m_deferred until commit or rollback
 * calls deliverDeferred. append, update and remove build their SQL only from table and field names
 * that findTable and canonicalField accept, and every value goes in as a bind.
 */
#include "core/turkish.h"
#include "data/database.h"
#include "data/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

// The statements run on an open connection, their errors and how they are reported, transactions,
// and the conditions that compare a text with a typed value.

namespace kv::data {

namespace {

// An invalid or NoError QSqlError gives a default DbError, which callers treat as success.
// Unique-key violations become Duplicate so callers can tell them apart; every other failure is
// Engine.
DbError toError(const QSqlError& e, const QString& sql)
{
    if (!e.isValid() || e.type() == QSqlError::NoError)
        return {};
    DbError out;
    out.message = e.text();
    out.statement = sql;
    const QString code = e.nativeErrorCode();
    // SQLITE_CONSTRAINT_UNIQUE (2067) and SQLITE_CONSTRAINT_PRIMARYKEY (1555); 19 when extended
    // codes are off.
    const bool unique = code == QLatin1String("2067") || code == QLatin1String("1555") ||
                        e.databaseText().contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive);
    out.kind = unique ? DbError::Duplicate : DbError::Engine;
    return out;
}

// Binds are positional: the i-th value fills the i-th "?". A failed prepare leaves its error in
// q.lastError(), which run converts.
bool prepareAndBind(QSqlQuery& q, const Statement& st)
{
    if (!q.prepare(st.sql))
        return false;
    for (int i = 0; i < st.binds.size(); ++i)
        q.bindValue(i, st.binds.at(i));
    return true;
}

} // namespace

// This is the user-facing text: a fixed sentence for duplicates, and otherwise a generic line
// followed by the engine's message after a blank line.
QString errorText(const DbError& error)
{
    if (error.isDuplicate())
        return QStringLiteral("Bu kayıt zaten mevcut.");
    return QStringLiteral("Veritabanı işlemi yapılamadı.\n\n%1").arg(error.message);
}

// Replaces the callable that deliver uses for every reported error.
void Database::setErrorReporter(ErrorReporter reporter) { *m_reporter = std::move(reporter); }

void Database::report(const DbError& error) const
{
    // Only Engine errors are reported, so successful results and Duplicate errors pass silently
    // and are left to the caller.
    if (!error.isEngine())
        return;
    // Inside a transaction the report waits until the transaction has ended: a message box that
    // stays up must not keep the file locked for every other program.
    if (sqlite3* h = nativeHandle(connection()); h && !sqlite3_get_autocommit(h)) {
        m_deferred.push_back(error);
        return;
    }
    deliver(error);
}

void Database::deliver(const DbError& error) const
{
    // With no reporter set, the error is only logged through qWarning.
    if (*m_reporter)
        (*m_reporter)(error);
    else
        qWarning("Veritabanı hatası: %s", qPrintable(error.message));
}

void Database::deliverDeferred() const
{
    if (sqlite3* h = nativeHandle(connection()); h && !sqlite3_get_autocommit(h))
        return; // still inside the transaction
    // The queue is moved out before any delivery. The clear leaves the moved-from vector certainly
    // empty, and errors that a reporter causes during delivery are queued afresh instead of
    // joining the list being walked.
    const std::vector<DbError> pending = std::move(m_deferred);
    m_deferred.clear();
    for (const DbError& e : pending)
        deliver(e);
}

// Builds and reports an Engine error for a request that was refused before reaching the engine,
// for example an unknown table or field name. No statement runs.
DbError Database::fail(const QString& message, const QString& statement) const
{
    DbError e;
    e.kind = DbError::Engine;
    e.message = message;
    e.statement = statement;
    report(e);
    return e;
}

// Does not report, so that each public caller reports exactly once.
DbError Database::run(QSqlQuery& q, const Statement& st)
{
    if (!prepareAndBind(q, st) || !q.exec())
        return toError(q.lastError(), st.sql);
    return {};
}

DbError Database::exec(const Statement& st)
{
    QSqlQuery q(connection());
    const DbError err = run(q, st);
    report(err);
    return err;
}

DbError Database::read(QSqlQuery& q, const Statement& st)
{
    // Forward-only stepping fits select and scalar, which each read every row once in order.
    q.setForwardOnly(true);
    const DbError err = run(q, st);
    report(err);
    return err;
}

Rows Database::select(const Statement& st)
{
    Rows rows;
    QSqlQuery q(connection());
    rows.error = read(q, st);
    if (!rows.ok())
        return rows;
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        // Each row becomes a map from column name to value. If the result has two columns with the
        // same name, the later one overwrites the earlier in the map.
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows.push_back(std::move(row));
    }
    // A step that failed half-way ends the rows early: that is a failed read, not a short list.
    if (const DbError stepped = toError(q.lastError(), st.sql); stepped.isEngine()) {
        report(stepped);
        rows.clear();
        rows.error = stepped;
    }
    return rows;
}

// Returns the first column of the first row. No row gives a null value with an ok error, unless
// the step itself failed.
Value Database::scalar(const Statement& st)
{
    Value v;
    QSqlQuery q(connection());
    v.error = read(q, st);
    if (v.ok() && q.next())
        static_cast<QVariant&>(v) = q.value(0);
    else if (v.ok()) {
        if (const DbError stepped = toError(q.lastError(), st.sql); stepped.isEngine()) {
            report(stepped);
            v.error = stepped;
        }
    }
    return v;
}

// affected and newId are filled only on success, and either may be null. An invalid lastInsertId
// converts to 0.
DbError Database::write(const Statement& st, int* affected, qint64* newId)
{
    QSqlQuery q(connection());
    const DbError err = run(q, st);
    report(err);
    if (err.ok()) {
        if (affected)
            *affected = q.numRowsAffected();
        if (newId)
            *newId = q.lastInsertId().toLongLong();
    }
    return err;
}

// Columns come out in the QVariantMap's key order, each mapped through canonicalField and quoted,
// with values bound in the same order. The first unknown name stops the loop and leaves columns
// and st partly filled.
DbError Database::bindFields(const QString& table, const QVariantMap& fields, QStringList& columns, Statement& st)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString f = canonicalField(table, it.key());
        if (f.isEmpty())
            return fail(QStringLiteral("Bilinmeyen alan ya da tablo: %1.%2").arg(table, it.key()));
        columns << quoteIdentifier(f);
        st.binds << it.value();
    }
    return {};
}

DbError Database::append(const QString& table, const QVariantMap& fields, qint64* newId)
{
    const TableDef* t = findTable(table);
    if (!t)
        return fail(QStringLiteral("Bilinmeyen alan ya da tablo: %1").arg(table));
    QStringList cols;
    Statement st;
    if (DbError refused = bindFields(table, fields, cols, st); !refused.ok())
        return refused;
    // For fields {a: 1, b: 2} this gives "INSERT INTO <table> (<a>, <b>) VALUES (?, ?)", with one
    // mark per bound value.
    const QStringList marks(cols.size(), QStringLiteral("?"));
    st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quoteIdentifier(QLatin1String(t->name)), cols.join(", "), marks.join(", "));
    return write(st, nullptr, newId);
}

DbError Database::update(const QString& table, const QString& keyField, const QVariant& keyValue,
                         const QVariantMap& fields, int* changed)
{
    const TableDef* t = findTable(table);
    const QString key = canonicalField(table, keyField);
    if (!t || key.isEmpty())
        return fail(QStringLiteral("Bilinmeyen alan ya da tablo: %1.%2").arg(table, keyField));
    QStringList sets;
    Statement st;
    if (DbError refused = bindFields(table, fields, sets, st); !refused.ok())
        return refused;
    // bindFields returns bare quoted column names; the suffix turns each into a SET item.
    for (QString& set : sets)
        set += QStringLiteral(" = ?");
    // An empty field map runs no statement and reports zero rows changed as success.
    if (sets.isEmpty()) {
        if (changed)
            *changed = 0;
        return {};
    }
    // The key value is bound last, to match the WHERE "?" that follows every SET "?".
    st.binds << keyValue;
    st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                 .arg(quoteIdentifier(QLatin1String(t->name)), sets.join(", "), quoteIdentifier(key));
    return write(st, changed);
}

DbError Database::remove(const QString& table, const QString& keyField, const QVariant& keyValue, int* removed)
{
    const TableDef* t = findTable(table);
    const QString key = canonicalField(table, keyField);
    if (!t || key.isEmpty())
        return fail(QStringLiteral("Bilinmeyen alan ya da tablo: %1.%2").arg(table, keyField));
    // Every row whose key equals keyValue is deleted, and removed receives their count.
    return write({QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(quoteIdentifier(QLatin1String(t->name)), quoteIdentifier(key)),
                  {keyValue}},
                 removed);
}

// IMMEDIATE takes the write lock when the transaction begins rather than at its first write.
DbError Database::begin() { return exec({QStringLiteral("BEGIN IMMEDIATE"), {}}); }

DbError Database::commit()
{
    const DbError e = exec({QStringLiteral("COMMIT"), {}});
    // This runs whether or not COMMIT succeeded. If the transaction is still open afterwards,
    // deliverDeferred returns early and keeps the queue.
    deliverDeferred();
    return e;
}

DbError Database::rollback()
{
    // The engine may have ended the transaction itself (after some errors it rolls back on its own):
    // then there is nothing left to roll back, and nothing to report.
    DbError e;
    // A null handle still runs ROLLBACK; only a live connection that is back in autocommit mode
    // skips it.
    if (sqlite3* h = nativeHandle(connection()); !h || !sqlite3_get_autocommit(h))
        e = exec({QStringLiteral("ROLLBACK"), {}});
    deliverDeferred();
    return e;
}

// Backslash is the escape character, matching the ESCAPE clause in matchCondition. For example,
// "50%_a" becomes "50\%\_a".
QString escapeLike(const QString& value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The value "ab" gives the pattern "ab%" for a prefix match and "%ab%" for Contains. fold applies
// foldCase to the value only.
MatchCondition matchCondition(const QString& expr, const QString& value, MatchKind kind, bool fold)
{
    const QString v = fold ? kv::core::foldCase(value) : value;
    const QString pattern = (kind == MatchKind::Contains ? QStringLiteral("%") : QString()) + escapeLike(v) + QLatin1Char('%');
    // The limit is measured in UTF-8 bytes of the whole pattern, wildcards and escapes included.
    if (pattern.toUtf8().size() <= kMaxLikePatternBytes)
        return {QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(expr), {pattern}};
    if (kind == MatchKind::Contains)
        return {QStringLiteral("instr(%1, ?) > 0").arg(expr), {v}};
    // For a prefix match, the same value is bound twice: once for length(?) and once for the
    // comparison.
    return {QStringLiteral("substr(%1, 1, length(?)) = ?").arg(expr), {v, v}};
}

} // namespace kv::data
