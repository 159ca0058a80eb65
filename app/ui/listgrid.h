#pragma once
// What a grid shows of a list (kv::data::ListSource): the list holds every field of its statement,
// the grid shows only the columns it names, in their order and under their headings, so that the
// grid's model is exactly what the user sees (also to screen readers and automation, which walk the
// model's columns). The rows are the list's own rows, read as the list reads them: this model
// fetches, filters and sorts nothing of its own.
//
// RecordSelector is the grid's row header: a narrow column that marks the current row with a
// triangle, without row numbers. Grids without a record selector show no row header at all
// (hideRowHeader).
#include <QAbstractTableModel>
#include <QHeaderView>

#include <vector>

class QTableView;

namespace kv::data {
class ListSource;
}

namespace kv::ui {

class ListColumns : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;   // the list's field (letter case ignored)
        QString heading; // the column's heading
    };
    ListColumns(kv::data::ListSource* source, std::vector<Column> columns, QObject* parent = nullptr);

    kv::data::ListSource* source() const { return m_source; }
    // The column that shows `field` (-1 when none does), and the field a column shows.
    int columnOf(const QString& field) const;
    QString fieldOf(int column) const;
    // The cell of `row` in the column that shows `field`.
    QModelIndex cell(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Columns: the headings. Rows: no text is drawn (the record selector marks the current row);
    // the row's number is there for screen readers.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    // Where each shown column's field stands in the list's current statement.
    void mapColumns();

    kv::data::ListSource* m_source;
    std::vector<Column> m_columns;
    std::vector<int> m_sourceColumns; // per shown column; -1 when the statement lacks the field
};

class RecordSelector : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordSelector(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A grid without a record selector: no row header, so no row numbers that users would read as
// the rows' sequence numbers.
void hideRowHeader(QTableView* grid);

} // namespace kv::ui
