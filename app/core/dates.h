#pragma once
// Date texts and the numbers made from them.
//
// A date is shown as dd.mm.yyyy. Its date key is the 8-character text yyyymmdd, so that keys sort
// and compare as text in date order. A document's barcode is the entry date's ddmmyyyy digits
// followed by its sequence number; its archive number is the entry date's key followed by the
// sequence number.
#include <QDate>
#include <QString>

namespace kv::core {

// dd.mm.yyyy
QString dateText(const QDate& d);
// Parses dd.mm.yyyy (one- or two-digit day and month accepted); invalid QDate on failure.
QDate parseDateText(const QString& text);

// The date key of a dd.mm.yyyy text: characters 7-10, then 4-5, then 1-2 (positions counted from
// 1). A text shorter than ten characters gives what its characters allow, never a crash.
QString dateKey(const QString& dateText);
QString dateKey(const QDate& d);

// Stored form of a date field (ISO yyyy-MM-dd) and back.
QString isoDate(const QDate& d);
QDate fromIsoDate(const QString& iso);
// A stored date value (ISO text, or anything QDate understands) as dd.mm.yyyy; empty when empty.
QString displayDate(const QString& stored);

// Characters 4 and 5 of a dd.mm.yyyy text: the two-digit month.
QString monthOf(const QString& dateText);

// ddmmyyyy + sequence number.
QString barcodeText(const QString& entryDateText, qint64 sequenceNo);
// yyyymmdd + sequence number.
QString archiveNumber(const QString& entryDateText, qint64 sequenceNo);

// Turkish weekday name of a date ("Pazartesi" ... "Pazar").
QString turkishWeekday(const QDate& d);

} // namespace kv::core
