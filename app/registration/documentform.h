#pragma once
// What the windows that register and edit a document build alike: the document's boxes, their
// labels, the date pickers, the "SEÇ" buttons of the pick lists, the pick lists' captions and the
// box each list writes into, and the one-window-per-direction slot.
#include "data/settings.h"
#include "registration/picklistwindow.h"
#include "registration/recorddialog.h"

#include <QList>
#include <QPointer>
#include <functional>

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kv::registration {

// A one-line box named `name`, holding `text`.
QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& text = {}, bool readOnly = false);
// A multi-line box named `name`.
MultiLineBox* makeMultiLineBox(QWidget* parent, const QString& name);
// A field's caption, right-aligned beside its box.
QLabel* fieldLabel(QWidget* parent, const QString& text);
// The layout of a document window: two columns of fields side by side, with room under them.
struct DocumentColumns {
    QVBoxLayout* outer = nullptr; // the columns, then whatever the window adds under them
    QGridLayout* left = nullptr;
    QGridLayout* right = nullptr;
};
DocumentColumns makeDocumentColumns(QWidget* window);
// A field's caption at (row, column) of `grid` and its box beside it, spanning `columnSpan` columns.
void addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box, int columnSpan = 1);
// A date picker showing dd.mm.yyyy with a calendar popup.
QDateEdit* makeDatePicker(QWidget* parent, const QString& name);
// A "SEÇ" button that opens a pick list.
QWidget* makePickButton(QWidget* parent, const QString& name, bool dropDownArrow = false);
// Tab order (which Enter follows as well) in the order given.
void chainTabOrder(const QList<QWidget*>& order);

// The caption of the counterparty field: where an incoming document came from, where an outgoing
// one went.
QString counterpartyLabel(kv::data::Direction d);
// Opens a pick list for a document window of direction `d`; the institutions list is captioned
// with the counterparty field's name. Returns when the list has closed.
void openDocumentPickList(kv::data::Lookup list, PickCaller caller, kv::data::Direction d, kv::data::Database& db,
                          QWidget* parent);

// The boxes a pick list's choice goes into.
struct PickTargets {
    MultiLineBox* summary = nullptr;      // Text5
    MultiLineBox* counterparty = nullptr; // Text4
    MultiLineBox* department = nullptr;   // Text8
    QLineEdit* kind = nullptr;            // Text9
};
void putPickedText(const PickTargets& boxes, kv::data::Lookup list, const QString& text);

// The "SEÇ" buttons of the four pick lists; a click runs `open` with the button's list.
struct PickButtons {
    QWidget* summary = nullptr;      // MyButton2
    QWidget* counterparty = nullptr; // MyButton6
    QWidget* department = nullptr;   // MyButton4
    QWidget* kind = nullptr;         // the "Cinsi" button
};
void connectPickButtons(const PickButtons& buttons, const std::function<void(kv::data::Lookup)>& open);

// The loaded window of kind W for a direction (one at a time each).
template <class W>
QPointer<W>& windowSlot(kv::data::Direction d)
{
    static QPointer<W> incoming, outgoing;
    return d == kv::data::Direction::Incoming ? incoming : outgoing;
}

// The loaded window of kind W for a direction; when none is loaded, `load()` makes one (of the
// direction's own class) for the slot.
template <class W, class Load>
W* loadWindow(kv::data::Direction d, Load load)
{
    auto& slotRef = windowSlot<W>(d);
    if (!slotRef)
        slotRef = load();
    return slotRef.data();
}

// Empties the slot when it still holds `w`: the next opening loads a new window.
template <class W>
void releaseWindowSlot(kv::data::Direction d, W* w)
{
    auto& slotRef = windowSlot<W>(d);
    if (slotRef == w)
        slotRef = nullptr;
}

} // namespace kv::registration
