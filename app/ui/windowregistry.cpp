/*
 * Keeps windows by name as guarded pointers that read null once a window is destroyed; forget
 * prunes such entries, and closeAll (also run by the destructor) closes and deletes what remains.
 */
#include "ui/windowregistry.h"

#include <QCoreApplication>

namespace kv::ui {

WindowRegistry::~WindowRegistry() { closeAll(); }

QWidget* WindowRegistry::find(const QString& name) const { return m_windows.value(name).data(); }

void WindowRegistry::add(const QString& name, QWidget* window)
{
    if (!window)
        return;
    m_windows.insert(name, window);
    // By the time `destroyed` is emitted the window's pointer reads null: forgetting null entries
    // forgets it.
    QObject::connect(window, &QObject::destroyed, &m_guard, [this] { forget(nullptr); });
}

void WindowRegistry::forget(const QWidget* window)
{
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it.value().isNull() || it.value().data() == window)
            it = m_windows.erase(it);
        else
            ++it;
    }
}

void WindowRegistry::closeAll()
{
    // The map is copied and emptied first, so the forget that each deletion triggers finds nothing
    // to erase in the map being looped over.
    const auto windows = m_windows;
    m_windows.clear();
    for (const QPointer<QWidget>& w : windows) {
        if (!w)
            continue;
        w->close();
        delete w.data();
    }
}

int WindowRegistry::count() const
{
    int n = 0;
    // Entries whose window is gone but not yet pruned read null and are not counted.
    for (const QPointer<QWidget>& w : m_windows)
        n += w ? 1 : 0;
    return n;
}

} // namespace kv::ui
