#include "ui/turkishupperedit.h"

#include "core/turkish.h"

#include <QKeyEvent>

namespace kv::ui {

void TurkishUpperEdit::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        const QString upper = kv::core::neutralUpper(text);
        if (upper != text) {
            QKeyEvent replaced(e->type(), e->key(), e->modifiers(), upper, e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TurkishUpperEdit::focusOutEvent(QFocusEvent* e)
{
    setText(kv::core::turkishUpperCase(text()));
    QLineEdit::focusOutEvent(e);
}

} // namespace kv::ui
