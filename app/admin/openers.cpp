#include "admin/openers.h"

namespace kv::admin {

// The administration windows are not part of this build yet.
void openBackup(kv::ui::AppContext&, kv::ui::ChildWindows&) {}
bool openRestore(kv::ui::AppContext&) { return false; }
void openUsers(kv::ui::AppContext&, kv::ui::ChildWindows&) {}
void openSettings(kv::ui::AppContext&, kv::ui::ChildWindows&) {}

void runAutomaticBackup(kv::ui::AppContext&, kv::ui::ChildWindows&, std::function<void()> done)
{
    // Without the backup window closing goes on without a backup.
    if (done)
        done();
}

} // namespace kv::admin
