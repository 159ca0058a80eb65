#pragma once
// Due dates of incoming documents: a period in days, typed freely, added to a start date.
#include <QDate>
#include <QString>

namespace kv::core {

// The number at the start of a text: blanks are skipped, a point is the decimal separator, an
// optional exponent (E or e) may follow, and the first character that cannot continue the number
// ends it. A text without a leading number gives 0. "12 gün" gives 12, "1,5" gives 1, "abc" 0.
double leadingNumber(const QString& text);

// A number as the period box shows it: whole numbers without decimals, others with a point.
QString numberText(double n);

struct DueDate {
    QString periodText; // the period box's text after normalisation
    bool ok = false;    // false when no valid date results
    QDate date;         // start + period (period rounded half to even to whole days)
    QString dateText;   // dd.mm.yyyy, empty when !ok
    QString weekday;    // Turkish weekday name, empty when !ok
};

// Normalises `periodText` and adds the period to `start`. A result outside the years 100 to 9999
// is not a valid date.
DueDate calculateDueDate(const QDate& start, const QString& periodText);

// The message shown when no valid due date results (critical icon, program title).
inline constexpr const char* kDueDateErrorText = "Hata! Lütfen giriş kontrol edin!";

} // namespace kv::core
