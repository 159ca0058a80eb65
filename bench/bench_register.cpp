// Times the printed register on a large file: a month of one direction (about 8,300 documents and
// 230 pages) from the press of "Önizleme Yap" until the preview shows its first page, the PDF of the
// whole register, and the memory the open preview holds.
//
//   kalvesta-bench-register [--file PATH] [--runs N]
//
// The register file (1,000,000 documents: 5 periods × 2 directions × 100,000, so that a month holds
// as many documents as a busy office registers) is generated on first use and kept for later runs.
#include "benchsupport.h"
#include "data/registers.h"
#include "register.h"
#include "registers/printing.h"
#include "registers/reportpreview.h"
#include "report/paint.h"
#include "ui/appcontext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using kv::core::Direction;

using kv::bench::median;
using kv::bench::timeMs;

namespace {


// Heap in use (allocated and not yet freed), MB: what the program holds, whatever the allocator keeps
// for reuse.
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Resident and peak memory of the process, MB.
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Case {
    QString label;
    kv::core::RegisterRequest request;
};

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform's notes on window hints would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-register-months/evraklar.dll"));
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--file"))
            file = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }
    const kv::bench::RegisterShape shape{2022, 5, 100000};
    file = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        std::printf("Generating the register in %s ...\n", qPrintable(file));
        std::fflush(stdout);
        QElapsedTimer g;
        g.start();
        QString error;
        if (!kv::bench::generateRegister(file, shape, &error)) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
            QFile::remove(file);
            return 1;
        }
        std::printf("  done in %.1f s\n", g.elapsed() / 1000.0);
    }
    auto db = kv::data::Database::open(file);
    if (!db) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    kv::bench::QuietServices quiet;
    kv::ui::AppContext ctx(*db, quiet.services());
    const long long documents =
        db->scalar({QStringLiteral("SELECT (SELECT count(*) FROM evrgelen) + (SELECT count(*) FROM evrgiden)"), {}})
            .toLongLong();

    std::vector<Case> cases;
    const int year = shape.firstPeriod + 2;
    const QString department = kv::bench::departmentNames().at(1);
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const QString dir = d == Direction::Incoming ? QStringLiteral("gelen") : QStringLiteral("giden");
        kv::data::RegisterSelection month;
        month.tab = kv::data::RegisterTab::Month;
        month.month = 3;
        month.year = year;
        kv::data::RegisterSelection range;
        range.tab = kv::data::RegisterTab::DateRange;
        range.from = QDate(year, 3, 1);
        range.to = QDate(year, 3, 31);
        kv::data::RegisterSelection deptMonth = month;
        deptMonth.department = department;
        const std::pair<QString, kv::data::RegisterSelection> selections[] = {
            {dir + QStringLiteral(" month (Ay)"), month},
            {dir + QStringLiteral(" March, date range"), range},
            {dir + QStringLiteral(" month, department user"), deptMonth},
        };
        for (const auto& [label, s] : selections) {
            kv::core::RegisterRequest r;
            r.direction = d;
            r.statement = kv::data::registerPreviewStatement(d, s);
            r.institution = QStringLiteral("ÖRNEK BÜYÜKŞEHİR BELEDİYESİ");
            r.subtitle = QStringLiteral("Mart Ayının %1 Yılı").arg(year);
            cases.push_back({label, r});
        }
    }
    // The largest font: rows grow, more pages.
    Case large = cases.front();
    large.label = QStringLiteral("gelen month, font size 10");
    large.request.fontSize = 10;
    cases.push_back(large);

    std::printf("Register: %s, %lld documents; %d runs, median; held MB: the heap the open preview holds after "
                "every page has been shown, the most of any run\n",
                qPrintable(file), documents, runs);
    std::printf("%-34s %6s %6s %14s %12s %8s %8s\n", "register", "rows", "pages", "read+pages ms", "1st page ms",
                "PDF ms", "held MB");
    QTemporaryDir tmp;
    double worstFirst = 0, worstPdf = 0, worstHeld = 0;
    for (const Case& c : cases) {
        std::vector<double> readMs, firstMs, pdfMs, heldMb;
        int rows = 0, pages = 0;
        for (int r = 0; r < runs + 1; ++r) {
            QCoreApplication::processEvents();
            const double before = heapMb();
            // The press of "Önizleme Yap" until the first page has been drawn on the screen.
            QElapsedTimer t;
            t.start();
            kv::registers::ReportPreview* preview = kv::registers::PreviewRegister(ctx, c.request, nullptr);
            if (!preview) {
                std::fprintf(stderr, "preview failed: %s\n", qPrintable(c.label));
                return 1;
            }
            ctx.children(nullptr).openBeside(preview);
            auto* view = preview->findChild<kv::registers::PageView*>(QStringLiteral("pageView"));
            view->viewport()->grab();
            const double first = t.nsecsElapsed() / 1e6;
            // Leafing through every page: the preview keeps no page once it is out of sight.
            for (int p = 0; p < preview->run().pageCount(); p += 7) {
                view->goToPage(p);
                view->viewport()->grab();
            }
            view->goToPage(preview->run().pageCount() - 1);
            view->viewport()->grab();
            const double held = heapMb() - before;
            rows = preview->run().rowCount();
            pages = preview->run().pageCount();

            // The parts: reading the rows and laying out the pages, then the whole PDF.
            QElapsedTimer part;
            part.start();
            const auto run = kv::registers::registerRun(*db, c.request);
            const double readAndPaging = part.nsecsElapsed() / 1e6;
            const QString pdf = tmp.filePath(QStringLiteral("register.pdf"));
            part.restart();
            if (!run || !kv::report::writePdf(*run, pdf)) {
                std::fprintf(stderr, "pdf failed\n");
                return 1;
            }
            const double pdfTime = part.nsecsElapsed() / 1e6;
            preview->close();
            delete preview;
            QCoreApplication::processEvents();
            if (r == 0)
                continue; // warms the caches (and loads the fonts, once for the program)
            heldMb.push_back(held);
            firstMs.push_back(first);
            pdfMs.push_back(pdfTime);
            readMs.push_back(readAndPaging);
        }
        const double f = median(firstMs), pd = median(pdfMs), h = *std::max_element(heldMb.begin(), heldMb.end());
        worstFirst = std::max(worstFirst, f);
        worstPdf = std::max(worstPdf, pd);
        worstHeld = std::max(worstHeld, h);
        std::printf("%-34s %6d %6d %14.0f %12.0f %8.0f %8.1f\n", qPrintable(c.label), rows, pages, median(readMs), f,
                    pd, h);
    }
    std::printf("slowest first page %.0f ms (target 1000), slowest PDF %.0f ms (target 3000), most held %.1f MB "
                "(target 200); peak resident %.0f MB\n",
                worstFirst, worstPdf, worstHeld, statusMb("VmHWM:"));
    return 0;
}
