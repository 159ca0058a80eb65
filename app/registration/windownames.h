#pragma once
// The names under which the registration windows are loaded (one of each at a time).
#include "core/direction.h"
#include "data/lookups.h"

#include <QString>

namespace kv::registration {

// Form2 (incoming) / Form3 (outgoing).
inline QString entryWindowName(kv::core::Direction d)
{
    return kv::core::isIncoming(d) ? QStringLiteral("Form2") : QStringLiteral("Form3");
}
// Form6 (incoming) / Form10 (outgoing).
inline QString editWindowName(kv::core::Direction d)
{
    return kv::core::isIncoming(d) ? QStringLiteral("Form6") : QStringLiteral("Form10");
}
// Form4 summaries, Form5 institutions, Form7 departments, Form11 document kinds.
inline QString pickListName(kv::data::Lookup list)
{
    switch (list) {
    case kv::data::Lookup::Summaries: return QStringLiteral("Form4");
    case kv::data::Lookup::Institutions: return QStringLiteral("Form5");
    case kv::data::Lookup::Departments: return QStringLiteral("Form7");
    default: return QStringLiteral("Form11");
    }
}

} // namespace kv::registration
