#pragma once
// The rows of one statement, walked with a current row: count, end of set, move first / next /
// previous / last, find first, read a field by name (names ignore letter case), refresh.
// Meant for short results; lists shown in grids use ListSource.
#include "data/database.h"

#include <QStringList>
#include <vector>

namespace kv::data {

class RecordSet {
public:
    RecordSet(Database& db, Statement st);

    // Re-runs the statement; the first row becomes current. False on an engine error (reported).
    bool refresh();
    void setStatement(Statement st) { m_statement = std::move(st); }
    const Statement& statement() const { return m_statement; }

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_pos < 0 || m_pos >= recordCount(); }
    bool bof() const { return m_pos < 0 || recordCount() == 0; }
    int position() const { return m_pos; }

    void moveFirst() { m_pos = m_rows.empty() ? -1 : 0; }
    void moveLast() { m_pos = m_rows.empty() ? -1 : recordCount() - 1; }
    void moveNext()
    {
        if (m_pos < recordCount())
            ++m_pos;
    }
    void movePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }

    // Makes the first row whose `field` equals `value` current (texts compared without regard to
    // Turkish letter case); false and the position unchanged when no row matches.
    bool findFirst(const QString& field, const QVariant& value);
    bool noMatch() const { return m_noMatch; }

    // The current row's field; invalid when there is no current row or no such field.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    QVariant valueAt(int row, const QString& field) const;
    QStringList fieldNames() const { return m_fields; }

private:
    int columnOf(const QString& field) const;

    Database& m_db;
    Statement m_statement;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_pos = -1;
    bool m_noMatch = false;
};

} // namespace kv::data
