#pragma once
// The windows that a window of the program has opened and waits for: every window of the program
// is shown through the ChildWindows of the window that opens it (AppContext::children), modal or
// not. When one of them closes (hidden by the program or destroyed), its after-close step runs and
// then the owner's activation, once the closing window has finished closing. A modal window blocks
// input to the other windows through its modality; the caller goes on at once. Message boxes and
// file dialogs are not watched: closing them activates nothing.
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kv::ui {

class ChildWindows : public QObject {
    Q_OBJECT
public:
    // `activate` runs after every watched window has closed. `owner` is the parent of the windows
    // opened through this object.
    ChildWindows(QWidget* owner, std::function<void()> activate);
    QWidget* owner() const;
    ~ChildWindows() override;

    // Shows a window modally over the program (without blocking the caller); it is destroyed when
    // closed. Returns `window` (null stays null: nothing opens, nothing runs).
    QWidget* openModal(QWidget* window, std::function<void()> afterClose = {});
    // The same, not modal.
    QWidget* open(QWidget* window, std::function<void()> afterClose = {});
    // The same, not modal and not the owner's child: the user goes on working beside it (a preview
    // left open), and it outlives the owner (the restore window, the version check): when the
    // owner goes or forgets its windows first, it stays open and nothing runs when it closes.
    QWidget* openBeside(QWidget* window, std::function<void()> afterClose = {});
    // Stops watching every window (the owner is going): nothing runs when they close.
    void forgetAll();

    // The windows of the program, as against Qt's own dialogs, message boxes, pop-ups and tooltips:
    // every window shown through a ChildWindows is one; the start sequence marks the main window.
    static void markProgramWindow(QWidget* window);
    static bool isProgramWindow(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Runs the after-close step and the activation once `window` closes.
    void watch(QWidget* window, std::function<void()> afterClose = {});
    void closed(QObject* child);

    std::function<void()> m_activate;
    QHash<QObject*, std::function<void()>> m_watched;
};

// Runs a window's activation "when the user comes back to it from another window of the program":
// as `window` becomes the active window straight from another window of the program that is still
// open (the main window, a register window, a preview left open beside them). Coming back from a
// message box, a file or print dialog, or from a window that has just closed (whose closing runs
// the owner's activation through ChildWindows) does not count. Nor does coming back from another
// application or from the desktop: when the program loses activation (no window of it active any
// more), the window left is forgotten. Nor is the window's own show a return: showing it runs its
// activation already.
class ReturnWatch : public QObject {
public:
    // Follows the activations of every top-level window; a child of `window`.
    ReturnWatch(QWidget* window, std::function<void()> onReturn);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool cameBackFromProgramWindow() const;

    QWidget* m_window;
    std::function<void()> m_onReturn;
    // The top-level window activated last since the program last became active.
    QPointer<QWidget> m_lastActive;
};

} // namespace kv::ui
