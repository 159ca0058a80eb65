#pragma once
// Services the windows reach the outside world through: message boxes, the clock, the program's
// lifecycle, starting programs and web pages, and file and folder choosers. The program hands the
// real ones to its windows through the application context; tests hand in doubles.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kv::core {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message box and returns the button chosen. An empty title shows the program's title.
    virtual MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons = MsgButtons::Ok) = 0;

    void info(const QString& title, const QString& text) { show(MsgIcon::Information, title, text); }
    void critical(const QString& title, const QString& text) { show(MsgIcon::Critical, title, text); }
    void warning(const QString& title, const QString& text) { show(MsgIcon::Warning, title, text); }
    bool askYesNo(MsgIcon icon, const QString& title, const QString& text)
    {
        return show(icon, title, text, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    // Ends the program.
    virtual void quit() = 0;
    // Starts the start sequence again (splash, then main window and login).
    virtual void restartStartSequence() = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program by absolute path, without a shell; false when it could not be started.
    virtual bool startProgram(const QString& absolutePath, const QStringList& arguments = {}) = 0;
    // Opens a web page (or mail address) in the user's browser.
    virtual bool openUrl(const QUrl& url) = 0;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Each returns an empty text when the user cancels.
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder = {}) = 0;
    // `defaultSuffix` (without the dot) is added by the dialog itself to a name typed without one,
    // so that its question before replacing a file asks about the file that will be written.
    virtual QString saveFile(const QString& title, const QString& filter, const QString& proposed = {},
                             const QString& defaultSuffix = {}) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder = {}) = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SecretStore;

// One set of services; every pointer is set before any window is made, but for the secret store:
// without one, secrets are kept for the session only.
struct Services {
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    Lifecycle* lifecycle = nullptr;
    Launcher* launcher = nullptr;
    FileChooser* files = nullptr;
    SecretStore* secrets = nullptr;
};

// The title of a message box given none of its own.
inline constexpr const char* kProgramTitle = "Kalvesta";

} // namespace kv::core
