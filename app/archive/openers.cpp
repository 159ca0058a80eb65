#include "archive/openers.h"

namespace kv::archive {

bool available() { return false; }

void openStandaloneArchive(kv::ui::AppContext&, kv::ui::ChildWindows&, const QString&)
{
    // The archive window is not part of this build yet.
}

void installExtensions(kv::ui::AppContext&) {}

} // namespace kv::archive
