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

// An SQL expression that folds `column` the Turkish way using only SQLite's own functions (İ->i,
// I->ı, ASCII lower-case, then the other Turkish capitals), so that the file stays usable from the
// plain sqlite3 shell. Used by the unique indexes on names.
QString builtinFoldExpression(const QString& column);

// Statements that create every table and index of a new file.
QStringList createStatements();

// Version of the database layout, kept in surum.vt_surum.
inline constexpr const char* kSchemaVersion = "1";

// Names of what the file lacks (tables as "t", fields as "t.f"); empty when the file holds every
// table and field of the schema.
QStringList missingSchemaParts(const QSqlDatabase& db);

} // namespace kv::data
