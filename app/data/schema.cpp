#include "data/schema.h"

#include "core/turkish.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace kv::data {

namespace {

std::vector<FieldDef> documentFields()
{
    return {
        {"id", "INTEGER PRIMARY KEY"},
        {"SiraNo", "INTEGER"},
        {"GirisTarih", "TEXT"},
        {"GirisTarih2", "TEXT"},
        {"BelgeTarihi", "TEXT"},
        {"BelgeTarihi2", "TEXT"},
        {"Eki", "TEXT"},
        {"Ozu", "TEXT"},
        {"No", "TEXT"},
        {"NereyeAitOldugu", "TEXT"},
        {"DosyaNo", "TEXT"},
        {"Muamele", "TEXT"},
        {"Personel", "TEXT"},
        {"barkod", "TEXT"},
        {"Ay", "INTEGER"},
        {"Yil", "INTEGER"},
        {"ArsivNo", "TEXT"},
        {"x", "TEXT"},
        {"xx", "TEXT"},
        {"xxx", "TEXT"},
    };
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;
    auto incoming = documentFields();
    incoming.push_back({"NeredenGeldigi", "TEXT"});
    incoming.push_back({"Vade", "TEXT"});
    incoming.push_back({"VadeGunu", "TEXT"});
    incoming.push_back({"VadeGunu2", "TEXT"});
    t.push_back({"evrgelen", incoming});
    auto outgoing = documentFields();
    outgoing.push_back({"NereyeGittigi", "TEXT"});
    t.push_back({"evrgiden", outgoing});
    t.push_back({"evrgelensira", {{"sirano", "INTEGER"}}});
    t.push_back({"evrgidensira", {{"sirano", "INTEGER"}}});
    t.push_back({"ozetler", {{"ozet", "TEXT"}}});
    t.push_back({"kurumlar", {{"kurum", "TEXT"}}});
    t.push_back({"kurumlar2", {{"kurum", "TEXT"}}});
    t.push_back({"evrakcinsi", {{"cinsi", "TEXT"}}});
    t.push_back({"donemler", {{"yil", "TEXT"}}});
    t.push_back({"arsiv_kat", {{"kategori", "TEXT"}}});
    t.push_back({"arsiv_dolap", {{"dolap", "TEXT"}}});
    t.push_back({"arsiv_dosya", {{"dosya", "TEXT"}}});
    t.push_back({"User",
                 {{"Username", "TEXT"}, {"Name", "TEXT"}, {"Password", "TEXT"}, {"UserType", "TEXT"}}});
    t.push_back({"dgrayr",
                 {{"kurumismi", "TEXT"},
                  {"mailsunucu", "TEXT"},
                  {"mailport", "TEXT"},
                  {"mailadres", "TEXT"},
                  {"mailsifre", "TEXT"},
                  {"sunucu", "TEXT"},
                  {"port", "TEXT"},
                  {"parola", "TEXT"},
                  {"veritabani", "TEXT"},
                  {"oto_yedek", "TEXT"}}});
    t.push_back({"surum", {{"surum", "TEXT"}, {"vt_surum", "TEXT"}}});
    t.push_back({"arsiv",
                 {{"id", "INTEGER PRIMARY KEY"},
                  {"Tur", "TEXT"},
                  {"ArsivNo", "TEXT"},
                  {"SiraNo", "TEXT"},
                  {"Ay", "TEXT"},
                  {"Yil", "TEXT"},
                  {"BaslikKonu", "TEXT"},
                  {"Cinsi", "TEXT"},
                  {"Kategori", "TEXT"},
                  {"LocDolap", "TEXT"},
                  {"LocDosya", "TEXT"},
                  {"LocRaf", "TEXT"},
                  {"DosyaSiraNo", "TEXT"},
                  {"Notlar", "TEXT"},
                  {"ResimNo", "TEXT"}}});
    return t;
}

} // namespace

const std::vector<TableDef>& schemaTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef* findTable(const QString& name)
{
    for (const auto& t : schemaTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString canonicalField(const QString& table, const QString& field)
{
    const TableDef* t = findTable(table);
    if (!t)
        return {};
    for (const auto& f : t->fields)
        if (field.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(f.name);
    return {};
}

QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {

QString replaced(const QString& expr, char16_t from, char16_t to)
{
    return QStringLiteral("replace(%1,'%2','%3')").arg(expr, QString(QChar(from)), QString(QChar(to)));
}

// How many capitals of the fold table the first part folds; the second part folds the others.
// SQLite's parser takes at most about 28 nested calls in an index expression.
std::size_t firstPartCapitals() { return kv::core::caseFoldTable().size() / 2; }

// The name fields that are unique without regard to letter case.
struct NameKey {
    const char* table;
    const char* field;
};
constexpr NameKey kNameKeys[] = {
    {"User", "Username"},      {"ozetler", "ozet"},       {"kurumlar", "kurum"},
    {"kurumlar2", "kurum"},    {"evrakcinsi", "cinsi"},   {"donemler", "yil"},
    {"arsiv_kat", "kategori"}, {"arsiv_dolap", "dolap"}, {"arsiv_dosya", "dosya"},
};

const NameKey* nameKeyOf(const char* table)
{
    for (const NameKey& k : kNameKeys)
        if (qstrcmp(k.table, table) == 0)
            return &k;
    return nullptr;
}

QString keyColumn(const NameKey& k) { return QString::fromLatin1(k.field) + QLatin1String(kFoldKeySuffix); }

// The definition of the generated column that holds the first part of a name's fold.
QString keyColumnDefinition(const NameKey& k)
{
    return QStringLiteral("%1 TEXT GENERATED ALWAYS AS (%2) VIRTUAL")
        .arg(quoteIdentifier(keyColumn(k)), foldExpressionFirstPart(quoteIdentifier(QLatin1String(k.field))));
}

} // namespace

QString foldExpressionFirstPart(const QString& column)
{
    // The Turkish capitals İ and I before lower() (which knows only A-Z), then the first capitals of
    // the fold table.
    QString expr = QStringLiteral("lower(%1)").arg(replaced(replaced(column, 0x0130, u'i'), u'I', 0x0131));
    const auto& table = kv::core::caseFoldTable();
    for (std::size_t i = 0; i < firstPartCapitals(); ++i)
        expr = replaced(expr, table[i].upper, table[i].lower);
    return expr;
}

QString foldExpressionSecondPart(const QString& column)
{
    QString expr = column;
    const auto& table = kv::core::caseFoldTable();
    for (std::size_t i = firstPartCapitals(); i < table.size(); ++i)
        expr = replaced(expr, table[i].upper, table[i].lower);
    return expr;
}

std::vector<IndexDef> uniqueIndexes()
{
    std::vector<IndexDef> out;
    // One document per sequence number and period in each direction.
    out.push_back({QStringLiteral("ux_evrgelen_yil_sira"), QStringLiteral("CREATE UNIQUE INDEX ux_evrgelen_yil_sira ON evrgelen (Yil, SiraNo)")});
    out.push_back({QStringLiteral("ux_evrgiden_yil_sira"), QStringLiteral("CREATE UNIQUE INDEX ux_evrgiden_yil_sira ON evrgiden (Yil, SiraNo)")});
    // One picture number per archive number.
    out.push_back({QStringLiteral("ux_arsiv_no_resim"), QStringLiteral("CREATE UNIQUE INDEX ux_arsiv_no_resim ON arsiv (ArsivNo, ResimNo)")});
    // Names are unique without regard to letter case, folded as the searches fold them.
    for (const NameKey& k : kNameKeys) {
        const QString name = QStringLiteral("ux_%1_%2").arg(QString::fromLatin1(k.table).toLower(), QString::fromLatin1(k.field).toLower());
        out.push_back({name, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                                 .arg(name, quoteIdentifier(QLatin1String(k.table)),
                                      foldExpressionSecondPart(quoteIdentifier(keyColumn(k))))});
    }
    return out;
}

namespace {

// The indexes of a new file that only speed up the lists and searches.
std::vector<IndexDef> plainIndexes()
{
    std::vector<IndexDef> out;
    auto add = [&](const QString& name, const QString& definition) {
        out.push_back({name, QStringLiteral("CREATE INDEX %1 ON %2").arg(name, definition)});
    };
    add(QStringLiteral("ix_arsiv_no"), QStringLiteral("arsiv (ArsivNo, id)"));
    // Lists of a period, in sequence order and by entry date.
    for (const char* t : {"evrgelen", "evrgiden"}) {
        const QString table = QLatin1String(t);
        add(QStringLiteral("ix_%1_sira").arg(table), QStringLiteral("%1 (SiraNo)").arg(table));
        add(QStringLiteral("ix_%1_giris").arg(table), QStringLiteral("%1 (GirisTarih2, SiraNo)").arg(table));
        // The main window's lists: the period's text (the lists compare its beginning) and then
        // the sequence number, so that a period's documents are read in order without sorting.
        // The expression must stay exactly as the list statements write it.
        add(QStringLiteral("ix_%1_donem_sira").arg(table), QStringLiteral("%1 (CAST(Yil AS TEXT), SiraNo)").arg(table));
    }
    add(QStringLiteral("ix_evrgelen_vade"), QStringLiteral("evrgelen (VadeGunu2)"));
    return out;
}

} // namespace

QStringList createStatements()
{
    QStringList out;
    for (const auto& t : schemaTables()) {
        QStringList cols;
        for (const auto& f : t.fields) {
            const QString name = quoteIdentifier(QLatin1String(f.name));
            QString col = name + QLatin1Char(' ') + QLatin1String(f.type);
            // A whole-number field holds a whole number or nothing: a text that is not a number
            // is refused instead of being stored as text.
            if (qstrcmp(f.type, "INTEGER") == 0)
                col += QStringLiteral(" CHECK (typeof(%1) IN ('integer', 'null'))").arg(name);
            cols << col;
        }
        if (const NameKey* k = nameKeyOf(t.name))
            cols << keyColumnDefinition(*k);
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(QLatin1String(t.name)), cols.join(", "));
    }
    for (const IndexDef& ix : uniqueIndexes())
        out << ix.sql;
    for (const IndexDef& ix : plainIndexes())
        out << ix.sql;
    return out;
}

QStringList missingSchemaParts(const QSqlDatabase& db)
{
    QStringList missing;
    const QStringList present = db.tables(QSql::Tables);
    for (const auto& t : schemaTables()) {
        const QString name = QLatin1String(t.name);
        bool found = false;
        for (const QString& p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                found = true;
        if (!found) {
            missing << name;
            continue;
        }
        const QSqlRecord rec = db.record(name);
        for (const auto& f : t.fields)
            if (rec.indexOf(QLatin1String(f.name)) < 0)
                missing << name + QLatin1Char('.') + QLatin1String(f.name);
    }
    // The unique keys the program relies on, exactly as a new file defines them: a key that folds
    // names differently would let the searches and the keys disagree.
    QSqlQuery q(db);
    for (const NameKey& k : kNameKeys) {
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        q.addBindValue(QString::fromLatin1(k.table));
        if (q.exec() && q.next() && !q.value(0).toString().contains(keyColumnDefinition(k)))
            missing << QStringLiteral("anahtar sütunu %1.%2").arg(QLatin1String(k.table), keyColumn(k));
    }
    for (const IndexDef& ix : uniqueIndexes()) {
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
        q.addBindValue(ix.name);
        if (!q.exec() || !q.next() || q.value(0).toString() != ix.sql)
            missing << QStringLiteral("benzersiz dizin %1").arg(ix.name);
    }
    return missing;
}

QStringList unexpectedSchemaObjects(const QSqlDatabase& db)
{
    // The unique keys are checked, definition and all, by missingSchemaParts.
    QSet<QString> unique;
    for (const IndexDef& ix : uniqueIndexes())
        unique.insert(ix.name);
    const std::vector<IndexDef> plain = plainIndexes();
    auto isPlainIndex = [&](const QString& name, const QString& sql) {
        return std::any_of(plain.begin(), plain.end(), [&](const IndexDef& ix) { return ix.name == name && ix.sql == sql; });
    };
    QStringList extra;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger', 'view') "
                               "ORDER BY type, name"))) {
        extra << QStringLiteral("şema okunamadı");
        return extra;
    }
    while (q.next()) {
        const QString type = q.value(0).toString(), name = q.value(1).toString(), sql = q.value(2).toString();
        if (type == QLatin1String("index")) {
            if (!unique.contains(name) && !isPlainIndex(name, sql))
                extra << QStringLiteral("fazladan dizin %1").arg(name);
        } else if (type == QLatin1String("trigger")) {
            extra << QStringLiteral("fazladan tetikleyici %1").arg(name);
        } else {
            extra << QStringLiteral("fazladan görünüm %1").arg(name);
        }
    }
    return extra;
}

} // namespace kv::data
