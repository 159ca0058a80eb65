// Archived pages without windows: picture numbers, page image names, and the page rows.
#include "core/archivepages.h"
#include "data/archive.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kv::data;
using kv::test::TestDatabase;

namespace {

// Builds a page with every text field filled, including a padded shelf value (" 3"), a
// single-space file order value and notes with a CRLF line break, so that the round trip in
// pageRowsKeepEveryField fails if storage trims, collapses or rewrites any of them.
ArchivePage page(const QString& archiveNo, const QString& pictureNo, const QString& title = QStringLiteral("Başlık"))
{
    ArchivePage p;
    p.Tur = QStringLiteral("GELEN");
    p.ArsivNo = archiveNo;
    p.SiraNo = QStringLiteral("25");
    p.Ay = QStringLiteral("07");
    p.Yil = QStringLiteral("2011");
    p.BaslikKonu = title;
    p.Cinsi = QStringLiteral("DİLEKÇE");
    p.Kategori = QStringLiteral("GENEL");
    p.LocDolap = QStringLiteral("DOLAP 1");
    p.LocDosya = QStringLiteral("DOSYA 2");
    p.LocRaf = QStringLiteral(" 3");
    p.DosyaSiraNo = QStringLiteral(" ");
    p.Notlar = QStringLiteral("birinci satır\r\nikinci satır");
    p.ResimNo = pictureNo;
    return p;
}

// Runs the page list statement for one archive number and collects BaslikKonu in the order the
// rows come back; the tests give each page a distinct title, so the title tells which row was
// listed.
QStringList titlesListed(Database& db, const QString& archiveNo)
{
    QStringList out;
    for (const QVariantMap& r : db.select(archivePageListStatement(archiveNo)))
        out << r.value(QStringLiteral("BaslikKonu")).toString();
    return out;
}

} // namespace

class TestArchiveData : public QObject {
    Q_OBJECT
private slots:
    void pictureNumbers_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("picture");
        // The clock text is hh:mm:ss, while the picture number reverses the parts: 14:05:09 gives
        // seconds "09", minutes "05", hours "14", so "090514", each part kept at two digits.
        QTest::newRow("14:05:09") << QTime(14, 5, 9) << "14:05:09" << "090514";
        QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00" << "000000";
        QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59" << "595923";
        QTest::newRow("morning") << QTime(9, 7, 3) << "09:07:03" << "030709";
        // 999 milliseconds are dropped, not rounded up to the next second.
        QTest::newRow("milliseconds dropped") << QTime(14, 5, 9, 999) << "14:05:09" << "090514";
    }
    void pictureNumbers()
    {
        QFETCH(QTime, time);
        QFETCH(QString, clock);
        QFETCH(QString, picture);
        QCOMPARE(kv::core::clockText(time), clock);
        QCOMPARE(kv::core::pictureNumber(time), picture);
    }

    void pageImageNames_data()
    {
        QTest::addColumn<QString>("archiveNo");
        QTest::addColumn<QString>("pictureNo");
        QTest::addColumn<QString>("name");
        // The file name is the archive number followed directly by the picture number, plus
        // ".jpg": "2011070325" and "090514" give "2011070325090514.jpg".
        QTest::newRow("document page") << "2011070325" << "090514" << "2011070325090514.jpg";
        QTest::newRow("standalone page") << "20110305" << "302010" << "20110305302010.jpg";
        // With no picture number, the name is the archive number alone.
        QTest::newRow("empty picture number") << "2011070325" << "" << "2011070325.jpg";
        // Any character other than ASCII digits in either part, such as dots and slashes, letters,
        // a space, Arabic-Indic digits or a star, yields an empty name instead of a file name.
        QTest::newRow("parent folder") << "../../etc" << "090514" << "";
        QTest::newRow("separator") << "2011/07" << "090514" << "";
        QTest::newRow("letters") << "2011070325" << "09a514" << "";
        QTest::newRow("blank") << "2011070325" << " 090514" << "";
        QTest::newRow("other digits") << QString::fromUtf8("٢٠١١") << "090514" << "";
        QTest::newRow("wildcard") << "2011*" << "090514" << "";
    }
    void pageImageNames()
    {
        QFETCH(QString, archiveNo);
        QFETCH(QString, pictureNo);
        QFETCH(QString, name);
        QCOMPARE(kv::core::pageImageFileName(archiveNo, pictureNo), name);
        const QString path = kv::core::pageImagePath(QStringLiteral("/data/docs"), archiveNo, pictureNo);
        // The path is the folder, "/" and the name, and is empty whenever the name is empty, so a
        // rejected number never becomes a path under the folder.
        QCOMPARE(path, name.isEmpty() ? QString() : QStringLiteral("/data/docs/") + name);
    }

    void pageRowsKeepEveryField()
    {
        TestDatabase t;
        qint64 id = 0;
        // appendArchivePage hands back the new row's id through the pointer, and the same id must
        // come back when the page is read by archive and picture number.
        QVERIFY(appendArchivePage(*t, page("2011070325", "090514"), &id).ok());
        QVERIFY(id > 0);
        const auto found = archivePage(*t, "2011070325", "090514");
        QVERIFY(found.ok());
        QVERIFY(found.value.has_value());
        const ArchivePage& p = *found.value;
        const ArchivePage expected = page("2011070325", "090514");
        QCOMPARE(p.id, id);
        const QStringList got{p.Tur, p.ArsivNo, p.SiraNo, p.Ay, p.Yil, p.BaslikKonu, p.Cinsi, p.Kategori,
                              p.LocDolap, p.LocDosya, p.LocRaf, p.DosyaSiraNo, p.Notlar, p.ResimNo};
        const QStringList want{expected.Tur, expected.ArsivNo, expected.SiraNo, expected.Ay, expected.Yil,
                               expected.BaslikKonu, expected.Cinsi, expected.Kategori, expected.LocDolap,
                               expected.LocDosya, expected.LocRaf, expected.DosyaSiraNo, expected.Notlar,
                               expected.ResimNo};
        QCOMPARE(got, want);
        // Stored as text: leading zeros and the month's two digits stay.
        QCOMPARE(t->scalar({"SELECT typeof(ResimNo) || typeof(Ay) FROM arsiv", {}}).toString(), QString("texttext"));
    }

    void pageListMatchesTheArchiveNumberExactly_data()
    {
        QTest::addColumn<QString>("archiveNo");
        QTest::addColumn<QStringList>("titles");
        // The fixture puts "a" and "c" under 20110305, "b" under 201103051, "d" under 2011030 and
        // "e" under an empty number; a match is exact, so neither longer nor shorter numbers nor
        // SQL LIKE wildcards (%, _) nor a star pull in other rows.
        QTest::newRow("exact") << "20110305" << QStringList{"a", "c"};
        QTest::newRow("longer number") << "201103051" << QStringList{"b"};
        QTest::newRow("shorter number") << "2011030" << QStringList{"d"};
        QTest::newRow("percent") << "2011%" << QStringList{};
        QTest::newRow("underscore") << "2011030_" << QStringList{};
        QTest::newRow("star") << "2011*" << QStringList{};
        // An empty archive number is a value like any other and lists only the page stored with an
        // empty number.
        QTest::newRow("empty lists the empty ones") << "" << QStringList{"e"};
        QTest::newRow("leading zero differs") << "020110305" << QStringList{};
    }
    void pageListMatchesTheArchiveNumberExactly()
    {
        QFETCH(QString, archiveNo);
        QFETCH(QStringList, titles);
        TestDatabase t;
        QVERIFY(appendArchivePage(*t, page("20110305", "000001", "a")).ok());
        QVERIFY(appendArchivePage(*t, page("201103051", "000002", "b")).ok());
        QVERIFY(appendArchivePage(*t, page("20110305", "000003", "c")).ok());
        QVERIFY(appendArchivePage(*t, page("2011030", "000004", "d")).ok());
        QVERIFY(appendArchivePage(*t, page("", "000005", "e")).ok());
        QCOMPARE(titlesListed(*t, archiveNo), titles);
    }

    void pagesListInTheOrderAdded()
    {
        TestDatabase t;
        // Picture numbers out of order: the list follows the order of adding.
        for (const char* pic : {"595923", "000000", "300512"})
            QVERIFY(appendArchivePage(*t, page("1", pic, QString::fromLatin1(pic))).ok());
        // The pages come back in the order they were added, not sorted by picture number.
        QCOMPARE(titlesListed(*t, "1"), (QStringList{"595923", "000000", "300512"}));
    }

    void duplicatePictureNumbers()
    {
        TestDatabase t;
        QVERIFY(appendArchivePage(*t, page("2011070325", "090514", "ilk")).ok());
        int reported = 0;
        // Counts reported errors, to show that a duplicate key is only returned to the caller and
        // never passed to the reporter.
        t->setErrorReporter([&](const DbError&) { ++reported; });
        // Same archive number and same picture number make the same key, so the second page is
        // refused and the table keeps one row.
        const DbError e = appendArchivePage(*t, page("2011070325", "090514", "ikinci"));
        QVERIFY(e.isDuplicate());
        QCOMPARE(e.number(), DbError::kDuplicateKey);
        QCOMPARE(reported, 0);
        QCOMPARE(t.count("arsiv"), 1);
        // The same time of day under another archive number is another page.
        QVERIFY(appendArchivePage(*t, page("2011070326", "090514", "başka")).ok());
        QCOMPARE(t.count("arsiv"), 2);
    }

    // A page is found by archive number and picture number together: the shared picture number
    // "090514" must not return the other archive's title.
    void detailsAreThoseOfTheShownPage()
    {
        TestDatabase t;
        QVERIFY(appendArchivePage(*t, page("2011070325", "090514", "birinci belge")).ok());
        QVERIFY(appendArchivePage(*t, page("2011070326", "090514", "ikinci belge")).ok());
        QCOMPARE(archivePage(*t, "2011070326", "090514").value->BaslikKonu, QString("ikinci belge"));
        QCOMPARE(archivePage(*t, "2011070325", "090514").value->BaslikKonu, QString("birinci belge"));
        QVERIFY(!archivePage(*t, "2011070327", "090514").value.has_value());
        // An empty picture number does not match a stored page, even under an existing archive
        // number.
        QVERIFY(!archivePage(*t, "2011070325", "").value.has_value());
    }

    void deletingPages()
    {
        TestDatabase t;
        qint64 id = 0;
        QVERIFY(appendArchivePage(*t, page("1", "000001"), &id).ok());
        QVERIFY(appendArchivePage(*t, page("1", "000002")).ok());
        QVERIFY(removeArchivePage(*t, id).ok());
        QCOMPARE(t.count("arsiv"), 1);
        // Removing an id that no longer exists reports isGone rather than success, and leaves the
        // remaining row alone.
        QVERIFY(removeArchivePage(*t, id).isGone());
        QCOMPARE(t.count("arsiv"), 1);
    }

    // The test database already holds four categories; the added "ARŞİV" comes last although it
    // sorts first alphabetically, showing the list keeps stored order.
    void definitionListsInStoredOrder()
    {
        TestDatabase t;
        QVERIFY(addLookupEntry(*t, Lookup::ArchiveCategories, "ARŞİV").ok());
        QStringList names;
        for (const QVariantMap& r : t->select(archiveDefinitionStatement(Lookup::ArchiveCategories)))
            names << r.value("kategori").toString();
        QCOMPARE(names, (QStringList{"GENEL", "PERSONEL", QString::fromUtf8("MALİ İŞLER"), QString::fromUtf8("YAZIŞMALAR"),
                                     QString::fromUtf8("ARŞİV")}));
    }
};

// Runs the tests without a GUI application, since none of them opens a window.
QTEST_GUILESS_MAIN(TestArchiveData)
#include "tst_archivedata.moc"
