#include "update/openers.h"

namespace kv::update {

bool openVersionCheck(kv::ui::AppContext&)
{
    // The version check is not part of this build yet.
    return false;
}

} // namespace kv::update
