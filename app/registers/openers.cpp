#include "registers/openers.h"

namespace kv::registers {

void openRegisterWindow(kv::ui::AppContext&, kv::ui::ChildWindows&, kv::core::Direction, const QString&, const QString&)
{
    // The register windows are not part of this build yet.
}

void installExtensions(kv::ui::AppContext&) {}

} // namespace kv::registers
