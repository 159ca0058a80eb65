/*
 * One process-wide Services record, built on the first call.
 */
#include "core/services.h"

namespace kv::core {

Services& services()
{
    static Services s;
    return s;
}

} // namespace kv::core
