// Times the document archive: the archive window's page list of an archive number with 200 pages
// (among 100,000 pages of other numbers), and a 300-dpi A4 colour page (2480 x 3508) in the picture
// viewer: decoding the page image (also as it is stored from a grey and a line-art scan) and drawing
// it the first time, each zoom step and a pan step,
// each until the viewer has been painted.
//
//   kalvesta-bench-archive [--runs N]
//
// Runs headless (QT_QPA_PLATFORM=offscreen is set when no platform is chosen).
#include "archive/archivewindow.h"
#include "archive/pageimages.h"
#include "archive/scrollpicture.h"
#include "benchsupport.h"
#include "data/archive.h"
#include "data/newdatabase.h"
#include "ui/appcontext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kv::archive;

using kv::bench::median;
using kv::bench::timeMs;

namespace {


// A scanned-looking A4 page at 300 dpi: paper tone, lines of "text", a coloured stamp, noise.
QImage a4Page()
{
    // The page is built in RGB32 and its pixels are set directly below, so every run starts from
    // the same full-colour 2480 x 3508 image.
    QImage img(2480, 3508, QImage::Format_RGB32);
    img.fill(QColor(246, 243, 236));
    QPainter p(&img);
    // The fixed seed makes every run draw exactly the same word widths, stamp and noise, so
    // timings of separate runs compare like for like.
    QRandomGenerator rng(14);
    p.setPen(Qt::NoPen);
    // Ninety rows of word blocks, 34 pixels apart from y = 300, so the last row sits at 300 + 89 *
    // 34 = 3326, inside the 3508-pixel height.
    for (int line = 0; line < 90; ++line) {
        const int y = 300 + line * 34;
        for (int x = 250; x < 2230;) {
            // Each block is 20 to 109 pixels wide and 18 high, with a 14-pixel gap; a row stops
            // once x reaches 2230, so its last block may run a little past that.
            const int w = 20 + int(rng.bounded(90));
            p.fillRect(x, y, w, 18, QColor(30, 30, 40));
            x += w + 14;
        }
    }
    // The stamp's alpha of 160 blends it over the paper and any text beneath it, so its edge
    // pixels are mixed colours.
    p.setBrush(QColor(40, 60, 200, 160));
    p.drawEllipse(1700, 3000, 420, 420);
    // The painter is ended before setPixel writes into the same image, so the drawn text and stamp
    // are finished before the noise goes over them.
    p.end();
    // The loop sets 200,000 pixels at random places to a random red with fixed green and blue,
    // scattering single off-tone dots over the whole page.
    for (int i = 0; i < 200000; ++i)
        img.setPixel(int(rng.bounded(2480)), int(rng.bounded(3508)), qRgb(int(rng.bounded(256)), 128, 128));
    return img;
}

// The viewer's shown surface, by the name the viewer gives it.
QWidget* surface(ScrollPicture* v) { return v->findChild<QWidget*>(QStringLiteral("PicScroll")); }

// Builds one mouse event at the global point and sends it straight to the viewer's surface. A
// press holds the left button, a move reports no button changing but the left button still down (a
// drag), and a release reports the left button let go with none held.
void mouse(ScrollPicture* v, QPoint to, QEvent::Type type)
{
    QWidget* s = surface(v);
    // The local position is mapped from the global one, so callers only ever give global points.
    QMouseEvent e(type, s->mapFromGlobal(QPointF(to)), QPointF(to), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the viewer has handled the move before the caller's
    // repaint and before the timer stops.
    QApplication::sendEvent(s, &e);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is forced to offscreen only when none is set, so a chosen platform still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 21;
    const QStringList args = app.arguments();
    // Index 0 is the program itself, so the flag must come later and have a value after it; a
    // value of 0 or one that is not a number gives toInt 0 and the count becomes 1.
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir dir;
    QString error;
    // The database is made inside the temporary folder, so it is removed with that folder when the
    // program ends.
    auto db = kv::data::createNewDatabase({dir.filePath("evraklar.dll"), "ADMIN", "bench", "1.0.0", QDate(2011, 3, 5)}, &error);
    if (!db) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 1;
    }

    // 100,000 pages under 5,000 other archive numbers, and 200 pages of one document.
    std::printf("building 100,200 pages...\n");
    {
        // All 100,200 appends share one transaction committed at the end.
        kv::data::Transaction tx(*db);
        kv::data::ArchivePage p;
        p.Tur = "GELEN";
        p.Yil = "2011";
        p.Cinsi = "DİLEKÇE";
        p.Kategori = "GENEL";
        p.LocDolap = "DOLAP 1";
        p.LocDosya = "DOSYA 2";
        p.LocRaf = " ";
        p.DosyaSiraNo = " ";
        p.Notlar = " ";
        for (int i = 0; i < 100000; ++i) {
            // Archive numbers step by 7 over 5,000 values, 20 pages each: i = 5001 gives
            // 2011000007. The largest is 2011000000 + 4999 * 7 = 2011034993, so none equals the
            // measured document's 2011070325.
            p.ArsivNo = QString::number(2011000000LL + i % 5000 * 7);
            // Image numbers 100000 to 199999 never meet the document's 300000 to 300199.
            p.ResimNo = QString::number(100000 + i);
            p.BaslikKonu = QString("Sayfa %1").arg(i);
            kv::data::appendArchivePage(*db, p);
        }
        for (int i = 0; i < 200; ++i) {
            p.ArsivNo = "2011070325";
            p.ResimNo = QString::number(300000 + i);
            p.BaslikKonu = QString("Belgenin %1. sayfası").arg(i + 1);
            kv::data::appendArchivePage(*db, p);
        }
        tx.commit();
    }

    kv::bench::QuietServices quiet;
    kv::ui::AppContext ctx(*db, quiet.services());

    // --- The page list ---------------------------------------------------------------------------
    ArchiveWindow* w = ArchiveWindow::prepare(
        ctx, {}, kv::core::documentArchiveOpening(kv::core::Direction::Incoming, "2011", QDate(2011, 7, 3), 25), nullptr);
    w->show();
    QApplication::processEvents();
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    std::vector<double> list, statement;
    // Two more rounds than asked are run, and the first two are dropped as warm-up.
    for (int r = 0; r < runs + 2; ++r) {
        // The list time covers the search and a synchronous repaint of the grid's viewport, so the
        // rows are read and drawn inside the timer.
        const double ms = timeMs([&] {
            w->bul();
            grid->viewport()->repaint();
        });
        // The statement is timed on its own beside the window's search, so the two can be told
        // apart.
        const double st = timeMs([&] { db->select(kv::data::archivePageListStatement("2011070325")); });
        if (r >= 2) {
            list.push_back(ms);
            statement.push_back(st);
        }
    }
    std::printf("\n%-58s %10s\n", "case", "median ms");
    // The row count is read after the last round, as a check that the list holds the document's
    // 200 pages.
    std::printf("%-58s %10.2f   (%d rows listed)\n", "page list of 200 pages: query, read, grid painted", median(list),
                grid->model()->rowCount());
    std::printf("%-58s %10.2f\n", "  the statement alone (all rows)", median(statement));
    w->close();

    // --- The viewer ------------------------------------------------------------------------------
    const QImage page = a4Page();
    const QString docs = docsFolderOf(*db);
    const PageImageWrite written = writePageImage(docs, "2011070325", "300000", page);
    // The same page scanned in grey and as line art, stored in their own depth.
    const PageImageWrite grey = writePageImage(docs, "2011070325", "300001", page.convertToFormat(QImage::Format_Grayscale8));
    const PageImageWrite lineArt =
        writePageImage(docs, "2011070325", "300002", page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    // The JPEG goes into the temporary folder outside the page store, and whether it was saved is
    // not checked.
    const QString jpeg = QDir(dir.path()).filePath("sayfa.jpg");
    page.save(jpeg, "JPEG", 90);
    if (!written.ok() || !grey.ok() || !lineArt.ok()) {
        std::fprintf(stderr, "page image not written\n");
        return 1;
    }

    // The page preview's viewer: 965 x 549 pixels.
    QWidget host;
    host.resize(980, 620);
    auto* viewer = new ScrollPicture(&host);
    viewer->setGeometry(0, 37, 965, 549);
    host.show();
    QApplication::processEvents();

    std::vector<double> firstBmp, firstGrey, firstLineArt, firstJpeg;
    // The viewer cases run a third as often, at least 3 rounds: with the default of 21 that is 7.
    const int pictureRuns = std::max(3, runs / 3);
    // The viewer is cleared and painted empty before the timer starts, so each timed span holds
    // only loading the file and the first paint of the new picture.
    const auto firstPaint = [&](const QString& path) {
        viewer->Clear();
        viewer->repaint();
        return timeMs([&] {
            viewer->setPicture(loadPicture(path));
            viewer->repaint();
        });
    };
    // One extra round is run, and round 0 is dropped as warm-up for every format.
    for (int r = 0; r < pictureRuns + 1; ++r) {
        const double greyMs = firstPaint(grey.path);
        const double lineArtMs = firstPaint(lineArt.path);
        if (r >= 1) {
            firstGrey.push_back(greyMs);
            firstLineArt.push_back(lineArtMs);
        }
        viewer->Clear();
        viewer->repaint();
        const double bmp = timeMs([&] {
            viewer->setPicture(loadPicture(written.path));
            viewer->repaint();
        });
        viewer->Clear();
        viewer->repaint();
        const double jpg = timeMs([&] {
            viewer->setPicture(loadPicture(jpeg));
            viewer->repaint();
        });
        if (r >= 1) {
            firstBmp.push_back(bmp);
            firstJpeg.push_back(jpg);
        }
    }
    // Sizes are in decimal megabytes (1e6 bytes).
    const auto megabytes = [](const QString& path) { return double(QFileInfo(path).size()) / 1e6; };
    std::printf("%-58s %10.2f   (%.1f MB)\n", "A4 colour page image (24-bit bitmap): decode + first paint",
                median(firstBmp), megabytes(written.path));
    std::printf("%-58s %10.2f   (%.1f MB)\n", "A4 grey page image (8-bit bitmap): decode + first paint",
                median(firstGrey), megabytes(grey.path));
    std::printf("%-58s %10.2f   (%.1f MB)\n", "A4 line-art page image (1-bit bitmap): decode + first paint",
                median(firstLineArt), megabytes(lineArt.path));
    std::printf("%-58s %10.2f\n", "A4 JPEG file: decode + first paint", median(firstJpeg));

    viewer->setPicture(loadPicture(written.path));
    viewer->repaint();
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // The names give the zoom each step is expected to reach; the steps run in this order, each
    // starting from the zoom the one before it left.
    const std::vector<Step> steps = {
        {"zoom in 100 -> 125", [&] { viewer->z_ZoomIn(); }},
        {"zoom in 125 -> 150", [&] { viewer->z_ZoomIn(); }},
        {"zoom in 150 -> 175", [&] { viewer->z_ZoomIn(); }},
        {"zoom in 175 -> 200", [&] { viewer->z_ZoomIn(); }},
        {"actual pixels 200 -> 100", [&] { viewer->z_ZoomActualPixels(); }},
        {"zoom out 100 -> 90", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 90 -> 80", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 80 -> 70", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 70 -> 60", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 60 -> 50", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 50 -> 40", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 40 -> 30", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 30 -> 20", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 20 -> 10", [&] { viewer->z_ZoomOut(); }},
        {"zoom out 10 -> 5", [&] { viewer->z_ZoomOut(); }},
        {"best fit", [&] { viewer->BestFit(); }},
        {"stretch", [&] { viewer->z_Stretch(); }},
        {"previous (table zoom 5)", [&] { viewer->z_ZoomPrevious(); }},
        {"actual pixels 5 -> 100", [&] { viewer->z_ZoomActualPixels(); }},
    };
    // Each step on a freshly shown page (its halved copies not made yet), then the median of
    // repeated runs of the same sequence.
    std::vector<std::vector<double>> stepTimes(steps.size());
    for (int r = 0; r < pictureRuns; ++r) {
        viewer->setPicture(loadPicture(written.path));
        viewer->repaint();
        for (size_t i = 0; i < steps.size(); ++i)
            stepTimes[i].push_back(timeMs([&] {
                steps[i].run();
                viewer->repaint();
            }));
    }
    // The worst value is the slowest single step time, not the slowest median.
    double worst = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const double m = median(stepTimes[i]);
        const double mx = *std::max_element(stepTimes[i].begin(), stepTimes[i].end());
        worst = std::max(worst, mx);
        std::printf("%-58s %10.2f   (slowest %.2f)\n", steps[i].name, m, mx);
    }

    // Panning at 200 %: one mouse step of 40 pixels and the paint that follows.
    viewer->z_ZoomIn();
    // The step list ends on actual pixels at 100, so four zoom-ins bring the viewer to 200, as the
    // step names show.
    viewer->z_ZoomIn();
    viewer->z_ZoomIn();
    viewer->z_ZoomIn();
    viewer->repaint();
    // The drag starts 400 pixels in on both axes of the surface, given in global coordinates as
    // the mouse helper expects.
    const QPoint start = surface(viewer)->mapToGlobal(QPoint(400, 400));
    // The button stays pressed through the whole loop, so every move is a drag.
    mouse(viewer, start, QEvent::MouseButtonPress);
    std::vector<double> pan;
    QPoint at = start;
    for (int r = 0; r < runs; ++r) {
        // Moves alternate between (-40, -30) and (+40, +30), so the pointer swings between two
        // points: round 0 goes to start - (40, 30), round 1 comes back to start.
        const QPoint next = at + QPoint(r % 2 ? 40 : -40, r % 2 ? 30 : -30);
        pan.push_back(timeMs([&] {
            mouse(viewer, next, QEvent::MouseMove);
            viewer->repaint();
        }));
        at = next;
    }
    // Released where the last move ended, so the drag ends where it stands.
    mouse(viewer, at, QEvent::MouseButtonRelease);
    std::printf("%-58s %10.2f\n", "pan step at 200 % (40 x 30 pixels)", median(pan));
    // The slowest values are only printed against their targets; the program's result does not
    // depend on them.
    std::printf("\nslowest page list %.2f ms (target 50), slowest first paint %.2f ms (target 300), slowest zoom "
                "step %.2f ms (target 50)\n",
                *std::max_element(list.begin(), list.end()),
                std::max({*std::max_element(firstBmp.begin(), firstBmp.end()),
                          *std::max_element(firstGrey.begin(), firstGrey.end()),
                          *std::max_element(firstLineArt.begin(), firstLineArt.end()),
                          *std::max_element(firstJpeg.begin(), firstJpeg.end())}),
                worst);
    // Zero is returned whatever the timings were.
    return 0;
}
