#include "data/newdatabase.h"

#include "data/accounts.h"
#include "data/schema.h"

#include <QFile>
#include <QFileInfo>

namespace kv::data {

namespace {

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
    const DbError e = addAccount(db, o.adminName, o.adminPassword, QString(), QStringLiteral("0"));
    if (!e.ok()) {
        *error = e.message;
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Database> createNewDatabase(const NewDatabaseOptions& o, QString* error)
{
    QString detail;
    if (QFileInfo::exists(o.path)) {
        *error = QStringLiteral("Dosya zaten var, üzerine yazılmadı: %1").arg(o.path);
        return nullptr;
    }
    if (o.adminName.trimmed().isEmpty() || o.adminPassword.isEmpty()) {
        *error = QStringLiteral("Yönetici kullanıcı adı ve şifresi boş olamaz.");
        return nullptr;
    }
    auto db = Database::create(o.path, &detail);
    if (!db) {
        *error = QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)").arg(o.path, detail);
        return nullptr;
    }
    // The failures of the seeding are returned in `error`: nothing to report besides.
    db->setErrorReporter([](const DbError&) {});
    bool written = false;
    {
        Transaction tx(*db);
        written = tx.begun().ok() && seed(*db, o, error) && tx.commit().ok();
    }
    db->setErrorReporter({});
    if (!written) {
        if (error->isEmpty())
            *error = QStringLiteral("Veritabanı yazılamadı.");
        const QString path = db->path();
        db.reset();
        QFile::remove(path);
        return nullptr;
    }
    return db;
}

} // namespace kv::data
