#pragma once
// The attachments pane of a main-window list (GLNeklerFRM incoming, GDNeklerFRM outgoing): the
// archive pages stored under the archive number of the list's current row, with a button that shows
// the chosen page in the archive's page preview. While the pane is open its list cannot be used.
#include "core/direction.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;
class vrbutton;

namespace kv::data {
class ListSource;
}
namespace kv::ui {
class AppContext;
}

namespace kv::records {

class Host;
class RecordList;

class AttachmentsPane : public QWidget {
    Q_OBJECT
public:
    AttachmentsPane(kv::ui::AppContext& ctx, Host& host, RecordList& list);

    // "Evrak Eklerini Göster": takes the archive number of the list's current row, lists its pages,
    // sets the show button by the enabling rule, disables the list and shows the pane.
    void openPane();
    // Lists the pages of the pane's archive number (on opening, and on every activation of the main
    // window with the number the pane last took).
    void lookup();

private:
    // "Evrakı Göster" and a double-click on a page: the page preview of the chosen page.
    void showPage();
    // "Kapat": the list can be used again; the pane is hidden and keeps its archive number.
    void closePane();
    // The picture number of the page grid's current row.
    QString txtResimNo() const;
    // The show button is disabled exactly when the archive number is "0".
    void applyEnablingRule();

    kv::ui::AppContext& m_ctx;
    Host& m_host;
    RecordList& m_list;
    QString m_txtArsivNo; // the archive number whose pages are listed
    kv::data::ListSource* m_pages = nullptr;
    QTableView* m_grid = nullptr;
    vrbutton* m_show = nullptr;
    vrbutton* m_close = nullptr;
    QLabel* m_picture = nullptr;
};

} // namespace kv::records
