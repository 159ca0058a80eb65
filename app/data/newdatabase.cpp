/*
 * Builds a new database file under a hidden temporary name, fills it with the schema and seed rows
 * inside one transaction, syncs it, then hard-links it to the final name and reopens it there. The
 * order is what keeps the guarantee: the file is committed, closed and fsynced before link(), so
 * the final name only ever points at a complete file. link() also fails with EEXIST instead of
 * replacing a file that appeared after the first check. Temporary names carry the process id, so a
 * later build can remove the leftovers of processes that no longer exist.
 */
#include "data/newdatabase.h"

#include "data/accounts.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kv::data {

namespace {

// Runs every create statement, then the seed rows, then the administrator account; the first
// failure copies its message into `error` and stops the rest.
bool seed(Database& db, const NewDatabaseOptions& o, QString* error)
{
    for (const QString& sql : createStatements()) {
        const DbError e = db.exec({sql, {}});
        if (!e.ok()) {
            *error = e.message;
            return false;
        }
    }
    struct Row {
        const char* table;
        QVariantMap fields;
    };
    const std::vector<Row> rows = {
        {"dgrayr", {{"kurumismi", QString()}, {"mailsunucu", QString()}, {"mailport", QString()},
                    {"mailadres", QString()}, {"mailsifre", QString()}, {"sunucu", QString()}, {"port", QString()},
                    {"parola", QString()}, {"veritabani", QString()}, {"oto_yedek", QString()}}},
        {"surum", {{"surum", o.programVersion}, {"vt_surum", QString::fromLatin1(kSchemaVersion)}}},
        {"evrgelensira", {{"sirano", 0}}},
        {"evrgidensira", {{"sirano", 0}}},
        {"donemler", {{"yil", QString::number(o.today.year())}}},
        {"arsiv_kat", {{"kategori", QStringLiteral("GENEL")}}},
        {"arsiv_kat", {{"kategori", QStringLiteral("PERSONEL")}}},
        {"arsiv_kat", {{"kategori", QStringLiteral("MALİ İŞLER")}}},
        {"arsiv_kat", {{"kategori", QStringLiteral("YAZIŞMALAR")}}},
        {"arsiv_dolap", {{"dolap", QStringLiteral("DOLAP 1")}}},
        {"arsiv_dolap", {{"dolap", QStringLiteral("DOLAP 2")}}},
        {"arsiv_dosya", {{"dosya", QStringLiteral("DOSYA 1")}}},
        {"arsiv_dosya", {{"dosya", QStringLiteral("DOSYA 2")}}},
        {"arsiv_dosya", {{"dosya", QStringLiteral("DOSYA 3")}}},
    };
    for (const Row& r : rows) {
        const DbError e = db.append(QLatin1String(r.table), r.fields);
        if (!e.ok()) {
            *error = e.message;
            return false;
        }
    }
    if (o.step)
        o.step("hashing");
    // The administrator is the last row written, after the "hashing" step has been announced.
    const DbError e = addAccount(db, o.adminName, o.adminPassword, QString(), QStringLiteral("0"));
    if (!e.ok()) {
        *error = e.message;
        return false;
    }
    return true;
}

// Writes what the folder holds (a new or removed name) to the disk.
void syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail on anything but a folder; a failed open or fsync is not
    // reported, so syncing the folder is best effort only.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // False both when the file cannot be opened and when fsync fails.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The temporary names of `finalPath`: ".<name>.yeni-<pid>" in its folder.
QString temporaryPrefix(const QString& finalPath)
{
    // Example: for /x/evrak.db this gives ".evrak.db.yeni-", to which the caller appends the pid.
    return QStringLiteral(".%1.yeni-").arg(QFileInfo(finalPath).fileName());
}

void removeFileAndJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Removes the temporary files of buildings whose process is gone (killed half-way).
void removeAbandonedBuilds(const QString& finalPath)
{
    const QFileInfo info(finalPath);
    const QString prefix = temporaryPrefix(finalPath);
    const QDir folder = info.absoluteDir();
    // QDir::Hidden is needed because every temporary name begins with a dot.
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        // Example: with prefix ".evrak.db.yeni-", the name ".evrak.db.yeni-4312-journal" yields
        // 4312 from the text before the next dash, so a build's journal is treated like its file.
        const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // A file is removed when its number cannot be read, is not positive, or kill(pid, 0)
        // reports that no such process exists; a process that exists but cannot be signalled
        // (EPERM) keeps its files.
        if (!ok || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

std::unique_ptr<Database> createNewDatabase(const NewDatabaseOptions& o, QString* error)
{
    QString detail;
    if (QFileInfo::exists(o.path)) {
        *error = QStringLiteral("Dosya zaten var, üzerine yazılmadı: %1").arg(o.path);
        return nullptr;
    }
    // The name is checked after trimming, but the password is checked as given, so a password made
    // only of spaces passes.
    if (o.adminName.trimmed().isEmpty() || o.adminPassword.isEmpty()) {
        *error = QStringLiteral("Yönetici kullanıcı adı ve şifresi boş olamaz.");
        return nullptr;
    }
    // The temporary file is placed in the folder of the absolute final path because link() needs
    // both names on one filesystem.
    const QString finalPath = QFileInfo(o.path).absoluteFilePath();
    const QString folder = QFileInfo(finalPath).absolutePath();
    removeAbandonedBuilds(finalPath);
    const QString temp = QDir(folder).filePath(temporaryPrefix(finalPath) + QString::number(::getpid()));
    // Clears files left by an earlier process that had the same pid.
    removeFileAndJournal(temp);

    auto db = Database::create(temp, &detail);
    if (!db) {
        *error = QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)").arg(o.path, detail);
        return nullptr;
    }
    // The failures of the seeding are returned in `error`: nothing to report besides.
    db->setErrorReporter([](const DbError&) {});
    bool written = false;
    {
        Transaction tx(*db);
        // Short-circuiting lets seeding run only after a begun transaction, and commit only after
        // seeding succeeded; the inner block ends the Transaction before the Database is closed.
        written = tx.begun().ok() && seed(*db, o, error) && tx.commit().ok();
    }
    // Closes the connection, so nothing writes to the file while it is synced and linked.
    db.reset();
    if (!written) {
        // Failures to begin or commit leave `error` empty, so a general message covers them.
        if (error->isEmpty())
            *error = QStringLiteral("Veritabanı yazılamadı.");
        removeFileAndJournal(temp);
        return nullptr;
    }
    if (!syncFile(temp)) {
        *error = QStringLiteral("Veritabanı diske yazılamadı: %1").arg(temp);
        removeFileAndJournal(temp);
        return nullptr;
    }
    if (o.step)
        o.step("written");

    // The final name: link() refuses an existing file, also one made meanwhile by someone else.
    if (::link(QFile::encodeName(temp).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const int why = errno;
        removeFileAndJournal(temp);
        *error = why == EEXIST ? QStringLiteral("Dosya zaten var, üzerine yazılmadı: %1").arg(o.path)
                               : QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)")
                                     .arg(o.path, QString::fromLocal8Bit(strerror(why)));
        return nullptr;
    }
    // Syncing the folder puts the new name on disk before the temporary name goes; a stop at this
    // point leaves two names for the same complete file.
    syncFolder(folder);
    if (o.step)
        o.step("linked");
    // Removing the temporary name leaves the file under its final name only.
    removeFileAndJournal(temp);
    syncFolder(folder);

    OpenFailure failure = OpenFailure::None;
    // If the reopen fails, the complete file stays at the final path and only the error is
    // returned.
    auto opened = Database::open(finalPath, &failure, &detail);
    if (!opened)
        *error = QStringLiteral("Yeni veritabanı açılamadı: %1 (%2)").arg(o.path, detail);
    return opened;
}

} // namespace kv::data
