#pragma once
// The due-date list of the main window's incoming list: " Vadesi Gelenler" (vadeBTN) pops up its
// menu (mnuvade); "Vadesi Gelen Evraklar" (vge) lists the incoming documents due from today up to
// the number of days in the days frame (VadeFRM, "5" unless the user typed another number);
// "X Gün Sonra Vadesi Gelecek Evraklar" (xgun) shows that frame, whose "LİSTELE" lists them too
// and whose "KAPAT" hides it and puts the number back to "5".
#include <QObject>
#include <QString>

class QLineEdit;
class QMenu;
class QWidget;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::records {

class RecordList;

class DueDateList : public QObject {
    Q_OBJECT
public:
    // `list` is the incoming list.
    DueDateList(kv::ui::AppContext& ctx, RecordList& list, QObject* parent = nullptr);

private:
    // vadeBTN: pops the menu up at the mouse position.
    void popUpMenu();
    // vadetop: the bounds as date keys into txtTarih (today) and Text7 (today + the days).
    void computeBounds();
    // vge and "LİSTELE": the incoming list shows the documents due within the bounds.
    void listDue();
    // xgun: the days frame with the focus in its box.
    void showDaysFrame();
    // "KAPAT" of the days frame.
    void closeDaysFrame();

    kv::ui::AppContext& m_ctx;
    RecordList& m_list;
    QString m_txtTarih; // lower bound, a date key
    QString m_Text7;    // upper bound, a date key
    vrbutton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_frame = nullptr;
    QLineEdit* m_txtXTarih = nullptr;
    vrbutton* m_listButton = nullptr;
    vrbutton* m_close = nullptr;
};

} // namespace kv::records
