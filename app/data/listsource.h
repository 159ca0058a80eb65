#pragma once
// A list shown in a grid: the rows of one statement, fetched a screen at a time as the view needs
// them. Loading a list gives it a new statement; a refresh re-runs the current one unchanged.
#include "data/database.h"

#include <QSet>
#include <QSqlQueryModel>
#include <QStringList>

namespace kv::data {

class ListSource : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ListSource(Database& db, QObject* parent = nullptr);

    // Sets a new statement and runs it.
    bool load(const Statement& st);
    // Runs the current statement again.
    bool refresh();
    const Statement& statement() const { return m_statement; }
    bool hasStatement() const { return !m_statement.sql.isEmpty(); }
    // Empties the list and forgets the statement.
    void reset();

    // Fields whose stored ISO dates are shown as dd.mm.yyyy.
    void setDateFields(const QStringList& fields);
    // The row's stored value of a field (names ignore case); invalid outside the rows.
    QVariant valueAt(int row, const QString& field) const;
    int fieldIndex(const QString& field) const;
    // Fetches every remaining row (for counts and walks over the whole list).
    void fetchAll();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void loaded();

private:
    Database& m_db;
    Statement m_statement;
    QSet<QString> m_dateFields; // lower case
};

} // namespace kv::data
