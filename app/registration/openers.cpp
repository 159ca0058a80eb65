/*
 * Writes the entry window's presets, drops its earlier list-refresh connection and shows it
 * modally over the host. It also stores in the context's extensions a function that opens the edit
 * window for a direction and sequence number.
 */
#include "registration/openers.h"

#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::registration {

EntryWindow* openEntryWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                             const kv::core::LoginState& login, std::function<void()> refreshList)
{
    EntryWindow* w = EntryWindow::preset(ctx, d, login.perstext, login.txtYear, host.owner());
    // The preset window may be one already loaded, so every earlier connection of
    // documentListChanged is removed first; otherwise a refresh callback from an earlier opening
    // would run alongside the new one.
    QObject::disconnect(w, &EntryWindow::documentListChanged, nullptr, nullptr);
    if (refreshList)
        QObject::connect(w, &EntryWindow::documentListChanged, w, [refreshList = std::move(refreshList)] { refreshList(); });
    host.openModal(w);
    return w;
}

void installExtensions(kv::ui::AppContext& ctx)
{
    // The lambda keeps ctx by reference, so the context must outlive the stored extension.
    ctx.extensions().openEditWindow = [&ctx](kv::core::Direction d, const QString& siraNo, const kv::core::LoginState& login,
                                             QWidget* parent) -> QWidget* {
        return EditWindow::preset(ctx, d, siraNo, login.txtYear, login.perstext, parent);
    };
}

} // namespace kv::registration
