#include "registration/openers.h"

#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "ui/childwindows.h"

namespace kv::registration {

EntryWindow* openEntryWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                             const kv::core::LoginState& login, std::function<void()> refreshList)
{
    EntryWindow* w = EntryWindow::preset(ctx, d, login.perstext, login.txtYear, host.owner());
    QObject::disconnect(w, &EntryWindow::documentListChanged, nullptr, nullptr);
    if (refreshList)
        QObject::connect(w, &EntryWindow::documentListChanged, w, [refreshList = std::move(refreshList)] { refreshList(); });
    host.openModal(w);
    return w;
}

EditWindow* openEditWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                           const QString& siraNo, const kv::core::LoginState& login, std::function<void()> afterClose)
{
    EditWindow* w = EditWindow::preset(ctx, d, siraNo, login.txtYear, login.perstext, host.owner());
    host.openModal(w, std::move(afterClose));
    return w;
}

} // namespace kv::registration
