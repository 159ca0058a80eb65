/*
 * A KeyFilter is created per window and parented to it, so it goes away with the window. It
 * watches key presses on the window and on the named controls, or on every child the window holds
 * at install time. For each press it decides, in this order, whether Esc closes the window or is
 * dropped, whether a refused character is swallowed, and whether Enter runs the window's handler
 * or moves the focus on through moveFocusOn. Events other than key presses pass through unchanged.
 */
#include "ui/keypreview.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kv::ui {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* window, KeyPreview preview) : QObject(window), m_window(window), m_preview(std::move(preview))
    {
        // An empty list means the whole window: its children are gathered once, here, so controls
        // added later are not covered, while the window itself counts as covered.
        m_coversWindow = m_preview.controls.isEmpty();
        if (m_coversWindow)
            for (QWidget* w : window->findChildren<QWidget*>())
                m_preview.controls << w;
        window->installEventFilter(this);
        for (QObject* o : m_preview.controls) {
            o->installEventFilter(this);
            // A destroyed control is dropped from the list, so that a new object given the same
            // address is not taken for a covered control.
            connect(o, &QObject::destroyed, this, [this](QObject* gone) { m_preview.controls.removeAll(gone); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        // The window counts as covered only when no controls were named; a control counts when it
        // is in the list.
        const bool covered = watched == m_window ? m_coversWindow : m_preview.controls.contains(watched);
        const bool plain = !m_preview.plainKeysOnly || !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (k->key() == Qt::Key_Escape && plain) {
            if (m_preview.escape == KeyPreview::Escape::Ignored)
                return watched == m_window; // only what reaches the window itself
            if (covered) {
                m_window->close();
                return true;
            }
            // Esc on a control outside the list passes on untouched.
            return false;
        }
        if (!covered)
            return false;
        // Only one-character texts are checked, so a key that produces no text or several
        // characters is never refused.
        if (k->text().size() == 1 && m_preview.refused.contains(k->text().at(0)))
            return true;
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (m_preview.enter)
                m_preview.enter(watched);
            else
                moveFocusOn(m_window);
            // Enter is consumed either way, so neither the control nor a default button sees it.
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    KeyPreview m_preview;
    bool m_coversWindow = true;
};

} // namespace

void installKeyPreview(QWidget* window, KeyPreview preview) { new KeyFilter(window, std::move(preview)); }

void moveFocusOn(QWidget* window)
{
    QWidget* current = window->focusWidget();
    QWidget* next = current ? current->nextInFocusChain() : nullptr;
    if (!next)
        return;
    QWidget* w = next;
    // The walk stops when it comes round to the current widget again, so a window with no other
    // eligible control keeps the focus where it was.
    while (w && w != current &&
           (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled() || !window->isAncestorOf(w) ||
            current->isAncestorOf(w)))
        w = w->nextInFocusChain();
    if (w)
        w->setFocus(Qt::TabFocusReason);
}

} // namespace kv::ui
