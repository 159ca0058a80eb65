/*
 * Builds a benchmark register file. It creates a new database with the program's schema, reopens
 * it through the SQLite C API and fills evrgelen and evrgiden in one transaction. Each column
 * value is drawn from fixed tables of Turkish names by an mt19937 with a fixed seed, so the same
 * shape gives the same rows on every generation. institutionNames and departmentNames expose those
 * tables, so the benchmarks can pick names that really occur in the data. Each table is filled
 * period by period, with sequence numbers restarting at 1 and entry dates spread across the year.
 */
#include "register.h"

#include "core/dates.h"
#include "data/newdatabase.h"

#include <QDate>
#include <QFile>

#include <random>
#include <sqlite3.h>

namespace kv::bench {

namespace {

// 30 cities times 10 agencies gives the 300 institution names.
const char* const kCities[] = {"ANKARA", "İSTANBUL", "İZMİR", "BURSA", "ANTALYA", "KONYA", "ADANA", "ŞANLIURFA",
                               "GAZİANTEP", "KOCAELİ", "MERSİN", "DİYARBAKIR", "KAYSERİ", "ESKİŞEHİR", "SAMSUN",
                               "DENİZLİ", "TRABZON", "ERZURUM", "MUĞLA", "AYDIN", "BALIKESİR", "ÇANAKKALE",
                               "EDİRNE", "ISPARTA", "UŞAK", "ÇORUM", "SİVAS", "MALATYA", "VAN", "ZONGULDAK"};
const char* const kAgencies[] = {"VALİLİĞİ", "BÜYÜKŞEHİR BELEDİYESİ", "İL SAĞLIK MÜDÜRLÜĞÜ",
                                 "İL MİLLİ EĞİTİM MÜDÜRLÜĞÜ", "DEFTERDARLIĞI", "VERGİ DAİRESİ BAŞKANLIĞI",
                                 "SOSYAL GÜVENLİK İL MÜDÜRLÜĞÜ", "İL EMNİYET MÜDÜRLÜĞÜ", "ADLİYESİ",
                                 "TAPU MÜDÜRLÜĞÜ"};
const char* const kDepartments[] = {"MALİ HİZMETLER MÜDÜRLÜĞÜ", "YAZI İŞLERİ MÜDÜRLÜĞÜ", "İNSAN KAYNAKLARI",
                                    "FEN İŞLERİ MÜDÜRLÜĞÜ", "ZABITA MÜDÜRLÜĞÜ", "İMAR VE ŞEHİRCİLİK",
                                    "DESTEK HİZMETLERİ", "ÖZEL KALEM"};
// 20 heads times 10 tails gives 200 different subjects.
const char* const kSubjectHeads[] = {"İhale", "Personel", "Bütçe", "Denetim", "Toplantı", "Eğitim", "Tebligat",
                                     "Ödeme", "Kadro", "Şikâyet", "Bilgi edinme", "Yazışma", "Görevlendirme",
                                     "İzin", "Satın alma", "Ruhsat", "Çevre", "Güvenlik", "Arşiv", "İstatistik"};
const char* const kSubjectTails[] = {"hakkında", "talebi", "bildirimi", "ile ilgili bilgi", "daveti",
                                     "sonuç raporu", "genelgesi", "düzeltme yazısı", "onayı", "iadesi"};
const char* const kKinds[] = {"RESMİ YAZI", "DİLEKÇE", "FATURA", "GENELGE", "TUTANAK", "RAPOR"};

// The tables hold UTF-8 literals with Turkish letters, so they are decoded as UTF-8 rather than
// Latin-1.
QString u(const char* s) { return QString::fromUtf8(s); }

// A failing statement's message is copied into `error` and then released with sqlite3_free. A
// missing message gets a fixed text.
bool execSql(sqlite3* db, const char* sql, QString* error)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        *error = QString::fromUtf8(msg ? msg : "sqlite error");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

void bindText(sqlite3_stmt* st, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    // SQLITE_TRANSIENT is needed because `b` is destroyed when this function returns.
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

} // namespace

QStringList institutionNames()
{
    QStringList out;
    for (const char* c : kCities)
        for (const char* a : kAgencies)
            out << u(c) + QLatin1Char(' ') + u(a);
    // Sorted by QString comparison, so an index such as at(7) always picks the same name.
    out.sort();
    return out;
}

QStringList departmentNames()
{
    QStringList out;
    for (const char* d : kDepartments)
        out << u(d);
    return out;
}

bool generateRegister(const QString& path, const RegisterShape& shape, QString* error)
{
    {
        auto db = kv::data::createNewDatabase({path, QStringLiteral("ADMIN"), QStringLiteral("Gizli1"),
                                               QStringLiteral("1.0.0"), QDate(2026, 1, 5)},
                                              error);
        if (!db)
            return false;
    }
    sqlite3* db = nullptr;
    // The file is opened without SQLITE_OPEN_CREATE, so this fails if the creation step left no
    // file.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("cannot open %1").arg(path);
        // sqlite3_close is called even on failure, because sqlite3_open_v2 can return a handle
        // that must still be released.
        sqlite3_close(db);
        return false;
    }
    const QStringList institutions = institutionNames();
    const QStringList departments = departmentNames();
    std::mt19937 rng(20110305);
    // Returns a value in 0..n-1, so pick(20) == 0 is about one chance in 20.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };

    // Syncing is off and all inserts share one transaction. On failure, COMMIT is skipped and
    // closing the connection rolls the open transaction back.
    bool ok = execSql(db, "PRAGMA synchronous=OFF; BEGIN", error);
    for (const char* table : {"evrgelen", "evrgiden"}) {
        if (!ok)
            break;
        const bool incoming = QByteArray(table) == "evrgelen";
        // The placeholder count must match the column list: 19 shared columns plus 4 incoming ones
        // gives 23 (22 "?," and a last "?"), or 19 plus 1 outgoing gives 20.
        const QByteArray sql =
            QByteArray("INSERT INTO ") + table +
            " (SiraNo, GirisTarih, GirisTarih2, BelgeTarihi, BelgeTarihi2, Eki, Ozu, \"No\", NereyeAitOldugu, "
            "DosyaNo, Muamele, Personel, barkod, Ay, Yil, ArsivNo, x, xx, xxx, " +
            (incoming ? "NeredenGeldigi, Vade, VadeGunu, VadeGunu2" : "NereyeGittigi") + ") VALUES (" +
            QByteArray("?,").repeated(incoming ? 22 : 19) + "?)";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
            break;
        }
        // Checking `ok` here ends the period loop after a failed insert; the `break` below leaves
        // only the document loop.
        for (int p = 0; p < shape.periods && ok; ++p) {
            const int year = shape.firstPeriod + p;
            const int n = shape.documentsPerPeriodAndDirection;
            for (int i = 1; i <= n; ++i) {
                // Entry dates run through the year in sequence order.
                const QDate entry = QDate(year, 1, 2).addDays(qint64(i - 1) * 360 / n);
                // The document date falls 0 to 19 days before the entry date.
                const QDate docDate = entry.addDays(-pick(20));
                const QString entryText = kv::core::dateText(entry);
                const QString docText = kv::core::dateText(docDate);
                QString dept = departments.at(pick(departments.size()));
                // About one document in 20 gets a second department, and about one in 25 a second
                // institution, each after a CRLF line break.
                if (pick(20) == 0)
                    dept += QStringLiteral("\r\n") + departments.at(pick(departments.size()));
                QString inst = institutions.at(pick(institutions.size()));
                if (pick(25) == 0)
                    inst += QStringLiteral("\r\n") + institutions.at(pick(institutions.size()));
                const QString subject = u(kSubjectHeads[pick(std::size(kSubjectHeads))]) + QLatin1Char(' ') +
                                        u(kSubjectTails[pick(std::size(kSubjectTails))]);
                // The binds below must follow the column order of the INSERT, so `c` counts the
                // parameters from 1.
                int c = 1;
                sqlite3_bind_int(st, c++, i);
                bindText(st, c++, kv::core::isoDate(entry));
                bindText(st, c++, kv::core::dateKey(entry));
                bindText(st, c++, kv::core::isoDate(docDate));
                bindText(st, c++, kv::core::dateKey(docDate));
                bindText(st, c++, pick(4) == 0 ? QStringLiteral("%1 SAYFA").arg(1 + pick(9)) : QStringLiteral(" "));
                bindText(st, c++, subject);
                bindText(st, c++, QStringLiteral("%1-%2/%3").arg(100 + pick(900)).arg(pick(10000)).arg(year));
                bindText(st, c++, dept);
                bindText(st, c++, u(kKinds[pick(std::size(kKinds))]));
                bindText(st, c++, pick(3) == 0 ? QStringLiteral("%1 sayılı yazı").arg(pick(5000)) : QStringLiteral(" "));
                bindText(st, c++, QStringLiteral("ADMIN"));
                bindText(st, c++, kv::core::barcodeText(entryText, i));
                sqlite3_bind_int(st, c++, entry.month());
                sqlite3_bind_int(st, c++, year);
                bindText(st, c++, kv::core::archiveNumber(entryText, i));
                // A time of day from 08:00:00 to 16:59:59, with each part padded to two digits.
                bindText(st, c++, QStringLiteral("%1:%2:%3").arg(8 + pick(9), 2, 10, QLatin1Char('0')).arg(pick(60), 2, 10, QLatin1Char('0')).arg(pick(60), 2, 10, QLatin1Char('0')));
                bindText(st, c++, QString());
                bindText(st, c++, pick(2) == 0 ? QStringLiteral("A-%1").arg(pick(500)) : QStringLiteral(" "));
                bindText(st, c++, inst);
                if (incoming) {
                    // About a third of incoming documents get a 15-day due period and due date;
                    // the rest get empty values in all three due columns.
                    const int due = pick(3) == 0 ? 15 : 0;
                    bindText(st, c++, due ? QString::number(due) : QString());
                    const QDate dueDate = entry.addDays(due);
                    bindText(st, c++, due ? kv::core::dateText(dueDate) : QString());
                    bindText(st, c++, due ? kv::core::dateKey(dueDate) : QString());
                }
                if (sqlite3_step(st) != SQLITE_DONE) {
                    *error = QString::fromUtf8(sqlite3_errmsg(db));
                    ok = false;
                    break;
                }
                // Resetting lets the one prepared statement be reused; every parameter is bound
                // again for the next row.
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
    }
    ok = ok && execSql(db, "COMMIT", error);
    sqlite3_close(db);
    return ok;
}

} // namespace kv::bench
