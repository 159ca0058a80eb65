#pragma once
// What screen readers and automation learn of a window's boxes through QAccessible.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace kv::test {

// The name a screen reader announces for a control: the label it is labelled by (the bridge
// hands that relation to the reader), else its own name. On this platform a combo box's own name
// is the text it shows, whatever accessible name it was given (that one serves only while it shows
// none): a combo box has a name only by its label.
inline QString announcedName(QAccessibleInterface* iface)
{
    for (const auto& label : iface->relations(QAccessible::Label))
        if (const QString name = label.first->text(QAccessible::Name); !name.trimmed().isEmpty())
            return name;
    if (iface->role() == QAccessible::ComboBox)
        return {};
    return iface->text(QAccessible::Name);
}

// The name a screen reader gives a box: for a combo box, as announcedName tells it; for any other
// box its own name (which its label gives it).
inline QString accessibleName(QWidget* box)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    if (!iface)
        return {};
    if (qobject_cast<QComboBox*>(box))
        return announcedName(iface);
    return iface->text(QAccessible::Name);
}

// The input boxes of `window` (text boxes, multi-line boxes, date and number boxes, combo boxes;
// not the inner line edits of combo and spin boxes), by object name.
inline QList<QWidget*> inputBoxes(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool inner = qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (inner)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w))
            out << w;
    }
    return out;
}

// The names of the boxes that a screen reader could not name.
inline QStringList unnamedBoxes(QWidget* window)
{
    QStringList out;
    for (QWidget* w : inputBoxes(window))
        if (accessibleName(w).trimmed().isEmpty())
            out << w->objectName();
    return out;
}

} // namespace kv::test
