// Scanning through SANE against its "test" device, configured in a private SANE_CONFIG_DIR, and the
// archive window's "Belge Tara" and "Tarayıcı Seç" with it.
#include "archive/archivewindow.h"
#include "archive/scanner.h"
#include "archive/scannerdialog.h"
#include "archive/scrollpicture.h"
#include "support/child.h"
#include "support/envguard.h"
#include "support/fixture.h"
#include "ui/controls.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstring>

#include <sane/sane.h>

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

// Acts on the scanner list once it is shown: the scanners are looked up first, while the window's
// events go on, so a timer set before the click may well fire before the list exists.
void whenTheDialogShows(std::function<void(ScannerSourceDialog*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<ScannerSourceDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(d);
    });
    poll->start(10);
}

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

} // namespace

class TestScan : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<kv::test::EnvGuard> m_configEnv;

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
        QVERIFY(!kv::ui::buttonEnabled(child<QWidget>(w, "ekleBTN")));
        kv::ui::clickButton(child<QWidget>(w, "tryac"));
        QVERIFY(kv::ui::buttonEnabled(child<QWidget>(w, "ekleBTN"))); // whatever the outcome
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
        whenTheDialogShows([&](ScannerSourceDialog* d) {
            title = d->windowTitle();
            auto* list = child<QListWidget>(d, "tarayicilar");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            d->accept();
        });
        kv::ui::clickButton(child<QWidget>(w, "tarayiciBTN"));
        QCOMPARE(title, QString::fromUtf8("Tarayıcı Seç"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(scanner->source(), QString("test:1"));

        // Cancelling keeps the choice.
        whenTheDialogShows([](ScannerSourceDialog* d) { d->reject(); });
        kv::ui::clickButton(child<QWidget>(w, "tarayiciBTN"));
        QCOMPARE(scanner->source(), QString("test:1"));
    }
};

QTEST_MAIN(TestScan)
#include "tst_scan.moc"
