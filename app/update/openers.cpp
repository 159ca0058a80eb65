#include "update/openers.h"

#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "update/versionwindow.h"

namespace kv::update {

bool openVersionCheck(kv::ui::AppContext& ctx)
{
    VersionWindow* w = ctx.windows().load<VersionWindow>(QStringLiteral("update"), [&ctx] { return new VersionWindow(ctx); });
    kv::ui::ChildWindows::handOver(w);
    return true;
}

} // namespace kv::update
