#pragma once
// Lists and drop-down lists as the tests work them: a choice made as the user makes it, and a
// grid's cells found by the heading the user reads above them.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QString>
#include <QtGlobal>

namespace kv::test {

// Chooses the item `text` of a drop-down list as the user does: the list shows it and announces
// the choice (activated), also when the item was shown already. A text the list does not hold ends
// the test run.
inline void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0)
        qFatal("choose: \"%s\" holds no item \"%s\"", qPrintable(box->objectName()), qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The column of a view's model under `heading`; a heading the view does not show ends the test run.
inline int columnOf(const QAbstractItemView* view, const QString& heading)
{
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == heading)
            return c;
    qFatal("columnOf: \"%s\" has no column \"%s\"", qPrintable(view->objectName()), qPrintable(heading));
    return -1;
}

// The cell of `row` under `heading`.
inline QModelIndex cellOf(const QAbstractItemView* view, int row, const QString& heading)
{
    return view->model()->index(row, columnOf(view, heading));
}

// The text the view shows under `heading` in its current row; empty when no row is current.
inline QString currentText(const QAbstractItemView* view, const QString& heading)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? cellOf(view, current.row(), heading).data().toString() : QString();
}

} // namespace kv::test
