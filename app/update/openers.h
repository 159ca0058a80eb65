#pragma once
// The version check as the main window opens it, after its login and rights checks.
namespace kv::ui {
class AppContext;
}

namespace kv::update {

// "Yeni Sürüm Kontrolü": the version check window, handed over (it outlives the main window).
// True when a window was handed over: the main window then unloads.
bool openVersionCheck(kv::ui::AppContext& ctx);

} // namespace kv::update
