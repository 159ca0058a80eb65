#pragma once
// Statements of the register windows: the four selections of a direction's register (one day, a
// range of sequence numbers of the period, a range of entry dates, a month of a year), each as the
// window lists it and as its preview prints it, and the number of rows a selection gives.
//
// Every selection also keeps to the user's department when the login names one: the document's
// department field (NereyeAitOldugu) must begin with it, Turkish letter case ignored. Every value
// is a bound parameter.
#include "core/direction.h"
#include "data/database.h"

#include <QDate>
#include <QStringList>

namespace kv::data {

using kv::core::Direction;

enum class RegisterTab {
    Day,           // "Tarih": GirisTarih2 is the day's date key
    SequenceRange, // "Sıra Numarası": the period's documents with SiraNo from start to end
    DateRange,     // "Tarih Aralığı": GirisTarih2 from the first day's key to the last day's
    Month,         // "Ay": Ay is the month and Yil the year
};

struct RegisterSelection {
    RegisterTab tab = RegisterTab::Day;
    QDate day;                     // Day
    QDate from, to;                // DateRange
    qint64 period = 0;             // SequenceRange: the login's period read as a number
    qint64 startNo = 0, endNo = 0; // SequenceRange
    int month = 0;                 // Month: 1 ("Ocak") to 12 ("Aralık")
    qint64 year = 0;               // Month: the typed year read as a number
    QString department;            // empty: every department
};


// The fields of the register lists' eleven columns, in column order.
QStringList registerListFields(Direction d);

// The statement a register window lists a selection with: the eleven fields, in the list's order
// (the day and the date range by entry date and number, the others by number).
Statement registerListStatement(Direction d, const RegisterSelection& s);
// The eleven fields over no rows: what a list shows before its first list step.
Statement registerEmptyListStatement(Direction d);
// The statement its preview prints the same selection with: every field of the row, by entry date
// and number; the incoming register of a number range by number and entry date.
Statement registerPreviewStatement(Direction d, const RegisterSelection& s);

// How many rows `st` gives.
DbResult<qint64> countRows(Database& db, const Statement& st);

} // namespace kv::data
