/*
 * Opens each administration window through the context's window registry, keyed by the class's
 * kName. The backup, users, settings and automatic-backup windows get the host's owner as parent
 * and open modally. The restore window is loaded without a parent, switched to restore mode with
 * its question shown, and opened beside the program's windows. installExtensions binds the
 * mail-password lookup to the context's secret store.
 */
#include "admin/openers.h"

#include "admin/autobackupwindow.h"
#include "admin/backupwindow.h"
#include "admin/settingssecrets.h"
#include "admin/settingswindow.h"
#include "admin/userswindow.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::admin {

namespace {

template <class W>
W* loadWindow(kv::ui::AppContext& ctx, QWidget* parent)
{
    // W must supply kName and a constructor taking (AppContext&, QWidget*).
    return ctx.windows().load<W>(QString::fromLatin1(W::kName), [&] { return new W(ctx, parent); });
}

} // namespace

BackupWindow* openBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    BackupWindow* w = loadWindow<BackupWindow>(ctx, host.owner());
    w->setWindowTitle(QStringLiteral("Yedek Oluşturma İşlemleri"));
    host.openModal(w);
    return w;
}

BackupWindow* openRestore(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    // With no parent, Qt does not delete this window together with the main window.
    BackupWindow* w = loadWindow<BackupWindow>(ctx, nullptr);
    w->setRestoreMode();
    w->showRestoreQuestion(true);
    w->setWindowTitle(QStringLiteral("Yedekten Geri Yükleme İşlemleri"));
    host.openBeside(w);
    return w;
}

UsersWindow* openUsers(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    UsersWindow* w = loadWindow<UsersWindow>(ctx, host.owner());
    host.openModal(w);
    return w;
}

SettingsWindow* openSettings(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    SettingsWindow* w = loadWindow<SettingsWindow>(ctx, host.owner());
    host.openModal(w);
    return w;
}

AutoBackupWindow* runAutomaticBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host)
{
    // The window ends the program itself, whether or not the copy worked.
    AutoBackupWindow* w = loadWindow<AutoBackupWindow>(ctx, host.owner());
    host.openModal(w);
    return w;
}

void installExtensions(kv::ui::AppContext& ctx)
{
    // The lambda keeps a reference to ctx, so ctx must outlive every call to mailPassword.
    ctx.extensions().mailPassword = [&ctx] { return mailPassword(ctx.secrets()); };
}

} // namespace kv::admin
