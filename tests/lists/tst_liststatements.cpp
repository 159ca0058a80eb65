// The main window's list statements and the list source, without widgets: the default list's
// filters and orders, every search item, and a list's life over a file (lazy reading, idle reading,
// writes while half read, a database closed under it, engine errors while stepping).
#include "lists/listfixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

using namespace kv::data;
using namespace kv::test::lists;

class ListStatementsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a period and a department text and the sequence numbers the default incoming
    // list must show in ascending order; the descending check reverses that list rather than
    // taking a second column.
    void defaultListFilter_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("ascending");
        // The period is matched as a prefix, so number 7 (period 20112) is listed with 2011; 8 is
        // outgoing and 9 is of 2010, so neither appears.
        QTest::newRow("empty department: every row, Null and empty included") << "2011" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // Both "MALİ İŞLER" (1) and "MALİ İŞLER ŞUBESİ" (2) begin with the text; 9 has the same
        // department but period 2010.
        QTest::newRow("department prefix") << "2011" << "MALİ" << QList<int>{1, 2};
        QTest::newRow("department other case") << "2011" << "mali işler" << QList<int>{1, 2};
        // Row 3's department holds a line break; only the text before it is compared, so "ÖZLÜK"
        // below finds nothing.
        QTest::newRow("multi-line: first line") << "2011" << "İNSAN" << QList<int>{3};
        QTest::newRow("multi-line: second line does not count") << "2011" << "ÖZLÜK" << QList<int>{};
        // As a LIKE wildcard "_" would match any one-character start; the empty result shows it is
        // compared as a plain character.
        QTest::newRow("department as wildcard is literal") << "2011" << "_" << QList<int>{};
        QTest::newRow("other period") << "2010" << "" << QList<int>{9};
        // "201" begins 2011, 20112 and 2010, so row 9 joins the seven 2011-prefixed rows; 8 stays
        // out as outgoing.
        QTest::newRow("period prefix of a longer period") << "201" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 9};
    }
    // Loads the same filter twice, ascending then descending, against one fixture, so both sort
    // orders must pick the same rows.
    void defaultListFilter()
    {
        QFETCH(QString, period);
        QFETCH(QString, department);
        QFETCH(QList<int>, ascending);
        TestDatabase t;
        // Rows are added out of number order (2 before 1), so the ascending result must come from
        // the statement's ordering, not insertion order.
        add(t, Direction::Incoming, 2011, 2, {{"NereyeAitOldugu", "MALİ İŞLER ŞUBESİ"}});
        add(t, Direction::Incoming, 2011, 1, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        add(t, Direction::Incoming, 2011, 3, {{"NereyeAitOldugu", "İNSAN KAYNAKLARI\r\nÖZLÜK"}});
        add(t, Direction::Incoming, 2011, 4, {{"NereyeAitOldugu", QVariant()}});
        add(t, Direction::Incoming, 2011, 5, {{"NereyeAitOldugu", ""}});
        add(t, Direction::Incoming, 2011, 6, {{"NereyeAitOldugu", "YAZI İŞLERİ"}});
        add(t, Direction::Incoming, 20112, 7, {{"NereyeAitOldugu", ""}}); // begins with 2011 too
        add(t, Direction::Incoming, 2010, 9, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        add(t, Direction::Outgoing, 2011, 8, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department)));
        QCOMPARE(numbers(list), ascending);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department, SortOrder::Descending)));
        // The expected descending order is the ascending list reversed, e.g. {1, 2} becomes {2,
        // 1}.
        QList<int> descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(numbers(list), descending);
    }

    // Rows search the register that fillSearchRegister builds; "item" is the exact chooser text,
    // and "ordered" says whether that item sorts by sequence number, which the test also checks on
    // the item itself.
    void search_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<bool>("ordered");
        // Direction is kept as an int in the table and turned back into a Direction in search().
        const int in = int(Direction::Incoming), out = int(Direction::Outgoing);
        // Every expected number begins with the digit 1, and the result must come back in this
        // sequence order.
        QTest::newRow("sıra no 1") << in << "SIRA NO" << "1" << "" << QList<int>{1} + range(10, 19) + range(100, 102) << true;
        QTest::newRow("sıra no 20") << out << "SIRA NO" << "20" << "" << QList<int>{20, 200} << true;
        QTest::newRow("entry date 15.03") << in << "GİRİŞ TARİHİ" << "15.03" << "" << QList<int>{3} << false;
        QTest::newRow("entry date 15") << in << "GİRİŞ TARİHİ" << "15" << "" << QList<int>{3, 4} << false;
        // The same item that is unordered for incoming is ordered for outgoing, so this expected
        // list is compared as returned.
        QTest::newRow("entry date outgoing, ordered") << out << "GİRİŞ TARİHİ" << "01.02" << "" << QList<int>{1, 2} + range(6, 25) + QList<int>{100, 101, 102, 200} << true;
        QTest::newRow("document date 15") << in << "BELGE TARİHİ" << "15" << "" << QList<int>{3} << false;
        QTest::newRow("institution (A) first line") << in << "NEREDEN GELDİĞİ (A)" << "İZMİR VALİLİĞİ" << "" << QList<int>{4} << false;
        QTest::newRow("institution (A) two documents") << out << "NEREYE GİTTİĞİ (A)" << "ANKARA VALİLİĞİ" << "" << QList<int>{3, 5} << false;
        // Lower-case "izmir" must match the upper-case dotted "İZMİR" on the institution's second
        // line in rows 3 and 4.
        QTest::newRow("institution (B) second line, Turkish case") << in << "NEREDEN GELDİĞİ (B)" << "izmir" << "" << QList<int>{3, 4} << true;
        QTest::newRow("barcode contains") << in << "BARKOD" << "0320113" << "" << QList<int>{3} << true;
        // "%", "_", "*" and the apostrophe each find only a row containing that character, so none
        // acts as a LIKE or glob wildcard or ends a quoted string.
        QTest::newRow("summary % literal") << in << "ÖZETİ" << "%50" << "" << QList<int>{3} << true;
        QTest::newRow("summary _ literal") << in << "ÖZETİ" << "_" << "" << QList<int>{4} << true;
        QTest::newRow("summary apostrophe") << out << "ÖZETİ" << "o'nun" << "" << QList<int>{4} << true;
        QTest::newRow("summary * literal") << in << "ÖZETİ" << "*" << "" << QList<int>{6} << true;
        QTest::newRow("summary Turkish case ILIK") << in << "ÖZETİ" << "ILIK" << "" << QList<int>{5} << true;
        QTest::newRow("summary dotted i is not dotless") << in << "ÖZETİ" << "isitma" << "" << QList<int>{} << true;
        QTest::newRow("summary dotless matches I") << in << "ÖZETİ" << "ısıtma" << "" << QList<int>{5} << true;
        // A non-empty department narrows the search to that department's rows; "a*b" exists in
        // another department's row and is not returned.
        QTest::newRow("department user, own") << in << "ÖZETİ" << "ı" << "MALİ" << QList<int>{5} << true;
        QTest::newRow("department user, other department's text") << in << "ÖZETİ" << "a*b" << "MALİ" << QList<int>{} << true;
        QTest::newRow("department user, outgoing") << out << "ÖZETİ" << "a" << "YAZI" << QList<int>{6} << true;
        // Empty search text falls back to the department's default list.
        QTest::newRow("empty text: default list") << in << "ÖZETİ" << "" << "MALİ" << QList<int>{5} << true;
    }
    void search()
    {
        QFETCH(int, direction);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, department);
        QFETCH(QList<int>, found);
        QFETCH(bool, ordered);
        TestDatabase t;
        fillSearchRegister(t);
        const auto d = Direction(direction);
        // findSearchItem returns -1 for unknown text, so the check must come before the index is
        // cast to size_t.
        const int index = findSearchItem(d, item);
        QVERIFY(index >= 0);
        const SearchItem& si = searchItems(d)[size_t(index)];
        QCOMPARE(si.order == SearchOrder::BySequence, ordered);
        ListSource list(*t);
        QVERIFY(list.load(searchStatement(d, si, text, {"2011", department})));
        const QList<int> got = numbers(list);
        // Unordered results are sorted first so the comparison does not depend on the engine's row
        // order.
        QCOMPARE(ordered ? got : sorted(got), found);
    }

    // A pasted text longer than a LIKE pattern may be (50,000 bytes) gives the rows it matches, as
    // a rule none, in every search item and as a department; never an error.
    void searchTextsOfAnyLength()
    {
        TestDatabase t;
        fillSearchRegister(t);
        const QString pasted = QString("ş").repeated(30000); // 60,000 bytes
        // Row 50's summary is "Ş" plus the upper-cased text, so it contains the text without
        // beginning with it; its institution begins with the text followed by a literal "%_".
        add(t, Direction::Incoming, 2011, 50, {{"Ozu", "Ş" + pasted.toUpper()}, {"NeredenGeldigi", pasted.toUpper() + "%_"}});
        ReportedErrors reported(*t);
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            for (const SearchItem& item : searchItems(d)) {
                // The summary contains the text, the institution begins with it (either search).
                QList<int> found;
                // Only row 50 can match and it is incoming, so an outgoing search or any other
                // field must give an empty list.
                if (d == Direction::Incoming && (item.field == SearchField::Summary || item.field == SearchField::Institution))
                    found = {50};
                ListSource list(*t);
                QVERIFY(list.load(searchStatement(d, item, pasted, {"2011", ""})));
                QCOMPARE(numbers(list), found);
                // With "%_" appended as literal characters, only the incoming institution, which
                // really continues with "%_", still matches.
                QVERIFY(list.load(searchStatement(d, item, pasted + "%_", {"2011", ""})));
                QCOMPARE(numbers(list), item.field == SearchField::Institution && d == Direction::Incoming ? QList<int>{50} : QList<int>{});
            }
            ListSource list(*t);
            // The same long text used as the department and then as the period must find nothing
            // and report no error.
            QVERIFY(list.load(defaultListStatement(d, "2011", pasted)));
            QCOMPARE(numbers(list), QList<int>{});
            QVERIFY(list.load(defaultListStatement(d, pasted, "")));
            QCOMPARE(numbers(list), QList<int>{});
        }
        // ReportedErrors collected every load on this connection; any engine complaint about the
        // long patterns would show up here.
        QCOMPARE(reported.errors.size(), 0);
    }

    void chooserItems()
    {
        QCOMPARE(searchItems(Direction::Incoming).size(), size_t(7));
        // Index 4 in the outgoing chooser; a lower-case spelling of the same text is not found.
        QCOMPARE(findSearchItem(Direction::Outgoing, "NEREYE GİTTİĞİ (A)"), 4);
        QCOMPARE(findSearchItem(Direction::Outgoing, "nereye gittiği (a)"), -1); // exact text only
        // The entry-date search is unordered incoming, ordered outgoing.
        QCOMPARE(searchItems(Direction::Incoming)[2].order, SearchOrder::None);
        QCOMPARE(searchItems(Direction::Outgoing)[2].order, SearchOrder::BySequence);
    }

    void lazyFetching()
    {
        TestDatabase t;
        // The 400 inserts run inside one transaction and are committed together before the list is
        // loaded.
        QVERIFY(t->begin().ok());
        for (int i = 1; i <= 400; ++i)
            add(t, Direction::Incoming, 2011, i);
        QVERIFY(t->commit().ok());
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, "2011", "")));
        // load reads only kFirstBatch rows; the rest waits for fetchMore, so 400 must exceed
        // kFirstBatch + kBatch for these counts to hold.
        QCOMPARE(list.rowCount(), ListSource::kFirstBatch);
        QVERIFY(list.canFetchMore());
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        list.fetchMore();
        QCOMPARE(list.rowCount(), ListSource::kFirstBatch + ListSource::kBatch);
        // One fetchMore announces its whole batch as a single rowsInserted signal.
        QCOMPARE(inserted.size(), 1);
        list.fetchAll();
        QCOMPARE(list.rowCount(), 400);
        QVERIFY(!list.canFetchMore());
        // Row index 399 is number 400 because the default list is ascending.
        QCOMPARE(list.valueAt(399, "SiraNo").toInt(), 400);
    }

    void restIsReadWhileIdleAndReleasesTheFile()
    {
        TestDatabase t;
        fillNumbers(t, 1000);
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, "2011", "")));
        QCOMPARE(list.rowCount(), ListSource::kFirstBatch);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        // No fetchMore is called: QTRY_VERIFY spins the event loop until the list has read the
        // remainder on its own while idle, possibly in several batches.
        QTRY_VERIFY(!list.canFetchMore());
        QCOMPARE(list.rowCount(), 1000);
        QVERIFY(inserted.size() >= 1);
        QCOMPARE(list.valueAt(999, "SiraNo").toInt(), 1000);

        // With the list read, another connection may write to the file at once.
        sqlite3* other = nullptr;
        // A second, independent connection can only write here if the finished list no longer
        // holds its statement open on the file.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(t.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(other, "UPDATE evrgelen SET Ozu = 'başka' WHERE SiraNo = 5", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);
        // A write on the list's own connection and a refresh: the new text, nothing stale.
        QVERIFY(t->exec({"UPDATE evrgelen SET Ozu = 'yeni' WHERE SiraNo = 6", {}}).ok());
        // refresh rereads the list, so row index 4 (number 5) shows the other connection's text
        // and index 5 (number 6) its own.
        QVERIFY(list.refresh());
        QCOMPARE(list.valueAt(4, "Ozu").toString(), QString("başka"));
        QCOMPARE(list.valueAt(5, "Ozu").toString(), QString("yeni"));
    }

    void writesWhileAListIsHalfRead()
    {
        TestDatabase t;
        fillNumbers(t, 1000);
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, "2011", "")));
        QVERIFY(list.canFetchMore());
        // A rolled-back and a committed write on the same connection before the rest is read.
        {
            // The Transaction leaves this block without a commit, so its delete of rows above 500
            // is rolled back.
            Transaction tr(*t);
            QVERIFY(t->exec({"DELETE FROM evrgelen WHERE SiraNo > 500", {}}).ok());
        }
        QVERIFY(t->exec({"DELETE FROM evrgelen WHERE SiraNo = 900", {}}).ok());
        ReportedErrors reported(*t);
        list.fetchAll();
        QVERIFY(reported.errors.isEmpty());
        // Of 1000 rows only committed-deleted number 900 is missing, and the unread rest is
        // delivered without an error.
        QCOMPARE(list.rowCount(), 999);
        QVERIFY(!list.canFetchMore());
    }

    void databaseClosedBeforeTheListEnds()
    {
        auto t = std::make_unique<TestDatabase>();
        fillNumbers(*t, 1000);
        const QString path = t->path();
        auto list = std::make_unique<ListSource>(**t);
        QVERIFY(list->load(defaultListStatement(Direction::Incoming, "2011", "")));
        QVERIFY(list->canFetchMore());
        // openDescriptors counts what holds the file open; here the list's pending statement
        // accounts for the 1.
        QCOMPARE(openDescriptors(path), 1);
        ReportedErrors reported(**t);
        t->db.reset(); // the close cannot end the open statement
        // The list notices on its next read, keeps its rows and lets go of the file.
        list->fetchMore();
        QVERIFY(!list->canFetchMore());
        // The rows read before the close are kept; no more can be fetched.
        QCOMPARE(list->rowCount(), ListSource::kFirstBatch);
        QCOMPARE(list->valueAt(0, "SiraNo").toInt(), 1);
        QCOMPARE(openDescriptors(path), 0);
        // A refresh without the connection is reported, not a crash.
        QVERIFY(!list->refresh());
        QCOMPARE(reported.errors.size(), 1);
        // The failed refresh reports one error and leaves the list empty.
        QCOMPARE(list->rowCount(), 0);
        list.reset();
    }

    void databaseClosedThenListDestroyed()
    {
        auto t = std::make_unique<TestDatabase>();
        fillNumbers(*t, 1000);
        const QString path = t->path();
        auto a = std::make_unique<ListSource>(**t);
        auto b = std::make_unique<ListSource>(**t);
        QVERIFY(a->load(defaultListStatement(Direction::Incoming, "2011", "")));
        QVERIFY(b->load(defaultListStatement(Direction::Incoming, "2011", "", SortOrder::Descending)));
        // Both lists still hold an open statement when the connection is closed.
        t->db.reset();
        a.reset();
        QCOMPARE(openDescriptors(path), 1); // the other list's statement still reads it
        b.reset();
        QCOMPARE(openDescriptors(path), 0);
    }

    void engineErrorWhileStepping_data()
    {
        // Rows before failingFrom read cleanly, so rowsKept is always failingFrom - 1, e.g. 10
        // keeps 9.
        QTest::addColumn<int>("failingFrom"); // first SiraNo whose row fails
        QTest::addColumn<int>("rowsKept");
        QTest::newRow("in the first screen") << 10 << 9;
        QTest::newRow("in a later batch") << 200 << 199;
    }
    void engineErrorWhileStepping()
    {
        QFETCH(int, failingFrom);
        QFETCH(int, rowsKept);
        TestDatabase t;
        fillNumbers(t, 400);
        ReportedErrors reported(*t);
        ListSource list(*t);
        // abs() of the smallest integer fails with an overflow at the row that computes it.
        const Statement st{"SELECT SiraNo, CASE WHEN SiraNo >= ? THEN abs(-9223372036854775807 - 1) END AS x "
                           "FROM evrgelen ORDER BY SiraNo",
                           {failingFrom}};
        const bool loaded = list.load(st);
        // load fails only when the bad row falls inside the first batch: 10 does, 200 does not,
        // which places kFirstBatch between 10 and 199.
        QCOMPARE(loaded, failingFrom > ListSource::kFirstBatch);
        // fetchAll after a failed load or mid-way failure must not read past the error nor drop
        // the rows already kept.
        list.fetchAll();
        QCOMPARE(list.rowCount(), rowsKept);
        QCOMPARE(reported.errors.size(), 1);
        QCOMPARE(reported.errors.first().kind, DbError::Engine);
        QVERIFY2(reported.errors.first().message.contains("overflow"), qPrintable(reported.errors.first().message));
        // The reported error carries the engine kind, its message and the SQL text of the
        // statement that failed.
        QCOMPARE(reported.errors.first().statement, st.sql);
        QVERIFY(!list.canFetchMore());
    }

    void schemaNeedsNoFunctionsOfTheProgram()
    {
        // The plain engine, without the program's functions, reads and writes the file and finds
        // it whole (the list index is an expression of built-in functions only).
        TestDatabase t;
        fillNumbers(t, 3);
        const QString path = t.path();
        // The program's connection is closed so only the plain engine connection below has the
        // file open.
        t.db.reset();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // run returns an empty string on success and the engine's message otherwise, so a failing
        // step prints its reason in the comparison; the message is freed with sqlite3_free as
        // sqlite3_exec requires.
        auto run = [raw](const char* sql) {
            char* msg = nullptr;
            const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &msg);
            const QString text = QString::fromUtf8(msg ? msg : "");
            sqlite3_free(msg);
            return rc == SQLITE_OK ? QString() : text;
        };
        QCOMPARE(run("INSERT INTO evrgelen (Yil, SiraNo, Ozu) VALUES (2011, 4, 'x')"), QString());
        QCOMPARE(run("UPDATE evrgelen SET Yil = 2012 WHERE SiraNo = 1"), QString());
        QCOMPARE(run("DELETE FROM evrgelen WHERE SiraNo = 2"), QString());
        // The unique keys on names fold as the program's searches do, with built-in functions.
        QCOMPARE(run("INSERT INTO kurumlar (kurum) VALUES ('ÉCOLE IŞIK')"), QString());
        // The folded key makes the accented, dotless-ı lower-case spelling collide with the
        // upper-case one, so the engine reports a UNIQUE violation.
        QVERIFY(run("INSERT INTO kurumlar (kurum) VALUES ('école ışık')").contains("UNIQUE"));
        // REINDEX rebuilds every index with the plain engine, which would fail if an index
        // expression called a function it lacks.
        QCOMPARE(run("REINDEX"), QString());
        sqlite3_stmt* s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        // integrity_check returns the single row "ok" when the file is whole.
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), QString("ok"));
        sqlite3_finalize(s);
        sqlite3_close(raw);
    }

};

// QTEST_GUILESS_MAIN gives the tests an event loop without widgets, which the idle reading waited
// on by QTRY_VERIFY needs.
QTEST_GUILESS_MAIN(ListStatementsTest)
#include "tst_liststatements.moc"
