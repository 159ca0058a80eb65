#include "ui/turkishupperedit.h"

#include "core/turkish.h"

#include <QKeyEvent>

namespace kv::ui {

namespace {

// The typed character in Turkish capitals; empty when it stays as it was typed.
QString upperCased(const QKeyEvent* e)
{
    const QString text = e->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable)
        return {};
    const QString upper = kv::core::turkishUpperCase(text);
    return upper == text ? QString() : upper;
}

// Hands the key press on with the upper-cased character in place of the typed one.
template <typename Handler>
void pressUpperCased(QKeyEvent* e, Handler&& handle)
{
    const QString upper = upperCased(e);
    if (upper.isEmpty()) {
        handle(e);
        return;
    }
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), upper, e->isAutoRepeat(), ushort(e->count()));
    handle(&replaced);
    e->setAccepted(replaced.isAccepted());
}

} // namespace

void TurkishUpperEdit::keyPressEvent(QKeyEvent* e)
{
    pressUpperCased(e, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
}

void TurkishUpperEdit::focusOutEvent(QFocusEvent* e)
{
    setText(kv::core::turkishUpperCase(text()));
    QLineEdit::focusOutEvent(e);
}

void TurkishUpperTextEdit::keyPressEvent(QKeyEvent* e)
{
    pressUpperCased(e, [this](QKeyEvent* k) { MultiLineBox::keyPressEvent(k); });
}

void TurkishUpperTextEdit::focusOutEvent(QFocusEvent* e)
{
    const QString upper = kv::core::turkishUpperCase(text());
    if (upper != text())
        setText(upper);
    MultiLineBox::focusOutEvent(e);
}

} // namespace kv::ui
