#include "data/documents.h"

#include "core/dates.h"
#include "core/turkish.h"
#include "data/schema.h"

#include <optional>

namespace kv::data {

namespace {

// The period's text as the index holds it. Keep in step with the expression indexes in schema.cpp:
// SQLite uses them only for this exact expression.
const QLatin1String kPeriodText("CAST(Yil AS TEXT)");

// A condition with its binds, in the order of its placeholders.
struct Condition {
    QString sql;
    QVariantList binds;

    void add(const QString& s, const QVariantList& b = {})
    {
        if (s.isEmpty())
            return;
        if (!sql.isEmpty())
            sql += QStringLiteral(" AND ");
        sql += s;
        binds += b;
    }
};

// A period made of ASCII characters that have no letter case (digits, in practice): "begins with
// P" is then exactly the text range [P, P with its last character raised by one) of the binary
// collation, which an index answers.
bool periodAllowsRange(const QString& period)
{
    if (period.isEmpty())
        return false;
    for (const QChar c : period) {
        const ushort u = c.unicode();
        if (u < 0x20 || u >= 0x7F || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            return false;
    }
    return true;
}

QString periodUpperBound(const QString& period)
{
    QString next = period;
    next[next.size() - 1] = QChar(ushort(next.back().unicode() + 1));
    return next;
}

Condition departmentCondition(const QString& department)
{
    Condition c;
    if (!department.isEmpty()) {
        const MatchCondition m = matchCondition(QStringLiteral("%1(NereyeAitOldugu)").arg(QLatin1String(kFoldFunction)),
                                                department, MatchKind::BeginsWith);
        c.add(m.sql, m.binds);
    }
    return c;
}

QString orderWord(SortOrder o) { return o == SortOrder::Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"); }

// SELECT * over the direction's table with `cond`, the login's period and department, ordered by
// `orderBy` (fields of the table with their direction; none when empty).
Statement listStatement(Direction d, const Condition& cond, const LoginFilter& login, const QString& orderBy);

// The same, ordered by SiraNo when `order` is given.
Statement listStatement(Direction d, const Condition& cond, const LoginFilter& login, std::optional<SortOrder> order)
{
    return listStatement(d, cond, login, order ? QStringLiteral("SiraNo %1").arg(orderWord(*order)) : QString());
}

Statement listStatement(Direction d, const Condition& cond, const LoginFilter& login, const QString& orderByFields)
{
    const QString table = kv::core::directionTable(d).documentTableName();
    Condition rest = cond;
    const Condition dept = departmentCondition(login.department);
    rest.add(dept.sql, dept.binds);

    auto select = [&](const Condition& c) {
        return QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, c.sql);
    };
    const QString orderBy = orderByFields.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderByFields;

    Statement st;
    if (!periodAllowsRange(login.period)) {
        Condition c;
        if (login.period.isEmpty())
            c.add(QStringLiteral("Yil IS NOT NULL")); // what a LIKE on an empty prefix matches
        else {
            const MatchCondition m = matchCondition(QStringLiteral("%1(%2)").arg(QLatin1String(kFoldFunction), kPeriodText),
                                                    login.period, MatchKind::BeginsWith);
            c.add(m.sql, m.binds);
        }
        c.add(rest.sql, rest.binds);
        st.sql = select(c) + orderBy;
        st.binds = c.binds;
        return st;
    }

    const QString upper = periodUpperBound(login.period);
    if (orderByFields.isEmpty()) {
        Condition c;
        c.add(QStringLiteral("%1 >= ? AND %1 < ?").arg(kPeriodText), {login.period, upper});
        c.add(rest.sql, rest.binds);
        st.sql = select(c);
        st.binds = c.binds;
        return st;
    }
    // Ordered: the rows of exactly the period come from the index (in SiraNo order, which the
    // default list reads without sorting); the rows whose period merely begins with it are merged in.
    Condition exact, longer;
    exact.add(QStringLiteral("%1 = ?").arg(kPeriodText), {login.period});
    longer.add(QStringLiteral("%1 > ? AND %1 < ?").arg(kPeriodText), {login.period, upper});
    exact.add(rest.sql, rest.binds);
    longer.add(rest.sql, rest.binds);
    st.sql = select(exact) + QStringLiteral(" UNION ALL ") + select(longer) + orderBy;
    st.binds = exact.binds + longer.binds;
    return st;
}

// The dd.mm.yyyy text of a stored ISO date field; other stored texts as they stand.
QString dateTextExpression(const QString& field)
{
    return QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
                          "THEN substr(%1,9,2)||'.'||substr(%1,6,2)||'.'||substr(%1,1,4) ELSE %1 END)")
        .arg(field);
}

} // namespace

Statement defaultListStatement(Direction d, const QString& period, const QString& department, SortOrder order)
{
    return listStatement(d, {}, {period, department}, order);
}

// ---- Searches -----------------------------------------------------------------------------------

const std::vector<SearchItem>& searchItems(Direction d)
{
    using F = SearchField;
    using M = MatchKind;
    using O = SearchOrder;
    static const std::vector<SearchItem> incoming = {
        {QStringLiteral("ÖZETİ"), QStringLiteral("arat4"), F::Summary, M::Contains, O::BySequence, false},
        {QStringLiteral("SIRA NO"), QStringLiteral("arat5"), F::SequenceNo, M::BeginsWith, O::BySequence, false},
        {QStringLiteral("GİRİŞ TARİHİ"), QStringLiteral("arat6"), F::EntryDate, M::BeginsWith, O::None, false},
        {QStringLiteral("BELGE TARİHİ"), QStringLiteral("arat7"), F::DocumentDate, M::BeginsWith, O::None, false},
        {QStringLiteral("NEREDEN GELDİĞİ (A)"), QStringLiteral("xpCombo3"), F::Institution, M::BeginsWith, O::None, true},
        {QStringLiteral("NEREDEN GELDİĞİ (B)"), QStringLiteral("arat8"), F::Institution, M::Contains, O::BySequence, false},
        {QStringLiteral("BARKOD"), QStringLiteral("arat11"), F::Barcode, M::Contains, O::BySequence, false},
    };
    static const std::vector<SearchItem> outgoing = {
        {QStringLiteral("ÖZETİ"), QStringLiteral("arat1"), F::Summary, M::Contains, O::BySequence, false},
        {QStringLiteral("SIRA NO"), QStringLiteral("arat2"), F::SequenceNo, M::BeginsWith, O::BySequence, false},
        {QStringLiteral("GİRİŞ TARİHİ"), QStringLiteral("arat3"), F::EntryDate, M::BeginsWith, O::BySequence, false},
        {QStringLiteral("BELGE TARİHİ"), QStringLiteral("arat9"), F::DocumentDate, M::BeginsWith, O::None, false},
        {QStringLiteral("NEREYE GİTTİĞİ (A)"), QStringLiteral("xpCombo4"), F::Institution, M::BeginsWith, O::None, true},
        {QStringLiteral("NEREYE GİTTİĞİ (B)"), QStringLiteral("arat10"), F::Institution, M::Contains, O::BySequence, false},
        {QStringLiteral("BARKOD"), QStringLiteral("arat12"), F::Barcode, M::Contains, O::BySequence, false},
    };
    return d == Direction::Incoming ? incoming : outgoing;
}

int findSearchItem(Direction d, const QString& chooserText)
{
    const auto& items = searchItems(d);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].caption == chooserText)
            return int(i);
    return -1;
}

QString initialSearchCaption() { return QStringLiteral("GİRİŞ TARİHİ"); }

QStringList searchBoxes(Direction d)
{
    QStringList boxes;
    for (const auto& item : searchItems(d))
        if (!item.institutionList)
            boxes << item.control;
    return boxes;
}

QString storedBoxText(const QString& box)
{
    static const std::pair<const char*, const char*> texts[] = {
        {"arat1", "ÖZETİ"},        {"arat2", "sıra"},           {"arat3", "tarih"},
        {"arat4", "ÖZETİ"},        {"arat5", "sira"},           {"arat6", "tarih"},
        {"arat7", "BELGE TARİHİ"}, {"arat8", "NEREDEN GELDİĞİ"}, {"arat9", "BELGE TARİHİ"},
        {"arat10", "NEREYE GİTTİĞİ"}, {"arat11", "BARKOD"},     {"arat12", "BARKOD"},
    };
    for (const auto& [name, text] : texts)
        if (box == QLatin1String(name))
            return QString::fromUtf8(text);
    return {};
}

QString fieldChooserName(Direction d)
{
    return d == Direction::Incoming ? QStringLiteral("xpCombo2") : QStringLiteral("xpCombo1");
}

QString searchFieldName(Direction d, SearchField field)
{
    switch (field) {
    case SearchField::Summary:
        return QStringLiteral("Ozu");
    case SearchField::SequenceNo:
        return QStringLiteral("SiraNo");
    case SearchField::EntryDate:
        return QStringLiteral("GirisTarih");
    case SearchField::DocumentDate:
        return QStringLiteral("BelgeTarihi");
    case SearchField::Institution:
        return kv::core::directionTable(d).counterpartyFieldName();
    case SearchField::Barcode:
        return QStringLiteral("barkod");
    }
    return {};
}

Statement searchStatement(Direction d, const SearchItem& item, const QString& text, const LoginFilter& login)
{
    if (text.isEmpty())
        return defaultListStatement(d, login, SortOrder::Ascending);

    const QString field = searchFieldName(d, item.field);
    // The text the list shows for the field. Numbers and dates hold no letters, so they need no
    // folding; the texts are folded the Turkish way on both sides.
    QString shown;
    bool folded = true;
    switch (item.field) {
    case SearchField::SequenceNo:
        shown = QStringLiteral("CAST(%1 AS TEXT)").arg(field);
        folded = false;
        break;
    case SearchField::EntryDate:
    case SearchField::DocumentDate:
        shown = dateTextExpression(field);
        folded = false;
        break;
    default:
        shown = QStringLiteral("%1(%2)").arg(QLatin1String(kFoldFunction), field);
        break;
    }
    Condition c;
    if (item.match == MatchKind::BeginsWith) {
        // Numbers and dates are compared as they are; texts with both sides folded.
        const MatchCondition m = matchCondition(shown, text, MatchKind::BeginsWith, folded);
        c.add(m.sql, m.binds);
    } else {
        // instr() takes the value literally: no character of it acts as a wildcard.
        c.add(QStringLiteral("instr(%1, ?) > 0").arg(shown), {folded ? kv::core::foldCase(text) : text});
    }
    std::optional<SortOrder> order;
    if (item.order == SearchOrder::BySequence)
        order = SortOrder::Ascending;
    return listStatement(d, c, login, order);
}

// ---- Due-date list, today's documents, the report-style list ----------------------------------

Statement dueListStatement(const LoginFilter& login, const QString& lowerKey, const QString& upperKey)
{
    Condition c;
    c.add(QStringLiteral("VadeGunu2 >= ? AND VadeGunu2 <= ?"), {lowerKey, upperKey});
    return listStatement(Direction::Incoming, c, login, QStringLiteral("GirisTarih ASC, SiraNo ASC"));
}

Statement todayListStatement(Direction d, const LoginFilter& login, const QDate& day)
{
    Condition c;
    c.add(QStringLiteral("GirisTarih = ?"), {kv::core::isoDate(day)});
    return listStatement(d, c, login, QStringLiteral("GirisTarih ASC"));
}

Statement dailyRegisterStatement(Direction d, const LoginFilter& login, const QDate& day)
{
    Condition c;
    c.add(QStringLiteral("GirisTarih = ?"), {kv::core::isoDate(day)});
    return listStatement(d, c, login, QStringLiteral("GirisTarih ASC, SiraNo ASC"));
}

Statement reportListStatement(const LoginFilter& login)
{
    // The period as a whole, not its beginning.
    Condition c;
    c.add(QStringLiteral("%1 = ?").arg(kPeriodText), {login.period});
    const Condition dept = departmentCondition(login.department);
    c.add(dept.sql, dept.binds);
    return {QStringLiteral("SELECT * FROM evrgelen WHERE %1 ORDER BY SiraNo ASC").arg(c.sql), c.binds};
}

DbError deleteDocument(Database& db, Direction d, qint64 id)
{
    int removed = 0;
    DbError e = db.remove(kv::core::directionTable(d).documentTableName(), QStringLiteral("id"), id, &removed);
    if (e.ok() && removed == 0)
        e.kind = DbError::Gone;
    return e;
}

} // namespace kv::data
