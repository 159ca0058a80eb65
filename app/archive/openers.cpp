/*
 * Connects the archive windows to the rest of the program. installExtensions puts two openers into
 * the context's extensions, and each hands the same devices to every archive or preview window it
 * prepares. openStandaloneArchive opens through the installed opener, so installExtensions must
 * run first.
 */
#include "archive/openers.h"

#include "archive/archivewindow.h"
#include "archive/previewwindow.h"
#include "archive/scanrunner.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::archive {

// A new scanner and mail sender are made for each call; the openers installed with them then share
// this one pair.
ArchiveDevices defaultDevices() { return {std::make_shared<SaneScanner>(), std::make_shared<SmtpMailer>()}; }

QWidget* openStandaloneArchive(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, const QString& period)
{
    // Through the context's opener, which carries the devices: the main window's archive shares
    // the scanner chosen in any archive window of the run.
    const kv::core::ArchiveOpening opening = kv::core::standaloneArchiveOpening(period, ctx.today());
    return host.openModal(ctx.extensions().openArchive(opening, host.owner()));
}

void installExtensions(kv::ui::AppContext& ctx) { installExtensions(ctx, defaultDevices()); }

void installExtensions(kv::ui::AppContext& ctx, const ArchiveDevices& devices)
{
    // ctx is captured by reference, so the context must outlive these openers; devices is copied
    // into each lambda.
    ctx.extensions().openArchive = [&ctx, devices](const kv::core::ArchiveOpening& opening, QWidget* parent) -> QWidget* {
        return ArchiveWindow::prepare(ctx, devices, opening, parent);
    };
    ctx.extensions().showPagePreview = [&ctx, devices](const QString& archiveNo, const QString& pictureNo,
                                                       QWidget* parent) -> QWidget* {
        return PreviewWindow::prepare(ctx, devices, archiveNo, pictureNo, parent);
    };
}

} // namespace kv::archive
