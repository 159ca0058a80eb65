/*
 * Qt Test suite for the document register's list layer and its panel. The first tests check the
 * SQL built by defaultListStatement and searchStatement: period and department filtering, prefix
 * versus substring matching, Turkish case folding, and wildcard characters taken literally. The
 * middle tests cover ListSource: batched lazy fetching, reading the rest while idle, writes during
 * a half-read list, a connection closed under an open statement, and engine errors raised part way
 * through stepping. The last tests drive DocumentListPanel through its buttons, search boxes,
 * field chooser, grid mouse events and record menu. Most tests build their own TestDatabase with
 * the helpers in the anonymous namespace and read results back as SiraNo lists.
 */
#include "common/testdb.h"
#include "core/testservices.h"
#include "data/documents.h"
#include "data/listsource.h"
#include "documentlistpanel.h"
#include "ui/controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <sqlite3.h>

using namespace kv::data;
using kv::app::DocumentListPanel;
using kv::test::TestDatabase;

namespace {

// Returns SiraNo for every row in model order. It calls fetchAll first, so the result is never cut
// off at the first batch that load reads.
QList<int> numbers(ListSource& list)
{
    list.fetchAll();
    QList<int> out;
    for (int i = 0; i < list.rowCount(); ++i)
        out << list.valueAt(i, "SiraNo").toInt();
    return out;
}

// Takes its argument by value and sorts that copy. Unordered search results are compared with
// ascending expectations through it.
QList<int> sorted(QList<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Yil and SiraNo always overwrite any values the caller put in `fields`. A default Ozu of "konu N"
// is added only when the caller gave none, so an Ozu the caller passed, even an empty one, is
// kept. A failed append fails the running test through QVERIFY.
void add(TestDatabase& t, Direction d, int yil, int sira, QVariantMap fields = {})
{
    fields.insert("Yil", yil);
    fields.insert("SiraNo", sira);
    if (!fields.contains("Ozu"))
        fields.insert("Ozu", QString("konu %1").arg(sira));
    // documentTable picks the incoming or outgoing table from the direction, so the same field map
    // serves both registers.
    QVERIFY(t->append(documentTable(d), fields).ok());
}

// Documents of 2011 numbered 1-25, 100-102 and 200 in both directions (inserted out of order), a
// few with texts that the searches look for, and one of 2010.
void fillSearchRegister(TestDatabase& t)
{
    QVERIFY(t->transaction());
    QList<int> order;
    // The numbers go in descending order and then as 200, 101, 100, 102. A search marked as
    // ordered can therefore come back ascending only if its statement sorts the rows itself.
    for (int i = 25; i >= 1; --i)
        order << i;
    order << 200 << 101 << 100 << 102;
    for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
        // The institution column has a different name in each direction. Every later use of `inst`
        // follows this choice.
        const QString inst = d == Direction::Incoming ? "NeredenGeldigi" : "NereyeGittigi";
        for (int n : order) {
            QVariantMap f{{"GirisTarih", "2011-02-01"}, {"BelgeTarihi", "2011-02-01"}, {inst, "KURUM X"},
                          {"barkod", QString("01022011%1").arg(n)}};
            // For numbers 3 to 6 the whole map is replaced, not merged. Rows 5 and 6 have no
            // barcode, and row 6 has no institution. Row 3's dates are GirisTarih 03-15 and
            // BelgeTarihi 01-15, while row 4 has GirisTarih 04-15 and BelgeTarihi 04-02. So "15"
            // matches 3 and 4 on entry date but only 3 on document date.
            if (n == 3)
                f = {{"Ozu", "%50 İNDİRİM"}, {inst, "ANKARA VALİLİĞİ\r\nİZMİR VALİLİĞİ"}, {"GirisTarih", "2011-03-15"},
                     {"BelgeTarihi", "2011-01-15"}, {"barkod", "150320113"}};
            if (n == 4)
                f = {{"Ozu", "O'NUN DOSYASI_A"}, {inst, "İZMİR VALİLİĞİ"}, {"GirisTarih", "2011-04-15"},
                     {"BelgeTarihi", "2011-04-02"}, {"barkod", "150420114"}};
            if (n == 5)
                f = {{"Ozu", "ılık su ISITMA"}, {inst, "ANKARA VALİLİĞİ"}, {"GirisTarih", "2011-03-16"},
                     {"BelgeTarihi", "2011-03-01"}, {"NereyeAitOldugu", "MALİ İŞLER"}};
            if (n == 6)
                f = {{"Ozu", "a*b"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}, {"GirisTarih", "2011-02-01"}};
            // Each direction gets 29 rows for 2011: numbers 1 to 25 and 100, 101, 102 and 200. The
            // panel tests later expect that count.
            add(t, d, 2011, n, f);
        }
        // This 2010 row shares "%50" and İZMİR VALİLİĞİ with rows 3 and 4. Searches restricted to
        // period "2011" must leave it out.
        add(t, d, 2010, 1, {{"Ozu", "%50 ESKİ"}, {inst, "İZMİR VALİLİĞİ"}, {"GirisTarih", "2010-03-15"}});
    }
    QVERIFY(t->commit());
}

// Open descriptors of this process that point at `path`.
int openDescriptors(const QString& path)
{
    int n = 0;
    // canonicalFilePath resolves symlinks, so the target compares equal to the resolved paths that
    // the /proc fd links give.
    const QString target = QFileInfo(path).canonicalFilePath();
    // /proc/self/fd exists on Linux only. Each entry there is a symlink from a descriptor number
    // to what the descriptor refers to.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System lets in entries whose links point at sockets, pipes and other non-regular
    // targets. Those are listed but never match the database path.
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            ++n;
    return n;
}

// Adds incoming 2011 rows numbered 1 to count, in ascending order, inside one transaction.
void fillNumbers(TestDatabase& t, int count)
{
    QVERIFY(t->transaction());
    for (int i = 1; i <= count; ++i)
        add(t, Direction::Incoming, 2011, i);
    QVERIFY(t->commit());
}

// Collects the engine errors reported while it lives.
struct ReportedErrors {
    // Errors land here in the order the engine reports them.
    QList<DbError> errors;
    // The reporter is process-wide and captures `this`. A second instance would replace the first
    // one's reporter, so the tests keep one alive at a time.
    ReportedErrors() { setErrorReporter([this](const DbError& e) { errors << e; }); }
    // Clears the reporter so that later reports never reach a destroyed object.
    ~ReportedErrors() { setErrorReporter({}); }
};

// Both ends are included: range(10, 19) gives ten numbers. When from > to the list is empty.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

} // namespace

class ListsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultListFilter_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("ascending");
        // Rows 4 (Null) and 5 (empty) are included. Row 7, whose Yil is 20112, is included because
        // the period is compared as a prefix. Row 8 is outgoing and row 9 is 2010, so both are
        // left out.
        QTest::newRow("empty department: every row, Null and empty included") << "2011" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("department prefix") << "2011" << "MALİ" << QList<int>{1, 2};
        QTest::newRow("department other case") << "2011" << "mali işler" << QList<int>{1, 2};
        QTest::newRow("multi-line: first line") << "2011" << "İNSAN" << QList<int>{3};
        // Only the first line of a multi-line department counts. Row 3 matches İNSAN but not
        // ÖZLÜK, which sits after the CR LF.
        QTest::newRow("multi-line: second line does not count") << "2011" << "ÖZLÜK" << QList<int>{};
        // "_" would match any character as a LIKE wildcard. It finds nothing here, so the
        // statement escapes it.
        QTest::newRow("department as wildcard is literal") << "2011" << "_" << QList<int>{};
        QTest::newRow("other period") << "2010" << "" << QList<int>{9};
        // "201" is a prefix of 2010, 2011 and 20112, so row 9 joins the 2011 rows.
        QTest::newRow("period prefix of a longer period") << "201" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 9};
    }
    void defaultListFilter()
    {
        QFETCH(QString, period);
        QFETCH(QString, department);
        QFETCH(QList<int>, ascending);
        TestDatabase t;
        // The rows go in out of order (2 before 1), so the ascending result shows that the
        // statement sorts by SiraNo itself.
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
        // The descending statement must return exactly the reverse of the ascending list.
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, period, department, SortOrder::Descending)));
        QList<int> descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(numbers(list), descending);
    }

    void search_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<bool>("ordered");
        // The direction is stored as an int and cast back in the test, so the data column needs no
        // metatype for Direction.
        const int in = int(Direction::Incoming), out = int(Direction::Outgoing);
        // SIRA NO matches as a prefix: "1" gives 1, 10 to 19 and 100 to 102, but not 21. The 2010
        // row 1 is left out by the period.
        QTest::newRow("sıra no 1") << in << "SIRA NO" << "1" << "" << QList<int>{1} + range(10, 19) + range(100, 102) << true;
        QTest::newRow("sıra no 20") << out << "SIRA NO" << "20" << "" << QList<int>{20, 200} << true;
        // The date is matched in dd.MM.yyyy form, so "15.03" finds only row 3, whose GirisTarih is
        // 2011-03-15.
        QTest::newRow("entry date 15.03") << in << "GİRİŞ TARİHİ" << "15.03" << "" << QList<int>{3} << false;
        QTest::newRow("entry date 15") << in << "GİRİŞ TARİHİ" << "15" << "" << QList<int>{3, 4} << false;
        // Every outgoing row dated 2011-02-01 is found, that is, all but rows 3, 4 and 5. They
        // come back in ascending order although 200 was inserted before 100.
        QTest::newRow("entry date outgoing, ordered") << out << "GİRİŞ TARİHİ" << "01.02" << "" << QList<int>{1, 2} + range(6, 25) + QList<int>{100, 101, 102, 200} << true;
        QTest::newRow("document date 15") << in << "BELGE TARİHİ" << "15" << "" << QList<int>{3} << false;
        // (A) looks at the first line only. Row 3 has İZMİR on its second line and is not found;
        // row 4 has it alone and is found.
        QTest::newRow("institution (A) first line") << in << "NEREDEN GELDİĞİ (A)" << "İZMİR VALİLİĞİ" << "" << QList<int>{4} << false;
        QTest::newRow("institution (A) two documents") << out << "NEREYE GİTTİĞİ (A)" << "ANKARA VALİLİĞİ" << "" << QList<int>{3, 5} << false;
        // (B) also finds text on later lines. The search "izmir" matches İZMİR through Turkish
        // case mapping (i to İ), which gives rows 3 and 4.
        QTest::newRow("institution (B) second line, Turkish case") << in << "NEREDEN GELDİĞİ (B)" << "izmir" << "" << QList<int>{3, 4} << true;
        QTest::newRow("barcode contains") << in << "BARKOD" << "0320113" << "" << QList<int>{3} << true;
        // "%" is taken literally. As a wildcard it would match every summary, and the 2010 "%50
        // ESKİ" row is left out by the period.
        QTest::newRow("summary % literal") << in << "ÖZETİ" << "%50" << "" << QList<int>{3} << true;
        QTest::newRow("summary _ literal") << in << "ÖZETİ" << "_" << "" << QList<int>{4} << true;
        QTest::newRow("summary apostrophe") << out << "ÖZETİ" << "o'nun" << "" << QList<int>{4} << true;
        QTest::newRow("summary * literal") << in << "ÖZETİ" << "*" << "" << QList<int>{6} << true;
        // Turkish uppercase of "ılık" is "ILIK", so the summary of row 5 matches.
        QTest::newRow("summary Turkish case ILIK") << in << "ÖZETİ" << "ILIK" << "" << QList<int>{5} << true;
        // Dotted i maps to İ, not I, so "isitma" does not match "ISITMA".
        QTest::newRow("summary dotted i is not dotless") << in << "ÖZETİ" << "isitma" << "" << QList<int>{} << true;
        QTest::newRow("summary dotless matches I") << in << "ÖZETİ" << "ısıtma" << "" << QList<int>{5} << true;
        // The department "MALİ" limits the search to row 5 (MALİ İŞLER) before the text is
        // matched.
        QTest::newRow("department user, own") << in << "ÖZETİ" << "ı" << "MALİ" << QList<int>{5} << true;
        QTest::newRow("department user, other department's text") << in << "ÖZETİ" << "a*b" << "MALİ" << QList<int>{} << true;
        QTest::newRow("department user, outgoing") << out << "ÖZETİ" << "a" << "YAZI" << QList<int>{6} << true;
        // An empty text falls back to the default list of period and department, which here is row
        // 5 alone.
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
        // findSearchItem returns -1 when no item has exactly this text, so the QVERIFY below stops
        // the row before indexing.
        const int index = findSearchItem(d, item);
        QVERIFY(index >= 0);
        const SearchItem& si = searchItems(d)[size_t(index)];
        // The `ordered` column checks the item's order flag and also decides whether the rows are
        // compared as returned or after sorting.
        QCOMPARE(si.order == SearchOrder::BySequence, ordered);
        ListSource list(*t);
        // The braces build the login as {period, department}.
        QVERIFY(list.load(searchStatement(d, si, text, {"2011", department})));
        const QList<int> got = numbers(list);
        QCOMPARE(ordered ? got : sorted(got), found);
    }

    void chooserItemsAndBoxes()
    {
        QCOMPARE(searchItems(Direction::Incoming).size(), size_t(7));
        QCOMPARE(findSearchItem(Direction::Outgoing, "NEREYE GİTTİĞİ (A)"), 4);
        // The text must match exactly, case included.
        QCOMPARE(findSearchItem(Direction::Outgoing, "nereye gittiği (a)"), -1); // exact text only
        QCOMPARE(searchBoxes(Direction::Incoming), (QStringList{"arat4", "arat5", "arat6", "arat7", "arat8", "arat11"}));
        QCOMPARE(searchBoxes(Direction::Outgoing), (QStringList{"arat1", "arat2", "arat3", "arat9", "arat10", "arat12"}));
        // The entry-date search is unordered incoming, ordered outgoing.
        QCOMPARE(searchItems(Direction::Incoming)[2].order, SearchOrder::None);
        QCOMPARE(searchItems(Direction::Outgoing)[2].order, SearchOrder::BySequence);
    }

    void lazyFetching()
    {
        TestDatabase t;
        QVERIFY(t->transaction());
        for (int i = 1; i <= 400; ++i)
            add(t, Direction::Incoming, 2011, i);
        QVERIFY(t->commit());
        ListSource list(*t);
        QVERIFY(list.load(defaultListStatement(Direction::Incoming, "2011", "")));
        // load reads only the first batch. The checks below hold only while 400 is more than
        // kFirstBatch + kBatch.
        QCOMPARE(list.rowCount(), ListSource::kFirstBatch);
        QVERIFY(list.canFetchMore());
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        list.fetchMore();
        QCOMPARE(list.rowCount(), ListSource::kFirstBatch + ListSource::kBatch);
        // One fetchMore adds one batch with a single rowsInserted signal.
        QCOMPARE(inserted.size(), 1);
        list.fetchAll();
        QCOMPARE(list.rowCount(), 400);
        QVERIFY(!list.canFetchMore());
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
        // No fetch is called here. QTRY_VERIFY spins the event loop until a timeout, and the list
        // must read the remaining rows on its own during that time.
        QTRY_VERIFY(!list.canFetchMore());
        QCOMPARE(list.rowCount(), 1000);
        QVERIFY(inserted.size() >= 1);
        QCOMPARE(list.valueAt(999, "SiraNo").toInt(), 1000);

        // With the list read, another connection may write to the file at once.
        sqlite3* other = nullptr;
        // A separate raw connection has no busy timeout, so its write returns SQLITE_OK only if
        // nothing the finished list holds blocks the file.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(t.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(other, "UPDATE evrgelen SET Ozu = 'başka' WHERE SiraNo = 5", nullptr, nullptr, nullptr);
        // The handle is closed before rc is compared, so a failing comparison does not leave the
        // connection open.
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);
        // A write on the list's own connection and a refresh: the new text, nothing stale.
        QVERIFY(t->exec({"UPDATE evrgelen SET Ozu = 'yeni' WHERE SiraNo = 6", {}}).ok());
        // Rows are ascending, so row 4 is SiraNo 5 (written by the other connection) and row 5 is
        // SiraNo 6 (written on the list's own connection).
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
            // The scope ends without a commit, so the delete of rows above 500 is rolled back. The
            // final count of 999 depends on that rollback.
            Transaction tr(*t);
            QVERIFY(t->exec({"DELETE FROM evrgelen WHERE SiraNo > 500", {}}).ok());
        }
        QVERIFY(t->exec({"DELETE FROM evrgelen WHERE SiraNo = 900", {}}).ok());
        // The reporter is installed after the writes, so only errors raised by fetchAll are
        // counted.
        ReportedErrors reported;
        list.fetchAll();
        QVERIFY(reported.errors.isEmpty());
        QCOMPARE(list.rowCount(), 999);
        QVERIFY(!list.canFetchMore());
    }

    void databaseClosedBeforeTheListEnds()
    {
        // The database and list live on the heap so the test can destroy each one at a chosen
        // moment.
        auto t = std::make_unique<TestDatabase>();
        fillNumbers(*t, 1000);
        const QString path = t->path();
        auto list = std::make_unique<ListSource>(**t);
        QVERIFY(list->load(defaultListStatement(Direction::Incoming, "2011", "")));
        QVERIFY(list->canFetchMore());
        // One descriptor serves both the connection and the list's open statement.
        QCOMPARE(openDescriptors(path), 1);
        t->db.reset(); // the close cannot end the open statement
        ReportedErrors reported;
        // The list notices on its next read, keeps its rows and lets go of the file.
        list->fetchMore();
        QVERIFY(!list->canFetchMore());
        // The rows read before the close are kept, so the count stays at the first batch and row 0
        // is still SiraNo 1.
        QCOMPARE(list->rowCount(), ListSource::kFirstBatch);
        QCOMPARE(list->valueAt(0, "SiraNo").toInt(), 1);
        QCOMPARE(openDescriptors(path), 0);
        // A refresh without the connection is reported, not a crash.
        QVERIFY(!list->refresh());
        QCOMPARE(reported.errors.size(), 1);
        // The failed refresh reports one error and leaves the list empty.
        QCOMPARE(list->rowCount(), 0);
        // The list is destroyed here, before `reported` and `t`, with no connection left under it.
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
        t->db.reset();
        a.reset();
        // Destroying `a` finalizes its statement, but `b`'s statement keeps the file open until
        // `b` goes too.
        QCOMPARE(openDescriptors(path), 1); // the other list's statement still reads it
        b.reset();
        QCOMPARE(openDescriptors(path), 0);
    }

    void engineErrorWhileStepping_data()
    {
        QTest::addColumn<int>("failingFrom"); // first SiraNo whose row fails
        QTest::addColumn<int>("rowsKept");
        // Rows 1 to 9 come back before row 10 fails. That failure falls inside the first batch, so
        // load itself returns false.
        QTest::newRow("in the first screen") << 10 << 9;
        // Row 200 fails after load has succeeded, during fetchAll, and rows 1 to 199 are kept.
        QTest::newRow("in a later batch") << 200 << 199;
    }
    void engineErrorWhileStepping()
    {
        QFETCH(int, failingFrom);
        QFETCH(int, rowsKept);
        TestDatabase t;
        fillNumbers(t, 400);
        ReportedErrors reported;
        ListSource list(*t);
        // abs() of the smallest integer fails with an overflow at the row that computes it.
        const Statement st{"SELECT SiraNo, CASE WHEN SiraNo >= ? THEN abs(-9223372036854775807 - 1) END AS x "
                           "FROM evrgelen ORDER BY SiraNo",
                           {failingFrom}};
        const bool loaded = list.load(st);
        // load reports failure exactly when the failing row lies inside the first batch it reads.
        QCOMPARE(loaded, failingFrom > ListSource::kFirstBatch);
        list.fetchAll();
        QCOMPARE(list.rowCount(), rowsKept);
        QCOMPARE(reported.errors.size(), 1);
        QCOMPARE(reported.errors.first().kind, DbError::Engine);
        QVERIFY2(reported.errors.first().message.contains("overflow"), qPrintable(reported.errors.first().message));
        // The error carries the failing statement's SQL text unchanged.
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
        // The program's connection is closed so that the raw connection, which has none of the
        // program's functions, works on the file alone.
        t.db.reset();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Returns an empty string on success and the engine's message otherwise, so a failing
        // QCOMPARE prints the error. sqlite3_free on a null pointer does nothing.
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
        // REINDEX rebuilds every index and evaluates index expressions, so it fails if any of them
        // calls a function the plain engine lacks.
        QCOMPARE(run("REINDEX"), QString());
        sqlite3_stmt* s = nullptr;
        // integrity_check returns the single row "ok" when it finds no problems.
        QCOMPARE(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), QString("ok"));
        sqlite3_finalize(s);
        sqlite3_close(raw);
    }

    void panelColumnsAndDates()
    {
        TestDatabase t;
        add(t, Direction::Incoming, 2011, 1, {{"GirisTarih", "2011-03-05"}, {"Ozu", "uzun bir konu metni"}});
        DocumentListPanel p(*t, Direction::Incoming);
        p.setLogin("2011", "");
        p.loadDefault();
        QHeaderView* h = p.grid()->horizontalHeader();
        const auto& cols = DocumentListPanel::columns(Direction::Incoming);
        QCOMPARE(int(cols.size()), 14);
        int shown = 0;
        // Sections are walked in visual order and mapped to logical indexes, so a hidden column is
        // counted wherever it was moved.
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                ++shown;
        QCOMPARE(shown, 14);
        for (int v = 0; v < 14; ++v) {
            const int logical = h->logicalIndex(v);
            QCOMPARE(p.list()->headerData(logical, Qt::Horizontal).toString(), QString::fromUtf8(cols[size_t(v)].heading));
            // Widths are given in twips at 15 per pixel, with integer division: 1500 twips gives
            // 100 pixels.
            QCOMPARE(h->sectionSize(logical), cols[size_t(v)].twips / 15);
        }
        // The stored 2011-03-05 is shown in dd.MM.yyyy form as 05.03.2011.
        QCOMPARE(p.list()->data(p.list()->index(0, p.list()->fieldIndex("GirisTarih"))).toString(), QString("05.03.2011"));
        QCOMPARE(DocumentListPanel::columns(Direction::Outgoing).size(), size_t(12));
    }

    void sortButtonsAndRefresh()
    {
        TestDatabase t;
        fillSearchRegister(t);
        DocumentListPanel out(*t, Direction::Outgoing);
        out.show();
        out.setLogin("2011", "");
        out.loadDefault();
        QCOMPARE(out.ascendingButton()->objectName(), QString("zaBTN2"));
        // The highest 2011 number, 200, becomes the current row.
        kv::ui::clickButton(out.descendingButton()); // azBTN2: highest first
        QCOMPARE(out.currentSiraNo(), QString("200"));
        kv::ui::clickButton(out.ascendingButton());
        QCOMPARE(out.currentSiraNo(), QString("1"));

        // A search stays in force over a refresh and picks up new rows; a sort shows the whole period.
        QLineEdit* box = out.searchBox("arat1");
        out.chooseSearchItem("ÖZETİ");
        QVERIFY(box->isVisible() || !box->isHidden());
        // Setting the text runs the search with no explicit load. Only row 3 contains İNDİRİM, and
        // the 2010 row never takes part.
        box->setText("İNDİRİM");
        QCOMPARE(numbers(*out.list()), QList<int>{3});
        // The lowercase "indirim" of row 30 matches İNDİRİM through Turkish case folding once a
        // refresh re-runs the search.
        add(t, Direction::Outgoing, 2011, 30, {{"Ozu", "ikinci indirim"}});
        kv::ui::clickButton(out.refreshButton());
        QCOMPARE(numbers(*out.list()), (QList<int>{3, 30}));
        kv::ui::clickButton(out.descendingButton());
        // A sort drops the search filter: all 29 rows of 2011 plus row 30 appear, while the box
        // keeps its text.
        QCOMPARE(out.list()->rowCount(), 30);
        QCOMPARE(box->text(), QString("İNDİRİM"));
        // Emptying the box gives the ascending default list.
        box->setText("");
        QCOMPARE(out.currentSiraNo(), QString("1"));
    }

    void buttonsShowPicturesAndTips_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("incoming") << int(Direction::Incoming);
        QTest::newRow("outgoing") << int(Direction::Outgoing);
    }
    void buttonsShowPicturesAndTips()
    {
        QFETCH(int, direction);
        TestDatabase t;
        DocumentListPanel p(*t, Direction(direction));
        const bool in = Direction(direction) == Direction::Incoming;
        // The object names differ between the incoming and outgoing panels.
        QCOMPARE(p.ascendingButton()->objectName(), in ? QString("azBTN1") : QString("zaBTN2"));
        QCOMPARE(p.descendingButton()->objectName(), in ? QString("zaBTN1") : QString("azBTN2"));
        QCOMPARE(p.refreshButton()->objectName(), in ? QString("gln_evrk_ref") : QString("gdn_evrk_ref"));
        QCOMPARE(kv::ui::buttonToolTip(p.ascendingButton()), QString("İlk Kayıttan > Son Kayıt'a Sıralama Yap"));
        QCOMPARE(kv::ui::buttonToolTip(p.descendingButton()), QString("Son Kayıttan > İlk Kayıt'a Sıralama Yap"));
        QCOMPARE(kv::ui::buttonToolTip(p.refreshButton()), QString("Kayıtları Yenile"));
        QList<QImage> pictures;
        for (QWidget* b : {p.ascendingButton(), p.descendingButton(), p.refreshButton()}) {
            QVERIFY(kv::ui::buttonCaption(b).isEmpty());
            const QImage img = kv::ui::buttonPicture(b);
            QCOMPARE(img.size(), QSize(16, 16));
            int opaque = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    opaque += qAlpha(img.pixel(x, y)) > 0;
            // Between 21 and 199 of the 256 pixels must be opaque, so a picture can be neither
            // blank nor a solid square. Each one must also differ from the pictures already
            // checked.
            QVERIFY(opaque > 20 && opaque < 200);
            QVERIFY(!pictures.contains(img));
            pictures << img;
        }
        // The descending button stands left of the ascending one.
        p.resize(1000, 300);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.descendingButton()->x() < p.ascendingButton()->x());
    }

    void focusColour()
    {
        TestDatabase t;
        DocumentListPanel p(*t, Direction::Incoming);
        p.resize(1000, 300);
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QLineEdit* box = p.searchBox("arat6");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // grab() renders the box as it is drawn now, including the background set for focus.
        const QImage focused = box->grab().toImage();
        // Light yellow (OLE &H80FFFF) inside the box, away from the border and the text.
        QCOMPARE(focused.pixelColor(focused.width() - 6, focused.height() / 2), QColor(255, 255, 128));
        // Moving focus to the chooser must bring the box's normal background back.
        p.fieldChooser()->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        const QImage unfocused = box->grab().toImage();
        QVERIFY(unfocused.pixelColor(unfocused.width() - 6, unfocused.height() / 2) != QColor(255, 255, 128));
    }

    void chooserEmptiesBoxesAndShowsControls()
    {
        TestDatabase t;
        fillSearchRegister(t);
        DocumentListPanel in(*t, Direction::Incoming);
        in.setLogin("2011", "");
        QCOMPARE(in.fieldChooser()->currentText(), QString("GİRİŞ TARİHİ"));
        // Before any choice, the hidden box arat5 holds "sira" and the list is still empty,
        // because setLogin loads nothing.
        QCOMPARE(in.searchBox("arat5")->text(), QString("sira"));
        QVERIFY(!in.searchBox("arat6")->isHidden());
        QVERIFY(in.searchBox("arat5")->isHidden());
        QVERIFY(in.institutionList()->isHidden());
        QCOMPARE(in.list()->rowCount(), 0);

        // Choosing an item empties every search box and swaps which box is shown. The emptied text
        // loads the default list of 29 rows.
        in.chooseSearchItem("SIRA NO");
        for (const QString& b : searchBoxes(Direction::Incoming))
            QVERIFY2(in.searchBox(b)->text().isEmpty(), qPrintable(b));
        QVERIFY(!in.searchBox("arat5")->isHidden());
        QVERIFY(in.searchBox("arat6")->isHidden());
        QCOMPARE(in.list()->rowCount(), 29); // emptied boxes brought the default list

        in.searchBox("arat5")->setText("2");
        // Prefix "2" on SIRA NO gives 2, 20 to 25 and 200.
        QCOMPARE(numbers(*in.list()), (QList<int>{2, 20, 21, 22, 23, 24, 25, 200}));
        in.chooseSearchItem("SIRA NO"); // the same item again empties its box
        QCOMPARE(in.searchBox("arat5")->text(), QString());
        QCOMPARE(in.list()->rowCount(), 29);

        // The institution item shows the combo box and hides every search box.
        in.chooseSearchItem("NEREDEN GELDİĞİ (A)");
        QVERIFY(!in.institutionList()->isHidden());
        for (const QString& b : searchBoxes(Direction::Incoming))
            QVERIFY(in.searchBox(b)->isHidden());
        in.setInstitutions({"ANKARA VALİLİĞİ", "İZMİR VALİLİĞİ", "KURUM X"});
        // Filling the combo box selects nothing.
        QCOMPARE(in.institutionList()->currentText(), QString());
        // (A) matches the first line, so İZMİR VALİLİĞİ gives row 4 and not row 3.
        in.pickInstitution("İZMİR VALİLİĞİ");
        QCOMPARE(numbers(*in.list()), QList<int>{4});
        // Refilling keeps the current choice and lists each name once.
        in.setInstitutions({"ANKARA VALİLİĞİ", "İZMİR VALİLİĞİ"}); // refilled on activation: each once
        QCOMPARE(in.institutionList()->count(), 2);
        QCOMPARE(in.institutionList()->currentText(), QString("İZMİR VALİLİĞİ"));
        in.chooseSearchItem("yok"); // no such item: nothing changes
        QVERIFY(!in.institutionList()->isHidden());
    }

    void doubleClickAndRecordMenu()
    {
        // TestServices records the prompter's messages in `shown`, and the checks below read them
        // from there.
        kv::core::TestServices services;
        TestDatabase t;
        fillSearchRegister(t);
        DocumentListPanel in(*t, Direction::Incoming);
        in.resize(900, 500);
        in.show();
        in.setLogin("2011", "");
        in.loadDefault();
        QVERIFY(QTest::qWaitForWindowExposed(&in));

        // Double-click a "Konusu / Özeti" cell: its whole text in "Kayıt Bilgisi".
        QTableView* g = in.grid();
        // Row 2 of the ascending default list is SiraNo 3, whose Ozu is "%50 İNDİRİM".
        const QModelIndex cell = in.list()->index(2, in.list()->fieldIndex("Ozu"));
        g->scrollTo(cell);
        const QPoint c = g->visualRect(cell).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, c);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, c);
        QCOMPARE(services.prompter.shown.size(), 1);
        QCOMPARE(services.prompter.lastTitle(), QString("Kayıt Bilgisi"));
        QCOMPARE(services.prompter.lastText(), QString("%50 İNDİRİM"));
        QCOMPARE(services.prompter.shown.last().icon, kv::core::MsgIcon::None);
        QCOMPARE(in.currentRow(), 2);

        // The right button on another row pops the menu up and keeps the current row.
        const QModelIndex other = in.list()->index(0, in.list()->fieldIndex("Ozu"));
        // The right button opens the menu but leaves the current row at 2, that is, SiraNo 3 with
        // barcode 150320113.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->visualRect(other).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->visualRect(other).center());
        QVERIFY(in.recordMenu()->isVisible());
        QCOMPARE(in.currentRow(), 2);
        QCOMPARE(in.currentSiraNo(), QString("3"));
        QCOMPARE(in.currentBarkod(), QString("150320113"));
        in.recordMenu()->hide();
        // Middle button: no menu.
        QTest::mouseClick(g->viewport(), Qt::MiddleButton, {}, g->visualRect(other).center());
        QVERIFY(!in.recordMenu()->isVisible());

        QStringList captions;
        for (QAction* a : in.recordMenu()->actions())
            captions << (a->isSeparator() ? QString("-") : a->text());
        // Separators appear as "-" in this list.
        QCOMPARE(captions, (QStringList{"Evrak Eklerini Göster", "-", "Barkod Yazdır", "-", "Kaydını Düzene", "Kaydını Sil"}));
        QSignalSpy spy(&in, &DocumentListPanel::menuItemTriggered);
        // menuItemTriggered carries the action's object name, in the order the actions were
        // triggered.
        in.menuAction("sil1")->trigger();
        in.menuAction("dby")->trigger();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QString("sil1"));
        QCOMPARE(spy.at(1).at(0).toString(), QString("dby"));

        // An empty list still pops the menu up.
        in.load(searchStatement(Direction::Incoming, searchItems(Direction::Incoming)[0], "bulunmaz", in.login()));
        QCOMPARE(in.list()->rowCount(), 0);
        // The press lands in the empty viewport, since the search for "bulunmaz" found no rows.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(in.recordMenu()->isVisible());
        in.recordMenu()->hide();

        // "Seçilen Evrakın" pops the same menu up, the current row staying where it is.
        in.grid()->setCurrentIndex(in.list()->index(0, 0));
        in.loadDefault();
        // The current row is set after loadDefault, and clicking the menu button must leave it at
        // 4.
        in.grid()->setCurrentIndex(in.list()->index(4, 0));
        QCOMPARE(in.menuButton()->objectName(), QString("MyButton15"));
        QCOMPARE(kv::ui::buttonCaption(in.menuButton()), QString("Seçilen Evrakın"));
        QCOMPARE(in.menuButton()->size(), QSize(113, 25));
        kv::ui::clickButton(in.menuButton());
        QVERIFY(in.recordMenu()->isVisible());
        QCOMPARE(in.currentRow(), 4);
        in.recordMenu()->hide();

        // The outgoing panel has its own button name and its own "dz2" edit action.
        DocumentListPanel out(*t, Direction::Outgoing);
        QCOMPARE(out.menuButton()->objectName(), QString("MyButton10"));
        QCOMPARE(kv::ui::buttonCaption(out.menuButton()), QString("Seçilen Evrakın"));
        QVERIFY(out.menuAction("dz2"));
        QCOMPARE(out.menuAction("dz2")->text(), QString("Kaydını Düzenle"));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ListsTest)
#include "tst_lists.moc"
