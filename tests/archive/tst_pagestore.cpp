// Storing an archived page without windows: its row and its image file are kept together or not at
// all, whichever of them fails.
#include "archive/pagestore.h"
#include "data/archive.h"
#include "support/asnobody.h"
#include "support/locker.h"
#include "support/smalldisk.h"
#include "support/testdb.h"

#include <QDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace kv::archive;
using kv::test::TestDatabase;

namespace {

// Only the title varies between pages. The fixed numbers make every page collide with the others
// and give the image name 2011070325090514.jpg used in storingAPage.
kv::data::ArchivePage page(const QString& title)
{
    kv::data::ArchivePage p;
    p.Tur = QStringLiteral("GELEN");
    p.ArsivNo = QStringLiteral("2011070325");
    p.SiraNo = QStringLiteral("25");
    p.Ay = QStringLiteral("07");
    p.Yil = QStringLiteral("2011");
    p.BaslikKonu = title;
    p.Cinsi = QStringLiteral("DİLEKÇE");
    p.ResimNo = QStringLiteral("090514");
    return p;
}

// 60 KB as a bitmap: more than the small disk holds.
QImage picture()
{
    // A row of 200 pixels at 3 bytes is 600 bytes, a multiple of 4, so the pixels take 60,000
    // bytes.
    QImage img(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, (y * 3) % 256, (x * y) % 256));
    return img;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns true only when chmod succeeds.
bool chmodPath(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

} // namespace

class TestPageStore : public QObject {
    Q_OBJECT
private slots:
    void storingAPage_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("outcome");
        // -1 marks the cases where the image outcome and path are not checked.
        QTest::addColumn<int>("image"); // the image write's outcome, when it was tried
        QTest::addColumn<QStringList>("titles"); // the rows of arsiv afterwards
        // "reports" is the number of database errors passed to the error reporter.
        QTest::addColumn<int>("reports");
        using P = PageImageWrite;
        const QStringList none;
        QTest::newRow("stored") << "" << int(StoredPage::Stored) << int(P::Written) << QStringList{"yeni"} << 0;
        // The old row with the same numbers stays and no image write is attempted, so docs is
        // never created.
        QTest::newRow("numbers taken") << "duplicate" << int(StoredPage::Duplicate) << -1 << QStringList{"eski"} << 0;
        QTest::newRow("image already there") << "exists" << int(StoredPage::ImageFailed) << int(P::Exists) << none << 0;
        QTest::newRow("a file in place of docs") << "docs-file" << int(StoredPage::ImageFailed) << int(P::FolderFailed)
                                                 << none << 0;
        QTest::newRow("disk full") << "full" << int(StoredPage::ImageFailed) << int(P::WriteFailed) << none << 0;
        QTest::newRow("read-only docs") << "read-only" << int(StoredPage::ImageFailed) << int(P::WriteFailed) << none
                                        << 0;
        // The database write lock makes the store fail before any image is written. The failure is
        // reported once.
        QTest::newRow("another writer") << "writer" << int(StoredPage::DatabaseFailed) << -1 << none << 1;
        // The image is written first, but the commit cannot go through while the read lock is
        // held. The image is then removed again.
        QTest::newRow("a reader keeps the commit waiting") << "reader" << int(StoredPage::DatabaseFailed)
                                                           << int(P::Written) << none << 1;
    }
    void storingAPage()
    {
        QFETCH(QString, fixture);
        QFETCH(int, outcome);
        QFETCH(int, image);
        QFETCH(QStringList, titles);
        QFETCH(int, reports);
        TestDatabase t;
        int reported = 0;
        // Counts each database error the store reports.
        t->setErrorReporter([&](const kv::data::DbError&) { ++reported; });
        const QString docs = QDir(t.dir.path()).filePath("docs");
        const QString file = QDir(docs).filePath("2011070325090514.jpg");
        const QByteArray old("eski resim");
        std::unique_ptr<kv::test::SmallDisk> disk;
        std::unique_ptr<kv::test::FileLocker> lock;
        std::unique_ptr<kv::test::AsNobody> nobody;
        if (fixture == "duplicate") {
            QVERIFY(kv::data::appendArchivePage(*t, page("eski")).ok());
        } else if (fixture == "exists") {
            // The image of a page deleted earlier stays under the same name.
            QVERIFY(QDir().mkpath(docs));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        } else if (fixture == "docs-file") {
            QFile f(docs);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (fixture == "full") {
            disk = std::make_unique<kv::test::SmallDisk>(16);
            if (!disk->ok())
                QSKIP("A small file system cannot be mounted here (the test does not run as root).");
            // docs becomes a symbolic link to the root of the small file system.
            QVERIFY(QFile::link(disk->filePath(QString()), docs));
        } else if (fixture == "read-only") {
            // The database stays writable for the user who stores the page; docs does not.
            QVERIFY(QDir().mkpath(docs));
            // 0777 on the data folder and 0666 on the database file leave the database writable
            // for the other user. 0555 on docs blocks creating files in it.
            QVERIFY(chmodPath(t.dir.path(), 0777) && chmodPath(t.path(), 0666) && chmodPath(docs, 0555));
            nobody = std::make_unique<kv::test::AsNobody>();
            if (!nobody->modesApply())
                QSKIP("The test runs as root and cannot run as another user.");
        } else if (fixture == "writer" || fixture == "reader") {
            // The database's wait for a lock is kept short (50), so the held lock ends the store
            // quickly.
            kv::test::setLockWait(*t, 50);
            lock = std::make_unique<kv::test::FileLocker>(
                t.path(), fixture == "writer" ? kv::test::FileLocker::Write : kv::test::FileLocker::Read);
            QVERIFY(lock->locked());
        }

        const StoredPage stored = storePage(*t, page("yeni"), picture());
        // The user guard and the lock end before the table is read, so the reads below are not
        // blocked.
        nobody.reset();
        lock.reset();
        QCOMPARE(int(stored.outcome), outcome);
        if (image >= 0) {
            QCOMPARE(int(stored.image.outcome), image);
            // The intended path is reported even when the write failed.
            QCOMPARE(stored.image.path, file);
        }
        if (stored.outcome == StoredPage::ImageFailed)
            QVERIFY(!stored.image.detail.isEmpty());
        QStringList stillThere;
        // The titles of the arsiv rows, in insertion order, show which rows survived.
        for (const QVariantMap& r : t->select({"SELECT BaslikKonu FROM arsiv ORDER BY id", {}}))
            stillThere << r.value("BaslikKonu").toString();
        QCOMPARE(stillThere, titles);
        QCOMPARE(reported, reports);

        // A file only with its row: the stored page's own image, an older file left as it was, or none.
        if (stored.ok())
            QCOMPARE(contentOf(file), bitmapBytes(picture()));
        else if (fixture == "exists")
            QCOMPARE(contentOf(file), old);
        else
            QVERIFY(!QFileInfo::exists(file));
        if (fixture == "reader")
            QVERIFY(QFileInfo(docs).isDir()); // the image was written before the commit, then taken back
        if (fixture == "writer" || fixture == "duplicate")
            QVERIFY(!QFileInfo::exists(docs)); // nothing was tried without the row
    }
};

QTEST_MAIN(TestPageStore)
#include "tst_pagestore.moc"
