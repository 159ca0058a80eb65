#pragma once
// The pick lists (Form4 summaries, Form5 institutions, Form7 departments, Form11 document kinds):
// search, add, delete, and the choice written into the box of the window that opened the list.
// The institutions and departments lists also gather several names and transfer them at once into
// both entry windows.
#include "data/lookups.h"
#include "registration/recorddialog.h"

#include <QPointer>
#include <QStringList>

namespace kv::ui {
class AppContext;
}

class FrameProwlex;
class QLabel;
class QLineEdit;
class QListWidget;
class QStandardItemModel;
class QTableView;
class vrbutton;

namespace kv::data {
class Database;
}

namespace kv::registration {

// Which window opened the list; each has its own grid in the list window.
enum class PickCaller {
    OutgoingEntry, // DBGrid1, Form3
    IncomingEntry, // DBGrid2, Form2
    IncomingEdit,  // DBGrid3, Form6
    OutgoingEdit,  // DBGrid4, Form10
};

// A window that receives a pick list's choice into the box of that list: summaries into Text5,
// institutions into Text4, departments into Text8, document kinds into Text9. Implemented by
// windows (QWidget subclasses) only.
class PickReceiver {
public:
    virtual ~PickReceiver() = default;
    virtual void setPickedText(kv::data::Lookup list, const QString& text) = 0;
};

class PickListWindow : public RecordDialog {
    Q_OBJECT
public:
    // Opens the list modally for `caller` (the caller's grid shown, the others hidden), through the
    // windows `target` has opened; the choice goes into `target`, the window that opened the list.
    // A non-empty `caption` replaces the window's stored caption (the institutions list gets the
    // caller's field name). `afterClose` runs once the list has closed. Returns the list.
    static PickListWindow* openFor(kv::ui::AppContext& ctx, kv::data::Lookup list, PickCaller caller,
                                   PickReceiver* target, const QString& caption = {},
                                   std::function<void()> afterClose = {});

protected:
    PickListWindow(kv::ui::AppContext& ctx, kv::data::Lookup list, QWidget* parent);
    void enterPressed() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The current row (-1 when none) and its name.
    int currentRow() const;
    void setCurrentRow(int row);
    QString currentName() const;

    // Operations behind the controls.
    void choose();           // double-click / Enter: current row into the caller's box, then close
    void showAddPanel();     // "KAYIT EKLE"
    void addEntry();         // "EKLE"
    void deleteCurrent();    // "SEÇİLİ KAYDI SİL"
    void widen();            // "1 DEN FAZLA KURUM AKTAR >"
    void appendCandidates(); // "EKLE >"
    void transfer();         // "AKTAR"
    // The add box's text.
    QString addText() const;
    void setAddText(const QString& text);

    bool hasTransferPanel() const { return List1 != nullptr; }
    int widenedWidth() const;

    // Controls.
    QLabel* Label1 = nullptr;
    QLineEdit* xpText13 = nullptr; // search
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;
    QTableView* DBGrid4 = nullptr;
    vrbutton* MyButton2 = nullptr;    // KAYIT EKLE
    vrbutton* MyButton1 = nullptr;    // SEÇİLİ KAYDI SİL
    vrbutton* vrbutton1 = nullptr;    // 1 DEN FAZLA KURUM AKTAR > (institutions, departments)
    FrameProwlex* xpFrame1 = nullptr; // add panel
    // The add box, in Turkish capitals: several lines in the summaries list (a TurkishUpperTextEdit),
    // one line elsewhere (a TurkishUpperEdit).
    QWidget* Text1 = nullptr;
    vrbutton* ekles = nullptr;
    // Transfer panel (institutions, departments).
    QListWidget* List1 = nullptr;
    vrbutton* vrbutton2 = nullptr;          // EKLE >
    vrbutton* vrbutton3 = nullptr;          // AKTAR
    QPlainTextEdit* collectedBox = nullptr; // Text4 / Text8 of the list window

    enum class Query { Ordered, StoredOrder, Prefix };
    // Loads the window when it is not loaded and sets the grid, the target and the caption.
    static PickListWindow* prepare(kv::ui::AppContext& ctx, kv::data::Lookup list, PickCaller caller,
                                   PickReceiver* target, const QString& caption);
    void build();
    void setCaller(PickCaller caller, PickReceiver* target);
    QTableView* shownGrid() const;
    void runQuery(Query q, const QString& prefix = {});
    void rerun();
    void searchChanged(const QString& text);
    void rebuildCandidates();
    void placeAddPanel();

    kv::ui::AppContext& m_ctx;
    kv::data::Lookup m_list;
    kv::data::Database& m_db;
    PickCaller m_caller = PickCaller::IncomingEntry;
    QPointer<QWidget> m_target; // the window the choice goes into
    QStandardItemModel* m_model = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_transferPanel = nullptr;
    Query m_query = Query::Ordered;
    QString m_prefix;
    QString m_collected;
};

// The four lists under their window names.
using Form4 = PickListWindow;  // summaries (ozetler)
using Form5 = PickListWindow;  // institutions (kurumlar)
using Form7 = PickListWindow;  // departments (kurumlar2)
using Form11 = PickListWindow; // document kinds (evrakcinsi)

} // namespace kv::registration
