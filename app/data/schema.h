#pragma once
// The tables and fields of the database file.
//
// The program itself never creates or alters a table; kalvesta-initdb builds a new file from the
// statements below, and the program checks an opened file against the same description.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv::data {

struct FieldDef {
    const char* name;
    const char* type; // "INTEGER" or "TEXT"
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
};

const std::vector<TableDef>& schemaTables();
const TableDef* findTable(const QString& name);
// The field as the schema spells it (names are matched without regard to case); empty if unknown.
QString canonicalField(const QString& table, const QString& field);

// `"name"`: identifiers are always quoted ("No", "User").
QString quoteIdentifier(const QString& name);

// The fold of kv::core::foldCase in SQL, made from SQLite's own lower() and replace() so that the
// file stays usable from the plain sqlite3 shell. It comes in two parts, since SQLite's parser
// takes only so many nested calls in one expression: each name field that is unique without
// regard to case (User.Username and the one field of every lookup list) has a generated column
// `<field>_anahtar` holding the first part, and its unique index folds that column with the second.
inline constexpr const char* kFoldKeySuffix = "_anahtar";
QString foldExpressionFirstPart(const QString& column);
QString foldExpressionSecondPart(const QString& column);

// A unique index the program relies on, with the statement that creates it.
struct IndexDef {
    QString name;
    QString sql;
};
std::vector<IndexDef> uniqueIndexes();

// Statements that create every table and index of a new file.
QStringList createStatements();

// Version of the database layout, kept in surum.vt_surum.
inline constexpr const char* kSchemaVersion = "2";

// Names of what the file lacks (tables as "t", fields as "t.f", unique indexes and the name keys'
// generated columns that are missing or defined otherwise as "benzersiz dizin <name>" and
// "anahtar sütunu t.c"); empty when the file holds every table, field and unique key of the schema.
QStringList missingSchemaParts(const QSqlDatabase& db);

// Names of what a new file of this layout does not hold: any trigger or view ("fazladan
// tetikleyici <name>", "fazladan görünüm <name>") and any index but the program's own, each with
// the definition a new file gives it ("fazladan dizin <name>"). A trigger or view of a file runs
// inside every statement the program sends, so the program refuses such a file. Empty when there
// is none.
QStringList unexpectedSchemaObjects(const QSqlDatabase& db);

} // namespace kv::data
