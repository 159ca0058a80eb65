#pragma once
// The splash window (frmSplash): shows the installed version and a waiting bar, and closes after
// 3000 ms, on a click on its background or on Esc, whichever comes first; it closes only once.
#include <QWidget>

class QLabel;
class QTimer;
class QuintosXPProgressBar;

namespace kv::ui {
class AppContext;
}

namespace kv::app {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Without a context the version shown stays "x.x.x".
    explicit SplashWindow(kv::ui::AppContext* ctx, QWidget* parent = nullptr);

    // Waiting for the database file at start: the window shows its waiting bar until it is
    // destroyed; its timer, a click and Esc do not close it.
    void holdWhileWaiting();

signals:
    // The splash has closed: the main window and the login window come next.
    void closing();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The single closing: hides the window and emits closing() the first time only.
    void closeSplash();
    // Timer1's tick.
    void timerFired();

    QLabel* m_picture = nullptr; // Image1
    QLabel* m_Label8 = nullptr;  // the installed version
    QuintosXPProgressBar* m_bar = nullptr;
    QTimer* m_Timer1 = nullptr;
    bool m_closed = false;
    bool m_waiting = false;
};

using frmSplash = SplashWindow;

} // namespace kv::app
