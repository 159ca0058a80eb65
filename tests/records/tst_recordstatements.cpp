// The statements behind the main window's record actions, on a real database: the due-date list
// and its bounds, today's documents and the daily register, the report-style list, the archive
// pages of a document and the deletion of one document.
#include "core/duelist.h"
#include "data/attachments.h"
#include "data/documents.h"
#include "support/documents.h"
#include "support/testdb.h"

#include <QtTest>

using kv::core::Direction;
using namespace kv::data;

namespace {

// SiraNo of each row in the order the statement returns them, so comparisons check order as well
// as membership.
QList<int> numbers(Database& db, const Statement& st)
{
    QList<int> out;
    for (const QVariantMap& row : db.select(st))
        out << row.value("SiraNo").toInt();
    return out;
}

void add(kv::test::TestDatabase& t, Direction d, int yil, int sira, const QVariantMap& fields)
{
    // QVERIFY returns only from this helper, so a failed insert is reported while the calling test
    // carries on. A negative result counts as a failure.
    QVERIFY(kv::test::insertDocument(*t, d, yil, sira, fields) >= 0);
}

} // namespace

// Runs each statement directly on a TestDatabase of its own, without any window.
class TestRecordStatements : public QObject {
    Q_OBJECT
private slots:
    void dueListBounds_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        // 28 March plus five days crosses into April, ending on 20240402.
        QTest::newRow("5 days over the month's end") << QDate(2024, 3, 28) << "5" << "20240328" << "20240402";
        QTest::newRow("5 days within the month") << QDate(2024, 3, 1) << "5" << "20240301" << "20240306";
        QTest::newRow("over the year's end") << QDate(2023, 12, 30) << "3" << "20231230" << "20240102";
        QTest::newRow("0: today only") << QDate(2024, 3, 28) << "0" << "20240328" << "20240328";
        // Text that is not a number, an empty box and a negative count each give zero days: today
        // only.
        QTest::newRow("not a number: today only") << QDate(2024, 3, 28) << "abc" << "20240328" << "20240328";
        QTest::newRow("empty: today only") << QDate(2024, 3, 28) << "" << "20240328" << "20240328";
        QTest::newRow("negative: today only") << QDate(2024, 3, 28) << "-3" << "20240328" << "20240328";
        QTest::newRow("blanks around the number") << QDate(2024, 3, 28) << " 2 " << "20240328" << "20240330";
        // A fraction is cut to whole days: 2.5 from the 28th ends on the 30th.
        QTest::newRow("two and a half: two days") << QDate(2024, 3, 28) << "2.5" << "20240328" << "20240330";
        // A count that passes the last date a key holds stops at 99991231 instead of overflowing
        // the date.
        QTest::newRow("beyond the last date") << QDate(2024, 3, 28) << "99999999999" << "20240328" << "99991231";
        // Too large a number to read is still a number of days: as far as any date reaches.
        QTest::newRow("beyond any number") << QDate(2024, 3, 28) << "1e400"
                                           << "20240328"
                                           << "99991231";
        // A negative number too large to read still counts as negative, giving today only.
        QTest::newRow("negative beyond any number: today only") << QDate(2024, 3, 28) << "-1e400"
                                                                << "20240328"
                                                                << "20240328";
    }
    void dueListBounds()
    {
        QFETCH(QDate, today);
        QFETCH(QString, days);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        const kv::core::DueListBounds b = kv::core::dueListBounds(today, days);
        QCOMPARE(b.lower, lower);
        QCOMPARE(b.upper, upper);
    }

    void dueListKeepsToTheBoundsPeriodAndDepartment_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("expected");
        // Ordered by entry date: 3 (02.03), then 2 and 4 (both 05.03, 2 first), then 5 (07.03).
        // The lower-case "mali" keeps 3 and 5, since 5 names MALİ İŞLER as one of its two lines.
        QTest::newRow("all departments") << "" << QList<int>{3, 2, 4, 5};
        QTest::newRow("one department") << "mali" << QList<int>{3, 5};
    }
    void dueListKeepsToTheBoundsPeriodAndDepartment()
    {
        QFETCH(QString, department);
        QFETCH(QList<int>, expected);
        kv::test::TestDatabase t;
        // Due dates around 28.03.2024 + 5 days; entry dates decide the order.
        const struct {
            int sira;
            int yil;
            const char* due;
            const char* entry;
            const char* dept;
        } docs[] = {
            {1, 2024, "20240327", "2024-03-01", "MALİ İŞLER"},  // the day before: not listed
            {2, 2024, "20240328", "2024-03-05", "YAZI İŞLERİ"}, // today
            {3, 2024, "20240402", "2024-03-02", "MALİ İŞLER"},  // the last day
            {4, 2024, "20240330", "2024-03-05", ""},            // same entry day as 2: after it
            {5, 2024, "20240329", "2024-03-07", "MALİ İŞLER\r\nYAZI İŞLERİ"},
            {6, 2024, "20240403", "2024-03-01", "MALİ İŞLER"},  // the day after: not listed
            {7, 2024, "", "2024-03-01", "MALİ İŞLER"},          // no due date
            {8, 2023, "20240330", "2023-12-01", "MALİ İŞLER"},  // another period
        };
        for (const auto& d : docs)
            add(t, Direction::Incoming, d.yil, d.sira,
                {{"VadeGunu2", QString::fromUtf8(d.due)}, {"GirisTarih", QString::fromLatin1(d.entry)},
                 {"NereyeAitOldugu", QString::fromUtf8(d.dept)}});
        // Bounds from 28.03.2024 plus five days give 20240328 to 20240402, built the same way the
        // window builds them.
        const auto b = kv::core::dueListBounds(QDate(2024, 3, 28), "5");
        QCOMPARE(numbers(*t, dueListStatement({"2024", department}, b.lower, b.upper)), expected);
    }

    void todayAndDailyRegister()
    {
        kv::test::TestDatabase t;
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            // The same four documents go into both tables. Only 3 and 1 are of period 2011 and of
            // the day: 2 is of the day before and 9 is of period 2010.
            add(t, d, 2011, 3, {{"GirisTarih", "2011-03-05"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
            add(t, d, 2011, 1, {{"GirisTarih", "2011-03-05"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}});
            add(t, d, 2011, 2, {{"GirisTarih", "2011-03-04"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
            add(t, d, 2010, 9, {{"GirisTarih", "2011-03-05"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        }
        const QDate day(2011, 3, 5);
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            QList<int> today = numbers(*t, todayListStatement(d, {"2011", ""}, day));
            // The today list is sorted before comparing, so only its members are checked. The
            // register is compared as returned, so it must come in SiraNo order.
            std::sort(today.begin(), today.end());
            QCOMPARE(today, (QList<int>{1, 3}));
            QCOMPARE(numbers(*t, dailyRegisterStatement(d, {"2011", ""}, day)), (QList<int>{1, 3}));
            QCOMPARE(numbers(*t, todayListStatement(d, {"2011", "MALİ"}, day)), QList<int>{3});
            QCOMPARE(numbers(*t, dailyRegisterStatement(d, {"2011", "MALİ"}, day)), QList<int>{3});
        }
    }

    void reportListTakesThePeriodAsAWhole()
    {
        kv::test::TestDatabase t;
        add(t, Direction::Incoming, 2011, 2, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        add(t, Direction::Incoming, 2011, 1, {{"NereyeAitOldugu", "YAZI İŞLERİ"}});
        // Period 20110 begins with "2011" but is not listed, so the period must match as a whole,
        // not as a prefix.
        add(t, Direction::Incoming, 20110, 3, {{"NereyeAitOldugu", "MALİ İŞLER"}}); // begins with 2011
        add(t, Direction::Incoming, 2010, 4, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        add(t, Direction::Outgoing, 2011, 5, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        // Documents 1 and 2 come out in SiraNo order although they were added as 2, 1. The
        // outgoing document 5 and the 2010 document 4 stay out.
        QCOMPARE(numbers(*t, reportListStatement({"2011", ""})), (QList<int>{1, 2}));
        QCOMPARE(numbers(*t, reportListStatement({"2011", "mali"})), QList<int>{2});
        QCOMPARE(numbers(*t, reportListStatement({"", ""})), QList<int>{}); // before a login
    }

    void attachmentPagesOfOneArchiveNumberInTheOrderAdded()
    {
        kv::test::TestDatabase t;
        const struct {
            const char* arsivNo;
            const char* resimNo;
            const char* tur;
        } pages[] = {{"201103055", "3", "GELEN"}, {"201103056", "1", "GELEN"}, {"201103055", "1", "BAĞIMSIZ"},
                     {"", "1", "GELEN"},          {"201103055", "2", "GİDEN"}};
        for (const auto& p : pages)
            QVERIFY(t->append("arsiv", {{"ArsivNo", QString::fromLatin1(p.arsivNo)}, {"ResimNo", QString::fromLatin1(p.resimNo)},
                                        {"Tur", QString::fromUtf8(p.tur)}})
                        .ok());
        auto pictures = [&](const QString& no) {
            QStringList out;
            for (const QVariantMap& row : t->select(attachmentPagesStatement(no)))
                out << row.value("ResimNo").toString();
            return out;
        };
        // Pages come back in the order they were added (3, 1, 2), not sorted by page number.
        QCOMPARE(pictures("201103055"), (QStringList{"3", "1", "2"}));
        // An empty and a null number both find the page stored with an empty archive number.
        QCOMPARE(pictures(""), QStringList{"1"});
        QCOMPARE(pictures(QString()), QStringList{"1"});
        QCOMPARE(pictures("0"), QStringList{});
        // A number containing quotes is compared as a single value and matches no page.
        QCOMPARE(pictures("201103055' OR '1'='1"), QStringList{});
    }

    void deleteRemovesOnlyThatRow()
    {
        kv::test::TestDatabase t;
        const qint64 a = kv::test::insertDocument(*t, Direction::Outgoing, 2011, 1, {{"ArsivNo", "201103051"}});
        const qint64 b = kv::test::insertDocument(*t, Direction::Outgoing, 2011, 2);
        QVERIFY(t->append("arsiv", {{"ArsivNo", "201103051"}, {"ResimNo", "1"}}).ok());
        // Deletes by row id: the row of document 1 goes and the row of document 2 is left.
        QVERIFY(deleteDocument(*t, Direction::Outgoing, a).ok());
        const Rows rest = kv::test::documentRows(*t, Direction::Outgoing);
        QCOMPARE(rest.size(), size_t(1));
        QCOMPARE(rest.front().value("id").toLongLong(), b);
        QCOMPARE(t.count("arsiv"), 1); // the document's pages stay
        // A second delete of the same id reports the row as gone and leaves the one remaining row
        // in place.
        QVERIFY(deleteDocument(*t, Direction::Outgoing, a).isGone());
        QCOMPARE(t.count("evrgiden"), 1);
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestRecordStatements)
#include "tst_recordstatements.moc"
