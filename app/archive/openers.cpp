#include "archive/openers.h"

#include "archive/archivewindow.h"
#include "archive/previewwindow.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::archive {

namespace {

// The context's archive opener; it carries the devices, so that the main window's opening shares
// the scanner chosen in any archive window of the run.
struct OpenArchive {
    kv::ui::AppContext* ctx;
    ArchiveDevices devices;
    void operator()(const kv::core::ArchiveOpening& opening, QWidget* parent) const
    {
        ArchiveWindow::openFor(*ctx, devices, opening, parent);
    }
};

struct ShowPagePreview {
    kv::ui::AppContext* ctx;
    ArchiveDevices devices;
    void operator()(const QString& archiveNo, const QString& pictureNo, QWidget* parent) const
    {
        PreviewWindow::openFor(*ctx, devices, archiveNo, pictureNo, parent);
    }
};

} // namespace

ArchiveDevices defaultDevices() { return {std::make_shared<SaneScanner>(), std::make_shared<SmtpMailer>()}; }

bool available() { return true; }

void openStandaloneArchive(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, const QString& period)
{
    const kv::core::ArchiveOpening opening = kv::core::standaloneArchiveOpening(period, ctx.today());
    const auto& open = ctx.extensions().openArchive;
    if (const OpenArchive* ours = open.target<OpenArchive>()) {
        host.openModal(ArchiveWindow::prepare(ctx, ours->devices, opening, host.owner()));
        return;
    }
    // Someone else's opener (or none): it shows the window and returns when it has closed.
    if (open)
        open(opening, host.owner());
}

void installExtensions(kv::ui::AppContext& ctx) { installExtensions(ctx, defaultDevices()); }

void installExtensions(kv::ui::AppContext& ctx, const ArchiveDevices& devices)
{
    ctx.extensions().openArchive = OpenArchive{&ctx, devices};
    ctx.extensions().showPagePreview = ShowPagePreview{&ctx, devices};
}

} // namespace kv::archive
