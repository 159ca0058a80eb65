/*
 * Checks the fields in kRequiredFields order and stops at the first empty one, so textOf is called
 * only up to that field.
 */
#include "core/requiredfields.h"

namespace kv::core {

bool isMissing(const QString& text) { return text.isEmpty(); }

std::optional<RequiredField> firstMissingField(const std::function<QString(RequiredField)>& textOf)
{
    for (const RequiredField f : kRequiredFields)
        if (isMissing(textOf(f)))
            return f;
    return std::nullopt;
}

} // namespace kv::core
