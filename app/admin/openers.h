#pragma once
// The administration windows as the main window opens them, after its login and rights checks:
// backup, restore, users, settings and the automatic backup on closing.
#include <QString>

#include <functional>

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::admin {

class AutoBackupWindow;
class BackupWindow;
class SettingsWindow;
class UsersWindow;

// Each opener shows its window and returns it.
// "Yedek Oluştur": the backup window, modally over the main window.
BackupWindow* openBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Yedekten Yükle": the backup window in restore mode, beside the program's windows: it outlives
// the main window, which then unloads.
BackupWindow* openRestore(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Kullanıcı Ekle": the users window, modally.
UsersWindow* openUsers(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Ayarlar": the settings window, modally.
SettingsWindow* openSettings(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Kapat": the automatic backup, modally; it ends the program itself, whether or not the copy
// worked.
AutoBackupWindow* runAutomaticBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);

// Fills the context's mail password (read from the secret store).
void installExtensions(kv::ui::AppContext& ctx);

} // namespace kv::admin
