#pragma once
// The document archive as the rest of the program reaches it: the archive window for standalone
// pages, opened by the main window after its login and rights checks, and the extension points this
// subsystem fills in the application context (the archive window for a document being registered,
// the page preview of an archived page).
#include "archive/devices.h"

#include <QString>

class QWidget;

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::archive {

// "Doküman Yönetimi": the archive window for standalone pages of today, with the login period,
// modally through `host`; returns it.
QWidget* openStandaloneArchive(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, const QString& period);

// Fills the context's archive opener and page preview, scanning through SANE and sending mail
// through SMTP.
void installExtensions(kv::ui::AppContext& ctx);
// The same with the given scanner and mail sender (tests hand in doubles).
void installExtensions(kv::ui::AppContext& ctx, const ArchiveDevices& devices);

} // namespace kv::archive
