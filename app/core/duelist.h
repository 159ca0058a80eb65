#pragma once
// The bounds of the due-date list: documents due from today up to a number of days ahead, both
// days included, as date keys (yyyymmdd) that compare as text.
#include <QDate>
#include <QString>

namespace kv::core {

// The number of days typed into the days box, read like the due periods of the entry windows: the
// number at the start of the text ("abc" and "" give 0), to whole days, halves to even. A negative
// number gives 0: the list then runs from today to today, never to a day before its start. A
// number too large to be read ("1e400") reaches as far as any date can, like any other number
// beyond the last date; "-1e400" is negative.
qint64 dueListDays(const QString& daysText);

struct DueListBounds {
    QString lower; // date key of today
    QString upper; // date key of today + the days; never after 31.12.9999
};

DueListBounds dueListBounds(const QDate& today, const QString& daysText);

} // namespace kv::core
