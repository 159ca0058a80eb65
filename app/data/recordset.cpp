/*
 * Loads every row of a statement into memory at once and keeps a current position over them. Field
 * names are resolved by a linear, case-insensitive search on each call.
 */
#include "data/recordset.h"

#include "core/turkish.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kv::data {

RecordSet::RecordSet(Database& db, Statement st) : m_db(db), m_statement(std::move(st)) { refresh(); }

// Everything is cleared before the run, so a failed read leaves an empty set with no current row
// and no field names.
bool RecordSet::refresh()
{
    m_rows.clear();
    m_fields.clear();
    m_pos = -1;
    QSqlQuery q(m_db.connection());
    if (!m_db.read(q, m_statement).ok())
        return false;
    const QSqlRecord rec = q.record();
    // Field names come from the query's record, so they are known even when no row follows.
    for (int i = 0; i < rec.count(); ++i)
        m_fields << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        m_rows.push_back(std::move(row));
    }
    moveFirst();
    return true;
}

int RecordSet::columnOf(const QString& field) const
{
    // The first match in column order wins; the result is -1 when no name matches.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RecordSet::findFirst(const QString& field, const QVariant& value)
{
    const int col = columnOf(field);
    // The flag is set before the search, so an unknown field also reads as no match.
    m_noMatch = true;
    if (col < 0)
        return false;
    // Only a QString value uses Turkish case folding and skips NULL cells. Other values match when
    // they are equal or equal as text: an integer 5 matches a cell holding "5".
    const bool isText = value.typeId() == QMetaType::QString;
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant& v = m_rows[size_t(r)].at(col);
        const bool match = isText ? (!v.isNull() && kv::core::equalsIgnoringCase(v.toString(), value.toString()))
                                  : (v == value || v.toString() == value.toString());
        if (match) {
            m_pos = r;
            m_noMatch = false;
            return true;
        }
    }
    return false;
}

// eof() covers both the position before the first row (-1) and the one past the last.
QVariant RecordSet::value(const QString& field) const { return eof() ? QVariant() : valueAt(m_pos, field); }

QVariant RecordSet::valueAt(int row, const QString& field) const
{
    const int col = columnOf(field);
    if (col < 0 || row < 0 || row >= recordCount())
        return {};
    return m_rows[size_t(row)].at(col);
}

} // namespace kv::data
