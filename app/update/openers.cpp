/*
 * Opens the one version-check window, reusing the registered one while it exists, and places it
 * beside the host's windows.
 */
#include "update/openers.h"

#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "update/versionwindow.h"

namespace kv::update {

VersionWindow* openVersionCheck(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    VersionWindow* w = ctx.windows().load<VersionWindow>(QString::fromLatin1(VersionWindow::kName), [&ctx] { return new VersionWindow(ctx); });
    host.openBeside(w);
    return w;
}

} // namespace kv::update
