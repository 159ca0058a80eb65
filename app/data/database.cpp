#include "data/database.h"

#include "core/turkish.h"
#include "data/schema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// The database file's life: opening it (with its checks), inspecting a file, putting another file
// in its place and creating a new one. The statements run on the connection are in statements.cpp.

namespace kv::data {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kalvesta-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The file's connection `name` (made when missing), pointed at an existing file through SQLite's
// URI form: "mode=rw" and "mode=ro" never create a file under that name. `busyTimeoutMs`, when
// given, is how long a statement waits for another connection's lock.
enum class Access { ReadWrite, ReadOnly };
QSqlDatabase connectionTo(const QString& name, const QString& path, Access access,
                          std::optional<int> busyTimeoutMs = std::nullopt)
{
    QSqlDatabase c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    const bool readOnly = access == Access::ReadOnly;
    c.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                      (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    QString options = QStringLiteral("QSQLITE_OPEN_URI");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (busyTimeoutMs)
        options += QStringLiteral(";QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, *busyTimeoutMs));
    c.setConnectOptions(options);
    return c;
}

// The file is locked by another connection (SQLITE_BUSY, SQLITE_LOCKED and their extended codes).
bool isLockedError(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED);
}

void foldFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int len = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Folded straight from the stored UTF-8: this runs for every row a search reads.
    auto* out = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(len) * 2 + 1));
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const std::size_t n = kv::core::foldCaseUtf8(text, std::size_t(len), out);
    sqlite3_result_text64(ctx, out, n, sqlite3_free, SQLITE_UTF8);
}

int nameCollation(void*, int na, const void* a, int nb, const void* b)
{
    return kv::core::compareNamesUtf8(static_cast<const char*>(a), std::size_t(na), static_cast<const char*>(b),
                                      std::size_t(nb));
}

struct Check {
    OpenFailure failure = OpenFailure::None;
    QString detail;
};

// Bytes 18 and 19 of an SQLite file's header are its write and read versions: 1 while the file
// keeps a rollback journal, 2 in write-ahead-log mode. Read through the connection's own file
// before any statement has run, so that the check itself never makes a -wal or -shm file beside it
// (and never opens and closes the file itself, which would drop the process's locks on it). A file
// too short for a header, or one that is not SQLite's at all, is left to SQLite's own judgement.
Check checkHeader(const QSqlDatabase& c)
{
    sqlite3_file* file = nullptr;
    sqlite3* h = nativeHandle(c);
    if (!h || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return {OpenFailure::NotADatabase, QStringLiteral("SQLite bağlantısı kurulamadı")};
    unsigned char header[100];
    const int rc = file->pMethods->xRead(file, header, int(sizeof header), 0);
    if (rc == SQLITE_IOERR_SHORT_READ || (rc == SQLITE_OK && std::memcmp(header, "SQLite format 3", 16) != 0))
        return {};
    if (rc != SQLITE_OK)
        return {OpenFailure::Unreadable, QString::fromUtf8(sqlite3_errstr(rc))};
    if (header[18] == 1 && header[19] == 1)
        return {};
    if (header[18] == 2 || header[19] == 2)
        return {OpenFailure::WrongSchema, QStringLiteral("günlük kipi WAL (DELETE olmalı)")};
    return {OpenFailure::NotADatabase, QStringLiteral("bilinmeyen dosya biçimi sürümü %1/%2").arg(header[18]).arg(header[19])};
}

// The one check of a file's content, made when the program opens its database and when a restore
// is about to put a file in its place, so that a restore never accepts a file the next start
// refuses: a file in rollback-journal mode, with every table, field and unique key of the layout
// and nothing a new file does not hold (no trigger, view or foreign index), and with
// `everyPage`, pages that hold together. `c` is open on the file and has not read it yet; the
// checks read it under one read lock, so that a writer cannot change it between them.
Check checkContent(const QSqlDatabase& c, bool everyPage)
{
    if (Check header = checkHeader(c); header.failure != OpenFailure::None)
        return header;
    QSqlQuery q(c);
    auto engine = [&q]() -> Check {
        return {isLockedError(q.lastError()) ? OpenFailure::Locked : OpenFailure::NotADatabase, q.lastError().text()};
    };
    auto outcome = [&]() -> Check {
        q.exec(QStringLiteral("BEGIN"));
        // The first read takes the lock (or waits for it).
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            return engine();
        q.finish();
        // The backup copies are byte copies taken under a read lock: they are whole only while the
        // file keeps its changes in a rollback journal (a WAL file holds them in a file beside it).
        if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next())
            return engine();
        const QString journal = q.value(0).toString();
        q.finish();
        if (journal.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return {OpenFailure::WrongSchema, QStringLiteral("günlük kipi %1 (DELETE olmalı)").arg(journal.toUpper())};
        if (const QStringList wrong = missingSchemaParts(c) + unexpectedSchemaObjects(c); !wrong.isEmpty())
            return {OpenFailure::WrongSchema, wrong.join(QStringLiteral(", "))};
        if (everyPage) {
            // A cut or damaged file: its pages do not hold together.
            if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next())
                return engine();
            if (q.value(0).toString() != QLatin1String("ok"))
                return {OpenFailure::NotADatabase, q.value(0).toString()};
            q.finish();
        }
        return {};
    }();
    q.finish();
    q.exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

} // namespace
sqlite3* nativeHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

bool registerFoldFunction(sqlite3* h)
{
    if (!h)
        return false;
    sqlite3_extended_result_codes(h, 1);
    return sqlite3_create_function_v2(h, kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(h, kNameCollation, SQLITE_UTF8, nullptr, nameCollation, nullptr) == SQLITE_OK;
}

QString refusalDetail(OpenFailure failure, const QString& detail)
{
    if (failure == OpenFailure::WrongSchema)
        return QStringLiteral("Eksik ya da farklı olanlar: %1").arg(detail);
    return detail;
}

Database::Database(QString connectionName, QString path)
    : m_connectionName(std::move(connectionName)), m_path(std::move(path))
{
}

Database::~Database()
{
    for (const DbError& e : m_deferred)
        qWarning("Veritabanı hatası: %s", qPrintable(e.message));
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_connectionName, false); }

bool Database::registerFunctions() { return registerFoldFunction(nativeHandle(connection())); }

bool Database::openConnection(QString* detail)
{
    QSqlDatabase c = connectionTo(m_connectionName, m_path, Access::ReadWrite, kBusyTimeoutMs);
    if (!c.open()) {
        if (detail)
            *detail = c.lastError().text();
        return false;
    }
    QSqlQuery probe(c);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        if (detail)
            *detail = probe.lastError().text();
        probe = QSqlQuery();
        c.close();
        return false;
    }
    if (!registerFunctions()) {
        if (detail)
            *detail = QStringLiteral("SQLite bağlantısı kurulamadı");
        probe = QSqlQuery();
        c.close();
        return false;
    }
    return true;
}

bool Database::isOpen() const { return connection().isOpen(); }

std::unique_ptr<Database> Database::open(const QString& path, OpenFailure* failure, QString* detail, int lockWaitMs)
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
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    if (::faccessat(AT_FDCWD, file.constData(), R_OK, AT_EACCESS) != 0)
        return fail(OpenFailure::Unreadable, QString::fromLocal8Bit(strerror(errno)));

    const QString name = nextConnectionName();
    std::unique_ptr<Database> db(new Database(name, info.absoluteFilePath()));
    {
        QSqlDatabase c = connectionTo(name, info.absoluteFilePath(), Access::ReadWrite, lockWaitMs);
        if (!c.open())
            return fail(isLockedError(c.lastError()) ? OpenFailure::Locked : OpenFailure::NotADatabase, c.lastError().text());
        if (const Check check = checkContent(c, false); check.failure != OpenFailure::None)
            return fail(check.failure, check.detail);
    }

    // Writing needs the file and, for the journal beside it, its folder.
    sqlite3* h = nativeHandle(db->connection());
    if (!h)
        return fail(OpenFailure::NotADatabase, QStringLiteral("SQLite bağlantısı kurulamadı"));
    if (sqlite3_db_readonly(h, "main") == 1 || ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
        return fail(OpenFailure::ReadOnlyFile, info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return fail(OpenFailure::ReadOnlyFolder, info.absolutePath());

    if (!db->registerFunctions())
        return fail(OpenFailure::NotADatabase, QStringLiteral("SQLite bağlantısı kurulamadı"));
    sqlite3_busy_timeout(h, kBusyTimeoutMs);
    return db;
}

OpenFailure Database::inspect(const QString& path, QString* detail)
{
    auto result = [&](OpenFailure f, const QString& d) {
        if (detail)
            *detail = d;
        return f;
    };
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return result(OpenFailure::Missing, path);
    if (info.size() == 0)
        return result(OpenFailure::NotADatabase, QStringLiteral("Dosya boş."));

    const QString name = nextConnectionName();
    Check check;
    {
        QSqlDatabase c = connectionTo(name, info.absoluteFilePath(), Access::ReadOnly);
        if (!c.open())
            check = {OpenFailure::NotADatabase, c.lastError().text()};
        else
            check = checkContent(c, true);
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result(check.failure, check.detail);
}

QString Database::realPath() const { return QFileInfo(m_path).canonicalFilePath(); }

DbError Database::replaceFile(const QString& replacement)
{
    // Through a symbolic link the swap acts on the file the link leads to: the link stays a link,
    // and every program that opens the database by either name finds the restored content.
    const QString real = realPath();
    if (real.isEmpty())
        return fail(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(m_path));
    const QByteArray from = QFile::encodeName(QFileInfo(replacement).absoluteFilePath());
    const QByteArray to = QFile::encodeName(real);
    // The new content is on the disk before it takes the file's name.
    {
        const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            if (fd >= 0)
                ::close(fd);
            return fail(QStringLiteral("Yedek dosyası hazırlanamadı: %1").arg(why));
        }
        ::close(fd);
    }
    {
        QSqlDatabase c = connection();
        c.close();
    }
    auto reopenOld = [this] {
        QString ignored;
        openConnection(&ignored);
    };
    // A journal left beside the file belongs to the old content: another program is writing it.
    if (QFileInfo::exists(real + QStringLiteral("-journal"))) {
        reopenOld();
        return fail(QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor; yedek yüklenmedi."));
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        reopenOld();
        return fail(QStringLiteral("Veritabanı dosyası değiştirilemedi: %1").arg(why));
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(real).absolutePath());
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    QString why;
    if (!openConnection(&why))
        return fail(QStringLiteral("Veritabanı yeniden açılamadı: %1").arg(why));
    return {};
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
    ::fchmod(fd, 0600); // whatever the umask
    ::close(fd);
    const QString name = nextConnectionName();
    std::unique_ptr<Database> db(new Database(name, QFileInfo(path).absoluteFilePath()));
    QSqlDatabase c = connectionTo(name, db->m_path, Access::ReadWrite);
    if (!c.open() || !db->registerFunctions()) {
        if (detail)
            *detail = c.lastError().text();
        return nullptr;
    }
    QSqlQuery q(c);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

} // namespace kv::data
