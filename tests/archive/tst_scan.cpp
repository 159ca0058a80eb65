// Scanning through SANE against its "test" device, configured in a private SANE_CONFIG_DIR, and the
// archive window's "Belge Tara" and "Tarayıcı Seç" with it.
#include "archive/archivewindow.h"
#include "archive/scanner.h"
#include "archive/scannerdialog.h"
#include "archive/scanrunner.h"
#include "archive/scanwire.h"
#include "archive/scrollpicture.h"
#include "scannerchoice.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/envguard.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <sane/sane.h>
#include <sys/resource.h>

using namespace kv::archive;
using kv::test::child;

namespace {

// The SANE configuration of the whole run: the library reads the folder's name once per process,
// so every case rewrites the files of the one folder. Only the test backend is listed; its
// test.conf holds the case's options.
QTemporaryDir* configDir = nullptr;

class SaneConfig {
public:
    explicit SaneConfig(const QByteArray& options, bool withBackend = true)
    {
        write("dll.conf", withBackend ? "test\n" : "");
        // The page: 80 x 100 mm at 50 dpi, 157 x 196 pixels.
        write("test.conf", "number_of_devices 2\nresolution 50\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n" + options);
    }

private:
    static void write(const char* name, const QByteArray& text)
    {
        QFile f(configDir->filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    kv::test::EnvGuard m_default{"SANE_DEFAULT_DEVICE", QByteArray()};
};

// The scanning helper built with the program.
QString helper() { return QStringLiteral(KALVESTA_SCAN_HELPER); }

int distinctColours(const QImage& img)
{
    QSet<QRgb> seen;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 3)
        for (int x = 0; x < rgb.width(); x += 3)
            seen.insert(rgb.pixel(x, y));
    return int(seen.size());
}

bool allGrey(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

QColor only(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != first)
                return {};
    return QColor(first);
}

// A stand-in for the scanning helper: a shell script, with the files it sends beside it
// ("$0.NAME").
class FakeHelper {
public:
    FakeHelper(const QByteArray& script, const QMap<QString, QByteArray>& files)
    {
        m_path = m_dir.filePath("tarayici");
        write(m_path, "#!/bin/sh\n" + script);
        QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (auto it = files.begin(); it != files.end(); ++it)
            write(m_path + '.' + it.key(), it.value());
    }
    QString path() const { return m_path; }

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QTemporaryDir m_dir;
    QString m_path;
};

// A helper's sign of life, without end.
const QByteArray kDots = "while :; do printf . >&2; sleep 0.1; done\n";

PageLayout greyLayout(int width, int lines, int format = SANE_FRAME_GRAY)
{
    return {format, 8, width, lines, format == SANE_FRAME_RGB ? 3 * width : width};
}

// The header of an answer that declares `size` bytes to follow.
QByteArray answerHeader(quint64 size)
{
    QByteArray head = encodeResult({}).left(4);
    QDataStream s(&head, QIODevice::Append);
    s << size;
    return head;
}

// How much more memory a scan may leave the test program having held. A helper that pours gives
// gigabytes within a second; the bound leaves room for the freed memory AddressSanitizer holds back
// (256 MB) while the output passes through.
constexpr qint64 kMemoryBound = qint64(512) * 1024 * 1024;

// The most memory the test program has held so far (bytes).
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

class TestScan : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<kv::test::EnvGuard> m_configEnv;

    // A helper that sends `layouts` and then goes on as `tail` (signalling life) ends between
    // `fromMs` and `toMs`, given up, with the program's events going on and its memory small.
    void signallingHelperIsStopped()
    {
        QFETCH(QByteArray, layouts);
        QFETCH(QByteArray, tail);
        QFETCH(int, fromMs);
        QFETCH(int, toMs);
        FakeHelper fake("cat \"$0.layout\"\n" + tail, {{"layout", layouts}});
        SaneScanner scanner(fake.path());
        SaneScanner::Limits limits;
        limits.silenceMs = 500;
        limits.pageFloorMs = 300;
        limits.pageCeilingMs = 2500;
        limits.bytesPerSecond = 10000;
        scanner.setLimits(limits);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        const qint64 memory = peakMemory();
        QElapsedTimer clock;
        clock.start();
        const ScanResult r = scanner.acquire();
        const qint64 took = clock.elapsed();
        // Qt's timers may fire up to 5% early.
        QVERIFY2(took >= fromMs * 95 / 100 && took < toMs, qPrintable(QString::number(took)));
        QCOMPARE(int(r.status), int(ScanStatus::NoResponse));
        QVERIFY(r.image.isNull());
        QVERIFY(!r.detail.isEmpty());
        QVERIFY(ticks >= fromMs / 100); // the event loop ran while the helper was waited for
        QVERIFY2(peakMemory() - memory < kMemoryBound, qPrintable(QString::number(peakMemory() - memory)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        configDir = &m_config;
        m_configEnv = std::make_unique<kv::test::EnvGuard>("SANE_CONFIG_DIR", QFile::encodeName(m_config.path()));
    }
    void cleanupTestCase() { m_configEnv.reset(); }

    void listsTheDevices()
    {
        SaneConfig cfg("mode Gray\n");
        SaneScanner scanner(helper());
        const QList<ScanDevice> found = scanner.devices();
        QStringList names;
        for (const ScanDevice& d : found)
            names << d.name;
        QCOMPARE(names, (QStringList{"test:0", "test:1"}));
        QVERIFY(found.front().label().endsWith(" (test:0)"));
        QVERIFY(found.front().label().contains("frontend-tester"));
    }

    void scansOnePage_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QColor>("colour"); // invalid: a pattern of several colours
        QTest::addColumn<int>("depth");     // bits per pixel of the page as it arrives
        QTest::newRow("grey, white page") << QByteArray("mode Gray\ndepth 8\ntest-picture \"Solid white\"\n") << true
                                          << QColor(Qt::white) << 8;
        QTest::newRow("grey, black page") << QByteArray("mode Gray\ndepth 8\ntest-picture \"Solid black\"\n") << true
                                          << QColor(Qt::black) << 8;
        QTest::newRow("grey 16 bit") << QByteArray("mode Gray\ndepth 16\ntest-picture \"Solid white\"\n") << true
                                     << QColor(Qt::white) << 8;
        QTest::newRow("line art, black page") << QByteArray("mode Gray\ndepth 1\ntest-picture \"Solid black\"\n")
                                              << true << QColor(Qt::black) << 1;
        QTest::newRow("line art, white page") << QByteArray("mode Gray\ndepth 1\ntest-picture \"Solid white\"\n")
                                              << true << QColor(Qt::white) << 1;
        QTest::newRow("line art, grid") << QByteArray("mode Gray\ndepth 1\ntest-picture \"Grid\"\n") << true
                                        << QColor() << 1;
        QTest::newRow("colour") << QByteArray("mode Color\ndepth 8\ntest-picture \"Color pattern\"\n") << false
                                << QColor() << 32;
        QTest::newRow("colour 16 bit") << QByteArray("mode Color\ndepth 16\ntest-picture \"Color pattern\"\n")
                                       << false << QColor() << 32;
        QTest::newRow("three-pass colour") << QByteArray("mode Color\nthree-pass true\ntest-picture \"Color pattern\"\n")
                                           << false << QColor() << 32;
        QTest::newRow("hand scanner, length unknown")
            << QByteArray("mode Gray\nhand-scanner true\ntest-picture \"Solid white\"\n") << true << QColor(Qt::white) << 8;
    }
    void scansOnePage()
    {
        QFETCH(QByteArray, options);
        QFETCH(bool, grey);
        QFETCH(QColor, colour);
        QFETCH(int, depth);
        SaneConfig cfg(options);
        SaneScanner scanner(helper());
        const ScanResult r = scanner.acquire();
        QVERIFY2(r.ok(), qPrintable(r.detail));
        // A hand scanner learns the page's length only at its end, and has a width of its own.
        if (!options.contains("hand-scanner"))
            QCOMPARE(r.image.size(), QSize(157, 196));
        QVERIFY(r.image.width() > 0 && r.image.height() > 0);
        QCOMPARE(r.image.depth(), depth);
        QCOMPARE(allGrey(r.image), grey);
        if (colour.isValid())
            QCOMPARE(only(r.image), colour);
        else
            QVERIFY(distinctColours(r.image) >= (depth == 1 ? 2 : 4));
    }

    // The same page however it arrives: three passes give the single-pass picture, and line art
    // (one bit per pixel, a set bit black) the grid a grey scan draws.
    void samePictureEitherWay_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QByteArray>("options");
        QTest::newRow("three passes") << QByteArray("mode Color\ntest-picture \"Color pattern\"\n")
                                      << QByteArray("mode Color\nthree-pass true\nthree-pass-order BGR\n"
                                                    "test-picture \"Color pattern\"\n");
        QTest::newRow("line art") << QByteArray("mode Gray\ndepth 8\ntest-picture \"Grid\"\n")
                                  << QByteArray("mode Gray\ndepth 1\ntest-picture \"Grid\"\n");
    }
    void samePictureEitherWay()
    {
        QFETCH(QByteArray, reference);
        QFETCH(QByteArray, options);
        QImage expected;
        {
            SaneConfig cfg(reference);
            expected = SaneScanner(helper()).acquire().image;
        }
        SaneConfig cfg(options);
        const ScanResult r = SaneScanner(helper()).acquire();
        QVERIFY(r.ok());
        QVERIFY(!expected.isNull());
        QCOMPARE(r.image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void failedScans_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("cancelled") << QByteArray("SANE_STATUS_CANCELLED") << int(ScanStatus::Cancelled);
        QTest::newRow("jammed") << QByteArray("SANE_STATUS_JAMMED") << int(ScanStatus::Jammed);
        QTest::newRow("no paper") << QByteArray("SANE_STATUS_NO_DOCS") << int(ScanStatus::NoDocuments);
        QTest::newRow("cover open") << QByteArray("SANE_STATUS_COVER_OPEN") << int(ScanStatus::CoverOpen);
        QTest::newRow("i/o error") << QByteArray("SANE_STATUS_IO_ERROR") << int(ScanStatus::IoError);
    }
    void failedScans()
    {
        QFETCH(QByteArray, code);
        QFETCH(int, status);
        SaneConfig cfg("mode Gray\nread-status-code \"" + code + "\"\n");
        const ScanResult r = SaneScanner(helper()).acquire();
        QCOMPARE(int(r.status), status);
        QVERIFY(r.image.isNull());
        QVERIFY(!r.detail.isEmpty());
    }

    void choosingTheDevice()
    {
        SaneConfig cfg("mode Gray\n");
        SaneScanner scanner(helper());
        QCOMPARE(int(scanner.acquire("yok:0").status), int(ScanStatus::NoDevice));
        scanner.setSource("test:1");
        QVERIFY(scanner.acquire().ok());
        scanner.setSource("yok:0");
        QCOMPARE(int(scanner.acquire().status), int(ScanStatus::NoDevice));
        scanner.setSource({});
        kv::test::EnvGuard fallback("SANE_DEFAULT_DEVICE", "yok:1");
        QCOMPARE(int(scanner.acquire().status), int(ScanStatus::NoDevice));
    }

    void noScannerAtAll()
    {
        SaneConfig cfg("", false);
        SaneScanner scanner(helper());
        QVERIFY(scanner.devices().isEmpty());
        QCOMPARE(int(scanner.acquire().status), int(ScanStatus::NoDevice));
    }

    // A driver that stops answering, breaks off or talks nonsense takes only the helper with it:
    // the scan ends in bounded time with its own status, and the program's events go on meanwhile.
    void aFailingHelperEndsTheScan_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no helper program at all
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("page");
        QTest::newRow("silent") << QByteArray("exec sleep 30\n") << int(ScanStatus::NoResponse) << false;
        QTest::newRow("signs of life, then silent")
            << QByteArray("printf . >&2; sleep 0.3; printf . >&2; sleep 0.3; exec sleep 30\n")
            << int(ScanStatus::NoResponse) << false;
        QTest::newRow("crashes") << QByteArray("kill -9 $$\n") << int(ScanStatus::Failed) << false;
        QTest::newRow("foreign output") << QByteArray("echo merhaba\n") << int(ScanStatus::Failed) << false;
        QTest::newRow("delivers, then hangs while releasing the scanner")
            << QByteArray("cat \"$0.page\"; exec sleep 30\n") << int(ScanStatus::Ok) << true;
        QTest::newRow("missing") << QByteArray() << int(ScanStatus::NoDevice) << false;
    }
    void aFailingHelperEndsTheScan()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, status);
        QFETCH(bool, page);
        QTemporaryDir dir;
        const QString path = dir.filePath("tarayici");
        if (!script.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + script);
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QImage sent(12, 9, QImage::Format_Mono);
            sent.fill(1);
            QFile out(path + ".page");
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(encodeResult({ScanStatus::Ok, sent, {}}));
        }
        SaneScanner scanner(path);
        scanner.setSilenceLimit(500);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        QElapsedTimer clock;
        clock.start();
        const ScanResult r = scanner.acquire();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(int(r.status), status);
        QCOMPARE(!r.image.isNull(), page);
        if (page)
            QCOMPARE(r.image.size(), QSize(12, 9));
        else
            QVERIFY(!r.detail.isEmpty());
        if (status == int(ScanStatus::NoResponse))
            QVERIFY(ticks >= 5); // the event loop ran while the helper was waited for
        QVERIFY(scanner.devices().isEmpty());
    }

    // A driver that answers a read with no bytes has not moved: only reads that bring data are a
    // sign of life, so one that keeps answering with nothing is given up after the silence limit.
    void signsOfLifeOnlyForBytesRead_data()
    {
        QTest::addColumn<QList<int>>("reads"); // the bytes each read brings before the last one
        QTest::addColumn<int>("last");         // the library's status of the last read
        QTest::addColumn<int>("signs");
        QTest::addColumn<int>("status"); // -1: the pass was read to its end
        QTest::newRow("blocks") << QList<int>{5, 7} << int(SANE_STATUS_EOF) << 2 << -1;
        QTest::newRow("empty reads between blocks")
            << QList<int>{0, 0, 5, 0, 0, 0, 7, 0} << int(SANE_STATUS_EOF) << 2 << -1;
        QTest::newRow("nothing but empty reads") << QList<int>(1000, 0) << int(SANE_STATUS_EOF) << 0 << -1;
        QTest::newRow("empty reads, then a failure")
            << QList<int>{3, 0, 0} << int(SANE_STATUS_IO_ERROR) << 1 << int(ScanStatus::IoError);
    }
    void signsOfLifeOnlyForBytesRead()
    {
        QFETCH(QList<int>, reads);
        QFETCH(int, last);
        QFETCH(int, signs);
        QFETCH(int, status);
        qsizetype next = 0;
        QByteArray expected;
        const sanework::ReadBlock read = [&](unsigned char* buffer, int max, int* length) {
            if (next == reads.size()) {
                *length = 0;
                return last;
            }
            const int n = std::min(reads[next], max);
            const char fill = char('a' + next++);
            std::memset(buffer, fill, size_t(n));
            expected.append(n, fill);
            *length = n;
            return int(SANE_STATUS_GOOD);
        };
        QByteArray data;
        qint64 total = 0;
        int given = 0;
        const std::optional<ScanResult> failed = sanework::readPass(read, data, total, [&] { ++given; });
        QCOMPARE(given, signs);
        QCOMPARE(data, expected);
        QCOMPARE(total, qint64(expected.size()));
        QCOMPARE(failed ? int(failed->status) : -1, status);
    }

    // A page larger than any answer that carries no page comes through whole: the helper announces
    // its size before the data.
    void aLargePageArrivesWhole()
    {
        SaneConfig cfg("mode Color\nresolution 200\ntest-picture \"Color pattern\"\n");
        const ScanResult r = SaneScanner(helper()).acquire();
        QVERIFY2(r.ok(), qPrintable(r.detail));
        QVERIFY2(r.image.width() >= 620 && r.image.height() >= 780, qPrintable(QString("%1 x %2").arg(r.image.width()).arg(r.image.height())));
        QVERIFY(r.image.sizeInBytes() > 1536 * 1024);
    }

    // A helper that keeps signalling life is not waited for without end: one page may take a time
    // that grows with the size announced for it (all its passes), and never more than the ceiling,
    // which is also the limit while no size is known. Limits of the test: 300 ms, and a second more
    // for every 10,000 bytes announced, up to 2.5 s.
    void aPageMayTakeTheTimeItsSizeAllows_data()
    {
        QTest::addColumn<QByteArray>("layouts");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("fromMs");
        QTest::addColumn<int>("toMs");
        QTest::newRow("a small page") << encodePageLayout(greyLayout(100, 10)) << kDots << 400 << 1500;
        QTest::newRow("a larger page") << encodePageLayout(greyLayout(100, 100)) << kDots << 1300 << 2300;
        QTest::newRow("three passes") << encodePageLayout(greyLayout(100, 34, SANE_FRAME_RED)) +
                                             encodePageLayout(greyLayout(100, 34, SANE_FRAME_GREEN)) +
                                             encodePageLayout(greyLayout(100, 34, SANE_FRAME_BLUE))
                                      << kDots << 1320 << 2300;
    }
    void aPageMayTakeTheTimeItsSizeAllows() { signallingHelperIsStopped(); }

    void aHelperThatKeepsSignallingIsStopped_data()
    {
        QTest::addColumn<QByteArray>("layouts");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("fromMs");
        QTest::addColumn<int>("toMs");
        QTest::newRow("announces nothing") << QByteArray() << kDots << 2500 << 4500;
        QTest::newRow("a page of unknown length") << encodePageLayout(greyLayout(100, -1)) << kDots << 2500 << 4500;
        QTest::newRow("a page too large to wait for")
            << encodePageLayout(greyLayout(100, 1000000)) << kDots << 2500 << 4500;
        QTest::newRow("pours on its error output") << QByteArray() << QByteArray("exec cat /dev/zero >&2\n") << 2500 << 4500;
    }
    void aHelperThatKeepsSignallingIsStopped() { signallingHelperIsStopped(); }

    // The program holds no more of the helper's output than the largest answer it may send: one
    // that pours bytes is ended and the scan reported failed, within moments and with little memory.
    void aHelperThatPoursIsStopped_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("page"); // invalid: none
        QTest::newRow("bytes that are no answer") << QByteArray("exec cat /dev/zero\n") << int(ScanStatus::Failed) << QSize();
        QTest::newRow("an answer longer than any page")
            << QByteArray("cat \"$0.huge\"; exec cat /dev/zero\n") << int(ScanStatus::Failed) << QSize();
        QTest::newRow("a small page, then a longer answer")
            << QByteArray("cat \"$0.small-layout\" \"$0.long\"; exec cat /dev/zero\n") << int(ScanStatus::Failed) << QSize();
        QTest::newRow("a large page, announced")
            << QByteArray("cat \"$0.large-layout\" \"$0.large\"\n") << int(ScanStatus::Ok) << QSize(1200, 1000);
        QTest::newRow("a large page, unannounced") << QByteArray("cat \"$0.large\"\n") << int(ScanStatus::Failed) << QSize();
        QTest::newRow("delivers, then pours")
            << QByteArray("cat \"$0.page\"; exec cat /dev/zero\n") << int(ScanStatus::Ok) << QSize(12, 9);
        QTest::newRow("delivers, then pours on its error output")
            << QByteArray("cat \"$0.page\"; exec cat /dev/zero >&2\n") << int(ScanStatus::Ok) << QSize(12, 9);
    }
    void aHelperThatPoursIsStopped()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, status);
        QFETCH(QSize, page);
        QImage small(12, 9, QImage::Format_Mono);
        small.fill(1);
        QImage large(1200, 1000, QImage::Format_Grayscale8);
        large.fill(200);
        FakeHelper fake(script, {{"page", encodeResult({ScanStatus::Ok, small, {}})},
                                 {"large", encodeResult({ScanStatus::Ok, large, {}})},
                                 {"large-layout", encodePageLayout(greyLayout(1200, 1000))},
                                 {"small-layout", encodePageLayout(greyLayout(10, 10))},
                                 {"long", answerHeader(2 * 1024 * 1024)},
                                 {"huge", answerHeader(quint64(1) << 40)}});
        SaneScanner scanner(fake.path());
        scanner.setSilenceLimit(500);
        const qint64 memory = peakMemory();
        QElapsedTimer clock;
        clock.start();
        const ScanResult r = scanner.acquire();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.image.isNull() ? QSize() : r.image.size(), page);
        if (!page.isValid())
            QVERIFY(!r.detail.isEmpty());
        QVERIFY2(peakMemory() - memory < kMemoryBound, qPrintable(QString::number(peakMemory() - memory)));
    }

    // --- The archive window ------------------------------------------------------------------

    void scanIntoTheViewer_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("scanned");
        QTest::newRow("grey page") << QByteArray("mode Gray\ntest-picture \"Solid white\"\n") << true;
        QTest::newRow("colour page") << QByteArray("mode Color\ntest-picture \"Color pattern\"\n") << true;
        QTest::newRow("cancelled") << QByteArray("read-status-code \"SANE_STATUS_CANCELLED\"\n") << false;
        QTest::newRow("jammed") << QByteArray("read-status-code \"SANE_STATUS_JAMMED\"\n") << false;
    }
    void scanIntoTheViewer()
    {
        QFETCH(QByteArray, options);
        QFETCH(bool, scanned);
        SaneConfig cfg(options);
        kv::test::AppFixture f;
        ArchiveDevices devices{std::make_shared<SaneScanner>(helper()), nullptr};
        ArchiveWindow* w = ArchiveWindow::prepare(f.ctx, devices, kv::core::standaloneArchiveOpening("2011", f.ctx.today()), nullptr);
        w->show();
        const QImage before(10, 10, QImage::Format_RGB32);
        child<ScrollPicture>(w, "ScrollPicture1")->setPicture(before);
        QVERIFY(!kv::test::buttonEnabled(w, "ekleBTN"));
        kv::test::click(w, "tryac");
        QVERIFY(kv::test::buttonEnabled(w, "ekleBTN")); // whatever the outcome
        if (scanned) {
            QVERIFY(f.s.prompter.shown.isEmpty());
            QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture().size(), QSize(157, 196));
        } else {
            QCOMPARE(f.s.prompter.shown.size(), 1);
            QCOMPARE(f.s.prompter.lastTitle(), QString("TWAIN Acquire Failed."));
            QCOMPARE(f.s.prompter.lastText(),
                     QString("Scan unsuccessful\r\nPlease check that your Scanner is switched On, and that you have "
                             "Selected the right Scanner."));
            QCOMPARE(f.s.prompter.shown.last().icon, kv::core::MsgIcon::Warning);
            QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture(), before);
        }
        // Nothing is left in the data folder: the page goes straight into memory.
        QCOMPARE(QDir(f.t.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"evraklar.dll"});
    }

    // A scan given up for taking too long or for pouring output is reported like any failed scan.
    void aGivenUpScanShowsTheFailure_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("signals life without end") << kDots;
        QTest::newRow("pours output") << QByteArray("exec cat /dev/zero\n");
    }
    void aGivenUpScanShowsTheFailure()
    {
        QFETCH(QByteArray, script);
        FakeHelper fake(script, {});
        auto scanner = std::make_shared<SaneScanner>(fake.path());
        SaneScanner::Limits limits;
        limits.silenceMs = 500;
        limits.pageCeilingMs = 1000;
        scanner->setLimits(limits);
        kv::test::AppFixture f;
        ArchiveWindow* w = ArchiveWindow::prepare(f.ctx, {scanner, nullptr},
                                                  kv::core::standaloneArchiveOpening("2011", f.ctx.today()), nullptr);
        w->show();
        const QImage before(10, 10, QImage::Format_RGB32);
        child<ScrollPicture>(w, "ScrollPicture1")->setPicture(before);
        QElapsedTimer clock;
        clock.start();
        kv::test::click(w, "tryac");
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QString("TWAIN Acquire Failed."));
        QCOMPARE(child<ScrollPicture>(w, "ScrollPicture1")->Picture(), before);
        QVERIFY(kv::test::buttonEnabled(w, "ekleBTN"));
    }

    void chooseTheScannerForLaterScans()
    {
        SaneConfig cfg("mode Gray\n");
        kv::test::AppFixture f;
        auto scanner = std::make_shared<SaneScanner>(helper());
        ArchiveWindow* w = ArchiveWindow::prepare(f.ctx, {scanner, nullptr},
                                                  kv::core::standaloneArchiveOpening("2011", f.ctx.today()), nullptr);
        w->show();
        QStringList offered;
        QString title;
        kv::test::whenTheScannerChoiceShows([&](ScannerSourceDialog* d) {
            title = d->windowTitle();
            auto* list = child<QListWidget>(d, "tarayicilar");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            d->accept();
        });
        kv::test::click(w, "tarayiciBTN");
        QCOMPARE(title, QString::fromUtf8("Tarayıcı Seç"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(scanner->source(), QString("test:1"));

        // Cancelling keeps the choice.
        kv::test::whenTheScannerChoiceShows([](ScannerSourceDialog* d) { d->reject(); });
        kv::test::click(w, "tarayiciBTN");
        QCOMPARE(scanner->source(), QString("test:1"));
    }
};

QTEST_MAIN(TestScan)
#include "tst_scan.moc"
