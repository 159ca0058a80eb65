/*
 * Implements the program's number readers. leadingNumber scans free-typed text into a double, and
 * numberAtStart reads leading digits, saturating on overflow. counterNumber, wholeNumber and
 * signedNumber accept only a whole trimmed text. wholeNumber reuses numberAtStart after
 * digitsWithin has checked the text, so an overlong number saturates instead of failing.
 */
#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace kv::core {

namespace {

// Only space, tab, newline and carriage return count as blanks; any other whitespace ends the
// number.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

} // namespace

LeadingNumber leadingNumber(const QString& text)
{
    // Collect the characters of the number, skipping blanks wherever they stand.
    QString digits;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    // Blanks are skipped after the sign and between digits too, so "- 5" reads as -5 and "1 2" as
    // 12.
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        digits += text.at(i);
        ++i;
    }
    bool anyDigit = false;
    bool seenPoint = false;
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            anyDigit = true;
            ++i;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
            ++i;
        } else {
            break;
        }
    }
    // A sign or a point alone, such as "-" or ".", holds no number.
    if (!anyDigit)
        return {};
    // Optional exponent: only taken when at least one digit follows.
    skipBlanks();
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        // The exponent is scanned with j, not i, so an exponent without digits ("5e", "5e+") is
        // dropped and the number stays 5.
        int j = i + 1;
        QString exp = QStringLiteral("e");
        while (j < n && isBlank(text.at(j)))
            ++j;
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            exp += text.at(j++);
        bool expDigit = false;
        for (;;) {
            while (j < n && isBlank(text.at(j)))
                ++j;
            if (j < n && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9')) {
                exp += text.at(j++);
                expDigit = true;
            } else {
                break;
            }
        }
        if (expDigit)
            digits += exp;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (ok && std::isfinite(v))
        return {LeadingNumber::Kind::Number, v == 0.0 ? 0.0 : v}; // no negative zero
    // The text is a well-formed number here: out of range, beyond the largest (infinity) or
    // beneath the smallest (0).
    if (std::isinf(v))
        return {LeadingNumber::Kind::TooLarge, v};
    return {LeadingNumber::Kind::Number, 0.0};
}

qint64 numberAtStart(const QString& text)
{
    int i = 0;
    // Only spaces and tabs are skipped here, unlike leadingNumber, which also skips newlines and
    // carriage returns.
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    qint64 n = 0;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        // Once n * 10 + digit would pass the qint64 maximum, n stays at the maximum: twenty nines
        // give 9223372036854775807.
        n = n > (kMax - digit) / 10 ? kMax : n * 10 + digit;
    }
    return n;
}

namespace {

// The text without its blanks around when it is made of the digits 0 to 9 only; empty otherwise.
QString digitsWithin(const QString& text)
{
    const QString t = text.trimmed();
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return t;
}

} // namespace

std::optional<qint64> counterNumber(const QString& text)
{
    const QString t = digitsWithin(text);
    // Eighteen nines stay below the qint64 maximum of about 9.2e18, so toLongLong cannot overflow
    // here.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    return t.toLongLong();
}

std::optional<qint64> wholeNumber(const QString& text)
{
    const QString t = digitsWithin(text);
    if (t.isEmpty())
        return std::nullopt;
    // t holds digits only, so numberAtStart reads all of it, saturating when it is too long.
    return numberAtStart(t);
}

std::optional<int> signedNumber(const QString& text)
{
    bool ok = false;
    // toInt fails on a value outside int and on any text with a point or other characters, which
    // gives nothing.
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace kv::core
