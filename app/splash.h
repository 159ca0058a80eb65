#pragma once
// The splash window (frmSplash): shows the installed version and a waiting bar, and closes after
// 3000 ms, on a click on its background or on Esc, whichever comes first; it closes only once.
#include <QWidget>

class QLabel;
class QTimer;

namespace kv::ui {
class AppContext;
}

namespace kv::app {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Without a context the version shown stays "x.x.x".
    explicit SplashWindow(kv::ui::AppContext* ctx, QWidget* parent = nullptr);

    static constexpr int kShowMs = 3000;

    // The single closing: hides the window and emits closing() the first time only.
    void closeSplash();
    // Timer1's tick.
    void timerFired();
    bool closed() const { return m_closed; }

    // Waiting for the database file at start: the window shows its waiting bar until it is
    // destroyed; its timer, a click and Esc do not close it.
    void holdWhileWaiting();
    bool waiting() const { return m_waiting; }

    QLabel* versionLabel() const { return m_Label8; }
    QWidget* picture() const { return m_picture; }
    QWidget* waitingBar() const { return m_bar; }
    QTimer* timer() const { return m_Timer1; }

signals:
    // The splash has closed: the main window and the login window come next.
    void closing();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_picture = nullptr;
    QLabel* m_Label8 = nullptr;
    QWidget* m_bar = nullptr;
    QTimer* m_Timer1 = nullptr;
    bool m_closed = false;
    bool m_waiting = false;
};

using frmSplash = SplashWindow;

} // namespace kv::app
