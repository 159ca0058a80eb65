/*
 * Creates named line edits and calendar date pickers, and implements WaitCursor as a scoped
 * override cursor.
 */
#include "ui/boxes.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

namespace kv::ui {

QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& text, bool readOnly)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

QDateEdit* makeDatePicker(QWidget* parent, const QString& name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Qt stacks override cursors, so each restore undoes only its own constructor's push; nested
// WaitCursors unwind in reverse order.
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace kv::ui
