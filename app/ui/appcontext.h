#pragma once
// What the windows of the program share, handed to each window through its constructor: the
// database, the services of the outside world, the registry of the windows that exist once, and
// the windows each window has opened, and the extension points that one subsystem offers to the
// others (printing a barcode label, previewing a register, showing an archived page, opening the
// archive window, editing a registered document).
//
// The context also reports the database's engine errors: it installs, for as long as it lives, the
// reporter that shows them in the program's message box ("Hata").
#include "core/archiveopening.h"
#include "core/direction.h"
#include "core/loginstate.h"
#include "core/prints.h"
#include "core/secrets.h"
#include "core/services.h"
#include "data/database.h"
#include "ui/childwindows.h"
#include "ui/windowregistry.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kv::ui {

// What one subsystem offers its siblings. Each builds the window it opens and returns it, not yet
// shown: the caller shows it through its ChildWindows (modal where the comment says so), which runs
// the caller's after-close step and activation. The start of the program fills every one of them
// (installSubsystems); a window calls them as they stand.
struct Extensions {
    // The label's print preview, to be shown modally.
    std::function<QWidget*(const kv::core::LabelValues&, QWidget* parent)> printBarcodeLabel;
    // A register's print preview, from which the user prints it or saves it as PDF: to be shown
    // modally when the request says so, otherwise beside the program's windows (it stays open when
    // `parent` closes). Null when the statement failed: its error has been shown.
    std::function<QWidget*(const kv::core::RegisterRequest&, QWidget* parent)> previewRegister;
    // The page preview of one archived page (archive number, picture number), to be shown modally.
    std::function<QWidget*(const QString& archiveNo, const QString& pictureNo, QWidget* parent)> showPagePreview;
    // The archive window with the values of `opening`, to be shown modally.
    std::function<QWidget*(const kv::core::ArchiveOpening& opening, QWidget* parent)> openArchive;
    // The edit window of the document of direction `d` with the sequence number `siraNo` in the
    // login's period, for the login's user, to be shown modally.
    std::function<QWidget*(kv::core::Direction d, const QString& siraNo, const kv::core::LoginState& login, QWidget* parent)>
        openEditWindow;
    // The mail account's password from the desktop's secret store; nullopt when the store has none
    // (or no store answers), and the settings row is read instead.
    std::function<std::optional<QString>()> mailPassword;
};

class AppContext {
public:
    AppContext(kv::data::Database& db, const kv::core::Services& services);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    kv::data::Database& db() const { return m_db; }
    const kv::core::Services& services() const { return m_services; }
    kv::core::Prompter& prompter() const { return *m_services.prompter; }
    kv::core::Clock& clock() const { return *m_services.clock; }
    kv::core::Lifecycle& lifecycle() const { return *m_services.lifecycle; }
    kv::core::Launcher& launcher() const { return *m_services.launcher; }
    kv::core::FileChooser& files() const { return *m_services.files; }
    // The desktop's secret store (one that keeps secrets for the session only when none was given).
    kv::core::SecretStore& secrets() const { return m_services.secrets ? *m_services.secrets : m_sessionSecrets; }
    QDate today() const { return m_services.clock->today(); }

    WindowRegistry& windows() { return m_windows; }
    // The windows `owner` has opened: the one thing that shows a window of the program. A window
    // that activates itself after them made its own (ChildWindows(owner, activate)); for any other
    // owner one without activation is made on first use, and a null owner has the context's.
    ChildWindows& children(QWidget* owner);
    Extensions& extensions() { return m_extensions; }
    const Extensions& extensions() const { return m_extensions; }

    // Shows a database engine error ("Hata"); installed as the database's error reporter.
    void reportDatabaseError(const kv::data::DbError& error) const;

private:
    kv::data::Database& m_db;
    kv::core::Services m_services;
    WindowRegistry m_windows;
    ChildWindows m_ownerless{nullptr, {}};
    Extensions m_extensions;
    mutable kv::core::SessionOnlySecretStore m_sessionSecrets;
};

} // namespace kv::ui
