#pragma once
// What the windows that register and edit a document build alike: the document's boxes and their
// captions, the "SEÇ" buttons of the pick lists, the pick lists' captions and the
// box each list writes into.
#include "data/settings.h"
#include "registration/picklistwindow.h"
#include "registration/recorddialog.h"
#include "ui/appcontext.h"

#include <QList>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class vrbutton;

namespace kv::registration {

// Keeps `box` wide enough to show `sample` whole (a time, an archive number).
void keepRoomFor(QLineEdit* box, const QString& sample);
// A multi-line box named `name`.
MultiLineBox* makeMultiLineBox(QWidget* parent, const QString& name);
// A caption of the document windows stands right-aligned beside its box: `label`, so aligned.
QLabel* alignRight(QLabel* label);
// The layout of a document window: two columns of fields side by side, with room under them.
struct DocumentColumns {
    QVBoxLayout* outer = nullptr; // the columns, then whatever the window adds under them
    QGridLayout* left = nullptr;
    QGridLayout* right = nullptr;
};
DocumentColumns makeDocumentColumns(QWidget* window);
// A field's caption at (row, column) of `grid` and its box beside it, spanning `columnSpan` columns.
void addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box, int columnSpan = 1);
// A "SEÇ" button that opens a pick list.
vrbutton* makePickButton(QWidget* parent, const QString& name, bool dropDownArrow = false);
// Gives a document window its stored size (`stored`, pixels), or more where its captions and
// buttons need it; the boxes take what is left. Call once the window is built.
void fitToStoredSize(QWidget* window, const QSize& stored);
// Tab order (which Enter follows as well) in the order given.
void chainTabOrder(const QList<QWidget*>& order);

// The caption of the counterparty field: where an incoming document came from, where an outgoing
// one went.
QString counterpartyLabel(kv::core::Direction d);
// Opens a pick list for the document window `target` of direction `d`, which receives the choice;
// the institutions list is captioned with the counterparty field's name. `afterClose` runs once the
// list has closed. Returns the list.
PickListWindow* openDocumentPickList(kv::ui::AppContext& ctx, kv::data::Lookup list, PickCaller caller,
                                     kv::core::Direction d, PickReceiver* target, std::function<void()> afterClose = {});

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
    vrbutton* summary = nullptr;      // MyButton2
    vrbutton* counterparty = nullptr; // MyButton6
    vrbutton* department = nullptr;   // MyButton4
    vrbutton* kind = nullptr;         // the "Cinsi" button
};
void connectPickButtons(const PickButtons& buttons, const std::function<void(kv::data::Lookup)>& open);

} // namespace kv::registration
