/*
 * Checks the data layer against real SQLite files. A test that needs a file builds a fresh one
 * through TestDatabase, acts on it through the layer's helpers (accounts, lookups, documents,
 * passwords, list sources) and reads the result back with SQL or the raw sqlite3 API. Beside the
 * schema and the rows a new file gets, it covers unique keys that fold Turkish and Latin-1 case,
 * literal searches, Turkish alphabetical order and the one full-rights account kept on removal. It
 * also covers whole-number fields, the checks that refuse a file on opening, saves under a lock,
 * read-only files, and the initialisation tool at INITDB_PATH run as a separate process.
 */
#include "core/turkish.h"
#include "data/accounts.h"
#include "data/documents.h"
#include "data/listsource.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "data/registration.h"
#include "data/schema.h"
#include "data/settings.h"
#include "support/asnobody.h"
#include "support/locker.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv::data;
using kv::test::TestDatabase;

namespace {

// The layout the windows rely on, written out independently of the code that creates it.
const std::vector<std::pair<QString, QStringList>>& expectedLayout()
{
    // The fields both registers share, as "name:TYPE" texts, which the schema test splits at the
    // colon.
    static const QStringList document = {
        "SiraNo:INTEGER", "GirisTarih:TEXT", "GirisTarih2:TEXT", "BelgeTarihi:TEXT", "BelgeTarihi2:TEXT",
        "Eki:TEXT", "Ozu:TEXT", "No:TEXT", "NereyeAitOldugu:TEXT", "DosyaNo:TEXT", "Muamele:TEXT",
        "Personel:TEXT", "barkod:TEXT", "Ay:INTEGER", "Yil:INTEGER", "ArsivNo:TEXT", "x:TEXT", "xx:TEXT",
        "xxx:TEXT", "id:INTEGER"};
    // The incoming register adds its counterparty and due fields and the outgoing one its
    // destination field. Each counter table holds one number, and the remaining tables are pick
    // lists, users, settings, version and archive pages.
    static const std::vector<std::pair<QString, QStringList>> layout = {
        {"evrgelen", document + QStringList{"NeredenGeldigi:TEXT", "Vade:TEXT", "VadeGunu:TEXT", "VadeGunu2:TEXT"}},
        {"evrgiden", document + QStringList{"NereyeGittigi:TEXT"}},
        {"evrgelensira", {"sirano:INTEGER"}},
        {"evrgidensira", {"sirano:INTEGER"}},
        {"ozetler", {"ozet:TEXT"}},
        {"kurumlar", {"kurum:TEXT"}},
        {"kurumlar2", {"kurum:TEXT"}},
        {"evrakcinsi", {"cinsi:TEXT"}},
        {"donemler", {"yil:TEXT"}},
        {"arsiv_kat", {"kategori:TEXT"}},
        {"arsiv_dolap", {"dolap:TEXT"}},
        {"arsiv_dosya", {"dosya:TEXT"}},
        {"User", {"Username:TEXT", "Name:TEXT", "Password:TEXT", "UserType:TEXT"}},
        {"dgrayr", {"kurumismi:TEXT", "mailsunucu:TEXT", "mailport:TEXT", "mailadres:TEXT", "mailsifre:TEXT",
                    "sunucu:TEXT", "port:TEXT", "parola:TEXT", "veritabani:TEXT", "oto_yedek:TEXT"}},
        {"surum", {"surum:TEXT", "vt_surum:TEXT"}},
        {"arsiv", {"Tur:TEXT", "ArsivNo:TEXT", "SiraNo:TEXT", "Ay:TEXT", "Yil:TEXT", "BaslikKonu:TEXT", "Cinsi:TEXT",
                   "Kategori:TEXT", "LocDolap:TEXT", "LocDosya:TEXT", "LocRaf:TEXT", "DosyaSiraNo:TEXT",
                   "Notlar:TEXT", "ResimNo:TEXT", "id:INTEGER"}},
    };
    return layout;
}

// A minimal document row: the department stays an invalid QVariant unless given, so it is written
// as NULL, and the subject carries the number so that no two rows are alike.
QVariantMap doc(int yil, int sira, const QVariant& dept = QVariant())
{
    return {{"Yil", yil}, {"SiraNo", sira}, {"NereyeAitOldugu", dept}, {"Ozu", QString("konu %1").arg(sira)}};
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, so it compares equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a file through the plain engine, without the program's functions; the
// engine's message, or an empty text.
QString runPlain(const QString& path, const QString& sql)
{
    sqlite3* raw = nullptr;
    // Opened read-write without the create flag: a missing file fails here, and the statements
    // then fail with the engine's message.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    char* msg = nullptr;
    // sqlite3_exec runs every statement in the text in turn, so one row can drop, alter and create
    // in sequence.
    const int rc = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    // "hata" stands in only when the engine leaves no message of its own.
    const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(msg ? msg : "hata");
    sqlite3_free(msg);
    sqlite3_close(raw);
    return text;
}

// A complete new document dated 05.03.2011; only the sequence number changes between calls.
NewDocument newDocument(qint64 number)
{
    NewDocument d;
    d.siraNo = number;
    d.entryDate = QDate(2011, 3, 5);
    d.documentDate = QDate(2011, 3, 1);
    d.counterparty = QStringLiteral("VALİLİK");
    d.ozu = QStringLiteral("ÖZET");
    d.no = QStringLiteral("B.01");
    d.department = QStringLiteral("YAZI İŞLERİ");
    d.kind = QStringLiteral("RESMİ");
    d.period = QStringLiteral("2011");
    return d;
}

} // namespace

class TestData : public QObject {
    Q_OBJECT
private slots:
    // Only the listed fields are checked, by name and declared type; fields beyond the list are
    // not refused here.
    void newFileHasEveryTableAndField()
    {
        TestDatabase t;
        QSqlQuery q(t->connection());
        for (const auto& [table, fields] : expectedLayout()) {
            QVERIFY2(q.exec(QString("PRAGMA table_info(\"%1\")").arg(table)), qPrintable(table));
            QMap<QString, QString> present;
            while (q.next())
                present.insert(q.value(1).toString(), q.value(2).toString());
            for (const QString& f : fields) {
                const QString name = f.section(':', 0, 0), type = f.section(':', 1, 1);
                QVERIFY2(present.contains(name), qPrintable(table + "." + name));
                QCOMPARE(present.value(name), type);
            }
        }
    }

    void newFileHoldsTheRowsAWorkingFileNeeds()
    {
        // Given a name and a password, the new file gets its first account.
        TestDatabase t("yönetici", "Gizli1");
        // A working file needs exactly one row each of settings, version, the two counters and
        // users.
        for (const char* table : {"dgrayr", "surum", "evrgelensira", "evrgidensira", "User"})
            QCOMPARE(t.count(table), 1);
        QCOMPARE(lastSequenceNumber(*t, Direction::Incoming).value, 0);
        QCOMPARE(lastSequenceNumber(*t, Direction::Outgoing).value, 0);
        QCOMPARE(installedVersion(*t), QString("1.0.0"));
        QCOMPARE(lookupEntries(*t, Lookup::Periods), QStringList{"2011"});
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveCategories).isEmpty());
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveCupboards).isEmpty());
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveFiles).isEmpty());
        // Looked up in upper case while created as "yönetici": account names are found without
        // regard to Turkish case.
        const auto admin = findAccount(*t, "YÖNETİCİ");
        QVERIFY(admin);
        QCOMPARE(admin->rights, QString("0"));
        QCOMPARE(admin->department, QString());
        // The stored verifier is a password hash, holds no trace of the password, and still
        // accepts it.
        QVERIFY(isPasswordHash(admin->verifier));
        QVERIFY(!admin->verifier.contains("Gizli1"));
        QVERIFY(verifyPassword("Gizli1", admin->verifier));
        QFile f(t.path());
        // The new file gives group and others neither read nor write rights.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // The first row is always written; the duplicate column says whether the second is refused by
    // a unique key. Registers are keyed on period and number, archive pages on archive number and
    // picture, and names on their folded form.
    void uniqueKeysRefuseDuplicates_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QVariantMap>("second");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("incoming same period and number") << "evrgelen" << doc(2011, 5) << doc(2011, 5) << true;
        QTest::newRow("incoming other period") << "evrgelen" << doc(2011, 5) << doc(2012, 5) << false;
        QTest::newRow("outgoing same period and number") << "evrgiden" << doc(2011, 7) << doc(2011, 7) << true;
        QTest::newRow("archive page") << "arsiv" << QVariantMap{{"ArsivNo", "2011030527"}, {"ResimNo", "302010"}}
                                      << QVariantMap{{"ArsivNo", "2011030527"}, {"ResimNo", "302010"}} << true;
        QTest::newRow("archive other picture") << "arsiv" << QVariantMap{{"ArsivNo", "2011030527"}, {"ResimNo", "302010"}}
                                               << QVariantMap{{"ArsivNo", "2011030527"}, {"ResimNo", "302011"}} << false;
        QTest::newRow("user name, Turkish case") << "User" << QVariantMap{{"Username", "İSMAİL"}}
                                                 << QVariantMap{{"Username", "ismail"}} << true;
        QTest::newRow("user name, dotless I differs") << "User" << QVariantMap{{"Username", "ISIK"}}
                                                      << QVariantMap{{"Username", "isik"}} << false;
        QTest::newRow("accented capitals as the searches fold them") << "kurumlar" << QVariantMap{{"kurum", "ÉCOLE"}}
                                                                     << QVariantMap{{"kurum", "école"}} << true;
        QTest::newRow("Latin-1 and Turkish together") << "ozetler" << QVariantMap{{"ozet", "ÑANDÚ ĞÜZEL IŞIK"}}
                                                      << QVariantMap{{"ozet", "ñandú ğüzel ışık"}} << true;
        // Ł, Ó, Ź and their small forms lie outside the fold.
        QTest::newRow("letters outside the fold stay apart") << "kurumlar" << QVariantMap{{"kurum", "ŁÓDŹ"}}
                                                             << QVariantMap{{"kurum", "łódź"}} << false;
        QTest::newRow("summaries") << "ozetler" << QVariantMap{{"ozet", "ŞİKAYET"}} << QVariantMap{{"ozet", "şikayet"}} << true;
        QTest::newRow("institutions") << "kurumlar" << QVariantMap{{"kurum", "VALİLİK"}} << QVariantMap{{"kurum", "Valilik"}} << true;
        QTest::newRow("departments") << "kurumlar2" << QVariantMap{{"kurum", "ÖZLÜK"}} << QVariantMap{{"kurum", "özlük"}} << true;
        QTest::newRow("kinds") << "evrakcinsi" << QVariantMap{{"cinsi", "DİLEKÇE"}} << QVariantMap{{"cinsi", "dilekçe"}} << true;
        QTest::newRow("periods") << "donemler" << QVariantMap{{"yil", "2012"}} << QVariantMap{{"yil", "2012"}} << true;
        QTest::newRow("categories") << "arsiv_kat" << QVariantMap{{"kategori", "X"}} << QVariantMap{{"kategori", "x"}} << true;
        QTest::newRow("cupboards") << "arsiv_dolap" << QVariantMap{{"dolap", "D"}} << QVariantMap{{"dolap", "D"}} << true;
        QTest::newRow("files") << "arsiv_dosya" << QVariantMap{{"dosya", "F"}} << QVariantMap{{"dosya", "F"}} << true;
    }
    void uniqueKeysRefuseDuplicates()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, first);
        QFETCH(QVariantMap, second);
        QFETCH(bool, duplicate);
        TestDatabase t;
        int reported = 0;
        // Counts reports; a refused duplicate is an expected outcome and must add none.
        t->setErrorReporter([&](const DbError&) { ++reported; });
        QVERIFY(t->append(table, first).ok());
        const qint64 before = t.count(table);
        const DbError e = t->append(table, second);
        QCOMPARE(e.isDuplicate(), duplicate);
        // A duplicate writes nothing; a distinct second row adds one.
        QCOMPARE(t.count(table), before + (duplicate ? 0 : 1));
        if (duplicate)
            QCOMPARE(e.number(), 3022);
        QCOMPARE(reported, 0); // the writer handles a duplicate itself
    }

    // Typed text is matched as a plain substring: %, _, the apostrophe, * and the backslash are
    // only themselves, so "50%" does not find "500 TL" and "a_b" does not find "axb". Case is
    // folded by Turkish rules, so "ilik" cannot find "ILIK".
    void searchesTakeTypedTextLiterallyAndIgnoreTurkishCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "50%" << QStringList{"50% İNDİRİM"};
        QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
        QTest::newRow("apostrophe") << "o'neil" << QStringList{"O'Neil"};
        QTest::newRow("star") << "*" << QStringList{"*YILDIZ"};
        QTest::newRow("backslash") << "\\" << QStringList{"C:\\YOL"};
        QTest::newRow("istanbul") << "istanbul" << QStringList{"İSTANBUL VALİLİĞİ"};
        QTest::newRow("ılık") << "ılık" << QStringList{"ILIK"};
        QTest::newRow("ILIK upper") << "ILIK" << QStringList{"ILIK"};
        QTest::newRow("i is not ı") << "ilik" << QStringList{};
        QTest::newRow("école") << "école" << QStringList{"ÉCOLE"};
        QTest::newRow("Ł stays apart") << "łódź" << QStringList{};
    }
    void searchesTakeTypedTextLiterallyAndIgnoreTurkishCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestDatabase t;
        for (const char* name : {"50% İNDİRİM", "500 TL", "a_b", "axb", "O'Neil", "ONEIL", "*YILDIZ", "YILDIZ",
                                 "İSTANBUL VALİLİĞİ", "ILIK", "C:\\YOL", "ÉCOLE", "ŁÓDŹ"})
            QVERIFY(addLookupEntry(*t, Lookup::Institutions, QString::fromUtf8(name)).ok());
        // The rows are sorted on both sides, since only which entries are found is checked here.
        QStringList got = lookupEntriesMatching(*t, Lookup::Institutions, typed, MatchKind::Contains);
        got.sort();
        found.sort();
        QCOMPARE(got, found);
    }

    // Every list shown by name (the users, the pick lists and their transfer candidates) follows
    // the Turkish alphabet, whatever order the rows were written in.
    void namesInTurkishAlphabeticalOrder_data()
    {
        // Each list is already in the expected order; the test writes it backwards and expects it
        // back in this order.
        QTest::addColumn<QStringList>("ordered");
        QTest::newRow("Turkish initials among the others")
            << QStringList{"CEM", "ÇAĞLA", "GÜL", "ĞAĞA", "HAKAN", "IŞIL", "İBRAHİM", "OSMAN", "ÖMER", "SELİM", "ŞULE",
                           "UĞUR", "ÜMİT", "ZEYNEP"};
        QTest::newRow("letters inside names") << QStringList{"ACAR", "AÇAR", "AGAH", "AĞA", "AKIN", "AKİF", "ONUR", "ONÜR", "OZAN", "ÖZAN"};
        QTest::newRow("dotless I before dotted İ") << QStringList{"ILGAZ", "IŞIK", "İLHAN", "İNCE"};
        QTest::newRow("small letters: ı before i") << QStringList{"ılık", "ırmak", "iğne", "ilik", "zeytin"};
        QTest::newRow("case ignored") << QStringList{"Bolu", "CEYHAN", "çanakkale", "Çorum", "İzmir", "ÖDEMİŞ"};
        // A blank and a digit sort before any letter, so "İL BİR" and "İL2" come before "İLÇE".
        QTest::newRow("blanks and digits before letters") << QStringList{"İL", "İL BİR", "İL ÜÇ", "İL2", "İLÇE"};
        QTest::newRow("Q, W and X in their places") << QStringList{"PAZAR", "QATAR", "RİZE", "VAN", "WASHINGTON", "XANTHİ", "YOZGAT"};
        QTest::newRow("a mark follows its letter") << QStringList{"ALİ", "ALİM", "ÂLİM", "AMASYA", "ÉCOLE", "EDİRNE", "KAR", "KÂR", "KARA"};
        QTest::newRow("signs first, other letters last") << QStringList{"(ESKİ)", "-", "ZONGULDAK", "ŁÓDŹ", "ΑΘΗΝΑ"};
    }
    void namesInTurkishAlphabeticalOrder()
    {
        QFETCH(QStringList, ordered);
        TestDatabase t;
        // Removes the new file's first account, so that the user list holds only the test's rows.
        QVERIFY(t->exec({"DELETE FROM \"User\"", {}}).ok());
        // Written backwards, so that neither the written nor the byte order gives the expected one.
        for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
            QVERIFY(addLookupEntry(*t, Lookup::Institutions, *it).ok());
            QVERIFY(t->append("User", {{"Username", *it}, {"Password", "p"}, {"UserType", "1"}}).ok());
        }
        QStringList users;
        // The account list is ordered by the same rule as the pick lists, through its own
        // statement.
        for (const QVariantMap& row : t->select(accountListStatement()))
            users << row.value("Username").toString();
        QCOMPARE(users, ordered);
        QCOMPARE(lookupEntries(*t, Lookup::Institutions), ordered);
        // An empty search with BeginsWith matches every entry and keeps the alphabetical order.
        QCOMPARE(lookupEntriesMatching(*t, Lookup::Institutions, QString(), MatchKind::BeginsWith), ordered);
        // The first candidate for the first name's initial must be that name, so candidates follow
        // the same order.
        QCOMPARE(transferCandidates(*t, Lookup::Institutions, ordered.first().left(1), ordered.size()).first(), ordered.first());
    }

    // The only account with full rights is never deleted (the file would be left without anyone who
    // manages users, settings and backups); every other account is. Any code but "1", "2" and "3"
    // is full rights.
    void removingAccountsKeepsOneWithFullRights_data()
    {
        QTest::addColumn<QVariantList>("codes"); // one account each; the first is removed
        QTest::addColumn<int>("outcome");
        QTest::newRow("the only full account") << QVariantList{"0", "1", "2", "3"} << int(AccountRemoval::LastFullRights);
        QTest::newRow("one of two full accounts") << QVariantList{"0", "0"} << int(AccountRemoval::Removed);
        QTest::newRow("an account without full rights") << QVariantList{"3", "0"} << int(AccountRemoval::Removed);
        // An empty code, an unknown code and no code all count as full rights.
        QTest::newRow("empty code, the only full one") << QVariantList{"", "1"} << int(AccountRemoval::LastFullRights);
        QTest::newRow("unknown code, the only full one") << QVariantList{"7", "2"} << int(AccountRemoval::LastFullRights);
        QTest::newRow("no code, the only full one") << QVariantList{QVariant(), "3"} << int(AccountRemoval::LastFullRights);
        // " 1" with its blank is not the code "1", so the second account is also full and the
        // first may go.
        QTest::newRow("the other has a blank before its 1") << QVariantList{"0", " 1"} << int(AccountRemoval::Removed);
        QTest::newRow("the other has no code") << QVariantList{"0", QVariant()} << int(AccountRemoval::Removed);
        // Only full rights are guarded: the last account of all is removed when it is not full.
        QTest::newRow("the last account, not full") << QVariantList{"2"} << int(AccountRemoval::Removed);
    }
    void removingAccountsKeepsOneWithFullRights()
    {
        QFETCH(QVariantList, codes);
        QFETCH(int, outcome);
        TestDatabase t;
        // Starts without the seeded account, so that the codes in the row alone decide the
        // outcome.
        QVERIFY(t->exec({"DELETE FROM \"User\"", {}}).ok());
        QList<qint64> ids;
        for (int i = 0; i < codes.size(); ++i) {
            qint64 id = 0;
            // The names K0, K1… are told apart by their index, and the new row id is kept for the
            // removal.
            QVERIFY(t->append("User", {{"Username", QString("K%1").arg(i)}, {"Password", "p"}, {"UserType", codes.at(i)}}, &id).ok());
            ids << id;
        }
        QCOMPARE(int(removeAccount(*t, ids.first())), outcome);
        const bool removed = outcome == int(AccountRemoval::Removed);
        // A refused removal leaves every account; an accepted one removes exactly one.
        QCOMPARE(t.count("User"), qint64(codes.size() - (removed ? 1 : 0)));
        QCOMPARE(bool(findAccount(*t, "K0")), !removed);
        // An id without a row gives Gone and changes nothing.
        QCOMPARE(int(removeAccount(*t, ids.first() + 100)), int(AccountRemoval::Gone));
        QCOMPARE(t.count("User"), qint64(codes.size() - (removed ? 1 : 0)));
    }

    // The period selects Yil, and an empty period selects every period. The department is matched
    // as a literal prefix of the first line of the stored department, case folded, and an empty
    // department lets every row through, NULL and empty ones included.
    void defaultListFiltersOnPeriodAndDepartment_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("empty department: every row, Null included") << "2011" << "" << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("department prefix") << "2011" << "MALİ İŞLER" << QList<int>{1, 2};
        QTest::newRow("department, other case") << "2011" << "mali işler" << QList<int>{1, 2};
        QTest::newRow("shorter prefix") << "2011" << "MALİ" << QList<int>{1, 2};
        // The stored department of row 3 has two lines; only "İNSAN KAYNAKLARI", before the line
        // break, is matched.
        QTest::newRow("first line only") << "2011" << "İNSAN" << QList<int>{3};
        QTest::newRow("second line does not count") << "2011" << "ÖZLÜK" << QList<int>{};
        QTest::newRow("wildcards typed literally") << "2011" << "%" << QList<int>{};
        QTest::newRow("other period") << "2010" << "" << QList<int>{9};
        QTest::newRow("empty period matches all periods") << "" << "MALİ İŞLER" << QList<int>{1, 2, 9};
    }
    void defaultListFiltersOnPeriodAndDepartment()
    {
        QFETCH(QString, period);
        QFETCH(QString, department);
        QFETCH(QList<int>, numbers);
        TestDatabase t;
        // Written out of number order, so that the ascending list has to order the rows itself.
        const QList<QVariantMap> rows = {
            doc(2011, 2, "MALİ İŞLER ŞUBESİ"), doc(2011, 1, "MALİ İŞLER"), doc(2011, 3, "İNSAN KAYNAKLARI\r\nÖZLÜK"),
            doc(2011, 4, QVariant()),          doc(2011, 5, ""),           doc(2011, 6, "YAZI İŞLERİ"),
            doc(2010, 9, "MALİ İŞLER"),
        };
        for (const auto& r : rows)
            QVERIFY(t->append("evrgelen", r).ok());
        // load runs the statement; fetchAll brings in every row before rowCount is read.
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department)));
        list.fetchAll();
        QList<int> got;
        for (int i = 0; i < list.rowCount(); ++i)
            got << list.valueAt(i, "sirano").toInt();
        // With every period in the list the order is not what this row checks, so the numbers are
        // sorted first.
        if (period.isEmpty())
            std::sort(got.begin(), got.end());
        QCOMPARE(got, numbers);

        // The same filter in descending order: the first row must carry a higher number than the
        // last.
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department, SortOrder::Descending)));
        list.fetchAll();
        if (list.rowCount() > 1 && !period.isEmpty())
            QVERIFY(list.valueAt(0, "SiraNo").toInt() > list.valueAt(list.rowCount() - 1, "SiraNo").toInt());
    }

    void passwords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Hashed once, and reused by every hash row below.
        const QString h = hashPassword("Kalem123");
        QTest::newRow("hash, right") << h << "Kalem123" << true;
        QTest::newRow("hash, wrong") << h << "Kalem124" << false;
        QTest::newRow("hash, other case") << h << "kalem123" << false;
        QTest::newRow("hash, trailing blank") << h << "Kalem123 " << false;
        // A legacy password stored in plain text is accepted only when typed exactly as stored.
        QTest::newRow("legacy, as stored") << "eski" << "eski" << true;
        QTest::newRow("legacy, other case") << "eski" << "ESKI" << false;
        QTest::newRow("legacy, prefix") << "eski" << "esk" << false;
        // A plain text that starts like a hash is not taken for one: it is compared as a legacy
        // password.
        QTest::newRow("legacy text that looks like a prefix of a hash") << "$argon" << "$argon" << true;
    }
    void passwords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(verifyPassword(typed, stored), accepted);
    }

    void hashesAreSalted()
    {
        const QString a = hashPassword("aynı"), b = hashPassword("aynı");
        QVERIFY(isPasswordHash(a));
        // Two hashes of the same password differ, yet each accepts it: each hash carries its own
        // salt.
        QVERIFY(a != b);
        QVERIFY(verifyPassword("aynı", a) && verifyPassword("aynı", b));
    }

    void openingNeverCreatesOrChangesAFile()
    {
        QTemporaryDir dir;
        OpenFailure why = OpenFailure::None;
        const QString missing = dir.filePath("evraklar.dll");
        // Opening a missing file fails with Missing and leaves no file behind.
        QVERIFY(!Database::open(missing, &why));
        QCOMPARE(why, OpenFailure::Missing);
        QVERIFY(!QFile::exists(missing));

        const QString garbage = dir.filePath("garbage.dll");
        const QByteArray bytes = QByteArray("Bu bir veritabanı değil\n").repeated(100);
        {
            QFile f(garbage);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // A file that is not a database is refused, and its bytes stay exactly as they were.
        QVERIFY(!Database::open(garbage, &why));
        QCOMPARE(why, OpenFailure::NotADatabase);
        QFile g(garbage);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), bytes);

        const QString empty = dir.filePath("empty.dll");
        // The temporary QFile creates an empty file and closes it at once.
        QFile(empty).open(QIODevice::WriteOnly);
        QVERIFY(!Database::open(empty, &why));
        // SQLite reads an empty file as an empty database, so the refusal comes from the missing
        // tables, and the file is not written to.
        QCOMPARE(why, OpenFailure::WrongSchema);
        QCOMPARE(QFileInfo(empty).size(), 0);
    }

    // --- Whole numbers, unique keys and the journal -------------------------------------------

    void wholeNumberFieldsHoldOnlyWholeNumbers_data()
    {
        // One field of one row is written with the given value. An invalid stored value means the
        // engine must refuse the row, a null one that NULL is stored, and otherwise the whole
        // number expected.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        // A text holding a whole number is stored as an integer, not as text.
        QTest::newRow("number as text") << "evrgelen" << "SiraNo" << QVariant("12") << QVariant(12);
        QTest::newRow("number with blanks") << "evrgidensira" << "sirano" << QVariant(" 7 ") << QVariant(7);
        // The stored value is a null QString: valid, so the row must be written, and null, so the
        // field must read back as NULL.
        QTest::newRow("nothing") << "evrgelen" << "Ay" << QVariant() << QVariant(QMetaType(QMetaType::QString));
        QTest::newRow("letters") << "evrgelen" << "SiraNo" << QVariant("abc") << QVariant();
        QTest::newRow("empty text") << "evrgiden" << "Yil" << QVariant("") << QVariant();
        // A fraction in a whole-number field is refused, like letters and empty text.
        QTest::newRow("fraction") << "evrgiden" << "Ay" << QVariant(1.5) << QVariant();
        QTest::newRow("counter letters") << "evrgelensira" << "sirano" << QVariant("abc") << QVariant();
    }
    void wholeNumberFieldsHoldOnlyWholeNumbers()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        TestDatabase t;
        int reported = 0;
        t->setErrorReporter([&](const DbError&) { ++reported; });
        const qint64 before = t.count(table);
        qint64 id = 0;
        // Only the one field is given, so the rest of the row takes its defaults.
        const DbError e = t->append(table, {{field, value}}, &id);
        if (!stored.isValid()) {
            // A refusal is an engine error, reported exactly once, and the row is not written.
            QVERIFY(e.isEngine());
            QCOMPARE(reported, 1);
            QCOMPARE(t.count(table), before);
            return;
        }
        QVERIFY(e.ok());
        // typeof gives the storage class, which tells a stored integer from a text that looks like
        // one.
        const Rows rows = t->select({QString("SELECT typeof(\"%2\") AS t, \"%2\" AS v FROM \"%1\" WHERE rowid = ?").arg(table, field), {id}});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value("t").toString(), stored.isNull() ? QString("null") : QString("integer"));
        if (!stored.isNull())
            QCOMPARE(rows[0].value("v").toLongLong(), stored.toLongLong());
    }

    // change is SQL run by the plain engine on the closed file; detail is a text the refusal
    // message must contain.
    void openingRefusesFilesWithoutTheirKeysOrJournal_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("detail");
        QTest::newRow("unique key missing") << "DROP INDEX ux_evrgelen_yil_sira" << "ux_evrgelen_yil_sira";
        // The key exists but folds with lower(), which does not fold Turkish letters as the
        // program does, so it counts as a wrong key.
        QTest::newRow("names folded otherwise (an older file)")
            << "DROP INDEX ux_kurumlar_kurum; CREATE UNIQUE INDEX ux_kurumlar_kurum ON kurumlar (lower(kurum))"
            << "ux_kurumlar_kurum";
        // The index has to go before its column can be dropped; the refusal then names the missing
        // key column.
        QTest::newRow("name key column missing")
            << "DROP INDEX ux_ozetler_ozet; ALTER TABLE ozetler DROP COLUMN ozet_anahtar; "
               "CREATE UNIQUE INDEX ux_ozetler_ozet ON ozetler (lower(ozet))"
            << "ozet_anahtar";
        QTest::newRow("write-ahead log") << "PRAGMA journal_mode=WAL" << "WAL";
        // A trigger runs inside the program's own statements: this one would empty the outgoing
        // register and overwrite every password at the next incoming save.
        QTest::newRow("a trigger of its own")
            << "CREATE TRIGGER evrak_sil AFTER INSERT ON evrgelen BEGIN DELETE FROM evrgiden; "
               "UPDATE \"User\" SET Password = 'plain'; END"
            << "fazladan tetikleyici evrak_sil";
        QTest::newRow("a view of its own") << "CREATE VIEW v_kullanici AS SELECT * FROM \"User\""
                                           << "fazladan görünüm v_kullanici";
        QTest::newRow("an index of its own") << "CREATE INDEX ix_ozu ON evrgiden (Ozu)" << "fazladan dizin ix_ozu";
        // A list index under the expected name but with another definition counts as an extra one.
        QTest::newRow("a list index defined otherwise")
            << "DROP INDEX ix_evrgelen_sira; CREATE INDEX ix_evrgelen_sira ON evrgelen (SiraNo) WHERE Yil > 0"
            << "fazladan dizin ix_evrgelen_sira";
        // A UNIQUE column makes SQLite create an automatic index, which is itself an unexpected
        // index.
        QTest::newRow("a unique key of its own")
            << "CREATE TABLE yedek_notu (ad TEXT UNIQUE)" << "fazladan dizin sqlite_autoindex_yedek_notu_1";
    }
    void openingRefusesFilesWithoutTheirKeysOrJournal()
    {
        QFETCH(QString, change);
        QFETCH(QString, detail);
        TestDatabase t;
        const QString path = t.path();
        // Closes the program's connection so that the plain engine can change the file.
        t.db.reset();
        QCOMPARE(runPlain(path, change), QString());
        const QByteArray before = fileBytes(path);
        OpenFailure why = OpenFailure::None;
        QString said;
        // The open is refused with WrongSchema, and said receives the reason.
        QVERIFY(!Database::open(path, &why, &said));
        QCOMPARE(why, OpenFailure::WrongSchema);
        QVERIFY2(said.contains(detail), qPrintable(said));
        QCOMPARE(fileBytes(path), before); // refused, not repaired
        // The check before a restore is the same check: it refuses the file for the same reason.
        QString inspected;
        // inspect must refuse with the same reason text as open, and change no byte either.
        QCOMPARE(Database::inspect(path, &inspected), OpenFailure::WrongSchema);
        QCOMPARE(inspected, said);
        QCOMPARE(fileBytes(path), before);
        // No journal, log or temporary file is left beside the database, hidden or not.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"evraklar.dll"});
    }

    // The unique keys on names fold with SQLite's own functions exactly as kv_fold and foldCase do,
    // for every letter, and byte for byte for texts that are not valid UTF-8.
    void nameKeysFoldAsTheSearchesDo()
    {
        TestDatabase t;
        // The raw handle lets the test bind and read bytes without any conversion by Qt.
        sqlite3* h = nativeHandle(t->connection());
        // The fold expression comes in two parts: the first computes a generated column, the
        // second is applied to that column in the query, and together they must give what kv_fold
        // gives.
        QVERIFY(t->exec({QString("CREATE TEMP TABLE f (v TEXT, k TEXT GENERATED ALWAYS AS (%1) VIRTUAL)")
                             .arg(foldExpressionFirstPart("v")),
                         {}})
                    .ok());
        QList<QByteArray> texts;
        // Every code point from 1 to 0x7FF, set between an ASCII letter and Turkish capitals, so
        // neighbouring letters are folded as well.
        for (char32_t c = 1; c < 0x800; ++c)
            if (c < 0xD800)
                texts << (QStringLiteral("x") + QString::fromUcs4(&c, 1) + QStringLiteral("YİI")).toUtf8();
        // Then a mixed text, an empty one, and the last four, which are not valid UTF-8.
        texts << QString("ÉCOLE İSTANBUL ılık ÇĞÖŞÜ ÂÎÛ ŁÓDŹ Ωμέγα ПРИВЕТ 😀").toUtf8() << QByteArray()
              << QByteArray("\xC3") << QByteArray("\xC3I\xC4") << QByteArray("\xC4\xC4\xB0\xE0\xC3\x89")
              << QByteArray("\xFF\xFE\xC5\x9E");
        sqlite3_stmt* ins = nullptr;
        QCOMPARE(sqlite3_prepare_v2(h, "INSERT INTO f (v) VALUES (?)", -1, &ins, nullptr), SQLITE_OK);
        for (const QByteArray& b : texts) {
            // SQLITE_TRANSIENT makes the engine copy the bytes before the array is reused.
            sqlite3_bind_text(ins, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(ins), SQLITE_DONE);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_stmt* q = nullptr;
        const QByteArray sql = QString("SELECT v, kv_fold(v), %1 FROM f ORDER BY rowid").arg(foldExpressionSecondPart("k")).toUtf8();
        QCOMPARE(sqlite3_prepare_v2(h, sql.constData(), -1, &q, nullptr), SQLITE_OK);
        int rows = 0;
        // Columns are read as blobs, so invalid UTF-8 comes back byte for byte.
        auto bytes = [q](int col) {
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(q, col)), sqlite3_column_bytes(q, col));
        };
        while (sqlite3_step(q) == SQLITE_ROW) {
            const QByteArray v = bytes(0), app = bytes(1), index = bytes(2);
            QVERIFY2(app == index, v.toHex().constData());
            // Only the rows before the last four are valid UTF-8 and can be compared with the text
            // fold.
            if (rows < texts.size() - 4) // valid UTF-8: the text fold gives the same
                QCOMPARE(app, kv::core::foldCase(QString::fromUtf8(v)).toUtf8());
            ++rows;
        }
        sqlite3_finalize(q);
        QCOMPARE(rows, texts.size());
    }

    // The plain sqlite3 shell, without the program's functions, writes the file, keeps its keys and
    // finds it whole.
    void plainShellUsesTheFile()
    {
        TestDatabase t;
        const QString path = t.path();
        t.db.reset();
        // Runs the sqlite3 command-line shell on the closed file, waits up to 30 seconds, and
        // returns what it printed on output and error, trimmed.
        auto shell = [&](const QString& sql) {
            QProcess p;
            p.start("sqlite3", {path, sql});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        };
        // Plain inserts succeed and print nothing.
        QCOMPARE(shell("INSERT INTO kurumlar (kurum) VALUES ('ÉCOLE'); INSERT INTO evrgelen (Yil, SiraNo) VALUES (2011, 1);"), QString());
        // The folded-name key is built from the engine's own functions, so the plain shell refuses
        // "école" beside "ÉCOLE".
        QVERIFY(shell("INSERT INTO kurumlar (kurum) VALUES ('école');").contains("UNIQUE"));
        QVERIFY(shell("INSERT INTO \"User\" (Username) VALUES ('admın');").contains("UNIQUE"));
        // A CHECK constraint refuses text in the counter field even outside the program.
        QVERIFY(shell("UPDATE evrgelensira SET sirano = 'abc';").contains("CHECK"));
        QCOMPARE(shell("PRAGMA integrity_check;"), QString("ok"));
        // Reopened by the program after the shell's writes, the file is accepted and shows the one
        // institution.
        auto db = Database::open(path);
        QVERIFY(db);
        QCOMPARE(lookupEntries(*db, Lookup::Institutions), QStringList{"ÉCOLE"});
    }

    // --- Faults ----------------------------------------------------------------------------------

    // A search text of any length gives its rows (as a rule none), never an error.
    void lookupSearchesTakeTextsOfAnyLength()
    {
        TestDatabase t;
        int reported = 0;
        t->setErrorReporter([&](const DbError&) { ++reported; });
        const QString pasted = QString("ş").repeated(30000); // 60,000 bytes
        QVERIFY(addLookupEntry(*t, Lookup::Institutions, "VALİLİK").ok());
        // The summary is the pasted text in upper case with "!" after it, so both match kinds must
        // find it once case is folded.
        QVERIFY(addLookupEntry(*t, Lookup::Summaries, pasted.toUpper() + "!").ok());
        for (MatchKind kind : {MatchKind::BeginsWith, MatchKind::Contains}) {
            QCOMPARE(lookupEntriesMatching(*t, Lookup::Institutions, pasted, kind), QStringList());
            QCOMPARE(lookupEntriesMatching(*t, Lookup::Summaries, pasted, kind), QStringList{pasted.toUpper() + "!"});
        }
        QCOMPARE(transferCandidates(*t, Lookup::Institutions, pasted), QStringList());
        // The "%" is taken literally, so no candidate begins with it.
        QCOMPARE(transferCandidates(*t, Lookup::Summaries, "%" + pasted), QStringList());
        QCOMPARE(reported, 0);
    }

    // A save that the engine refuses for a lock (another program writing, reading or holding the
    // file) writes neither the document nor the counter; its one error is reported after the
    // transaction has ended; once the file is free the same number is saved.
    void saveUnderALock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("another writer") << int(kv::test::FileLocker::Write);
        QTest::newRow("exclusive lock") << int(kv::test::FileLocker::Exclusive);
        QTest::newRow("a reader keeps the commit waiting") << int(kv::test::FileLocker::Read);
    }
    void saveUnderALock()
    {
        QFETCH(int, kind);
        TestDatabase t;
        // The counter starts at 20, so the save of number 21 is the next in order.
        QVERIFY(setLastSequenceNumber(*t, Direction::Incoming, 20).ok());
        sqlite3* h = nativeHandle(t->connection());
        QList<bool> insideTransaction;
        // Records, for each report, whether a transaction was still open: sqlite3_get_autocommit
        // returns nonzero only outside one.
        t->setErrorReporter([&](const DbError&) { insideTransaction << !sqlite3_get_autocommit(h); });
        // The lock wait is 50 milliseconds, so the save gives up quickly while the lock is held.
        kv::test::setLockWait(*t, 50);
        {
            // The lock is held only while this block runs and is gone after it.
            kv::test::FileLocker lock(t.path(), kv::test::FileLocker::Kind(kind));
            QVERIFY(lock.locked());
            const DbError e = saveNewDocument(*t, Direction::Incoming, newDocument(21));
            QVERIFY(e.isEngine());
            QVERIFY2(e.message.contains("locked"), qPrintable(e.message));
        }
        QCOMPARE(insideTransaction, QList<bool>{false}); // one report, with the file already free of us
        // Neither the document nor the counter moved.
        QCOMPARE(t.count("evrgelen"), 0);
        QCOMPARE(lastSequenceNumber(*t, Direction::Incoming).value, 20);
        QVERIFY(saveNewDocument(*t, Direction::Incoming, newDocument(21)).ok());
        QCOMPARE(lastSequenceNumber(*t, Direction::Incoming).value, 21);
        // The next proposed number is the last one plus 1; the outgoing counter is untouched, so 0
        // + 1 gives 1.
        QCOMPARE(proposedSequenceNumber(*t, Direction::Incoming).value, 22);
        QCOMPARE(proposedSequenceNumber(*t, Direction::Outgoing).value, 1);
        // A successful save adds no report.
        QCOMPARE(insideTransaction.size(), 1);
    }

    // A number refused as a duplicate counts as used, but never moves the counter backwards.
    void refusedNumberNeverMovesTheCounterBack()
    {
        TestDatabase t;
        QVERIFY(setLastSequenceNumber(*t, Direction::Outgoing, 20).ok());
        // Rows 5 and 25 exist already, one below and one above the counter of 20.
        QVERIFY(t->append("evrgiden", doc(2011, 5)).ok());
        QVERIFY(t->append("evrgiden", doc(2011, 25)).ok());
        // 5 is refused and lies below the counter, so the counter stays at 20.
        QVERIFY(saveNewDocument(*t, Direction::Outgoing, newDocument(5)).isDuplicate());
        QCOMPARE(lastSequenceNumber(*t, Direction::Outgoing).value, 20);
        // 25 is refused too, but counts as used and lies above the counter, so the counter moves
        // forward to 25.
        QVERIFY(saveNewDocument(*t, Direction::Outgoing, newDocument(25)).isDuplicate());
        QCOMPARE(lastSequenceNumber(*t, Direction::Outgoing).value, 25);
        QCOMPARE(t.count("evrgiden"), 2);
    }

    // A file that cannot be written, or whose folder cannot take the journal, is refused at
    // opening. Root writes whatever the modes say, so a test run as root opens as the user nobody.
    void readOnlyFileOrFolderIsRefused_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void readOnlyFileOrFolderIsRefused()
    {
        QFETCH(bool, folder);
        TestDatabase t;
        const QString path = t.path(), dir = t.dir.path();
        t.db.reset();
        const QByteArray d = QFile::encodeName(dir), f = QFile::encodeName(path);
        // As root, the folder and the file change owner first, so that the mode bits set next bind
        // the user the open below runs as.
        if (::geteuid() == 0) {
            QCOMPARE(::chown(d.constData(), 65534, 65534), 0);
            QCOMPARE(::chown(f.constData(), 65534, 65534), 0);
        }
        // A file at 0400 cannot be written; a folder at 0500 cannot take the journal beside the
        // file.
        QCOMPARE(::chmod(folder ? d.constData() : f.constData(), folder ? 0500 : 0400), 0);
        OpenFailure why = OpenFailure::None;
        QString said;
        {
            kv::test::AsNobody nobody;
            // AsNobody reports whether the modes now bind; if not, the test cannot prove anything
            // and is skipped.
            if (!nobody.modesApply())
                QSKIP("running as root without the right to take another user's id");
            QVERIFY(!Database::open(path, &why, &said));
        }
        ::chmod(d.constData(), 0700);
        // The folder got its write right back before any comparison can return early, so the
        // temporary folder can still be removed. The reason names the read-only folder or file by
        // its absolute path.
        QCOMPARE(why, folder ? OpenFailure::ReadOnlyFolder : OpenFailure::ReadOnlyFile);
        QCOMPARE(said, folder ? QFileInfo(dir).absoluteFilePath() : QFileInfo(path).absoluteFilePath());
        ::chmod(f.constData(), 0600);
        // With its modes restored, the same file opens.
        QVERIFY(Database::open(path));
    }

    void lookupEntriesListFindAndStayEmpty()
    {
        TestDatabase t;
        for (const char* k : {"VALİLİK", "BELEDİYE", "KAYMAKAMLIK"})
            QVERIFY(addLookupEntry(*t, Lookup::Institutions, QString::fromUtf8(k)).ok());
        QCOMPARE(lookupEntries(*t, Lookup::Institutions), (QStringList{"BELEDİYE", "KAYMAKAMLIK", "VALİLİK"}));
        QCOMPARE(lookupEntriesMatching(*t, Lookup::Institutions, "kaymakamlık", MatchKind::BeginsWith),
                 QStringList{"KAYMAKAMLIK"});
        QCOMPARE(lookupEntriesMatching(*t, Lookup::Institutions, "YOK", MatchKind::Contains), QStringList());
        // A table with no rows gives an empty list, not an error.
        QCOMPARE(lookupEntries(*t, Lookup::Summaries), QStringList());
    }

    void writeBackAndDelete()
    {
        TestDatabase t;
        qint64 id = 0;
        QVERIFY(t->append("evrgelen", doc(2011, 1, "A"), &id).ok());
        int changed = -1;
        // Field names in another case, "ozu" and "XX", still reach Ozu and XX, as SQLite column
        // names ignore case.
        QVERIFY(t->update("evrgelen", "id", id, {{"ozu", "yeni konu"}, {"XX", "AHMET"}}, &changed).ok());
        QCOMPARE(changed, 1);
        const Rows rows = t->select({"SELECT Ozu AS subject, XX AS person FROM evrgelen WHERE id = ?", {id}});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows.front().value("subject").toString(), QString("yeni konu"));
        QCOMPARE(rows.front().value("person").toString(), QString("AHMET"));
        // An update by an id that has no row is not an error: it succeeds and reports 0 rows
        // changed.
        QVERIFY(t->update("evrgelen", "id", id + 100, {{"Ozu", "x"}}, &changed).ok());
        QCOMPARE(changed, 0);
        int removed = -1;
        QVERIFY(t->remove("evrgelen", "id", id, &removed).ok());
        QCOMPARE(removed, 1);
        QCOMPARE(t.count("evrgelen"), 0);
    }

    // Engine errors are reported once each, by the layer, and returned; expected outcomes (a
    // duplicate, a row that is gone) are returned without a report.
    void engineErrorsAreReportedOnceExpectedOutcomesNever()
    {
        TestDatabase t;
        QList<DbError> seen;
        t->setErrorReporter([&](const DbError& e) { seen << e; });
        // Five failing calls, one each through exec, append, select, scalar and a list load; each
        // must be reported once, 5 reports in all.
        QVERIFY(t->exec({"UPDATE olmayan_tablo SET a = 1", {}}).isEngine());
        QVERIFY(!t->append("evrgelen", {{"olmayan_alan", 1}}).ok());
        const Rows rows = t->select({"SELECT * FROM yok", {}});
        QVERIFY(rows.error.isEngine());
        QVERIFY(rows.empty());
        const Value v = t->scalar({"SELECT count(*) FROM yok", {}});
        QVERIFY(v.error.isEngine());
        ListSource list(*t);
        QVERIFY(!list.load({"SELECT * FROM yok", {}}));
        QCOMPARE(seen.size(), 5);
        QVERIFY(!errorText(seen.first()).isEmpty());

        seen.clear();
        QVERIFY(addLookupEntry(*t, Lookup::Summaries, "A").ok());
        QVERIFY(addLookupEntry(*t, Lookup::Summaries, "a").isDuplicate());
        // A write-back to a document number without a row gives Gone, an expected outcome, so it
        // is not reported.
        QCOMPARE(writeBackDocument(*t, kv::core::Direction::Incoming, 9999, {{"Ozu", "X"}}).kind, DbError::Gone);
        QVERIFY(seen.isEmpty());
    }

    void initTool()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("evraklar.dll");
        QProcess p;
        // The tool reads the first account's name and then its password from standard input, one
        // line each.
        p.start(INITDB_PATH, {path});
        // The blank inside the password must be kept.
        p.write("yönetici\nGizli 1\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The new file is readable and writable by its owner only.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The docs folder is made beside the new file.
        QVERIFY(QFileInfo(dir.filePath("docs")).isDir());
        {
            auto db = Database::open(path);
            QVERIFY(db);
            const auto admin = findAccount(*db, "YÖNETİCİ");
            QVERIFY(admin);
            QVERIFY(verifyPassword("Gizli 1", admin->verifier));
        }
        // The file's bytes after a successful run, to prove that later runs leave it alone.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        QProcess again;
        again.start(INITDB_PATH, {path});
        again.write("baska\nsifre\n");
        again.closeWriteChannel();
        QVERIFY(again.waitForFinished(60000));
        // A second run on an existing file fails with exit code 1 and "zaten var", and the file
        // keeps every byte.
        QCOMPARE(again.exitCode(), 1);
        QVERIFY(again.readAllStandardError().contains("zaten var"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        QProcess quiet;
        // With --if-missing and an existing file, the tool exits with 0; it is given no input at
        // all.
        quiet.start(INITDB_PATH, {"--if-missing", path});
        quiet.closeWriteChannel();
        QVERIFY(quiet.waitForFinished(60000));
        QCOMPARE(quiet.exitCode(), 0);

        QProcess noName;
        // An empty name ends the run with exit code 1 and no file.
        noName.start(INITDB_PATH, {dir.filePath("other.dll")});
        noName.write("\n\n");
        noName.closeWriteChannel();
        QVERIFY(noName.waitForFinished(60000));
        QCOMPARE(noName.exitCode(), 1);
        QVERIFY(!QFile::exists(dir.filePath("other.dll")));
    }

    // kalvesta-initdb killed at a step of its building (here by its test hook) leaves either no
    // file or a complete one, never an empty one; the next run recovers and clears what the killed
    // one left.
    void initToolInterrupted_data()
    {
        // The step names the stop point where the tool is killed; fileLeft says whether a complete
        // file must be there afterwards.
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("fileLeft");
        QTest::newRow("while hashing the password") << "hashing" << false;
        QTest::newRow("written, not yet named") << "written" << false;
        QTest::newRow("named, temporary name not yet removed") << "linked" << true;
    }
    void initToolInterrupted()
    {
        QFETCH(QString, step);
        QFETCH(bool, fileLeft);
        QTemporaryDir dir;
        const QString path = dir.filePath("evraklar.dll");
        // Runs the tool with the stop-point variable set only when a step is given, feeds it the
        // name and password, and returns its exit status and code.
        auto run = [&](const QStringList& args, const QByteArray& stopAt) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (!stopAt.isEmpty())
                env.insert("KALVESTA_INITDB_STOP_AT", stopAt);
            p.setProcessEnvironment(env);
            p.start(INITDB_PATH, args);
            p.write("yönetici\nGizli 1\n");
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return std::pair{p.exitStatus(), p.exitCode()};
        };
        const auto killed = run({path}, step.toLatin1());
        // The tool must have crashed at the chosen step, not ended normally.
        QCOMPARE(killed.first, QProcess::CrashExit);
        QCOMPARE(QFileInfo::exists(path), fileLeft);
        // A file left behind must be complete: it opens and holds the first account.
        if (fileLeft) {
            auto db = Database::open(path);
            QVERIFY(db);
            QVERIFY(findAccount(*db, "YÖNETİCİ"));
        }
        // The README's commands recover: --if-missing makes the file when there is none.
        QCOMPARE(run({"--if-missing", path}, {}), (std::pair{QProcess::NormalExit, 0}));
        auto db = Database::open(path);
        QVERIFY(db);
        QVERIFY(findAccount(*db, "YÖNETİCİ"));
        if (!fileLeft) // a building run cleared what the killed one left
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"evraklar.dll"});
    }

    // Under umask 0 the new file is 0600 and the folders it makes (the data folder, the folders
    // above it, docs/) are 0700.
    void initToolMakesPrivateFolders()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("ofis/veri");
        QProcess p;
        // umask 0 is set in the child before it starts, so the modes checked below come only from
        // the tool's own choices.
        p.setChildProcessModifier([] { ::umask(0); });
        p.start(INITDB_PATH, {QDir(folder).filePath("evraklar.dll")});
        p.write("yönetici\nGizli 1\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // Masked with 07777, so set-id and sticky bits would show up as a difference too.
        auto mode = [](const QString& path) {
            struct stat st {};
            ::stat(QFile::encodeName(path).constData(), &st);
            return int(st.st_mode & 07777);
        };
        // The folders the tool made, the one above the data folder included, are 0700, and the
        // file 0600.
        QCOMPARE(mode(dir.filePath("ofis")), 0700);
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode(QDir(folder).filePath("docs")), 0700);
        QCOMPARE(mode(QDir(folder).filePath("evraklar.dll")), 0600);
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
