#pragma once
// Another application the user switches to and back from. The offscreen platform runs no other
// program, so this plays what X11 delivers when another program's window takes the activation: the
// application turns inactive and the program's active window is deactivated, no window of the
// program being active any more; coming back, the application turns active and the window the user
// clicked is activated.
#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace kv::test {

class OtherApplication {
public:
    OtherApplication() { m_window.setTitle(QStringLiteral("başka program")); }

    // The user activates the other application's window.
    bool activate()
    {
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
        // A window of no widget: to the program's widgets, no window of theirs is active.
        m_window.show();
        m_window.requestActivate();
        return QTest::qWaitForWindowActive(&m_window) && !QApplication::activeWindow();
    }

    // The user comes back to `window` of the program.
    static bool backTo(QWidget* window)
    {
        QApplicationStateChangeEvent active(Qt::ApplicationActive);
        QCoreApplication::sendEvent(qApp, &active);
        window->activateWindow();
        // A window whose own window is open counts as active already: wait for the activation.
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

private:
    QWindow m_window;
};

} // namespace kv::test
