#pragma once
// The register windows: Form8 for incoming documents (evrgelen) and Form9 for outgoing documents
// (evrgiden), one design for both. Four tabs select the direction's documents by one day, by a range
// of sequence numbers of the login's period, by a range of entry dates and by a month of a year; a
// tab's "Listele" lists its selection in the tab's striped list and writes the count line, and,
// once the selection has found something, its "Önizleme Yap" shows the printed register of that
// selection. A user bound to a department sees only that department's documents. The window only
// reads the database.
#include "core/direction.h"
#include "data/database.h"
#include "data/registers.h"

#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeView;
class vrbutton;

namespace kv::data {
class ListSource;
}

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::registers {

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    // What the reports menu writes before showing the window: txtYear := the login period, then
    // txtSube := the login department. Loads the window when it is not loaded (the load runs before
    // the values arrive) and returns it, not shown.
    static RegisterWindow* preset(kv::ui::AppContext& ctx, kv::core::Direction d, const QString& period,
                                  const QString& department, QWidget* parent = nullptr);
    static RegisterWindow* instance(kv::ui::AppContext& ctx, kv::core::Direction d);

    // Activate: the institution name is read again and the three date pickers show today; lists,
    // count line, other inputs and the preview buttons stay as they are.
    void activate();

protected:
    RegisterWindow(kv::ui::AppContext& ctx, kv::core::Direction d, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum Tab { DayTab = 0, SequenceTab = 1, RangeTab = 2, MonthTab = 3 };

    // "Form8" (incoming) / "Form9" (outgoing).
    static QString windowName(kv::core::Direction d);
    QString caption() const;

    // The list steps of the four tabs ("Listele").
    void cmdCRep1_Click();  // "Tarih"
    void vrbutton2_Click(); // "Sıra Numarası"
    void MyButton4_Click(); // "Tarih Aralığı"
    void vrbutton4_Click(); // "Ay"
    // The preview steps ("Önizleme Yap"): the register of the selection the tab listed last.
    void cmdPrint_Click();
    void vrbutton1_Click();
    void MyButton1_Click();
    void vrbutton3_Click();
    // The count line: "Toplam <n> Kayıt Listelendi...".
    void Command2_Click(qint64 count);

    // Sizes the four lists for an outer window size: height less 2200 twips, width less 700 twips;
    // a dimension that would not be positive is skipped and keeps its last size.
    void resizeLists(const QSize& outer);

    // Hidden fields.
    QString txtYear; // the login period
    QString txtSube; // the login department; empty: every department
    QString Text3;   // the date the "Tarih" tab listed last, dd.mm.yyyy
    QString Text4;   // the institution name (settings row)

    // The list, list button and preview button of a tab.
    QTreeView* list(Tab tab) const;
    vrbutton* listButton(Tab tab) const;
    vrbutton* previewButton(Tab tab) const;

    // Controls.
    QTabWidget* XTab1 = nullptr;
    QDateEdit* ilk2 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QDateEdit* ilk1 = nullptr;
    QDateEdit* son1 = nullptr;
    QComboBox* cboMonth = nullptr;
    QLineEdit* txtYear2 = nullptr;
    vrbutton* cmdCRep1 = nullptr;
    vrbutton* cmdPrint = nullptr;
    vrbutton* vrbutton2 = nullptr;
    vrbutton* vrbutton1 = nullptr;
    vrbutton* MyButton4 = nullptr;
    vrbutton* MyButton1 = nullptr;
    vrbutton* vrbutton4 = nullptr;
    vrbutton* vrbutton3 = nullptr;
    QTreeView* ListView1 = nullptr; // "Tarih Aralığı"
    QTreeView* ListView2 = nullptr; // "Tarih"
    QTreeView* ListView3 = nullptr; // "Sıra Numarası"
    QTreeView* ListView4 = nullptr; // "Ay"
    QComboBox* TextSize = nullptr;
    QLineEdit* ceksayi7 = nullptr;

    // What a tab's preview prints: the selection and the subtitle of the tab's last list step that
    // found something.
    struct Listed {
        kv::data::Statement statement;
        QString subtitle;
    };

    void build();
    QWidget* buildPage(Tab tab, const QList<QPair<QString, QWidget*>>& inputs, vrbutton* listBtn, vrbutton* previewBtn);
    void relayout();
    void chainTabOrder();
    // Fills a tab's list with `st`; false when the statement failed (reported).
    bool fill(Tab tab, const kv::data::Statement& st);
    // The outcome of a list step: the list, the count line, the not-found message and the preview
    // button's state; the selection and subtitle are kept for the preview.
    void listStep(Tab tab, const kv::data::RegisterSelection& s, bool fillFirst, const QString& notFound,
                  const std::function<QString()>& subtitle);
    void preview(Tab tab, bool modal);
    void warn(const QString& title, const QString& text, QWidget* focus);

    kv::ui::AppContext& m_ctx;
    kv::core::Direction m_direction;
    kv::ui::ChildWindows* m_children = nullptr;
    std::array<kv::data::ListSource*, 4> m_sources{};
    std::array<Listed, 4> m_listed;
    std::array<QWidget*, 4> m_pages{};
    std::array<QWidget*, 4> m_rows{};
    QSize m_listSize;
};

class IncomingRegisterWindow : public RegisterWindow {
    Q_OBJECT
    friend class RegisterWindow;
    IncomingRegisterWindow(kv::ui::AppContext& ctx, QWidget* parent)
        : RegisterWindow(ctx, kv::core::Direction::Incoming, parent)
    {
    }
};

class OutgoingRegisterWindow : public RegisterWindow {
    Q_OBJECT
    friend class RegisterWindow;
    OutgoingRegisterWindow(kv::ui::AppContext& ctx, QWidget* parent)
        : RegisterWindow(ctx, kv::core::Direction::Outgoing, parent)
    {
    }
};

using Form8 = IncomingRegisterWindow;
using Form9 = OutgoingRegisterWindow;

} // namespace kv::registers
