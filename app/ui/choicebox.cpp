/*
 * Implements a combo box whose line edit only displays text. A left click on that text opens the
 * popup. Printable keys that reach either the line edit (eventFilter) or the box itself
 * (keyPressEvent) go through takeLetter to keyboardSearch, which picks the next entry starting
 * with the typed prefix.
 */
#include "ui/choicebox.h"

#include "core/turkish.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace kv::ui {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, entries are never proposed as the text changes.
    setCompleter(nullptr);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setEditText(QString());
}

void ChoiceBox::showText(const QString& text)
{
    // Signals are blocked so that showing a text emits no change of the current entry.
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
    setEditText(text);
}

bool ChoiceBox::keyboardSearch(const QString& typed)
{
    // A key that comes within the platform's keyboard input interval of the previous one continues
    // the same search.
    const bool continuing = m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
    m_lastKey.start();
    const QString folded = kv::core::foldCase(typed);
    int start = currentIndex() + 1;
    if (continuing && !m_search.isEmpty()) {
        // The same letter again moves on; another letter lengthens the prefix of the current entry.
        const bool repeated = m_search.size() == 1 && m_search == folded;
        if (!repeated) {
            m_search += folded;
            // Lengthening restarts at the current entry, which may still match: after 'a' chose
            // Ankara, 'n' searches 'an' from Ankara and keeps it.
            start = std::max(currentIndex(), 0);
        }
    } else {
        m_search = folded;
    }
    for (int n = 0; n < count(); ++n) {
        // Wraps around past the last entry; with no entries the loop never runs and false is
        // returned.
        const int i = (start + n) % count();
        if (kv::core::foldCase(itemText(i)).startsWith(m_search)) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool ChoiceBox::takeLetter(const QKeyEvent* k)
{
    const QString text = k->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable)
        return false;
    keyboardSearch(text);
    return true;
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    if (isEnabled() && takeLetter(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showPopup();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (takeLetter(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace kv::ui
