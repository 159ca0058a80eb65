#pragma once
// The windows that a window of the program has opened and waits for. When one of them closes
// (hidden by the program or destroyed), its after-close step runs and then the owner's activation,
// once the closing window has finished closing. Message boxes and file dialogs are not watched:
// closing them activates nothing.
#include <QHash>
#include <QObject>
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

    // Runs the after-close step and the activation once `window` closes.
    void watch(QWidget* window, std::function<void()> afterClose = {});
    // Shows a window modally over the program (without blocking the caller); it is destroyed when
    // closed.
    void openModal(QWidget* window, std::function<void()> afterClose = {});
    // The same, not modal.
    void open(QWidget* window, std::function<void()> afterClose = {});
    // Shows `window` on its own, not modally, as a window that outlives the owner (the restore
    // window, the version check); it is destroyed when closed.
    static void handOver(QWidget* window);
    // Stops watching every window (the owner is going): nothing runs when they close.
    void forgetAll();
    bool watching(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void closed(QObject* child);

    std::function<void()> m_activate;
    QHash<QObject*, std::function<void()>> m_watched;
};

} // namespace kv::ui
