#pragma once
// The version check as the main window opens it, after its login and rights checks.
namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::update {

class VersionWindow;

// "Yeni Sürüm Kontrolü": the version check window, beside the program's windows (it outlives the
// main window, which then unloads); returns it.
VersionWindow* openVersionCheck(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host);

} // namespace kv::update
