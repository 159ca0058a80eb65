#include "registration/openers.h"

#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "ui/childwindows.h"

namespace kv::registration {

EntryWindow* openEntryWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                             const QString& user, const QString& period, std::function<void()> refreshList)
{
    EntryWindow* w = EntryWindow::preset(ctx, d, user, period, host.owner());
    QObject::disconnect(w, &EntryWindow::documentListChanged, nullptr, nullptr);
    if (refreshList)
        QObject::connect(w, &EntryWindow::documentListChanged, w, [refreshList = std::move(refreshList)] { refreshList(); });
    host.openModal(w);
    return w;
}

EditWindow* openEditWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                           const QString& siraNo, const QString& period, const QString& user,
                           std::function<void()> afterClose)
{
    EditWindow* w = EditWindow::preset(ctx, d, siraNo, period, user, host.owner());
    host.openModal(w, std::move(afterClose));
    return w;
}

} // namespace kv::registration
