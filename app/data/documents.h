#pragma once
// Statements over the incoming and outgoing document tables: the default list of the main window
// and its searches.
//
// Every list keeps to the login's period and department. The period condition is written so that
// SQLite walks the (CAST(Yil AS TEXT), SiraNo) index in sequence order: the rows whose period text
// equals the login period come from one index range already sorted, and the rows whose period text
// merely begins with it (none in an ordinary file) from a second range, merged in order. The first
// screen of a list is then read without sorting the period.
#include "data/database.h"
#include "data/settings.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace kv::data {

enum class SortOrder { Ascending, Descending };

// The filters every main-window list carries, from the login state.
struct LoginFilter {
    QString period;     // txtYear
    QString department; // txtSube; empty: every department
};

// The default list of a direction: its documents whose period (Yil) begins with the login period and,
// unless the department is empty, whose department field begins with the login department (Turkish
// case ignored; a document of several departments, one per line, through its first line only; an
// empty department matches every row, rows without a department included); by SiraNo.
Statement defaultListStatement(Direction d, const QString& period, const QString& department,
                               SortOrder order = SortOrder::Ascending);
inline Statement defaultListStatement(Direction d, const LoginFilter& login, SortOrder order = SortOrder::Ascending)
{
    return defaultListStatement(d, login.period, login.department, order);
}

// ---- Searches -----------------------------------------------------------------------------------

enum class SearchOrder { None, BySequence };
// What a search compares. Dates are compared by their dd.mm.yyyy text, SiraNo by its digits, the
// institution by the whole field (of several lines, the first line begins it).
enum class SearchField { Summary, SequenceNo, EntryDate, DocumentDate, Institution, Barcode };

// One item of a field chooser.
struct SearchItem {
    QString caption; // the item's text in the chooser
    SearchField field;
    MatchKind match;
    SearchOrder order;
    bool institutionList; // the text is picked from the institution list rather than typed
};

// The seven items of the direction's field chooser, in their order.
const std::vector<SearchItem>& searchItems(Direction d);
// The index of the item whose caption equals `chooserText` exactly (letter case included); -1
// when none does.
int findSearchItem(Direction d, const QString& chooserText);
// The caption the field chooser shows at start.
QString initialSearchCaption();
// The table field an item compares.
QString searchFieldName(Direction d, SearchField field);

// The statement of a search with the text `text`: the item's comparison (every typed character,
// % _ ' * included, is part of the value; Turkish letter case ignored), the login's period and
// department, and the item's ordering. An empty text gives the default list, ascending.
Statement searchStatement(Direction d, const SearchItem& item, const QString& text, const LoginFilter& login);

// ---- Due-date list, today's documents, the report-style list ----------------------------------

// The incoming documents of the login's period and department whose due date key (VadeGunu2) lies
// between the two keys, both included; by entry date, then SiraNo. Rows without a due date never
// match.
Statement dueListStatement(const LoginFilter& login, const QString& lowerKey, const QString& upperKey);
// The direction's documents of the login's period and department entered on `day`, by entry date.
Statement todayListStatement(Direction d, const LoginFilter& login, const QDate& day);
// The same rows for the day's printed register, by entry date, then SiraNo.
Statement dailyRegisterStatement(Direction d, const LoginFilter& login, const QDate& day);
// The main window's report-style list: the incoming documents whose period, as text, equals the
// login period as a whole, of the login department (beginning, as in the default list); by SiraNo.
Statement reportListStatement(const LoginFilter& login);

// Deletes the document row with this id and nothing else (its archive pages stay). DbError::Gone
// when no such row is left.
DbError deleteDocument(Database& db, Direction d, qint64 id);

} // namespace kv::data
