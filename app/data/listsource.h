#pragma once
// A list shown in a grid: the rows of one statement, fetched as the view needs them. Loading a list
// gives it a new statement; a refresh re-runs the current one unchanged.
//
// The statement is stepped directly on the connection: a load reads the first screen of rows and
// returns, so the grid can draw at once; the rest is read in batches when the event loop is idle
// (or at once, when the view scrolls to the end of what was read). Rows are kept as the engine
// returns them and turned into display texts only for the cells the view asks for. Once the last
// row has been read the statement is finished, which ends its read of the file: an open statement
// holds a read lock that keeps other connections from writing, so none is left open for longer
// than the reading of one list takes.
//
// The statement never outlives its connection's use: a refresh, a reset and the destruction
// finalize it, and when the connection was closed (or its Database destroyed) before the list had
// read all its rows, the list notices on its next read, finalizes the statement and releases the
// file. An engine error while stepping goes to the connection's error reporter (unless the list
// ignores its errors); the rows read before it stay.
#include "data/database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>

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
    // True when the last read stopped on an engine error (reported already): the rows are not all
    // of the statement's.
    bool failed() const { return m_failed; }
    // For a list whose errors are ignored where it is used: an engine error is not reported, and
    // the list keeps the rows read before it (failed() still tells).
    void setIgnoreErrors(bool ignore) { m_ignoreErrors = ignore; }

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
    // Steps up to `count` rows into `out`; at the end (or on an engine error, which it describes in
    // `error` and flags in m_failed) it finishes the statement.
    int readRows(int count, std::vector<Row>& out, DbError* error);
    void appendRows(int count); // reads and announces up to `count` rows
    bool connectionStillOpen() const;
    // An engine error goes to the reporter of the connection the list was made on.
    void report(const DbError& error) const;
    QVariant cellValue(const Row& row, int column) const;

    QString m_connectionName; // looked up on use: the Database may be closed before the list
    std::shared_ptr<ErrorReporter> m_reporter;
    Statement m_statement;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_atEnd = true;
    bool m_failed = false;
    bool m_ignoreErrors = false;
    QStringList m_fields;
    std::vector<Row> m_rows;
    std::vector<bool> m_isDate; // per column
    QSet<QString> m_dateFields; // lower case
    QHash<int, QVariant> m_headers;
    QTimer m_idleRead; // reads the rest of the rows while the program is idle
};

} // namespace kv::data
