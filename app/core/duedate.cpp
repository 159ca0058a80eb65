#include "core/duedate.h"

#include "core/dates.h"

#include <cmath>

namespace kv::core {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

} // namespace

double leadingNumber(const QString& text)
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
    if (!anyDigit)
        return 0.0;
    // Optional exponent: only taken when at least one digit follows.
    skipBlanks();
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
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
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v == 0.0 ? 0.0 : v; // no negative zero
}

QString numberText(double n)
{
    if (!std::isfinite(n))
        return QStringLiteral("0");
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        return QString::number(qint64(n));
    QString s = QString::number(n, 'g', 15);
    return s.toUpper();
}

DueDate calculateDueDate(const QDate& start, const QString& periodText)
{
    DueDate out;
    out.periodText = numberText(leadingNumber(periodText));
    const double n = leadingNumber(out.periodText);
    // No date of the years 100 to 9999 lies further than this from any other.
    constexpr double kMaxDays = 4.0e6;
    if (!start.isValid() || !std::isfinite(n) || std::fabs(n) > kMaxDays)
        return out;
    const qint64 days = qint64(std::nearbyint(n));
    const QDate due = start.addDays(days);
    if (!due.isValid() || due.year() < 100 || due.year() > 9999)
        return out;
    out.ok = true;
    out.date = due;
    out.dateText = kv::core::dateText(due);
    out.weekday = turkishWeekday(due);
    return out;
}

} // namespace kv::core
