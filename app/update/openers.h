#pragma once
// The version check as the main window opens it, after its login and rights checks.
namespace kv::ui {
class AppContext;
}

namespace kv::update {

class VersionWindow;

// "Yeni Sürüm Kontrolü": the version check window, handed over (it outlives the main window, which
// then unloads); returns it.
VersionWindow* openVersionCheck(kv::ui::AppContext& ctx);

} // namespace kv::update
