/*
 * Builds the parts that the document registering and editing windows share. It sets up two grid
 * columns of captioned fields and the pick-list buttons, sizes the window, and chains the tab
 * order. It also opens pick lists and routes each choice into its box by the Lookup list it came
 * from.
 */
#include "registration/documentform.h"

#include "ui/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace kv::registration {

void keepRoomFor(QLineEdit* box, const QString& sample)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    // The text with the box's inner margins and the cursor beside it, then the frame around.
    const QSize text(box->fontMetrics().horizontalAdvance(sample) + 2 * 4, box->fontMetrics().height());
    // Only the minimum width is set; the box may still grow with its column.
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
}

MultiLineBox* makeMultiLineBox(QWidget* parent, const QString& name)
{
    auto* box = new MultiLineBox(parent);
    box->setObjectName(name);
    return box;
}

QLabel* alignRight(QLabel* label)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

DocumentColumns makeDocumentColumns(QWidget* window)
{
    DocumentColumns c;
    c.outer = new QVBoxLayout(window);
    auto* columns = new QHBoxLayout;
    c.outer->addLayout(columns);
    c.left = new QGridLayout;
    columns->addLayout(c.left, 1);
    c.right = new QGridLayout;
    columns->addLayout(c.right, 1);
    // The boxes share the room: in the left column the first boxes and those after a second caption
    // on the same line (Saat, Arşiv No), in the right column the boxes after the captions.
    c.left->setColumnStretch(1, 1);
    c.left->setColumnStretch(3, 1);
    c.right->setColumnStretch(1, 1);
    return c;
}

void addField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box, int columnSpan)
{
    grid->addWidget(alignRight(kv::ui::labelFor(grid->parentWidget(), caption, box)), row, column);
    grid->addWidget(box, row, column + 1, 1, columnSpan);
}

vrbutton* makePickButton(QWidget* parent, const QString& name, bool dropDownArrow)
{
    return kv::ui::makeButton(parent, {.objectName = name, .caption = QStringLiteral("SEÇ"), .dropDownArrow = dropDownArrow});
}

void fitToStoredSize(QWidget* window, const QSize& stored)
{
    // Buttons keep room for their captions; boxes may be narrower than they would like to be.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->inherits("vrbutton") && w->minimumSize().width() < w->sizeHint().width())
            w->setMinimumSize(w->sizeHint().expandedTo(w->minimumSize()));
    // Each dimension takes the larger of the layout's need and the stored size. Example: a need of
    // 700 × 380 and a stored 776 × 353 give 776 × 380.
    window->setFixedSize(window->minimumSizeHint().expandedTo(stored));
}

void chainTabOrder(const QList<QWidget*>& order)
{
    // Each widget is linked to the next; a list of fewer than two changes nothing.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

QString counterpartyLabel(kv::core::Direction d)
{
    return QString::fromUtf8(kv::core::directionTable(d).counterpartyLabel);
}

PickListWindow* openDocumentPickList(kv::ui::AppContext& ctx, kv::data::Lookup list, PickCaller caller,
                                     kv::core::Direction d, PickReceiver* target, std::function<void()> afterClose)
{
    QString caption;
    // Only the institutions list gets a caption; the other lists open with an empty one.
    if (list == kv::data::Lookup::Institutions)
        caption = QString::fromUtf8(kv::core::directionTable(d).counterpartyHeading);
    return PickListWindow::openFor(ctx, list, caller, target, caption, std::move(afterClose));
}

void putPickedText(const PickTargets& boxes, kv::data::Lookup list, const QString& text)
{
    switch (list) {
    case kv::data::Lookup::Summaries: boxes.summary->setText(text); break;
    case kv::data::Lookup::Institutions: boxes.counterparty->setText(text); break;
    case kv::data::Lookup::Departments: boxes.department->setText(text); break;
    case kv::data::Lookup::DocumentKinds: boxes.kind->setText(text); break;
    // Choices from any other list are ignored.
    default: break;
    }
}

void connectPickButtons(const PickButtons& buttons, const std::function<void(kv::data::Lookup)>& open)
{
    using kv::data::Lookup;
    // Each button's callback holds its own copy of open.
    kv::ui::onClick(buttons.summary, [open] { open(Lookup::Summaries); });
    kv::ui::onClick(buttons.counterparty, [open] { open(Lookup::Institutions); });
    kv::ui::onClick(buttons.department, [open] { open(Lookup::Departments); });
    kv::ui::onClick(buttons.kind, [open] { open(Lookup::DocumentKinds); });
}

} // namespace kv::registration
