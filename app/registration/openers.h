#pragma once
// The registration windows as the main window opens them (it checks the login and the rights
// first): the opener writes the window's presets, shows it modally over the main window, which is
// activated again when the window closes, and returns it. The edit window is offered to the other
// subsystems through the context's extensions.
#include "core/direction.h"
#include "core/loginstate.h"

#include <QString>

#include <functional>

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::registration {

class EntryWindow;

// "Gelen Evrak Kayıt" / "Giden Evrak Kayıt": the entry window with the login's user and period;
// `refreshList` runs after each save that registers another document.
EntryWindow* openEntryWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                             const kv::core::LoginState& login, std::function<void()> refreshList);

// Fills the context's edit window: the edit window with the presets of the main window's edit
// confirmation.
void installExtensions(kv::ui::AppContext& ctx);

} // namespace kv::registration
