#pragma once
// Start-up of the program: the single-instance lock, the database file and the start sequence
// (splash, then the main window with the login window over it).
#include <QApplication>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace kv::core {
class Prompter;
struct Services;
}
namespace kv::data {
class Database;
}
namespace kv::ui {
class AppContext;
class QtLifecycle;
}

namespace kv::app {

class LoginWindow;
class MainWindow;
class SplashWindow;

// Opens the database file at `path`. When it is missing, unreadable, not a database of this
// program, or it or its folder cannot be written, explains that in a message box (and on the error
// output) and returns null; nothing is created or changed. A file that another program holds locked
// is waited for, up to `lockWaitLimitMs`, with the splash window's waiting bar up.
inline constexpr int kStartLockWaitMs = 30000;
inline constexpr int kFirstLockWaitMs = 500;  // the first attempt's wait, without a window
inline constexpr int kLockRetryMs = 250;      // then one attempt every so often ...
inline constexpr int kLockRetryWaitMs = 50;   // ... each waiting this long, so the bar keeps moving
std::unique_ptr<kv::data::Database> openDatabaseOrExplain(const QString& path, kv::core::Prompter& prompter,
                                                          int lockWaitLimitMs = kStartLockWaitMs);

// Fills every extension point of the context with what the subsystems offer.
void installSubsystems(kv::ui::AppContext& ctx);

// The lock that keeps a second instance from running beside the first on the same database file.
// It is taken beside the file's real path, whichever data folder names the file. A lock left
// behind by an instance that crashed is recognised as stale (its process is gone) and taken over.
struct InstanceLock {
    std::unique_ptr<QLockFile> lock; // held while the program runs
    bool otherInstance = false;      // another running instance holds it
};
inline constexpr const char* kLockFileName = "kalvesta.lock";
QString instanceLockPath(const QString& databaseFile);
InstanceLock acquireInstanceLock(const QString& databaseFile);

// The start sequence: the splash; when it closes, a freshly loaded main window without records
// and the login window over it. Restarting runs it again as at launch: the old main window is
// gone and a new login replaces the whole login state.
class StartSequence : public QObject {
    Q_OBJECT
public:
    explicit StartSequence(kv::ui::AppContext& ctx, QObject* parent = nullptr);
    ~StartSequence() override;

    void start();
    void restart();

private:
    void splashClosed();

    kv::ui::AppContext& m_ctx;
    QPointer<SplashWindow> m_splash;
    QPointer<MainWindow> m_main;
    QPointer<LoginWindow> m_login;
};

// Runs the program on an application object with the given services; returns the exit code.
// `lifecycle`, when given, restarts the start sequence on request.
int runProgram(QApplication& app, const kv::core::Services& services, kv::ui::QtLifecycle* lifecycle = nullptr);

} // namespace kv::app
