// Times the main window's lists on a large register: the default list in both orders, a
// department user's default list, and a keystroke of every search item, from loading the statement
// until the first screen of rows can be drawn (ListSource, as the window uses it), next to the same
// statement read through the SQLite C API for the same rows.
//
//   kalvesta-bench-lists [--file PATH] [--runs N] [--period YYYY]
//
// The register file (1,000,000 documents) is generated on first use and kept for later runs.
#include "benchsupport.h"
#include "core/turkish.h"
#include "data/documents.h"
#include "data/listsource.h"
#include "register.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace kv::data;

using kv::bench::median;
using kv::bench::timeMs;

namespace {

// Caps how many leading rows each run turns into strings; a list with fewer rows, say 12, draws
// only those 12.
constexpr int kScreenRows = 40; // rows of the grid's first screen

// The statement through the C API: prepare, bind, step `rows` rows reading every column (and on to
// the end of the result when the list found its end).
double direct(sqlite3* db, const Statement& st, int rows, bool toEnd, long long* sink)
{
    // The timer starts before prepare, so the direct time covers preparing and binding as well as
    // stepping, like the list time does.
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    // A statement that fails to prepare gives -1, and main then shows a ratio of 0 for that case.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    // Parameters are numbered from 1 in SQLite, hence i + 1. Int and LongLong values bind as
    // integers and anything else binds as UTF-8 text.
    for (int i = 0; i < st.binds.size(); ++i) {
        const QVariant& v = st.binds.at(i);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        else {
            const QByteArray b = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since `b` is destroyed at the end of
            // this block.
            sqlite3_bind_text(s, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    const int cols = sqlite3_column_count(s);
    // Without toEnd, the step is skipped once r reaches rows, so exactly `rows` rows are fetched
    // (for example 40). With toEnd it steps until SQLITE_DONE.
    for (int r = 0; (r < rows || toEnd) && sqlite3_step(s) == SQLITE_ROW; ++r)
        for (int c = 0; c < cols; ++c) {
            // Asking for the text makes SQLite produce it for non-text columns too, and adding the
            // byte count to sink keeps every read in use.
            sqlite3_column_text(s, c);
            *sink += sqlite3_column_bytes(s, c);
        }
    sqlite3_finalize(s);
    return t.nsecsElapsed() / 1e6;
}

// One timed row of the table: its label and the statement that both readers run.
struct Case {
    QString label;
    Statement st;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-register/evraklar.dll"));
    int runs = 21;
    QString period = QStringLiteral("2016");
    const QStringList args = app.arguments();
    // Arguments are read as flag and value pairs. An unknown flag is skipped with its value, and a
    // lone trailing flag is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--file"))
            file = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--period"))
            period = args[i + 1];
    }
    // The path is made absolute so mkpath, the messages and both connections all use the same
    // file.
    file = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        std::printf("Generating the register in %s ...\n", qPrintable(file));
        std::fflush(stdout);
        QElapsedTimer g;
        g.start();
        QString error;
        // An empty shape takes RegisterShape's defaults: periods from 2007 for 20 years, 25,000
        // per period and direction, which covers the default period 2016.
        if (!kv::bench::generateRegister(file, {}, &error)) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
            // A failed generation may leave a partial file, and removing it lets the next run
            // generate again instead of opening it.
            QFile::remove(file);
            return 1;
        }
        std::printf("  done in %.1f s\n", g.elapsed() / 1000.0);
    }
    auto db = Database::open(file);
    if (!db) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The raw connection gets the fold function too, so any statement that calls it prepares here
    // as it does through Database.
    registerFoldFunction(raw);

    const long long documents =
        db->scalar({QStringLiteral("SELECT (SELECT count(*) FROM evrgelen) + (SELECT count(*) FROM evrgiden)"), {}})
            .toLongLong();
    // Fixed indexes into fixed lists, so every run measures the same department and the same
    // institution; institutionNames is sorted, so its index order does not depend on the order of
    // the generator's tables.
    const QString department = kv::bench::departmentNames().at(1);
    const QString institution = kv::bench::institutionNames().at(7);
    const LoginFilter all{period, QString()};
    const LoginFilter dept{period, department};

    std::vector<Case> cases;
    // Each direction adds 4 default lists, 13 typed search texts and 1 department search, so there
    // are 36 cases in all.
    for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const QString dir = d == Direction::Incoming ? QStringLiteral("gelen") : QStringLiteral("giden");
        cases.push_back({dir + QStringLiteral(" default list, ascending"), defaultListStatement(d, all)});
        cases.push_back({dir + QStringLiteral(" default list, descending"), defaultListStatement(d, all, SortOrder::Descending)});
        cases.push_back({dir + QStringLiteral(" department user, ascending"), defaultListStatement(d, dept)});
        cases.push_back({dir + QStringLiteral(" department user, descending"), defaultListStatement(d, dept, SortOrder::Descending)});
        const auto& items = searchItems(d);
        // A first keystroke, and a longer text that few documents match (the whole period is read).
        const std::vector<std::pair<int, QStringList>> typed = {
            {0, {QStringLiteral("i"), QStringLiteral("düzeltme yazısı")}},
            {1, {QStringLiteral("1"), QStringLiteral("12345")}},
            {2, {QStringLiteral("1"), QStringLiteral("15.03")}},
            {3, {QStringLiteral("1"), QStringLiteral("15.03.") + period}},
            {4, {institution}},
            {5, {QStringLiteral("i"), QStringLiteral("edirne valiliği")}},
            {6, {QStringLiteral("1"), QStringLiteral("1503") + period}},
        };
        // `index` selects the search item; item 4 has a single text, an institution name the
        // generator wrote into the data.
        for (const auto& [index, texts] : typed)
            for (const QString& text : texts)
                cases.push_back({QStringLiteral("%1 %2 \"%3\"").arg(dir, items[size_t(index)].caption, text),
                                 searchStatement(d, items[size_t(index)], text, all)});
        // The first search item's one-letter keystroke under the department user's filter.
        cases.push_back({dir + QStringLiteral(" ÖZETİ \"i\", department user"), searchStatement(d, items[0], QStringLiteral("i"), dept)});
    }

    std::printf("Register: %s, %lld documents; period %s; department user \"%s\"; %d runs, median\n",
                qPrintable(file), documents, qPrintable(period), qPrintable(department), runs);
    std::printf("%-52s %6s %10s %10s %6s\n", "list", "rows", "list ms", "direct ms", "ratio");
    long long sink = 0;
    double worst = 0, worstRatio = 0;
    // Each case runs runs + 2 times, and the first two times are left out of the medians.
    for (const Case& c : cases) {
        std::vector<double> listTimes, directTimes;
        int rows = 0;
        for (int r = 0; r < runs + 2; ++r) {
            // A new ListSource for each run, so no rows loaded by an earlier run are reused; the
            // timer starts only after it is constructed.
            ListSource list(*db);
            list.setDateFields({QStringLiteral("GirisTarih"), QStringLiteral("BelgeTarihi")});
            QElapsedTimer t;
            t.start();
            if (!list.load(c.st)) {
                std::fprintf(stderr, "load failed: %s\n", qPrintable(c.st.sql));
                return 1;
            }
            // Only the first screen is read, as a grid would paint it, and every cell is turned
            // into a string.
            const int screen = std::min(kScreenRows, list.rowCount());
            for (int row = 0; row < screen; ++row)
                for (int col = 0; col < list.columnCount(); ++col)
                    sink += list.data(list.index(row, col)).toString().size();
            const double lt = t.nsecsElapsed() / 1e6;
            rows = list.rowCount();
            // The direct read gets the same row count. When the list could fetch no more, it had
            // read the whole result, so the direct read also steps to the end.
            const double dt = direct(raw, c.st, rows, !list.canFetchMore(), &sink);
            if (r >= 2) { // the first runs warm the caches
                listTimes.push_back(lt);
                directTimes.push_back(dt);
            }
        }
        // median takes v[size / 2] of the sorted times, so the 21 default runs give the 11th
        // smallest.
        const double lm = median(listTimes), dm = median(directTimes);
        // A direct time that is zero or -1 (a failed prepare) gives a ratio of 0 rather than a
        // division by it.
        const double ratio = dm > 0 ? lm / dm : 0;
        worst = std::max(worst, lm);
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%-52s %6d %10.2f %10.2f %6.2f\n", qPrintable(c.label), rows, lm, dm, ratio);
    }
    // The sink test only adds an empty-looking suffix; it makes the printed output depend on every
    // byte counted.
    std::printf("slowest first screen %.2f ms (target 50), highest ratio %.2f (target 2.00)%s\n", worst, worstRatio,
                sink == 42 ? " " : "");
    sqlite3_close(raw);
    return 0;
}
