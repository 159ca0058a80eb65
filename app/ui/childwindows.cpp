#include "ui/childwindows.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QEvent>
#include <QWidget>

namespace kv::ui {

ChildWindows::ChildWindows(QWidget* owner, std::function<void()> activate)
    : QObject(owner), m_activate(std::move(activate))
{
}

QWidget* ChildWindows::owner() const { return static_cast<QWidget*>(parent()); }

ChildWindows::~ChildWindows() { forgetAll(); }

void ChildWindows::watch(QWidget* window, std::function<void()> afterClose)
{
    if (!window || m_watched.contains(window))
        return;
    m_watched.insert(window, std::move(afterClose));
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* o) { closed(o); });
}

bool ChildWindows::eventFilter(QObject* watched, QEvent* e)
{
    // A watched window hidden by the program (closed), not minimised by the user.
    if (e->type() == QEvent::Hide && !e->spontaneous() && m_watched.contains(watched))
        closed(watched);
    return QObject::eventFilter(watched, e);
}

void ChildWindows::closed(QObject* child)
{
    auto it = m_watched.find(child);
    if (it == m_watched.end())
        return;
    std::function<void()> after = std::move(it.value());
    m_watched.erase(it);
    child->removeEventFilter(this);
    QObject::disconnect(child, &QObject::destroyed, this, nullptr);
    // Runs once the closing window has finished closing.
    QMetaObject::invokeMethod(
        this,
        [this, after = std::move(after)] {
            if (after)
                after();
            if (m_activate)
                m_activate();
        },
        Qt::QueuedConnection);
}

QWidget* ChildWindows::openModal(QWidget* window, std::function<void()> afterClose)
{
    if (window)
        window->setWindowModality(Qt::ApplicationModal);
    return open(window, std::move(afterClose));
}

QWidget* ChildWindows::open(QWidget* window, std::function<void()> afterClose)
{
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    markProgramWindow(window);
    watch(window, std::move(afterClose));
    window->show();
    return window;
}

QWidget* ChildWindows::openBeside(QWidget* window, std::function<void()> afterClose)
{
    if (!window)
        return nullptr;
    // Off the owner before it is watched (leaving the parent is not a closing): it must not go
    // down with the owner as its child.
    if (window->parentWidget())
        window->setParent(nullptr, window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    markProgramWindow(window);
    watch(window, std::move(afterClose));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ChildWindows::forgetAll()
{
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it) {
        QObject::disconnect(it.key(), nullptr, this, nullptr);
        it.key()->removeEventFilter(this);
    }
    m_watched.clear();
}

namespace {
constexpr char kProgramWindow[] = "kvProgramWindow";
}

void ChildWindows::markProgramWindow(QWidget* window)
{
    if (window)
        window->setProperty(kProgramWindow, true);
}

bool ChildWindows::isProgramWindow(const QWidget* window)
{
    return window && window->property(kProgramWindow).toBool();
}

ReturnWatch::ReturnWatch(QWidget* window, std::function<void()> onReturn)
    : QObject(window), m_window(window), m_onReturn(std::move(onReturn))
{
    qApp->installEventFilter(this);
}

bool ReturnWatch::cameBackFromProgramWindow() const
{
    const QWidget* before = m_lastActive.data();
    return before && before != m_window && before->isVisible() && ChildWindows::isProgramWindow(before);
}

bool ReturnWatch::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ApplicationStateChange:
        // Another application (or the desktop) took over: the next activation is no switch
        // between two windows of the program.
        if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() != Qt::ApplicationActive)
            m_lastActive.clear();
        break;
    case QEvent::WindowDeactivate:
        // The same when no window of the program is left active (the window system took the
        // activation away, or the active window closed).
        if (!QApplication::activeWindow())
            m_lastActive.clear();
        break;
    case QEvent::Show:
        if (watched == m_window && !e->spontaneous())
            m_lastActive.clear();
        break;
    case QEvent::WindowActivate:
        // The application's filters see an activation before the window itself does.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const bool back = watched == m_window && cameBackFromProgramWindow();
            m_lastActive = static_cast<QWidget*>(watched);
            if (back && m_onReturn)
                m_onReturn();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace kv::ui
