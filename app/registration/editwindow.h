#pragma once
// The windows that edit a registered document in place: Form6 (incoming, evrgelen) and Form10
// (outgoing, evrgiden). The boxes show the selected row; whatever changed is written back into it
// when the window closes, by " Tamam" or by Esc, together with the two date keys recomputed from
// the dates shown.
#include "registration/documentform.h"

#include <QDate>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class vrbutton;

namespace kv::registration {

class EditWindow : public RecordDialog, public PickReceiver {
    Q_OBJECT
public:
    // What the main window's edit confirmation writes into the window before showing it, in this
    // order: Text12 := sequence number of the list row, txtYear := period, Text13 := "1" (selects
    // the row), xpText1 := user name. Loads the window when it is not loaded and returns it, not
    // shown.
    static EditWindow* preset(kv::ui::AppContext& ctx, kv::core::Direction d, const QString& siraNo,
                              const QString& period, const QString& user, QWidget* parent = nullptr);

protected:
    EditWindow(kv::ui::AppContext& ctx, kv::core::Direction d, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    bool incoming() const { return kv::core::isIncoming(m_direction); }

    // Hidden inputs written by the opener.
    QString Text12;  // sequence number
    QString txtYear; // period
    void setText13(const QString& text); // trigger: a change runs the selection
    void Command1(); // selection
    // The id of the row being edited (-1 when the selection found none).
    qint64 rowId() const;

    void setPickedText(kv::data::Lookup list, const QString& text) override;
    // " Tamam": date keys, then close (the changes are written back on closing).
    void tamam();

    // Date keys of the two dates.
    QString tarih2txt;
    QString tarih3txt;

    // One blink of the notice: its text and background colours swap.
    void blink();

    // Visible controls.
    QLineEdit* Text1 = nullptr;
    QDateEdit* ilk1s = nullptr;
    QLineEdit* TxtSaat = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* xpText2 = nullptr;
    MultiLineBox* Text4 = nullptr;
    MultiLineBox* Text5 = nullptr;
    QDateEdit* ilk2s = nullptr;
    QLineEdit* Text7 = nullptr;
    MultiLineBox* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text15 = nullptr; // incoming only
    QLineEdit* xpText1 = nullptr;
    QLabel* msj = nullptr;
    vrbutton* MyButton1 = nullptr;
    vrbutton* MyButton2 = nullptr;
    vrbutton* MyButton4 = nullptr;
    vrbutton* MyButton6 = nullptr;
    vrbutton* secc = nullptr; // "Cinsi" pick button: secc (Form6) / cnsbut (Form10)
    QTimer* Timer1 = nullptr;
    struct Binding {
        QString field;
        std::function<QString()> get;
        std::function<void(const QString&)> set;
        QString shown; // the value as the box showed it after the selection
    };
    void build();
    void bindFields();
    void fillFromRow();
    void recomputeKeys();
    void writeBack();
    void openPickList(kv::data::Lookup list);

    kv::ui::AppContext& m_ctx;
    kv::core::Direction m_direction;
    kv::data::Database& m_db;
    QString m_text13;
    std::optional<QVariantMap> m_row;
    std::vector<Binding> m_bindings;
    QDate m_loadedEntryDate;
    QDate m_loadedDocumentDate;
    bool m_entryDateStored = false;
    bool m_documentDateStored = false;
    bool m_finished = false;
};

class IncomingEditWindow : public EditWindow {
    Q_OBJECT
    friend class EditWindow;
    IncomingEditWindow(kv::ui::AppContext& ctx, QWidget* parent) : EditWindow(ctx, kv::core::Direction::Incoming, parent) {}
};

class OutgoingEditWindow : public EditWindow {
    Q_OBJECT
    friend class EditWindow;
    OutgoingEditWindow(kv::ui::AppContext& ctx, QWidget* parent) : EditWindow(ctx, kv::core::Direction::Outgoing, parent) {}
};

using Form6 = IncomingEditWindow;
using Form10 = OutgoingEditWindow;

} // namespace kv::registration
