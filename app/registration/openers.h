#pragma once
// The registration windows as the main window opens them (it checks the login and the rights
// first): each opener writes the window's presets, shows it modally over the main window, which is
// activated again when the window closes, and returns it.
#include "core/direction.h"
#include "core/loginstate.h"

#include <QString>
#include <functional>

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::registration {

class EditWindow;
class EntryWindow;

// "Gelen Evrak Kayıt" / "Giden Evrak Kayıt": the entry window with the login's user and period;
// `refreshList` runs after each save that registers another document.
EntryWindow* openEntryWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                             const kv::core::LoginState& login, std::function<void()> refreshList);
// The edit window of the document with the sequence number `siraNo` in the login's period, for the
// login's user; `afterClose` runs once it has closed, before the main window's activation.
EditWindow* openEditWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                           const QString& siraNo, const kv::core::LoginState& login,
                           std::function<void()> afterClose = {});

} // namespace kv::registration
