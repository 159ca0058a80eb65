#pragma once
// One main-window document list with its search row: the incoming list (DBGrid2 on Data1, table
// evrgelen) or the outgoing list (DBGrid3 on Data2, table evrgiden). The main window hosts one
// panel per direction in its tab pages.
//
// The panel shows whatever statement was loaded last: the default list (activation, the sort
// buttons, an emptied search box), a search, or a statement of another part of the window (today's
// documents, the due-date list) given to load(). refresh() re-runs it unchanged.
//
// The record actions (attachments pane, password frames, label, today's documents, due-date list)
// see the panel as a kv::records::RecordList: they read its current row, load their statements into
// it, add their buttons to its top row and place their frames over its area of the tab page.
#include "data/documents.h"
#include "data/listsource.h"
#include "records/recordlist.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace kv::ui {
class AppContext;
class ListColumns;
}

namespace kv::app {

class DocumentListPanel : public QWidget, public kv::records::RecordList {
    Q_OBJECT
public:
    DocumentListPanel(kv::ui::AppContext& ctx, kv::core::Direction direction, QWidget* parent = nullptr);

    kv::core::Direction direction() const override { return m_direction; }

    // The login's period (txtYear) and department (txtSube); every list of the panel keeps to them.
    void setLogin(const QString& period, const QString& department);
    kv::data::LoginFilter login() const override { return m_login; }

    // Loads the default list in the given order (activation: ascending).
    void loadDefault(kv::data::SortOrder order = kv::data::SortOrder::Ascending);
    // Loads a statement of another part of the window (today's documents, the due-date list).
    void load(const kv::data::Statement& st) override;
    // Re-runs the current statement (refresh button, after a save or a deletion).
    void refresh() override;

    // Fills the institution list (xpCombo3 / xpCombo4) with the names in the given order. The
    // list's text stays when the name is still listed.
    void setInstitutions(const QStringList& names);

    // The current row of the list and its stored values (names ignore case); -1 / invalid when the
    // list is empty.
    int currentRow() const override;
    QVariant currentValue(const QString& field) const override;
    // Makes `row` current (at the first shown column); -1 leaves no row current.
    void setCurrentRow(int row) override;
    // The text the grid shows for `field` in the current row.
    QString currentCellText(const QString& field) const override;
    // The tab page's area that holds the panel: the record actions' frames and panes stand over it.
    QWidget* overlayArea() const override { return parentWidget(); }
    // Adds a control at the end of the button row above the grid.
    void addToTopRow(QWidget* control) override;

    // The record menu (gelenayr / gidenayr) with its items (ekler1, dby, dz1, sil1 / ekler2, dbys,
    // dz2, sil2), for the rights to enable or disable.
    QMenu* recordMenu() const { return m_menu; }

    // The grid shows the columns below of the list (which holds every field of the statement).
    QTableView* grid() const override { return m_grid; }
    kv::data::ListSource* list() const override { return m_list; }
    // The grid's size, which the main window sets from its own size.
    void setGridSize(const QSize& size);

signals:
    // One item of the record menu was chosen: its name (ekler1, dby, dz1, sil1 / ekler2, dbys,
    // dz2, sil2). The item acts on the current row.
    void menuItemTriggered(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildSearchRow(QWidget* row);
    void buildMenu();
    void afterLoad();
    void runSearch(int itemIndex, const QString& text);
    void showCellText(const QModelIndex& index);
    // The user's choice of an item in the field chooser, by its text.
    void chooseSearchItem(const QString& text);
    // The user's pick of a name in the institution list.
    void pickInstitution(const QString& name);
    // Pops the record menu up at a global position without touching the current row.
    void popupRecordMenu(const QPoint& globalPos);

    kv::ui::AppContext& m_ctx;
    kv::core::Direction m_direction;
    kv::data::LoginFilter m_login;
    kv::data::ListSource* m_list = nullptr;
    kv::ui::ListColumns* m_columns = nullptr;
    QTableView* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    QComboBox* m_chooser = nullptr;
    QComboBox* m_institutions = nullptr;
    QHash<QString, QLineEdit*> m_boxes;
    QLabel* m_label = nullptr;
    QHBoxLayout* m_topLayout = nullptr;
};

} // namespace kv::app
