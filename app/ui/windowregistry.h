#pragma once
// The program's windows that exist once at a time, by name (the window's object name: "Form2",
// "Form4", ...; each window class keeps its name beside it). A window is forgotten as soon as it is
// destroyed; opening one that is loaded finds the loaded one.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kv::ui {

class WindowRegistry {
public:
    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    // The loaded window of that name, or null.
    QWidget* find(const QString& name) const;
    template <class W>
    W* find(const QString& name) const
    {
        return dynamic_cast<W*>(find(name));
    }
    // The loaded window of that name; when none is loaded, `load()` makes one, which is registered.
    template <class W, class Load>
    W* load(const QString& name, Load load)
    {
        if (W* w = find<W>(name))
            return w;
        W* w = load();
        add(name, w);
        return w;
    }
    // Registers `window` under `name`; it is forgotten when it is destroyed.
    void add(const QString& name, QWidget* window);
    // Forgets `window` before it is destroyed (it has closed and goes): the next opening loads anew.
    void forget(const QWidget* window);
    // Closes every loaded window and destroys it (when the start sequence begins again, in tests).
    void closeAll();
    int count() const;

private:
    QHash<QString, QPointer<QWidget>> m_windows;
    QObject m_guard; // ends the windows' destroyed connections with the registry
};

} // namespace kv::ui
