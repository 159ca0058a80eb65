#include "support/testdb.h"
#include "data/accounts.h"
#include "data/documents.h"
#include "data/listsource.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "data/recordset.h"
#include "data/registration.h"
#include "data/schema.h"
#include "data/settings.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>

using namespace kv::data;
using kv::test::TestDatabase;

namespace {

// The layout the windows rely on, written out independently of the code that creates it.
const std::vector<std::pair<QString, QStringList>>& expectedLayout()
{
    static const QStringList document = {
        "SiraNo:INTEGER", "GirisTarih:TEXT", "GirisTarih2:TEXT", "BelgeTarihi:TEXT", "BelgeTarihi2:TEXT",
        "Eki:TEXT", "Ozu:TEXT", "No:TEXT", "NereyeAitOldugu:TEXT", "DosyaNo:TEXT", "Muamele:TEXT",
        "Personel:TEXT", "barkod:TEXT", "Ay:INTEGER", "Yil:INTEGER", "ArsivNo:TEXT", "x:TEXT", "xx:TEXT",
        "xxx:TEXT", "id:INTEGER"};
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

QVariantMap doc(int yil, int sira, const QVariant& dept = QVariant())
{
    return {{"Yil", yil}, {"SiraNo", sira}, {"NereyeAitOldugu", dept}, {"Ozu", QString("konu %1").arg(sira)}};
}

} // namespace

class TestData : public QObject {
    Q_OBJECT
private slots:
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
        TestDatabase t("yönetici", "Gizli1");
        for (const char* table : {"dgrayr", "surum", "evrgelensira", "evrgidensira", "User"})
            QCOMPARE(t.count(table), 1);
        QCOMPARE(lastSequenceNumber(*t, Direction::Incoming).value, 0);
        QCOMPARE(lastSequenceNumber(*t, Direction::Outgoing).value, 0);
        QCOMPARE(installedVersion(*t), QString("1.0.0"));
        QCOMPARE(lookupEntries(*t, Lookup::Periods), QStringList{"2011"});
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveCategories).isEmpty());
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveCupboards).isEmpty());
        QVERIFY(!lookupEntries(*t, Lookup::ArchiveFiles).isEmpty());
        const auto admin = findAccount(*t, "YÖNETİCİ");
        QVERIFY(admin);
        QCOMPARE(admin->rights, QString("0"));
        QCOMPARE(admin->department, QString());
        QVERIFY(isPasswordHash(admin->verifier));
        QVERIFY(!admin->verifier.contains("Gizli1"));
        QVERIFY(verifyPassword("Gizli1", admin->verifier));
        QFile f(t.path());
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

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
        t->setErrorReporter([&](const DbError&) { ++reported; });
        QVERIFY(t->append(table, first).ok());
        const qint64 before = t.count(table);
        const DbError e = t->append(table, second);
        QCOMPARE(e.isDuplicate(), duplicate);
        QCOMPARE(t.count(table), before + (duplicate ? 0 : 1));
        if (duplicate)
            QCOMPARE(e.number(), 3022);
        QCOMPARE(reported, 0); // the writer handles a duplicate itself
    }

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
    }
    void searchesTakeTypedTextLiterallyAndIgnoreTurkishCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestDatabase t;
        for (const char* name : {"50% İNDİRİM", "500 TL", "a_b", "axb", "O'Neil", "ONEIL", "*YILDIZ", "YILDIZ",
                                 "İSTANBUL VALİLİĞİ", "ILIK", "C:\\YOL"})
            QVERIFY(addLookupEntry(*t, Lookup::Institutions, QString::fromUtf8(name)).ok());
        QStringList got = lookupEntriesMatching(*t, Lookup::Institutions, typed, MatchKind::Contains);
        got.sort();
        found.sort();
        QCOMPARE(got, found);
    }

    void defaultListFiltersOnPeriodAndDepartment_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("empty department: every row, Null included") << "2011" << "" << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("department prefix") << "2011" << "MALİ İŞLER" << QList<int>{1, 2};
        QTest::newRow("department, other case") << "2011" << "mali işler" << QList<int>{1, 2};
        QTest::newRow("shorter prefix") << "2011" << "MALİ" << QList<int>{1, 2};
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
        const QList<QVariantMap> rows = {
            doc(2011, 2, "MALİ İŞLER ŞUBESİ"), doc(2011, 1, "MALİ İŞLER"), doc(2011, 3, "İNSAN KAYNAKLARI\r\nÖZLÜK"),
            doc(2011, 4, QVariant()),          doc(2011, 5, ""),           doc(2011, 6, "YAZI İŞLERİ"),
            doc(2010, 9, "MALİ İŞLER"),
        };
        for (const auto& r : rows)
            QVERIFY(t->append("evrgelen", r).ok());
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department)));
        list.fetchAll();
        QList<int> got;
        for (int i = 0; i < list.rowCount(); ++i)
            got << list.valueAt(i, "sirano").toInt();
        if (period.isEmpty())
            std::sort(got.begin(), got.end());
        QCOMPARE(got, numbers);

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
        const QString h = hashPassword("Kalem123");
        QTest::newRow("hash, right") << h << "Kalem123" << true;
        QTest::newRow("hash, wrong") << h << "Kalem124" << false;
        QTest::newRow("hash, other case") << h << "kalem123" << false;
        QTest::newRow("hash, trailing blank") << h << "Kalem123 " << false;
        QTest::newRow("legacy, as stored") << "eski" << "eski" << true;
        QTest::newRow("legacy, other case") << "eski" << "ESKI" << false;
        QTest::newRow("legacy, prefix") << "eski" << "esk" << false;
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
        QVERIFY(a != b);
        QVERIFY(verifyPassword("aynı", a) && verifyPassword("aynı", b));
    }

    void openingNeverCreatesOrChangesAFile()
    {
        QTemporaryDir dir;
        OpenFailure why = OpenFailure::None;
        const QString missing = dir.filePath("evraklar.dll");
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
        QVERIFY(!Database::open(garbage, &why));
        QCOMPARE(why, OpenFailure::NotADatabase);
        QFile g(garbage);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), bytes);

        const QString empty = dir.filePath("empty.dll");
        QFile(empty).open(QIODevice::WriteOnly);
        QVERIFY(!Database::open(empty, &why));
        QCOMPARE(why, OpenFailure::WrongSchema);
        QCOMPARE(QFileInfo(empty).size(), 0);
    }

    void recordSetWalksFindsAndReadsByName()
    {
        TestDatabase t;
        for (const char* k : {"VALİLİK", "BELEDİYE", "KAYMAKAMLIK"})
            QVERIFY(addLookupEntry(*t, Lookup::Institutions, QString::fromUtf8(k)).ok());
        RecordSet rs(*t, {"SELECT * FROM kurumlar ORDER BY kurum ASC", {}});
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.text("KURUM"), QString("BELEDİYE"));
        rs.moveLast();
        QCOMPARE(rs.text("Kurum"), QString("VALİLİK"));
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY(rs.findFirst("kurum", QString("kaymakamlık")));
        QCOMPARE(rs.text("kurum"), QString("KAYMAKAMLIK"));
        QVERIFY(!rs.findFirst("kurum", QString("YOK")));
        QVERIFY(rs.noMatch());
        QCOMPARE(rs.text("kurum"), QString("KAYMAKAMLIK")); // position kept

        RecordSet none(*t, {"SELECT * FROM ozetler", {}});
        QVERIFY(none.eof() && none.bof());
        QCOMPARE(none.value("ozet"), QVariant());
    }

    void writeBackAndDelete()
    {
        TestDatabase t;
        qint64 id = 0;
        QVERIFY(t->append("evrgelen", doc(2011, 1, "A"), &id).ok());
        int changed = -1;
        QVERIFY(t->update("evrgelen", "id", id, {{"ozu", "yeni konu"}, {"XX", "AHMET"}}, &changed).ok());
        QCOMPARE(changed, 1);
        RecordSet rs(*t, {"SELECT * FROM evrgelen WHERE id = ?", {id}});
        QCOMPARE(rs.text("Ozu"), QString("yeni konu"));
        QCOMPARE(rs.text("xx"), QString("AHMET"));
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
        QCOMPARE(writeBackDocument(*t, kv::core::Direction::Incoming, 9999, {{"Ozu", "X"}}).kind, DbError::Gone);
        QVERIFY(seen.isEmpty());
    }

    void initTool()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("evraklar.dll");
        QProcess p;
        p.start(INITDB_PATH, {path});
        p.write("yönetici\nGizli 1\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QVERIFY(QFileInfo(dir.filePath("docs")).isDir());
        {
            auto db = Database::open(path);
            QVERIFY(db);
            const auto admin = findAccount(*db, "YÖNETİCİ");
            QVERIFY(admin);
            QVERIFY(verifyPassword("Gizli 1", admin->verifier));
        }
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        QProcess again;
        again.start(INITDB_PATH, {path});
        again.write("baska\nsifre\n");
        again.closeWriteChannel();
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 1);
        QVERIFY(again.readAllStandardError().contains("zaten var"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        QProcess quiet;
        quiet.start(INITDB_PATH, {"--if-missing", path});
        quiet.closeWriteChannel();
        QVERIFY(quiet.waitForFinished(60000));
        QCOMPARE(quiet.exitCode(), 0);

        QProcess noName;
        noName.start(INITDB_PATH, {dir.filePath("other.dll")});
        noName.write("\n\n");
        noName.closeWriteChannel();
        QVERIFY(noName.waitForFinished(60000));
        QCOMPARE(noName.exitCode(), 1);
        QVERIFY(!QFile::exists(dir.filePath("other.dll")));
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
