#include "core/duedate.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <cmath>

namespace kv::core {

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
    const LeadingNumber typed = leadingNumber(periodText);
    if (typed.tooLarge()) {
        // Too large a period is no valid date, not a period of 0: the box keeps what was typed.
        out.periodText = periodText;
        return out;
    }
    out.periodText = numberText(typed.value);
    const LeadingNumber shown = leadingNumber(out.periodText);
    const double n = shown.value;
    // No date of the years 100 to 9999 lies further than this from any other.
    constexpr double kMaxDays = 4.0e6;
    if (!start.isValid() || shown.tooLarge() || !std::isfinite(n) || std::fabs(n) > kMaxDays)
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
