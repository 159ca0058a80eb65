// The copy routine and the backup file names, and the database's backup and restore beneath the
// backup windows: progress values, exact copies, questions and failure messages, what a failed
// copy leaves, the read lock during a backup, and what a restore accepts and refuses.
#include "core/backupcopy.h"
#include "data/backup.h"
#include "data/schema.h"
#include "support/testdb.h"
#include "support/testservices.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

using kv::core::MsgAnswer;
using kv::core::MsgButtons;
using kv::core::MsgIcon;

namespace {

QByteArray randomBytes(qint64 size, quint32 seed = 7)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(gen.generate() & 0xFF);
    return b;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kFailure = QStringLiteral("Kopyalama Hatası!, Yeniden deneyin.");

// The files of a folder other than the ones named.
QStringList othersIn(const QString& folder, const QStringList& known)
{
    QStringList out;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!known.contains(f))
            out << f;
    return out;
}

} // namespace

class TestCopy : public QObject {
    Q_OBJECT

private slots:
    void progressSteps_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("values");
        // The bar after each 1024-byte step, each value once, then back to 0.
        QTest::newRow("1024 bytes: one step") << qint64(1024) << QList<int>{100, 0};
        QTest::newRow("1025 bytes: the last byte is below one percent") << qint64(1025) << QList<int>{100, 0};
        QTest::newRow("1536 bytes: 67 then 100") << qint64(1536) << QList<int>{67, 100, 0};
        QTest::newRow("3000 bytes") << qint64(3000) << QList<int>{35, 69, 100, 0};
        QTest::newRow("one byte") << qint64(1) << QList<int>{100, 0};
    }
    void progressSteps()
    {
        QFETCH(qint64, size);
        QFETCH(QList<int>, values);
        QTemporaryDir dir;
        const QString src = dir.filePath("kaynak.dll");
        const QString dest = dir.filePath("hedef.ydk");
        const QByteArray bytes = randomBytes(size);
        QVERIFY(writeFile(src, bytes));
        kv::test::RecordingPrompter prompter;
        QList<int> seen;
        QCOMPARE(kv::core::copyFile(src, dest, prompter, [&](int v) { seen << v; }), size);
        QCOMPARE(seen, values);
        QCOMPARE(readFile(dest), bytes);
        QVERIFY(prompter.shown.isEmpty());
        // A new backup can be read by its owner only.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dest).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    void largeFileIsExact()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("kaynak.dll");
        const QString dest = dir.filePath("hedef.ydk");
        const QByteArray bytes = randomBytes(16 * 1024 * 1024 + 1, 11);
        QVERIFY(writeFile(src, bytes));
        kv::test::RecordingPrompter prompter;
        QList<int> seen;
        QCOMPARE(kv::core::copyFile(src, dest, prompter, [&](int v) { seen << v; }), qint64(bytes.size()));
        QCOMPARE(readFile(dest), bytes);
        // Every percentage once, in order, then 0.
        QCOMPARE(seen.size(), 101);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(seen.at(i), i + 1);
        QCOMPARE(seen.last(), 0);
    }

    void existingTarget_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the old file") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void existingTarget()
    {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString src = dir.filePath("kaynak.dll");
        const QString dest = dir.filePath("hedef.ydk");
        const QByteArray bytes = randomBytes(1536);
        const QByteArray old = randomBytes(5000, 3); // longer than the new content
        QVERIFY(writeFile(src, bytes));
        QVERIFY(writeFile(dest, old));
        kv::test::RecordingPrompter prompter;
        prompter.answers.enqueue(replace ? MsgAnswer::Yes : MsgAnswer::No);
        QList<int> seen;
        const qint64 result = kv::core::copyFile(src, dest, prompter, [&](int v) { seen << v; });

        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].title, QStringLiteral("Bilgi"));
        QCOMPARE(prompter.shown[0].icon, MsgIcon::Question);
        QCOMPARE(prompter.shown[0].buttons, MsgButtons::YesNo);
        QCOMPARE(prompter.shown[0].text, dest + "\n\nDosyası zaten var. Varolan dosya ile değiştirilsin mi? ");
        QCOMPARE(result, replace ? qint64(1536) : qint64(0));
        QCOMPARE(readFile(dest), replace ? bytes : old);
        QCOMPARE(seen.isEmpty(), !replace);
        QCOMPARE(othersIn(dir.path(), {"kaynak.dll", "hedef.ydk"}), QStringList());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("source"); // "missing", "empty", "folder"
        QTest::newRow("missing source") << "missing";
        QTest::newRow("empty source") << "empty";
        QTest::newRow("a folder as source") << "folder";
    }
    void failures()
    {
        QFETCH(QString, source);
        QTemporaryDir dir;
        QString src = dir.filePath("kaynak.dll");
        if (source == "empty")
            QVERIFY(writeFile(src, {}));
        if (source == "folder") {
            src = dir.filePath("klasor");
            QVERIFY(QDir(dir.path()).mkdir("klasor"));
        }
        const QString dest = dir.filePath("hedef.ydk");
        const QByteArray old = randomBytes(700);
        QVERIFY(writeFile(dest, old));
        kv::test::RecordingPrompter prompter;
        prompter.answers.enqueue(MsgAnswer::Yes); // replace the old one
        QList<int> seen;
        QCOMPARE(kv::core::copyFile(src, dest, prompter, [&](int v) { seen << v; }), qint64(0));
        QCOMPARE(prompter.shown.size(), 2);
        QCOMPARE(prompter.shown[1].text, kFailure);
        QCOMPARE(prompter.shown[1].title, QStringLiteral("Bilgi"));
        QCOMPARE(prompter.shown[1].icon, MsgIcon::Information);
        QVERIFY(seen.isEmpty()); // no step, no division by an empty length
        QCOMPARE(readFile(dest), old);
        QCOMPARE(othersIn(dir.path(), {"kaynak.dll", "hedef.ydk"}), QStringList());

        // Without an old file an empty source leaves nothing behind either.
        QVERIFY(QFile::remove(dest));
        QCOMPARE(kv::core::copyFile(src, dest, prompter, {}), qint64(0));
        QVERIFY(!QFile::exists(dest));
    }

    void failureMidwayKeepsOldTarget()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("kaynak.dll");
        const QString dest = dir.filePath("hedef.ydk");
        const QByteArray bytes = randomBytes(64 * 1024, 5);
        const QByteArray old = randomBytes(900, 9);
        QVERIFY(writeFile(src, bytes));
        QVERIFY(writeFile(dest, old));

        // Files may grow to 16 KiB only for the copy: its writes fail a quarter of the way in.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 16 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        kv::test::RecordingPrompter prompter;
        prompter.answers.enqueue(MsgAnswer::Yes);
        QList<int> seen;
        const qint64 result = kv::core::copyFile(src, dest, prompter, [&](int v) { seen << v; });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(result, qint64(0));
        QCOMPARE(prompter.lastText(), kFailure);
        QCOMPARE(readFile(dest), old);
        QCOMPARE(othersIn(dir.path(), {"kaynak.dll", "hedef.ydk"}), QStringList());
        // The bar keeps the value it last had, short of the end.
        QVERIFY(seen.isEmpty() || (seen.last() > 0 && seen.last() < 100));
    }

    void backupFileName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder and midnight") << "C:\\B\\" << QDateTime(QDate(2027, 3, 1), QTime(0, 0, 0))
                                             << "C:\\B\\Evrak_Yedek_01-03-27 (00-00-00).ydk";
        QTest::newRow("empty folder") << "" << QDateTime(QDate(2027, 3, 1), QTime(0, 0, 0))
                                      << "Evrak_Yedek_01-03-27 (00-00-00).ydk";
        QTest::newRow("morning") << "D:\\Yedek\\" << QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))
                                 << "D:\\Yedek\\Evrak_Yedek_14-12-26 (09-05-07).ydk";
        QTest::newRow("24-hour clock") << "/srv/yedek/" << QDateTime(QDate(2009, 7, 30), QTime(23, 59, 58))
                                       << "/srv/yedek/Evrak_Yedek_30-07-09 (23-59-58).ydk";
    }
    void backupFileName()
    {
        QFETCH(QString, folder);
        QFETCH(QDateTime, moment);
        QFETCH(QString, name);
        QCOMPARE(kv::core::backupFileName(folder, moment), name);
    }

    // No connection can write while a backup copies the file.
    void backupHoldsOffWriters()
    {
        kv::test::TestDatabase t;
        QVERIFY(t->append("ozetler", {{"ozet", "ÖNCE"}}).ok());
        const QString dest = t.dir.filePath("yedek.ydk");

        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(t.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        int writeDuringCopy = -1;
        const qint64 copied = kv::data::backupDatabase(*t, dest, [&](int) {
            if (writeDuringCopy == -1)
                writeDuringCopy = sqlite3_exec(other, "INSERT INTO ozetler (ozet) VALUES ('SIRADA')", nullptr, nullptr, nullptr);
        });
        QCOMPARE(copied, QFileInfo(t.path()).size());
        QCOMPARE(writeDuringCopy, SQLITE_BUSY);
        // Afterwards writing goes on.
        QCOMPARE(sqlite3_exec(other, "INSERT INTO ozetler (ozet) VALUES ('SONRA')", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        auto backup = kv::data::Database::open(dest);
        QVERIFY(backup);
        QCOMPARE(backup->scalar({"SELECT count(*) FROM ozetler", {}}).toInt(), 1);
        QCOMPARE(t.count("ozetler"), qint64(2));
    }

    void restoreGoodBackup()
    {
        kv::test::TestDatabase t;
        QVERIFY(t->append("ozetler", {{"ozet", "YEDEKTE"}}).ok());
        const QString backup = t.dir.filePath("yedek.ydk");
        QVERIFY(kv::data::backupDatabase(*t, backup, {}) > 0);
        const QByteArray backupBytes = readFile(backup);
        QVERIFY(t->append("ozetler", {{"ozet", "SONRADAN"}}).ok());
        QCOMPARE(t.count("ozetler"), qint64(2));

        QList<int> seen;
        QString detail;
        QCOMPARE(kv::data::restoreDatabase(*t, backup, [&](int v) { seen << v; }, &detail), kv::data::RestoreOutcome::Restored);
        // The same object goes on, on the restored file.
        QVERIFY(t->isOpen());
        QCOMPARE(t.count("ozetler"), qint64(1));
        QCOMPARE(t->scalar({"SELECT ozet FROM ozetler", {}}).toString(), QStringLiteral("YEDEKTE"));
        QVERIFY(t->append("ozetler", {{"ozet", "YENİ"}}).ok());
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 100);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(t.path()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(othersIn(t.dir.path(), {"evraklar.dll", "yedek.ydk"}), QStringList());
        Q_UNUSED(backupBytes);
    }

    void restoreRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");
        QTest::newRow("truncated backup") << "truncated" << int(kv::data::RestoreOutcome::Refused);
        QTest::newRow("empty file") << "empty" << int(kv::data::RestoreOutcome::CopyFailed);
        QTest::newRow("another program's database") << "foreign" << int(kv::data::RestoreOutcome::Refused);
        QTest::newRow("not a database") << "text" << int(kv::data::RestoreOutcome::Refused);
        QTest::newRow("missing file") << "missing" << int(kv::data::RestoreOutcome::CopyFailed);
    }
    void restoreRefusesBadFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        kv::test::TestDatabase t;
        // Enough rows that the file has many pages.
        for (int i = 0; i < 400; ++i)
            QVERIFY(t->append("ozetler", {{"ozet", QStringLiteral("ÖZET %1 ").arg(i) + QString(100, QLatin1Char('x'))}}).ok());
        const QString chosen = t.dir.filePath("secilen.ydk");
        if (kind == "truncated") {
            QVERIFY(kv::data::backupDatabase(*t, chosen, {}) > 0);
            QByteArray bytes = readFile(chosen);
            bytes.truncate(bytes.size() * 3 / 5);
            QVERIFY(writeFile(chosen, bytes));
        } else if (kind == "empty") {
            QVERIFY(writeFile(chosen, {}));
        } else if (kind == "foreign") {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(chosen).constData(), &h), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, "CREATE TABLE musteri (ad TEXT); INSERT INTO musteri VALUES ('x');", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        } else if (kind == "text") {
            QVERIFY(writeFile(chosen, QByteArray("Bu bir veri tabanı değil.\n").repeated(200)));
        }
        const QByteArray before = readFile(t.path());

        QString detail;
        QCOMPARE(int(kv::data::restoreDatabase(*t, chosen, {}, &detail)), outcome);
        QVERIFY(!detail.isEmpty());
        QCOMPARE(readFile(t.path()), before);
        QVERIFY(t->isOpen());
        QCOMPARE(t.count("ozetler"), qint64(400));
        QStringList known{"evraklar.dll"};
        if (kind != "missing")
            known << "secilen.ydk";
        QCOMPARE(othersIn(t.dir.path(), known), QStringList());
    }

    void inspect_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failure");
        QTest::newRow("this program's database") << "ours" << int(kv::data::OpenFailure::None);
        QTest::newRow("missing") << "missing" << int(kv::data::OpenFailure::Missing);
        QTest::newRow("empty") << "empty" << int(kv::data::OpenFailure::NotADatabase);
        QTest::newRow("a table short") << "short" << int(kv::data::OpenFailure::WrongSchema);
    }
    void inspect()
    {
        QFETCH(QString, kind);
        QFETCH(int, failure);
        kv::test::TestDatabase t;
        QString path = t.path();
        if (kind == "missing")
            path = t.dir.filePath("yok.dll");
        if (kind == "empty") {
            path = t.dir.filePath("bos.dll");
            QVERIFY(writeFile(path, {}));
        }
        if (kind == "short")
            QVERIFY(t->exec({"DROP TABLE arsiv_dosya", {}}).ok());
        const QByteArray before = readFile(path);
        QCOMPARE(int(kv::data::Database::inspect(path)), failure);
        QCOMPARE(readFile(path), before); // read only
    }
};

QTEST_GUILESS_MAIN(TestCopy)
#include "tst_copy.moc"
