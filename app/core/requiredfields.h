#pragma once
// The fields a new document must have before it is stored, and the order in which they are
// checked.
#include <QString>

#include <functional>
#include <optional>

namespace kv::core {

enum class RequiredField {
    Counterparty, // where an incoming document came from, where an outgoing one went
    Summary,      // subject and summary
    Number,       // the document's own number
    Department,   // the own department it belongs to
    Kind,         // the document kind
};

// The required fields, in the order they are checked.
inline constexpr RequiredField kRequiredFields[] = {RequiredField::Counterparty, RequiredField::Summary,
                                                    RequiredField::Number, RequiredField::Department,
                                                    RequiredField::Kind};

// A required field is missing only when its text is empty: a text of blanks counts as filled.
bool isMissing(const QString& text);

// The first required field, in the order they are checked, whose text (`textOf`) is missing; none
// when every one is filled.
std::optional<RequiredField> firstMissingField(const std::function<QString(RequiredField)>& textOf);

} // namespace kv::core
