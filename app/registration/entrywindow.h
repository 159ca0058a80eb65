#pragma once
// The windows that register a new document: Form2 (incoming, table evrgelen) and Form3 (outgoing,
// table evrgiden). The window proposes the next sequence number of its direction, takes the
// document's fields (typed or picked), derives the barcode, month, date keys and archive number,
// checks the required fields and stores the document together with its counter.
#include "core/requiredfields.h"
#include "registration/documentform.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class vrbutton;

namespace kv::registration {

class EntryWindow : public RecordDialog, public PickReceiver {
    Q_OBJECT
public:
    // What the main window's "Gelen Evrak Kayıt" / "Giden Evrak Kayıt" buttons write into the
    // window before showing it, in this order: Text11 := user and read-only, Text4 := empty,
    // Text8 := empty, txtYear := period. Loads the window when it is not loaded and returns it,
    // not shown.
    static EntryWindow* preset(kv::ui::AppContext& ctx, kv::core::Direction d, const QString& user,
                               const QString& period, QWidget* parent = nullptr);

signals:
    // The main window's list of this direction should be re-read.
    void documentListChanged(kv::core::Direction d);

protected:
    EntryWindow(kv::ui::AppContext& ctx, kv::core::Direction d, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool incoming() const { return kv::core::isIncoming(m_direction); }
    // The label of the document as the window holds it ("Barkod Yazdır").
    kv::core::LabelValues labelValues() const;
    void setPickedText(kv::data::Lookup list, const QString& text) override;

    // Operations.
    void activate();    // re-reads the counter and proposes the number
    void topla();       // propose number: Text1 := counter + increment (empty when it could not be read)
    void Command1();    // barcode into Text14
    void cmdCalc();     // due date (incoming)
    void kaydet();      // save
    void printLabel();  // "Barkod Yazdır": barcode and due date, then the label through the context
    void openArchive(); // "EKLE": the archive window for this document

    // Values kept between the steps of a save.
    QString txtMonth;
    QString tarih2txt;
    QString tarih3txt;
    QString tarih4txt;
    QString txtArsivNo;
    QString Text14;        // barcode
    QDate txtDate;         // start date of the due period: the day the window was loaded
    qint64 Text1a = 0;     // the number the counter proposes: its last number plus one
    QString txtKurum_ismi; // institution name from the settings row

    // Visible controls.
    QLineEdit* Text1 = nullptr;
    vrbutton* MyButton5 = nullptr;
    QDateEdit* ilk1s = nullptr;
    QLineEdit* TxtSaat = nullptr;
    QLineEdit* Text3 = nullptr;
    vrbutton* belgeyukleBTN = nullptr;
    QLineEdit* Text12 = nullptr;
    MultiLineBox* Text4 = nullptr;
    vrbutton* MyButton6 = nullptr;
    MultiLineBox* Text5 = nullptr;
    vrbutton* MyButton2 = nullptr;
    QDateEdit* ilk2s = nullptr;
    QLineEdit* Text7 = nullptr;
    MultiLineBox* Text8 = nullptr;
    vrbutton* MyButton4 = nullptr;
    QLineEdit* Text9 = nullptr;
    vrbutton* vrbutton1 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QComboBox* txtYear = nullptr;
    vrbutton* yazdir = nullptr;
    vrbutton* kaydet_ = nullptr; // the "Kaydet" button (object name "kaydet")
    vrbutton* MyButton1 = nullptr;
    // Incoming: due period group.
    QLineEdit* txtValue = nullptr;
    QLineEdit* txtErg = nullptr;
    QLineEdit* txtErgWTN = nullptr;

    void build();
    void clearForNextDocument();
    void openPickList(kv::data::Lookup list);
    // The box of a required field, and its text.
    QWidget* boxOf(kv::core::RequiredField f) const;
    QString textOf(kv::core::RequiredField f) const;
    // True, after its message, when the number box is empty (the counter could not be read).
    bool numberMissing();

    kv::ui::AppContext& m_ctx;
    kv::core::Direction m_direction;
    kv::data::Database& m_db;
    bool m_counterRead = true; // the last reading of the counter succeeded
};

class IncomingEntryWindow : public EntryWindow {
    Q_OBJECT
    friend class EntryWindow;
    IncomingEntryWindow(kv::ui::AppContext& ctx, QWidget* parent) : EntryWindow(ctx, kv::core::Direction::Incoming, parent) {}
};

class OutgoingEntryWindow : public EntryWindow {
    Q_OBJECT
    friend class EntryWindow;
    OutgoingEntryWindow(kv::ui::AppContext& ctx, QWidget* parent) : EntryWindow(ctx, kv::core::Direction::Outgoing, parent) {}
};

using Form2 = IncomingEntryWindow;
using Form3 = OutgoingEntryWindow;

} // namespace kv::registration
