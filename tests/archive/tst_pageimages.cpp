// Page image files without windows: the depth a page keeps in its bitmap, transparency laid on
// white, names that are not regular files, and the reasons given when a write fails.
#include "archive/pageimages.h"
#include "support/asnobody.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kv::archive;

namespace {

// The bits per pixel written in a bitmap file's header.
int bitsPerPixel(const QByteArray& bmp)
{
    // The 14-byte file header is followed by the 40-byte info header, whose bit count sits at byte
    // 28, after its size, width, height and planes fields. Anything shorter than 30 bytes or not
    // starting with "BM" gives -1, which matches no expected depth.
    if (bmp.size() < 30 || !bmp.startsWith("BM"))
        return -1;
    // The field is little-endian: the low byte comes first.
    return quint8(bmp[28]) | (quint8(bmp[29]) << 8);
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, so a comparison with expected bytes
    // fails instead of passing silently.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture of the given format with a pattern that uses its whole range.
QImage patterned(QImage::Format format, int w = 37, int h = 23)
{
    // Every case starts from the same 32-bit colour pattern and is converted afterwards. Indexed8
    // is the one case built separately.
    QImage rgb(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The modulo keeps each channel within 0..255. For example, at x = 36, y = 22 the
            // value is (252 + 242) % 256 = 238.
            const int v = (x * 7 + y * 11) % 256;
            rgb.setPixel(x, y, qRgb(v, (x * 13) % 256, (y * 17) % 256));
        }
    switch (format) {
    case QImage::Format_Mono:
        // ThresholdDither sends each pixel to black or white by its level alone, so the line-art
        // picture is fixed for a given pattern. Format_MonoLSB is not handled here and takes the
        // default branch.
        return rgb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return rgb.convertToFormat(format);
    // The image is built directly so that its colour table has exactly 200 entries. The depth test
    // expects exactly that many palette entries in the bitmap.
    case QImage::Format_Indexed8: {
        QImage img(w, h, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < 200; ++i)
            table << qRgb(i, 255 - i, (i * 3) % 256);
        img.setColorTable(table);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, uint((x + y * w) % 200));
        return img;
    }
    default:
        // RGB32, RGB888, ARGB32 and MonoLSB come straight from the pattern.
        return rgb.convertToFormat(format);
    }
}

} // namespace

class TestPageImages : public QObject {
    Q_OBJECT
private slots:
    // A page keeps its depth: an A4 page at 300 dpi is about 1.1 MB as line art and 8.7 MB in grey
    // instead of 26 MB, and reads back as the picture it was.
    void pagesKeepTheirDepth_data()
    {
        // "bits" is the depth the bitmap header must record. "paletteEntries" is the number of
        // 4-byte colour entries between the headers and the pixels, 0 for true colour.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("paletteEntries");
        QTest::newRow("line art") << int(QImage::Format_Mono) << 1 << 2;
        QTest::newRow("line art, other bit order") << int(QImage::Format_MonoLSB) << 1 << 2;
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << 8 << 256;
        // 16-bit grey is expected narrowed to an 8-bit, 256-entry bitmap.
        QTest::newRow("grey, 16 bits") << int(QImage::Format_Grayscale16) << 8 << 256;
        QTest::newRow("palette of 200 colours") << int(QImage::Format_Indexed8) << 8 << 200;
        QTest::newRow("colour") << int(QImage::Format_RGB32) << 24 << 0;
        QTest::newRow("colour, 24-bit layout") << int(QImage::Format_RGB888) << 24 << 0;
        // ARGB32 is stored as 24-bit colour, with no alpha in the file.
        QTest::newRow("colour with an unused alpha channel") << int(QImage::Format_ARGB32) << 24 << 0;
    }
    void pagesKeepTheirDepth()
    {
        QFETCH(int, format);
        QFETCH(int, bits);
        QFETCH(int, paletteEntries);
        const QImage picture = patterned(QImage::Format(format));
        QVERIFY(!picture.isNull());
        const QByteArray bmp = bitmapBytes(picture);
        QCOMPARE(bitsPerPixel(bmp), bits);
        // Bitmap rows are padded to a multiple of 4 bytes. For the 37-pixel width: 1 bit gives (37
        // + 31) / 32 * 4 = 8 bytes, 8 bits gives 40 bytes, and 24 bits gives (888 + 31) / 32 * 4 =
        // 112 bytes.
        const int rowBytes = (picture.width() * bits + 31) / 32 * 4;
        // The size must be exactly the file header, info header, palette and padded rows, with no
        // gap or extra data.
        QCOMPARE(bmp.size(), 14 + 40 + 4 * paletteEntries + rowBytes * picture.height());
        QImage back;
        QVERIFY(back.loadFromData(bmp, "BMP"));
        // A 16-bit grey page is stored at 8 bits, so it is compared with the picture narrowed the
        // same way.
        const QImage expected = format == QImage::Format_Grayscale16
                                    ? picture.convertToFormat(QImage::Format_Grayscale8)
                                    : picture;
        // Both sides are compared in RGB32, so only the pixel colours count and not the format the
        // loader picks.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void anA4GreyPageFitsInAMail()
    {
        // 2480 x 3508 pixels is an A4 page at 300 dpi.
        QImage page(2480, 3508, QImage::Format_Grayscale8);
        page.fill(200);
        const qsizetype bytes = bitmapBytes(page).size();
        // 1024 bytes is the 256-entry grey palette. A width of 2480 is a multiple of 4, so the
        // rows need no padding: 8,699,840 pixel bytes, 8,700,918 bytes in all.
        QCOMPARE(bytes, qsizetype(14 + 40 + 1024 + 2480 * 3508));
        QImage lineArt(2480, 3508, QImage::Format_Mono);
        lineArt.fill(0);
        // Each line-art row of 2480 bits is 310 bytes, padded to 312. 312 x 3508 rows plus 62
        // bytes of headers and a two-colour palette gives 1,094,558 bytes, just under the bound.
        QVERIFY(bitmapBytes(lineArt).size() < 1'100'000);
    }

    // What the viewer shows is what is stored: transparent parts lie on white, in the loaded
    // picture and in the bitmap alike.
    void transparencyIsLaidOnWhite_data()
    {
        QTest::addColumn<QColor>("drawn");
        QTest::addColumn<QColor>("stored");
        // White is expected wherever the picture is fully transparent.
        QTest::newRow("fully transparent black") << QColor(0, 0, 0, 0) << QColor(255, 255, 255);
        // Alpha 128 over white keeps red at 255 and lifts green and blue to about 255 * 127 / 255
        // = 127. The ±1 tolerance below allows for rounding either way.
        QTest::newRow("half transparent red") << QColor(255, 0, 0, 128) << QColor(255, 127, 127);
        QTest::newRow("opaque blue") << QColor(0, 0, 255) << QColor(0, 0, 255);
    }
    void transparencyIsLaidOnWhite()
    {
        QFETCH(QColor, drawn);
        QFETCH(QColor, stored);
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(drawn);
        // Pixel (0, 0) must come through unchanged, so the flattening may not alter opaque pixels.
        picture.setPixelColor(0, 0, QColor(10, 20, 30)); // one opaque pixel stays as it is

        QImage fromBitmap;
        QVERIFY(fromBitmap.loadFromData(bitmapBytes(picture), "BMP"));
        // The bitmap is written without an alpha channel.
        QVERIFY(!fromBitmap.hasAlphaChannel());

        QTemporaryDir dir;
        const QString png = dir.filePath("saydam.png");
        // The PNG keeps its alpha, so the flattening seen below must come from loadPicture itself.
        QVERIFY(picture.save(png, "PNG"));
        const QImage shown = loadPicture(png);
        QVERIFY(!shown.hasAlphaChannel());

        for (const QImage& img : {fromBitmap, shown}) {
            // Pixel (4, 3) still has the filled colour, away from the opaque corner.
            const QColor got = img.pixelColor(4, 3);
            QVERIFY2(qAbs(got.red() - stored.red()) <= 1 && qAbs(got.green() - stored.green()) <= 1 &&
                         qAbs(got.blue() - stored.blue()) <= 1,
                     qPrintable(got.name()));
            QCOMPARE(img.pixelColor(0, 0), QColor(10, 20, 30));
        }
    }

    void aTransparentPaletteKeepsItsDepth()
    {
        QImage picture(10, 4, QImage::Format_Indexed8);
        // Entry 0 is fully transparent and entry 1 is opaque black. Every pixel is set to 0 except
        // (1, 1).
        picture.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 0)});
        picture.fill(0);
        picture.setPixel(1, 1, 1);
        const QByteArray bmp = bitmapBytes(picture);
        QCOMPARE(bitsPerPixel(bmp), 4); // two colours: the bitmap's smallest palette that holds them
        QImage back;
        QVERIFY(back.loadFromData(bmp, "BMP"));
        // The transparent palette entry comes back as white, the same way as in the true-colour
        // case.
        QCOMPARE(back.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(back.pixelColor(1, 1), QColor(Qt::black));
    }

    // A pipe, a folder or a device under a page's name is refused at once, not waited on.
    void namesThatAreNotFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }
    void namesThatAreNotFilesAreRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString docs = dir.filePath("docs");
        QVERIFY(QDir().mkpath(docs));
        // This is the name writePageImage forms from the numbers "2011070325" and "090514" passed
        // below. The write is expected to meet the planted object at this name.
        const QString name = QDir(docs).filePath("2011070325090514.jpg");
        if (kind == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(name));
        else
            QVERIFY(QFile::link("/dev/zero", name));

        // The clock bounds both calls together. A plain read-only open of a FIFO with no writer
        // would block, and reading /dev/zero would never reach an end.
        QElapsedTimer clock;
        clock.start();
        QString error;
        // A name that is not a regular file must give a null image and a non-empty reason.
        QVERIFY(loadPicture(name, &error).isNull());
        QVERIFY(!error.isEmpty());
        const PageImageWrite w = writePageImage(docs, "2011070325", "090514", patterned(QImage::Format_RGB32));
        // The occupied name is reported as Exists and is not written over.
        QCOMPARE(int(w.outcome), int(PageImageWrite::Exists));
        QVERIFY(clock.elapsed() < 2000);
        QFileInfo after(name);
        // The pipe and the folder are still not files, and the device name is still a link. So the
        // combined check is false in all three cases.
        QCOMPARE(after.isFile() && !after.isSymLink(), false); // left as it was
    }

    // A write that fails says why, in words the user can act on, and leaves no file behind.
    void failedWritesSayWhy_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");
        // "reason" only has to appear somewhere in the write's detail text. It is not the whole
        // text.
        QTest::newRow("disk full") << "full" << int(PageImageWrite::WriteFailed) << "Diskte yer kalmadı";
        QTest::newRow("read-only disk") << "readonly" << int(PageImageWrite::WriteFailed) << "yalnızca okunabilir";
        QTest::newRow("no permission") << "denied" << int(PageImageWrite::WriteFailed) << "yazma izniniz yok";
        QTest::newRow("no permission for the folder") << "denied-folder" << int(PageImageWrite::FolderFailed)
                                                      << "yazma izniniz yok";
    }
    void failedWritesSayWhy()
    {
        QFETCH(QString, fixture);
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // 0755 lets other users enter and list the temporary folder but not write to it. For
        // "denied-folder", creating docs as another user is then refused for lack of permission.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        QString docs = dir.filePath("docs");
        std::unique_ptr<kv::test::SmallDisk> disk;
        std::unique_ptr<kv::test::AsNobody> nobody;
        // A row of 400 pixels at 3 bytes is 1200 bytes, already a multiple of 4. That makes
        // 360,000 bytes of pixels.
        const QImage page = patterned(QImage::Format_RGB32, 400, 300); // 360 KB as a bitmap
        if (fixture == "full" || fixture == "readonly") {
            // The second argument makes the small file system read-only for the "readonly" case.
            disk = std::make_unique<kv::test::SmallDisk>(64, fixture == "readonly");
            docs = disk->path();
            if (!disk->ok())
                QSKIP("A small file system cannot be mounted here (the test does not run as root).");
        } else {
            if (fixture == "denied")
                QVERIFY(QDir().mkpath(docs));
            nobody = std::make_unique<kv::test::AsNobody>();
            if (!nobody->modesApply())
                QSKIP("The test runs as root and cannot run as another user.");
        }
        const PageImageWrite w = writePageImage(docs, "2011070325", "090514", page);
        // The other-user guard ends right after the write, so the checks below run once it is
        // gone.
        nobody.reset();
        QCOMPARE(int(w.outcome), outcome);
        QVERIFY2(w.detail.contains(reason), qPrintable(w.detail));
        // A failed write must not leave a partial or empty file under the page's name.
        QVERIFY(!QFileInfo::exists(QDir(docs).filePath("2011070325090514.jpg")));
    }

    // The same write on a disk with room stores the page.
    void aWriteWithRoomStoresThePage()
    {
        QTemporaryDir dir;
        // docs does not exist beforehand, so writePageImage must create the folder itself.
        const QString docs = dir.filePath("docs");
        const QImage page = patterned(QImage::Format_Grayscale8, 120, 80);
        const PageImageWrite w = writePageImage(docs, "2011070325", "090514", page);
        QVERIFY2(w.ok(), qPrintable(w.detail));
        // The stored file holds exactly the bitmap bytes, even though its name ends in ".jpg".
        QCOMPARE(contentOf(w.path), bitmapBytes(page));
        // The page must be neither readable nor writable by other users.
        QCOMPARE(QFileInfo(w.path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    }
};

QTEST_MAIN(TestPageImages)
#include "tst_pageimages.moc"
