#pragma once
// A list shown in a grid: the rows of one statement, fetched as the view needs them. Loading a list
// gives it a new statement; a refresh re-runs the current one unchanged.
//
// The statement is stepped directly on the connection: a load reads the first screen of rows and
// stops; scrolling to the end of what was read fetches the next batch. Rows are kept as the engine
// returns them and turned into display texts only for the cells the view asks for. Once the last
// row has been read the statement is finished, which ends its read of the file.
#include "data/database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

struct sqlite3_stmt;

namespace kv::data {

class ListSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListSource(Database& db, QObject* parent = nullptr);
    ~ListSource() override;

    // Rows read by a load before the view asks for more (a screen of the grid), and per batch later.
    static constexpr int kFirstBatch = 64;
    static constexpr int kBatch = 256;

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
    QString fieldName(int column) const;
    QStringList fieldNames() const { return m_fields; }
    // Fetches every remaining row (for counts and walks over the whole list).
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    void loaded();

private:
    // One row: the cells' bytes one after another; per cell its type and where its bytes start.
    struct Row {
        QByteArray bytes;
        std::vector<quint32> offsets; // columns + 1 entries
        std::vector<unsigned char> types;
    };

    void finish();
    int readRows(int count); // returns rows read; sets m_atEnd at the end or on an error
    QVariant cellValue(const Row& row, int column) const;

    Database& m_db;
    Statement m_statement;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_atEnd = true;
    bool m_failed = false;
    QStringList m_fields;
    std::vector<Row> m_rows;
    std::vector<bool> m_isDate; // per column
    QSet<QString> m_dateFields; // lower case
    QHash<int, QVariant> m_headers;
};

} // namespace kv::data
