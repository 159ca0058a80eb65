#pragma once
// Due dates of incoming documents: a period in days, typed freely, added to a start date.
#include <QDate>
#include <QString>

namespace kv::core {

// A number as the period box shows it: whole numbers without decimals, others with a point.
QString numberText(double n);

struct DueDate {
    QString periodText; // the period box's text after normalisation; as typed when its number is
                        // too large to be read (then !ok)
    bool ok = false;    // false when no valid date results
    QDate date;         // start + period (period rounded half to even to whole days)
    QString dateText;   // dd.mm.yyyy, empty when !ok
    QString weekday;    // Turkish weekday name, empty when !ok
};

// Normalises `periodText` and adds the period to `start`. A result outside the years 100 to 9999
// is not a valid date, nor is a period too large to be read ("1e400", "-1e400").
DueDate calculateDueDate(const QDate& start, const QString& periodText);

// The message shown when no valid due date results (critical icon, program title).
inline constexpr const char* kDueDateErrorText = "Hata! Lütfen giriş kontrol edin!";

} // namespace kv::core
