#pragma once
// One of the main window's document lists as the record actions see it: the incoming list
// (DBGrid2 on Data1) or the outgoing list (DBGrid3 on Data2). The actions read its current row,
// load statements of their own into it, re-run its statement, and place their buttons in its top
// row and their frames and panes over it.
#include "core/direction.h"
#include "data/documents.h"

#include <QString>
#include <QVariant>

class QTableView;
class QWidget;

namespace kv::data {
class ListSource;
}

namespace kv::records {

class RecordList {
public:
    virtual ~RecordList() = default;

    virtual kv::core::Direction direction() const = 0;
    // The login's period and department, which every statement of the list keeps to.
    virtual kv::data::LoginFilter login() const = 0;
    // Gives the list a new statement and runs it; the first row becomes current.
    virtual void load(const kv::data::Statement& st) = 0;
    // Runs the list's statement again, unchanged.
    virtual void refresh() = 0;
    virtual kv::data::ListSource* list() const = 0;
    virtual QTableView* grid() const = 0;

    // The current row (-1: none) and its stored values; setCurrentRow(-1) leaves no row current.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual QVariant currentValue(const QString& field) const = 0;
    // The text the grid shows for `field` in the current row; empty when there is no current row.
    virtual QString currentCellText(const QString& field) const = 0;

    // The area of the tab page the list stands in: frames and panes are placed over it (twips from
    // its top left corner).
    virtual QWidget* overlayArea() const = 0;
    // Adds a control at the end of the row of buttons above the list.
    virtual void addToTopRow(QWidget* control) = 0;
};

} // namespace kv::records
