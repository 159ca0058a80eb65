#include "data/database.h"

#include "core/turkish.h"
#include "data/schema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::data {

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter r;
    return r;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kalvesta-%1").arg(counter.fetchAndAddRelaxed(1));
}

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

bool prepareAndBind(QSqlQuery& q, const Statement& st)
{
    if (!q.prepare(st.sql))
        return false;
    for (int i = 0; i < st.binds.size(); ++i)
        q.bindValue(i, st.binds.at(i));
    return true;
}

void foldFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int len = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = kv::core::foldCase(QString::fromUtf8(text, len)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

sqlite3* nativeHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

} // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void reportError(const DbError& error)
{
    if (error.ok())
        return;
    if (reporter())
        reporter()(error);
    else
        qWarning("Veritabanı hatası: %s", qPrintable(error.message));
}

QString errorText(const DbError& error)
{
    if (error.isDuplicate())
        return QStringLiteral("Bu kayıt zaten mevcut.");
    return QStringLiteral("Veritabanı işlemi yapılamadı.\n\n%1").arg(error.message);
}

Database::Database(QString connectionName, QString path)
    : m_connectionName(std::move(connectionName)), m_path(std::move(path))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_connectionName, false); }

bool Database::registerFunctions()
{
    sqlite3* h = nativeHandle(connection());
    if (!h)
        return false;
    sqlite3_extended_result_codes(h, 1);
    return sqlite3_create_function_v2(h, kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      foldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::unique_ptr<Database> Database::open(const QString& path, OpenFailure* failure, QString* detail)
{
    auto fail = [&](OpenFailure f, const QString& d) -> std::unique_ptr<Database> {
        if (failure)
            *failure = f;
        if (detail)
            *detail = d;
        return nullptr;
    };
    if (failure)
        *failure = OpenFailure::None;

    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(OpenFailure::Missing, path);

    const QString name = nextConnectionName();
    std::unique_ptr<Database> db(new Database(name, info.absoluteFilePath()));
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: an existing file only; SQLite never creates one through this name.
        const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=rw");
        c.setDatabaseName(uri);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!c.open())
            return fail(OpenFailure::NotADatabase, c.lastError().text());
        QSqlQuery probe(c);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            return fail(OpenFailure::NotADatabase, probe.lastError().text());
    }
    const QStringList missing = missingSchemaParts(db->connection());
    if (!missing.isEmpty())
        return fail(OpenFailure::WrongSchema, missing.join(QStringLiteral(", ")));
    if (!db->registerFunctions())
        return fail(OpenFailure::NotADatabase, QStringLiteral("SQLite bağlantısı kurulamadı"));
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path, QString* detail)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (detail)
            *detail = QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    ::close(fd);
    const QString name = nextConnectionName();
    std::unique_ptr<Database> db(new Database(name, QFileInfo(path).absoluteFilePath()));
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    c.setDatabaseName(QUrl::fromLocalFile(db->m_path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!c.open() || !db->registerFunctions()) {
        if (detail)
            *detail = c.lastError().text();
        return nullptr;
    }
    QSqlQuery q(c);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

DbError Database::run(QSqlQuery& q, const Statement& st)
{
    if (!prepareAndBind(q, st) || !q.exec())
        return toError(q.lastError(), st.sql);
    return {};
}

DbError Database::exec(const Statement& st, bool report)
{
    QSqlQuery q(connection());
    const DbError err = run(q, st);
    if (report && err.kind == DbError::Engine)
        reportError(err);
    return err;
}

DbError Database::read(QSqlQuery& q, const Statement& st, DbError* error)
{
    q.setForwardOnly(true);
    const DbError err = run(q, st);
    if (error)
        *error = err;
    else
        reportError(err);
    return err;
}

std::vector<QVariantMap> Database::select(const Statement& st, DbError* error)
{
    std::vector<QVariantMap> rows;
    QSqlQuery q(connection());
    const DbError err = read(q, st, error);
    if (!err.ok())
        return rows;
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

QVariant Database::scalar(const Statement& st, DbError* error)
{
    QSqlQuery q(connection());
    const DbError err = read(q, st, error);
    return err.ok() && q.next() ? q.value(0) : QVariant();
}

DbError Database::refuse(const QString& what)
{
    DbError e;
    e.kind = DbError::Engine;
    e.message = QStringLiteral("Bilinmeyen alan ya da tablo: %1").arg(what);
    reportError(e);
    return e;
}

DbError Database::write(const Statement& st, int* affected, qint64* newId)
{
    QSqlQuery q(connection());
    const DbError err = run(q, st);
    if (err.kind == DbError::Engine)
        reportError(err);
    if (err.ok()) {
        if (affected)
            *affected = q.numRowsAffected();
        if (newId)
            *newId = q.lastInsertId().toLongLong();
    }
    return err;
}

bool Database::bindFields(const QString& table, const QVariantMap& fields, QStringList& columns, Statement& st,
                          DbError& refused)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString f = canonicalField(table, it.key());
        if (f.isEmpty()) {
            refused = refuse(table + QLatin1Char('.') + it.key());
            return false;
        }
        columns << quoteIdentifier(f);
        st.binds << it.value();
    }
    return true;
}

DbError Database::append(const QString& table, const QVariantMap& fields, qint64* newId)
{
    const TableDef* t = findTable(table);
    if (!t)
        return refuse(table);
    QStringList cols;
    Statement st;
    if (DbError refused; !bindFields(table, fields, cols, st, refused))
        return refused;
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
        return refuse(table + QLatin1Char('.') + keyField);
    QStringList sets;
    Statement st;
    if (DbError refused; !bindFields(table, fields, sets, st, refused))
        return refused;
    for (QString& set : sets)
        set += QStringLiteral(" = ?");
    if (sets.isEmpty()) {
        if (changed)
            *changed = 0;
        return {};
    }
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
        return refuse(table + QLatin1Char('.') + keyField);
    return write({QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(quoteIdentifier(QLatin1String(t->name)), quoteIdentifier(key)),
                  {keyValue}},
                 removed);
}

bool Database::transaction() { return connection().transaction(); }
bool Database::commit() { return connection().commit(); }
bool Database::rollback() { return connection().rollback(); }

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

QString prefixPattern(const QString& value) { return escapeLike(kv::core::foldCase(value)) + QLatin1Char('%'); }

QString containsPattern(const QString& value)
{
    return QLatin1Char('%') + escapeLike(kv::core::foldCase(value)) + QLatin1Char('%');
}

} // namespace kv::data
