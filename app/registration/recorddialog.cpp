#include "registration/recorddialog.h"

#include <QKeyEvent>

namespace kv::registration {

RecordDialog::RecordDialog(QWidget* parent) : QDialog(parent) {}

void RecordDialog::installKeyPreview()
{
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void RecordDialog::enterPressed() { focusNextChild(); }

void RecordDialog::escapePressed() { close(); }

bool RecordDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            enterPressed();
            return true;
        }
        if (plain && k->key() == Qt::Key_Escape) {
            escapePressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecordDialog::keyPressEvent(QKeyEvent* e)
{
    // Reached only when the window itself has the focus; the filter has seen Enter and Esc.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kv::registration
