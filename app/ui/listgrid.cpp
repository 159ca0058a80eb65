/*
 * ListColumns shows a chosen set of a ListSource's fields as a flat table. mapColumns turns each
 * column's field name into the source's column index, data() reads through that map, and the
 * source's reset, insert, remove and change signals are passed on with the rows unchanged.
 * Fetching is left to the source, whose new rows arrive through the relayed insert signals.
 * RecordSelector draws the standard header section and then, for the current row only, a triangle
 * on top of it.
 */
#include "ui/listgrid.h"

#include "data/listsource.h"

#include <QPainter>
#include <QTableView>

namespace kv::ui {

ListColumns::ListColumns(kv::data::ListSource* source, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
    // The columns are mapped before any signal can arrive, so data() finds one entry per column
    // from the start.
    mapColumns();
    // A load or refresh of the list replaces its rows (and possibly its fields); rows read later
    // are added at the end.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // The columns are mapped again between begin and end, so views never read columns that point
    // at fields of the old statement.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        mapColumns();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Only top-level rows are passed on; rows under a parent have nothing to match in
                // this flat table.
                if (!parent.isValid())
                    beginInsertRows({}, first, last);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endInsertRows();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    beginRemoveRows({}, first, last);
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endRemoveRows();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // A change to source rows from..to becomes a change to every shown column of those rows,
        // since source columns do not map one to one onto shown ones; with no columns there is no
        // valid index to send.
        if (!m_columns.empty())
            emit dataChanged(index(from.row(), 0), index(to.row(), int(m_columns.size()) - 1));
    });
}

void ListColumns::mapColumns()
{
    m_sourceColumns.clear();
    for (const Column& c : m_columns)
        m_sourceColumns.push_back(m_source->fieldIndex(c.field));
}

int ListColumns::columnOf(const QString& field) const
{
    // A linear search where the first match wins: a field "ad" finds a column declared "AD".
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

QString ListColumns::fieldOf(int column) const
{
    // Out-of-range columns give an empty string.
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].field : QString();
}

// An unknown field gives column -1, so the result is an invalid index.
QModelIndex ListColumns::cell(int row, const QString& field) const { return index(row, columnOf(field)); }

int ListColumns::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_source->rowCount(); }

int ListColumns::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant ListColumns::data(const QModelIndex& index, int role) const
{
    // IndexIsValid also rejects indexes of other models and rows or columns out of range, which
    // keeps the m_sourceColumns subscript in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int sourceColumn = m_sourceColumns[size_t(index.column())];
    // A field missing from the current statement shows as an empty cell.
    if (sourceColumn < 0)
        return {};
    return m_source->data(m_source->index(index.row(), sourceColumn), role);
}

QVariant ListColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(m_columns.size()))
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_columns[size_t(section)].heading;
        return {};
    }
    // Rows carry only an accessible number counted from one (section 0 reads "1") and no display
    // text.
    if (role == Qt::AccessibleTextRole)
        return QString::number(section + 1);
    return {};
}

bool ListColumns::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_source->canFetchMore();
}

void ListColumns::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        m_source->fetchMore();
}

RecordSelector::RecordSelector(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

void RecordSelector::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const QModelIndex current = currentIndex();
    // Only the current row's section is marked, and sections too small for a triangle get none.
    if (!current.isValid() || current.row() != logicalIndex || rect.width() < 6 || rect.height() < 5)
        return;
    // A solid triangle pointing right, in the middle of the section.
    int h = std::min(9, rect.height() - 2);
    if (h % 2 == 0)
        --h; // odd, so that the point is one pixel
    // Examples: a 20-pixel-high section gives h = 9 and w = 5; a 6-pixel one gives h = 4, then 3,
    // and w = 2.
    const int w = (h + 1) / 2;
    const int left = rect.left() + (rect.width() - w) / 2;
    const int top = rect.top() + (rect.height() - h) / 2;
    const QColor colour = palette().color(QPalette::ButtonText);
    // save and restore keep the clip and colour from carrying over into the next section's
    // painting.
    painter->save();
    painter->setClipRect(rect); // the section's own drawing may leave another clip behind
    for (int i = 0; i < w; ++i) // column i spans the rows i .. h-1-i
        painter->fillRect(QRect(left + i, top + i, 1, h - 2 * i), colour);
    painter->restore();
}

// Hiding the vertical header also hides any RecordSelector set as the grid's header.
void hideRowHeader(QTableView* grid) { grid->verticalHeader()->hide(); }

} // namespace kv::ui
