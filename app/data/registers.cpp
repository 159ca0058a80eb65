/*
 * Builds the statements of the register lists from three parts: a WHERE made from the chosen tab
 * and an optional department filter, the direction's document table, and an order by date or by
 * number. Conditions and their bound values are collected together in Where, so the ? marks and
 * the values stay in the same order. countRows wraps any such statement in a count.
 */
#include "data/registers.h"

#include "core/dates.h"
#include "data/schema.h"

namespace kv::data {

namespace {

struct Where {
    QStringList conditions;
    QVariantList binds;
    // Values are appended in the same order as their condition; the conditions are later joined
    // with AND, so each one must be complete on its own.
    void add(const QString& c, const QVariantList& b = {})
    {
        conditions << c;
        binds += b;
    }
};

Where selectionWhere(const RegisterSelection& s)
{
    Where w;
    switch (s.tab) {
    case RegisterTab::Day:
        w.add(QStringLiteral("GirisTarih2 = ?"), {kv::core::dateKey(s.day)});
        break;
    case RegisterTab::SequenceRange:
        // A sequence range lies within one period: for period P and numbers 10 to 20 it binds P,
        // 10 and 20 in that order.
        w.add(QStringLiteral("Yil = ?"), {s.period});
        w.add(QStringLiteral("SiraNo BETWEEN ? AND ?"), {s.startNo, s.endNo});
        break;
    case RegisterTab::DateRange:
        // Both ends of the range are included by BETWEEN.
        w.add(QStringLiteral("GirisTarih2 BETWEEN ? AND ?"), {kv::core::dateKey(s.from), kv::core::dateKey(s.to)});
        break;
    case RegisterTab::Month:
        w.add(QStringLiteral("Ay = ?"), {s.month});
        w.add(QStringLiteral("Yil = ?"), {s.year});
        break;
    }
    if (!s.department.isEmpty()) {
        // The department matches as a prefix of the folded NereyeAitOldugu value, so the
        // comparison ignores Turkish case.
        const MatchCondition m = matchCondition(QStringLiteral("%1(NereyeAitOldugu)").arg(QLatin1String(kFoldFunction)),
                                                s.department, MatchKind::BeginsWith);
        w.add(m.sql, m.binds);
    }
    return w;
}

const QLatin1String kByDateAndNumber("GirisTarih ASC, SiraNo ASC");
const QLatin1String kByNumber("SiraNo ASC");
const QLatin1String kByNumberAndDate("SiraNo ASC, GirisTarih ASC");

Statement statement(Direction d, const QString& columns, const RegisterSelection& s, const QString& order)
{
    const Where w = selectionWhere(s);
    // Each of the four tabs adds at least one condition, so the joined WHERE text is never empty
    // for them.
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(columns, kv::core::directionTable(d).documentTableName(), w.conditions.join(QStringLiteral(" AND ")), order),
            w.binds};
}

QString listColumns(Direction d)
{
    QStringList columns;
    for (const QString& f : registerListFields(d))
        columns << quoteIdentifier(f);
    return columns.join(QStringLiteral(", "));
}

} // namespace

QStringList registerListFields(Direction d)
{
    // The counterparty field depends on the direction; the other fields are the same for both.
    return {QStringLiteral("SiraNo"),  QStringLiteral("GirisTarih"), QStringLiteral("DosyaNo"),
            QStringLiteral("Eki"),     kv::core::directionTable(d).counterpartyFieldName(),
            QStringLiteral("Ozu"),     QStringLiteral("BelgeTarihi"), QStringLiteral("No"),
            QStringLiteral("NereyeAitOldugu"), QStringLiteral("Muamele"), QStringLiteral("xxx")};
}

Statement registerListStatement(Direction d, const RegisterSelection& s)
{
    // Day and date-range lists sort by entry date, then by number; sequence-range and month lists
    // sort by number only.
    const bool byDate = s.tab == RegisterTab::Day || s.tab == RegisterTab::DateRange;
    return statement(d, listColumns(d), s, byDate ? kByDateAndNumber : kByNumber);
}

Statement registerEmptyListStatement(Direction d)
{
    // WHERE 0 returns no rows but the same columns as the full list, so a grid can still show its
    // headers.
    return {QStringLiteral("SELECT %1 FROM %2 WHERE 0").arg(listColumns(d), kv::core::directionTable(d).documentTableName()), {}};
}

Statement registerPreviewStatement(Direction d, const RegisterSelection& s)
{
    // Only incoming sequence-range previews sort by number first; every other preview sorts by
    // date and then number.
    const bool numberFirst = s.tab == RegisterTab::SequenceRange && d == Direction::Incoming;
    return statement(d, QStringLiteral("*"), s, numberFirst ? kByNumberAndDate : kByDateAndNumber);
}

DbResult<qint64> countRows(Database& db, const Statement& st)
{
    DbResult<qint64> out;
    // The statement runs as a subquery with its own binds, so its ORDER BY and ? marks are kept as
    // they are.
    const Value v = db.scalar({QStringLiteral("SELECT count(*) FROM (%1)").arg(st.sql), st.binds});
    out.error = v.error;
    // The value is set only on success; after an error it keeps its default.
    if (v.ok())
        out.value = v.toLongLong();
    return out;
}

} // namespace kv::data
