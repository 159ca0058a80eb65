#include "core/duelist.h"

#include "core/dates.h"
#include "core/duedate.h"
#include "core/numbers.h"

#include <cmath>

namespace kv::core {

qint64 dueListDays(const QString& daysText)
{
    // Further than any date can reach: the upper bound is clamped below anyway.
    constexpr qint64 kFarthest = 4000000;
    const LeadingNumber typed = leadingNumber(daysText);
    if (typed.value <= 0) // no number, 0, or negative (however large)
        return 0;
    if (typed.tooLarge() || typed.value > double(kFarthest))
        return kFarthest;
    return qint64(std::nearbyint(typed.value));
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
