#include "core/duelist.h"

#include "core/dates.h"
#include "core/duedate.h"
#include "core/numbers.h"

#include <cmath>

namespace kv::core {

qint64 dueListDays(const QString& daysText)
{
    const double n = leadingNumber(daysText);
    if (!std::isfinite(n) || n <= 0)
        return 0;
    // Further than any date can reach: the upper bound is clamped below anyway.
    constexpr double kFarthest = 4000000.0;
    return qint64(std::nearbyint(std::min(n, kFarthest)));
}

DueListBounds dueListBounds(const QDate& today, const QString& daysText)
{
    static const QDate kLast(9999, 12, 31);
    QDate upper = today.addDays(dueListDays(daysText));
    if (!upper.isValid() || upper > kLast)
        upper = kLast;
    return {dateKey(today), dateKey(upper)};
}

} // namespace kv::core
