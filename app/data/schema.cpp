#include "data/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

QString builtinFoldExpression(const QString& column)
{
    // Turkish capitals first (İ -> i, I -> ı), then SQLite's lower() for ASCII, then the capitals
    // that lower() leaves alone.
    static const std::pair<const char*, const char*> before[] = {{"İ", "i"}, {"I", "ı"}};
    static const std::pair<const char*, const char*> after[] = {
        {"Ç", "ç"}, {"Ğ", "ğ"}, {"Ö", "ö"}, {"Ş", "ş"}, {"Ü", "ü"}, {"Â", "â"}, {"Î", "î"}, {"Û", "û"}};
    QString expr = column;
    for (const auto& [from, to] : before)
        expr = QStringLiteral("replace(%1,'%2','%3')").arg(expr, QString::fromUtf8(from), QString::fromUtf8(to));
    expr = QStringLiteral("lower(%1)").arg(expr);
    for (const auto& [from, to] : after)
        expr = QStringLiteral("replace(%1,'%2','%3')").arg(expr, QString::fromUtf8(from), QString::fromUtf8(to));
    return expr;
}

QStringList createStatements()
{
    QStringList out;
    for (const auto& t : schemaTables()) {
        QStringList cols;
        for (const auto& f : t.fields)
            cols << quoteIdentifier(QLatin1String(f.name)) + QLatin1Char(' ') + QLatin1String(f.type);
        out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(QLatin1String(t.name)), cols.join(", "));
    }
    // One document per sequence number and period in each direction.
    out << QStringLiteral("CREATE UNIQUE INDEX ux_evrgelen_yil_sira ON evrgelen (Yil, SiraNo)");
    out << QStringLiteral("CREATE UNIQUE INDEX ux_evrgiden_yil_sira ON evrgiden (Yil, SiraNo)");
    // One picture number per archive number.
    out << QStringLiteral("CREATE UNIQUE INDEX ux_arsiv_no_resim ON arsiv (ArsivNo, ResimNo)");
    out << QStringLiteral("CREATE INDEX ix_arsiv_no ON arsiv (ArsivNo, id)");
    // Names are unique without regard to Turkish letter case.
    const std::pair<const char*, const char*> names[] = {
        {"User", "Username"},    {"ozetler", "ozet"},       {"kurumlar", "kurum"},
        {"kurumlar2", "kurum"},  {"evrakcinsi", "cinsi"},   {"donemler", "yil"},
        {"arsiv_kat", "kategori"}, {"arsiv_dolap", "dolap"}, {"arsiv_dosya", "dosya"},
    };
    for (const auto& [table, field] : names) {
        out << QStringLiteral("CREATE UNIQUE INDEX ux_%1_%2 ON %3 (%4)")
                   .arg(QString::fromLatin1(table).toLower(), QString::fromLatin1(field).toLower(),
                        quoteIdentifier(QLatin1String(table)),
                        builtinFoldExpression(quoteIdentifier(QLatin1String(field))));
    }
    // Lists of a period, in sequence order and by entry date.
    for (const char* t : {"evrgelen", "evrgiden"}) {
        out << QStringLiteral("CREATE INDEX ix_%1_sira ON %1 (SiraNo)").arg(QLatin1String(t));
        out << QStringLiteral("CREATE INDEX ix_%1_giris ON %1 (GirisTarih2, SiraNo)").arg(QLatin1String(t));
        // The main window's lists: the period's text (the lists compare its beginning) and then
        // the sequence number, so that a period's documents are read in order without sorting.
        // The expression must stay exactly as the list statements write it.
        out << QStringLiteral("CREATE INDEX ix_%1_donem_sira ON %1 (CAST(Yil AS TEXT), SiraNo)").arg(QLatin1String(t));
    }
    out << QStringLiteral("CREATE INDEX ix_evrgelen_vade ON evrgelen (VadeGunu2)");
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
    return missing;
}

} // namespace kv::data
