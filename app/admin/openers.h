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

// "Yedek Oluştur": the backup window, modally over the main window.
void openBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Yedekten Yükle": the backup window in restore mode, handed over (it outlives the main window).
// True when a window was handed over: the main window then unloads.
bool openRestore(kv::ui::AppContext& ctx);
// "Kullanıcı Ekle": the users window, modally.
void openUsers(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Ayarlar": the settings window, modally.
void openSettings(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);
// "Kapat": the automatic backup, modally; it ends the program itself, whether or not the copy
// worked.
void runAutomaticBackup(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);

// Fills the context's mail password (read from the secret store).
void installExtensions(kv::ui::AppContext& ctx);

} // namespace kv::admin
