#include "ui/windowregistry.h"

#include <QCoreApplication>

namespace kv::ui {

WindowRegistry::~WindowRegistry() { closeAll(); }

QWidget* WindowRegistry::find(const QString& name) const { return m_windows.value(name).data(); }

void WindowRegistry::add(const QString& name, QWidget* window)
{
    if (window)
        m_windows.insert(name, window);
}

void WindowRegistry::release(const QString& name, const QWidget* window)
{
    const auto it = m_windows.find(name);
    if (it != m_windows.end() && (it.value().isNull() || it.value().data() == window))
        m_windows.erase(it);
}

void WindowRegistry::closeAll()
{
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
    for (const QPointer<QWidget>& w : m_windows)
        n += w ? 1 : 0;
    return n;
}

} // namespace kv::ui
