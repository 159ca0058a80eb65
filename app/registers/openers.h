#pragma once
// The registers and printed reports as the rest of the program reaches them: the register windows
// (Form8 incoming, Form9 outgoing), opened by the main window after its login and rights checks,
// and the extension points this subsystem fills in the application context (the barcode label
// print and the register preview).
#include "core/direction.h"
#include "core/loginstate.h"

#include <QString>

namespace kv::ui {
class AppContext;
class ChildWindows;
}

namespace kv::registers {

class RegisterWindow;

// The register window of a direction with the login's period and department, shown through `host`
// (an open one comes up again with the new values); returns it.
RegisterWindow* openRegisterWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                                   const kv::core::LoginState& login);

// Fills the context's label print and register preview, which the other subsystems reach.
void installExtensions(kv::ui::AppContext& ctx);

} // namespace kv::registers
