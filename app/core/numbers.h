#pragma once
// How typed texts are read as numbers. Each rule is used where the program has always read a
// number that way; they differ on purpose (a stored counter takes at most 18 digits, a register's
// range any number of them, a year its leading digits only).
#include <QString>

#include <optional>

namespace kv::core {

// Digits only, blanks around ignored, at most 18 digits (so that any value fits a whole-number
// field); nothing for anything else ("abc", "4.5", "-3", empty, 19 digits).
std::optional<qint64> counterNumber(const QString& text);

// Digits only, blanks around ignored, any number of them (too many give the largest number);
// nothing for anything else ("abc", "-3", "1 2", empty).
std::optional<qint64> wholeNumber(const QString& text);

// The number formed by the digits at the start of a text, leading blanks and tabs skipped; 0 when
// the text does not begin with a digit ("2011abc" gives 2011, "abc" 0). Too many digits give the
// largest number.
qint64 numberAtStart(const QString& text);

// The number at the start of a text: blanks are skipped, a point is the decimal separator, an
// optional exponent (E or e) may follow, and the first character that cannot continue the number
// ends it. "12 gün" gives 12, "1,5" gives 1; "abc" and "" hold no number. A number too large for
// any reckoning ("1e400", "-1e400") is told apart from no number; one too small to tell from 0
// ("1e-400") is 0.
struct LeadingNumber {
    enum class Kind {
        None,     // the text does not begin with a number
        Number,   // a number, in `value`
        TooLarge, // beyond the largest number; `value` is infinity with the typed sign
    };
    Kind kind = Kind::None;
    double value = 0.0; // the number; 0 without one; infinity with the typed sign when too large

    bool tooLarge() const { return kind == Kind::TooLarge; }
};
LeadingNumber leadingNumber(const QString& text);

// A whole number with an optional sign, blanks around ignored, within the range of int ("+8",
// " -3 "); nothing for anything else ("7.5", "abc", empty).
std::optional<int> signedNumber(const QString& text);

} // namespace kv::core
