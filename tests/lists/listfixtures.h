#pragma once
// The registers the list tests read: documents of 2011 in both directions with the texts the
// searches look for, numbered runs, and a few helpers.
#include "data/documents.h"
#include "data/listsource.h"
#include "support/documents.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>

namespace kv::test::lists {

using namespace kv::data;
using kv::test::TestDatabase;


QList<int> numbers(ListSource& list)
{
    list.fetchAll();
    QList<int> out;
    for (int i = 0; i < list.rowCount(); ++i)
        out << list.valueAt(i, "SiraNo").toInt();
    return out;
}

QList<int> sorted(QList<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

void add(TestDatabase& t, Direction d, int yil, int sira, QVariantMap fields = {})
{
    QVERIFY(kv::test::insertDocument(*t, d, yil, sira, fields) >= 0);
}

// Documents of 2011 numbered 1-25, 100-102 and 200 in both directions (inserted out of order), a
// few with texts that the searches look for, and one of 2010.
void fillSearchRegister(TestDatabase& t)
{
    QVERIFY(t->begin().ok());
    QList<int> order;
    for (int i = 25; i >= 1; --i)
        order << i;
    order << 200 << 101 << 100 << 102;
    for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const QString inst = d == Direction::Incoming ? "NeredenGeldigi" : "NereyeGittigi";
        for (int n : order) {
            QVariantMap f{{"GirisTarih", "2011-02-01"}, {"BelgeTarihi", "2011-02-01"}, {inst, "KURUM X"},
                          {"barkod", QString("01022011%1").arg(n)}};
            if (n == 3)
                f = {{"Ozu", "%50 İNDİRİM"}, {inst, "ANKARA VALİLİĞİ\r\nİZMİR VALİLİĞİ"}, {"GirisTarih", "2011-03-15"},
                     {"BelgeTarihi", "2011-01-15"}, {"barkod", "150320113"}};
            if (n == 4)
                f = {{"Ozu", "O'NUN DOSYASI_A"}, {inst, "İZMİR VALİLİĞİ"}, {"GirisTarih", "2011-04-15"},
                     {"BelgeTarihi", "2011-04-02"}, {"barkod", "150420114"}};
            if (n == 5)
                f = {{"Ozu", "ılık su ISITMA"}, {inst, "ANKARA VALİLİĞİ"}, {"GirisTarih", "2011-03-16"},
                     {"BelgeTarihi", "2011-03-01"}, {"NereyeAitOldugu", "MALİ İŞLER"}};
            if (n == 6)
                f = {{"Ozu", "a*b"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}, {"GirisTarih", "2011-02-01"}};
            add(t, d, 2011, n, f);
        }
        add(t, d, 2010, 1, {{"Ozu", "%50 ESKİ"}, {inst, "İZMİR VALİLİĞİ"}, {"GirisTarih", "2010-03-15"}});
    }
    QVERIFY(t->commit().ok());
}

// Open descriptors of this process that point at `path`.
int openDescriptors(const QString& path)
{
    int n = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            ++n;
    return n;
}

void fillNumbers(TestDatabase& t, int count)
{
    QVERIFY(t->begin().ok());
    for (int i = 1; i <= count; ++i)
        add(t, Direction::Incoming, 2011, i);
    QVERIFY(t->commit().ok());
}

// Collects the engine errors the database reports while it lives.
// (The lists made on the database report through the same reporter, also after it is closed.)
struct ReportedErrors {
    QList<DbError> errors;
    std::shared_ptr<ErrorReporter> reporter;
    explicit ReportedErrors(Database& db) : reporter(db.errorReporter())
    {
        *reporter = [this](const DbError& e) { errors << e; };
    }
    ~ReportedErrors() { *reporter = {}; }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;
};

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}


} // namespace kv::test::lists
