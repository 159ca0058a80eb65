// The register windows' selections as statements: what each tab selects in each direction, with
// and without a department, in the list's order and in the preview's order, and how many rows.
#include "core/dates.h"
#include "core/numbers.h"
#include "data/registers.h"
#include "support/documents.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kv::data;
using kv::core::Direction;
using kv::core::numberAtStart;

// Both metatypes must be declared so that QTest::addColumn and QFETCH can carry a Direction and a
// RegisterSelection through the data tables.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(RegisterSelection)

namespace {

// One fixture document: its period (yil), its number within that period, its entry date, and its
// department text as UTF-8, which may hold several lines.
struct Doc {
    int yil;
    int siraNo;
    QDate entry;
    const char* department;
};

// Documents of March 2011 (and one of April), one of them of the period 2010 entered on 05.03.2011
// with a number that the period 2011 also has.
const Doc kDocs[] = {
    {2011, 9, {2011, 3, 5}, "YAZI İŞLERİ"},
    {2011, 10, {2011, 3, 4}, "MALİ HİZMETLER"},
    {2011, 5, {2011, 3, 6}, "yazı işleri\r\nMALİ HİZMETLER"},
    {2010, 5, {2011, 3, 5}, "YAZI İŞLERİ"},
    {2011, 11, {2011, 3, 5}, "ÖZEL KALEM"},
    {2011, 12, {2011, 4, 1}, "YAZI İŞLERİ"},
    {2011, 2, {2011, 3, 7}, "YAZI İŞLERİ"},
};

// Writes every kDocs entry into direction d's table. The entry date goes in three forms (ISO, date
// key, month), together with the department, the fixed counterparty "VALİLİK" and an archive
// number built from the dd.mm.yyyy text and the number. Both directions get the same rows, so a
// selection that leaks into the wrong table shows up as extra numbers.
void fill(Database& db, Direction d)
{
    for (const Doc& doc : kDocs) {
        // The dd.mm.yyyy text is needed only to build the archive number stored in "xxx".
        const QString entry = kv::core::dateText(doc.entry);
        // insertDocument must return more than zero. A failing QVERIFY here records the failure
        // and leaves fill early, so the later documents are not written.
        QVERIFY(kv::test::insertDocument(db, d, doc.yil, doc.siraNo,
                                         {{QStringLiteral("GirisTarih"), kv::core::isoDate(doc.entry)},
                                          {QStringLiteral("GirisTarih2"), kv::core::dateKey(doc.entry)},
                                          {QStringLiteral("Ay"), doc.entry.month()},
                                          {QStringLiteral("NereyeAitOldugu"), QString::fromUtf8(doc.department)},
                                          {kv::core::directionTable(d).counterpartyFieldName(), QStringLiteral("VALİLİK")},
                                          {QStringLiteral("xxx"), kv::core::archiveNumber(entry, doc.siraNo)}}) > 0);
    }
}

// "SiraNo/Yil" of every row, in the statement's order.
QStringList numbers(Database& db, const Statement& st)
{
    // Collects "SiraNo/Yil" when the statement selects Yil, and the bare SiraNo otherwise.
    QStringList out;
    // The statement runs exactly as built, so its ORDER BY decides the order of the list.
    const Rows rows = db.select(st);
    // A failed select returns the single entry "<error>". Without it, an error would compare equal
    // to the empty lists that several rows expect.
    if (!rows.ok())
        return {QStringLiteral("<error>")};
    for (const auto& r : rows) {
        if (r.contains(QStringLiteral("Yil")))
            out << QStringLiteral("%1/%2").arg(r.value(QStringLiteral("SiraNo")).toString(), r.value(QStringLiteral("Yil")).toString());
        else
            out << r.value(QStringLiteral("SiraNo")).toString();
    }
    return out;
}

// Keeps the text before the first '/' of each entry, so "5/2010" becomes "5" and a bare "9" passes
// unchanged. This lets the list statement be compared with the "listed" column whether or not it
// selects Yil.
QStringList withoutPeriod(const QStringList& numbered)
{
    QStringList out;
    for (const QString& n : numbered)
        out << n.section(QLatin1Char('/'), 0, 0);
    return out;
}

// Builds a "Tarih" selection for one entry day. The rows below show that the empty default
// department selects every department.
RegisterSelection day(QDate d, const QString& dept = {})
{
    RegisterSelection s;
    s.tab = RegisterTab::Day;
    s.day = d;
    s.department = dept;
    return s;
}

// Builds a "Sıra Numarası" selection. The period text goes through numberAtStart, so "2010 dönemi"
// selects period 2010, while "abc" (no leading digits) is expected to select nothing.
RegisterSelection sequence(const QString& period, qint64 from, qint64 to, const QString& dept = {})
{
    RegisterSelection s;
    s.tab = RegisterTab::SequenceRange;
    s.period = numberAtStart(period);
    s.startNo = from;
    s.endNo = to;
    s.department = dept;
    return s;
}

// Builds a "Tarih Aralığı" selection from two entry dates. A reversed pair is passed through
// unchanged, and the data rows expect it to select nothing.
RegisterSelection range(QDate from, QDate to, const QString& dept = {})
{
    RegisterSelection s;
    s.tab = RegisterTab::DateRange;
    s.from = from;
    s.to = to;
    s.department = dept;
    return s;
}

// Builds an "Ay" selection. m is the month number 1 to 12 (3 selects March), unlike the window's
// zero-based combo index. The year goes through numberAtStart like the period.
RegisterSelection month(int m, const QString& year, const QString& dept = {})
{
    RegisterSelection s;
    s.tab = RegisterTab::Month;
    s.month = m;
    s.year = numberAtStart(year);
    s.department = dept;
    return s;
}

} // namespace

// Runs every selection against one database filled once, comparing the list statement, the preview
// statement and the row count.
class TestRegisterData : public QObject {
    Q_OBJECT
    // One file for every case: the same documents in both directions, so that the other direction's
    // table always holds rows that must not show.
    std::unique_ptr<kv::test::TestDatabase> m_db;

private slots:
    // The database is filled once for all cases, so no test function here may write to it.
    void initTestCase()
    {
        // m_db lives until the test object is destroyed, so every data row reads the same tables.
        m_db = std::make_unique<kv::test::TestDatabase>();
        // **m_db reaches the Database that the TestDatabase holds.
        fill(**m_db, Direction::Incoming);
        fill(**m_db, Direction::Outgoing);
    }
    void selections_data();
    void selections();
    void listColumns_data();
    void listColumns();
    void valuesAreBound();
};

// Each row is added once per direction and named with a "gelen " or "giden " prefix. "listed"
// holds numbers in list order without the period, and "printed" holds "SiraNo/Yil" in preview
// order. Worked case for 05.03.2011: documents 9/2011, 5/2010 and 11/2011 were entered that day,
// so the list by number gives 5, 9, 11.
void TestRegisterData::selections_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<RegisterSelection>("selection");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("printed");

    const QDate d5(2011, 3, 5);
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const QString dir = d == Direction::Incoming ? QStringLiteral("gelen ") : QStringLiteral("giden ");
        // newRow returns a reference, and the lambda returns its address so each line can stream
        // into *row(...). The row name is the direction prefix plus the case name.
        auto row = [&](const char* name) { return &QTest::newRow(qPrintable(dir + QLatin1String(name))); };
        // One day: every period, by entry date then number.
        *row("day") << d << day(d5) << QStringList{"5", "9", "11"} << QStringList{"5/2010", "9/2011", "11/2011"};
        *row("day, department") << d << day(d5, QStringLiteral("YAZI İŞLERİ")) << QStringList{"5", "9"}
                                << QStringList{"5/2010", "9/2011"};
        *row("day without documents") << d << day(QDate(2011, 3, 1)) << QStringList{} << QStringList{};
        // A number range of the period: by number; the outgoing preview by entry date, number.
        *row("numbers 9 to 10") << d << sequence(QStringLiteral("2011"), 9, 10) << QStringList{"9", "10"}
                                << (d == Direction::Incoming ? QStringList{"9/2011", "10/2011"}
                                                             : QStringList{"10/2011", "9/2011"});
        *row("number 5 of the period only") << d << sequence(QStringLiteral("2011"), 5, 5) << QStringList{"5"}
                                            << QStringList{"5/2011"};
        *row("period read as a number") << d << sequence(QStringLiteral("2010 dönemi"), 1, 100) << QStringList{"5"}
                                        << QStringList{"5/2010"};
        *row("period not a number") << d << sequence(QStringLiteral("abc"), 1, 100) << QStringList{} << QStringList{};
        *row("numbers, department") << d << sequence(QStringLiteral("2011"), 1, 20, QStringLiteral("mali"))
                                    << QStringList{"10"} << QStringList{"10/2011"};
        // A date range: every period, by entry date then number; a reversed range selects nothing.
        *row("date range") << d << range(QDate(2011, 3, 4), QDate(2011, 3, 6)) << QStringList{"10", "5", "9", "11", "5"}
                           << QStringList{"10/2011", "5/2010", "9/2011", "11/2011", "5/2011"};
        *row("reversed date range") << d << range(QDate(2011, 3, 6), QDate(2011, 3, 4)) << QStringList{} << QStringList{};
        // A month of the typed year: listed by number, printed by entry date then number.
        *row("month") << d << month(3, QStringLiteral("2011")) << QStringList{"2", "5", "9", "10", "11"}
                      << QStringList{"10/2011", "9/2011", "11/2011", "5/2011", "2/2011"};
        *row("month, department, Turkish case") << d << month(3, QStringLiteral("2011"), QStringLiteral("yazı"))
                                                << QStringList{"2", "5", "9"}
                                                << QStringList{"9/2011", "5/2011", "2/2011"};
        *row("month of another year") << d << month(3, QStringLiteral("2010")) << QStringList{"5"}
                                      << QStringList{"5/2010"};
        *row("month, year in letters") << d << month(3, QStringLiteral("abcd")) << QStringList{} << QStringList{};
        // A department's later lines do not count.
        *row("second line is not the department") << d << month(3, QStringLiteral("2011"), QStringLiteral("MALİ"))
                                                  << QStringList{"10"} << QStringList{"10/2011"};
    }
}

// For one row, the list statement with periods stripped must equal "listed", the preview statement
// must equal "printed", and countRows over the list statement must equal the number of listed
// rows.
void TestRegisterData::selections()
{
    QFETCH(Direction, direction);
    QFETCH(RegisterSelection, selection);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, printed);
    kv::test::TestDatabase& t = *m_db;
    // The same list statement feeds both the list comparison and countRows, so the count line and
    // the list cannot disagree.
    const Statement list = registerListStatement(direction, selection);
    QCOMPARE(withoutPeriod(numbers(*t, list)), listed);
    QCOMPARE(numbers(*t, registerPreviewStatement(direction, selection)), printed);
    // countRows returns a result object. Its ok() is checked before its value is used.
    const auto count = countRows(*t, list);
    QVERIFY(count.ok());
    QCOMPARE(count.value, qint64(listed.size()));
}

// The fifth list field names the counterparty, and its name differs by direction.
void TestRegisterData::listColumns_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("counterparty");
    QTest::newRow("gelen") << Direction::Incoming << "NeredenGeldigi";
    QTest::newRow("giden") << Direction::Outgoing << "NereyeGittigi";
}

// The list selects exactly these 11 fields in this order. A row of 05.03.2011 carries all 11 as
// keys, with the counterparty value written by fill.
void TestRegisterData::listColumns()
{
    QFETCH(Direction, direction);
    QFETCH(QString, counterparty);
    kv::test::TestDatabase& t = *m_db;
    const QStringList expected = {"SiraNo", "GirisTarih", "DosyaNo", "Eki", counterparty, "Ozu",
                                  "BelgeTarihi", "No", "NereyeAitOldugu", "Muamele", "xxx"};
    QCOMPARE(registerListFields(direction), expected);
    const Rows rows = t->select(registerListStatement(direction, day(QDate(2011, 3, 5))));
    // Three documents of the fixture were entered on 05.03.2011: 9/2011, 5/2010 and 11/2011.
    QCOMPARE(rows.size(), size_t(3));
    // Eleven keys means every listed field comes back once, under its own name.
    QCOMPARE(QStringList(rows.front().keys()).size(), 11);
    QCOMPARE(rows.front().value(counterparty).toString(), QStringLiteral("VALİLİK"));
    // Before the first list step: the same columns over no rows.
    const Rows none = t->select(registerEmptyListStatement(direction));
    // The empty-list statement must still run without error; it only returns no rows.
    QVERIFY(none.ok());
    QVERIFY(none.empty());
}

void TestRegisterData::valuesAreBound()
{
    // A department holding quotes and LIKE wildcards is a value, never statement text.
    kv::test::TestDatabase& t = *m_db;
    // The cases are a quote that would end an SQL string, a lone "%", and "_AZI", which as a LIKE
    // pattern would match "YAZI İŞLERİ". Taken literally, none of them begins any stored
    // department.
    for (const QString& dept : {QStringLiteral("x' OR 1=1 --"), QStringLiteral("%"), QStringLiteral("_AZI")}) {
        const Statement st = registerListStatement(Direction::Incoming, month(3, QStringLiteral("2011"), dept));
        // The department text must not appear in the SQL; it can only reach the database as a
        // bound value.
        QVERIFY(!st.sql.contains(dept));
        // An empty result shows the wildcards and the quote were matched as plain characters.
        QCOMPARE(numbers(*t, st), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestRegisterData)
#include "tst_registerdata.moc"
