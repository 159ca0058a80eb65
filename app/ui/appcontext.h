#pragma once
// What the windows of the program share, handed to each window through its constructor: the
// database, the services of the outside world, the registry of the windows that exist once, and
// the extension points that one subsystem offers to the others (printing a barcode label,
// previewing a register, showing an archived page, opening the archive window).
//
// The context also reports the database's engine errors: it installs, for as long as it lives, the
// reporter that shows them in the program's message box ("Hata").
#include "core/archiveopening.h"
#include "core/direction.h"
#include "core/secrets.h"
#include "core/services.h"
#include "data/database.h"
#include "ui/windowregistry.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kv::ui {

// One barcode label: the values the label shows, as the window that prints it holds them.
struct LabelRecord {
    kv::core::Direction direction = kv::core::Direction::Incoming;
    QString institution;  // the settings row's institution name
    QString counterparty; // where the document came from / went to
    QString siraNo;
    QString entryDate;    // dd.mm.yyyy
    QString entryTime;
    QString summary;      // Ozu
    QString department;   // NereyeAitOldugu
    QString attachments;  // Eki
    QString kind;         // DosyaNo
    QString barcode;
    QString documentNo;   // No (incoming labels show the document's number and date)
    QString documentDate; // dd.mm.yyyy
    // The incoming label's document line as the printing window builds it (the entry windows write
    // number " - " date, the main window's lists date "-" number); empty on outgoing labels.
    QString documentLine;
};

// One printed register: its direction (which register layout prints it), the statement that
// selects its rows (every field of the direction's table), the institution name the title begins
// with, the subtitle, the font size of its data fields in points (1 to 72; anything else prints
// at 6), and whether the preview holds its caller until it closes.
struct RegisterRequest {
    kv::core::Direction direction = kv::core::Direction::Incoming;
    kv::data::Statement statement;
    QString institution;
    QString subtitle;
    int fontSize = 6;
    bool modal = false;
};

// What showing a register did: `shown` is false when nothing opened (the statement failed; its
// error has been shown); `window` is the preview that stays open (modeless), null once a modal
// preview has closed again.
struct RegisterPreview {
    bool shown = false;
    QWidget* window = nullptr;
};

// What one subsystem offers the others. An empty function means the piece is not part of this
// build; the windows then leave the controls that would use it disabled.
struct Extensions {
    // Shows the label in a print preview, modally; returns when the preview has closed.
    std::function<void(const LabelRecord&, QWidget* parent)> printBarcodeLabel;
    // Shows a register in a print preview, from which the user prints it or saves it as PDF. A
    // modal preview holds `parent` and returns when it has closed; a modeless one is a window of
    // its own beside the program's windows, and stays open when `parent` closes. When the
    // statement fails, its error has been shown and nothing opens.
    std::function<RegisterPreview(const RegisterRequest&, QWidget* parent)> previewRegister;
    // Shows one archived page (archive number, picture number) in the page preview, modally;
    // returns when the preview has closed.
    std::function<void(const QString& archiveNo, const QString& pictureNo, QWidget* parent)> showPagePreview;
    // Opens the archive window with the values of `opening`, modally; returns when it has closed.
    std::function<void(const kv::core::ArchiveOpening& opening, QWidget* parent)> openArchive;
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
    Extensions& extensions() { return m_extensions; }
    const Extensions& extensions() const { return m_extensions; }

    // Shows a database engine error ("Hata"); installed as the database's error reporter.
    void reportDatabaseError(const kv::data::DbError& error) const;

private:
    kv::data::Database& m_db;
    kv::core::Services m_services;
    WindowRegistry m_windows;
    Extensions m_extensions;
    mutable kv::core::SessionOnlySecretStore m_sessionSecrets;
};

} // namespace kv::ui
