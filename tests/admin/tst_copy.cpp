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
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The fsync and rename calls of this process, in order, while a test listens: the only trace of
// whether a copy was on the disk before it counted as done.
static QStringList* g_diskCalls = nullptr;

extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (g_diskCalls)
        g_diskCalls->append(QStringLiteral("fsync ") + QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (g_diskCalls)
        g_diskCalls->append(QStringLiteral("rename %1 %2").arg(QFile::decodeName(from), QFile::decodeName(to)));
    return real(from, to);
}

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

// Runs SQL on a file through a plain connection, as any SQLite tool would.
void runPlain(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
    const QString said = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
    QVERIFY2(rc == SQLITE_OK, qPrintable(said));
}

// The pid of a process that has ended.
qint64 endedPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted())
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// The files of a folder other than the ones named.
QStringList othersIn(const QString& folder, const QStringList& known)
{
    QStringList out;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!known.contains(f))
            out << f;
    return out;
}

// Rows that reach the database file through a bind mount of its folder need a mount namespace of
// their own: such a row runs again in a child process of this test program under `unshare -rm` (a
// new user and mount namespace, root within it), which marks the child by this variable.
const char* const kInMountNamespace = "KALVESTA_TEST_IN_MOUNT_NAMESPACE";

bool inMountNamespace() { return qEnvironmentVariableIsSet(kInMountNamespace); }

// Runs the current test row in such a child. Returns its exit status (0 when the row passed there)
// with its output in `said`, or -1 with the reason in `said` when no namespace can be made here or
// the namespace may not mount.
int runRowInMountNamespace(QString* said)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        *said = QStringLiteral("no user and mount namespace can be made here (unshare -rm): ") +
                QString::fromLocal8Bit(probe.readAllStandardError()).trimmed() + probe.errorString();
        return -1;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInMountNamespace), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString row = QStringLiteral("%1:%2").arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()));
    child.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("--"), QCoreApplication::applicationFilePath(), row});
    const bool ended = child.waitForFinished(60000);
    *said = QString::fromLocal8Bit(child.readAll());
    if (!ended || child.exitStatus() != QProcess::NormalExit)
        return 1;
    // A namespace that may not mount: the child skipped the row and said why.
    static const QRegularExpression skipped(QStringLiteral("^SKIP   : [^\\n]*?\\) (.*)$"), QRegularExpression::MultilineOption);
    if (const auto m = skipped.match(*said); child.exitCode() == 0 && m.hasMatch()) {
        *said = m.captured(1);
        return -1;
    }
    return child.exitCode();
}

// A folder bind-mounted at another place for as long as the object lives.
class BindMount {
public:
    BindMount(const QString& folder, const QString& at) : m_at(QFile::encodeName(at))
    {
        m_mounted = ::mount(QFile::encodeName(folder).constData(), m_at.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!m_mounted)
            m_failure = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~BindMount()
    {
        if (m_mounted)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return m_mounted; }
    QString failure() const { return m_failure; }

private:
    QByteArray m_at;
    bool m_mounted = false;
    QString m_failure;
};

// The ways a path can lead to the database file itself.
void waysToTheDatabase()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the same path") << "same";
    QTest::newRow("through ..") << "dotdot";
    QTest::newRow("through a linked folder") << "folder";
    QTest::newRow("a link to the file") << "link";
    QTest::newRow("a hard link in another folder") << "hardlink";
    QTest::newRow("through a bind mount of its folder") << "bind";
}

// A path to the database file of `t` in the way `how` names (see waysToTheDatabase), made in
// `out`; a bind mount is kept in `mount`.
QString pathToTheDatabase(const QString& how, const kv::test::TestDatabase& t, const QTemporaryDir& out,
                          std::unique_ptr<BindMount>& mount)
{
    if (how == "dotdot") {
        QDir(t.dir.path()).mkdir("alt");
        return t.dir.path() + "/alt/../evraklar.dll";
    }
    if (how == "folder") {
        QFile::link(t.dir.path(), out.filePath("veri"));
        return out.filePath("veri/evraklar.dll");
    }
    if (how == "link") {
        QFile::link(t.path(), out.filePath("bag.ydk"));
        return out.filePath("bag.ydk");
    }
    if (how == "hardlink") {
        if (::link(QFile::encodeName(t.path()).constData(), QFile::encodeName(out.filePath("bag.ydk")).constData()) != 0)
            return {};
        return out.filePath("bag.ydk");
    }
    if (how == "bind") {
        QDir(out.path()).mkdir("veri");
        mount = std::make_unique<BindMount>(t.dir.path(), out.filePath("veri"));
        if (!mount->mounted())
            return {};
        return out.filePath("veri/evraklar.dll");
    }
    return t.path();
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
        QTest::addColumn<QString>("source"); // "missing", "empty", "folder", "fifo"
        QTest::newRow("missing source") << "missing";
        QTest::newRow("empty source") << "empty";
        QTest::newRow("a folder as source") << "folder";
        // Opening a FIFO for reading would wait for a writer that never comes.
        QTest::newRow("a FIFO as source") << "fifo";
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
        if (source == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(src).constData(), 0600), 0);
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

    // A backup counts as done only once its bytes and its name are on the disk: the file is synced
    // before it takes its name, and the folder after.
    void copyIsOnTheDiskBeforeItIsDone()
    {
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString src = folder + "/kaynak.dll";
        const QString dest = folder + "/hedef.ydk";
        QVERIFY(writeFile(src, randomBytes(5000)));
        kv::test::RecordingPrompter prompter;
        QStringList calls;
        g_diskCalls = &calls;
        const qint64 copied = kv::core::copyFile(src, dest, prompter, {});
        g_diskCalls = nullptr;
        QCOMPARE(copied, qint64(5000));
        calls = calls.filter(folder);
        QCOMPARE(calls.size(), 3);
        const QRegularExpression syncedTemp("^fsync (" + QRegularExpression::escape(folder) + "/\\.kvtmp-[^/]+)$");
        const auto temp = syncedTemp.match(calls[0]);
        QVERIFY2(temp.hasMatch(), qPrintable(calls.join('\n')));
        QCOMPARE(calls[1], "rename " + temp.captured(1) + " " + dest);
        QCOMPARE(calls[2], "fsync " + folder);
    }

    // Any name the folder allows can be a backup's name: the temporary name is short.
    void longTargetNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("254 bytes") << QString(250, QLatin1Char('a')) + ".ydk";
        QTest::newRow("255 bytes with Turkish letters") << QString("ğ").repeated(125) + "x.ydk";
    }
    void longTargetNames()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::encodeName(name).size() >= 254 && QFile::encodeName(name).size() <= 255);
        QTemporaryDir dir;
        const QString src = dir.filePath("kaynak.dll");
        const QByteArray bytes = randomBytes(3000);
        QVERIFY(writeFile(src, bytes));
        kv::test::RecordingPrompter prompter;
        QCOMPARE(kv::core::copyFile(src, dir.filePath(name), prompter, {}), qint64(3000));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(readFile(dir.filePath(name)), bytes);
        QCOMPARE(othersIn(dir.path(), {"kaynak.dll", name}), QStringList());
    }

    // Copies that were killed leave their temporaries behind; the next copy into that folder
    // removes them, but not one a running copy holds (locked, or of a process that still runs).
    void leftoversOfKilledCopies_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("in the backup folder") << false;
        QTest::newRow("beside the database") << true;
    }
    void leftoversOfKilledCopies()
    {
        QFETCH(bool, restore);
        kv::test::TestDatabase t;
        QTemporaryDir out;
        const QString backup = out.filePath("yedek.ydk");
        QVERIFY(kv::data::backupDatabase(*t, backup, {}) > 0);
        const QString folder = restore ? t.dir.path() : out.path();

        const qint64 ended = endedPid();
        QVERIFY(ended > 0);
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        const auto tempName = [](qint64 pid, const char* tail) { return QStringLiteral(".kvtmp-%1-%2").arg(pid).arg(QLatin1String(tail)); };
        const QString killed = tempName(ended, "aB3dE9");
        const QString sameNumber = tempName(::getpid(), "Zz9Yy8"); // an earlier run under this pid
        const QString ofRunning = tempName(running.processId(), "Qq1Ww2");
        const QString locked = tempName(ended, "Lk7Lk7");
        const QStringList others{".kvtmp-notlar", "Evrak_Yedek_01-03-27 (00-00-00).ydk"};
        for (const QString& name : QStringList{killed, sameNumber, ofRunning, locked} + others)
            QVERIFY(writeFile(QDir(folder).filePath(name), randomBytes(64 * 1024)));
        const int lockFd = ::open(QFile::encodeName(QDir(folder).filePath(locked)).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);

        QStringList expected = QStringList{ofRunning, locked} + others;
        if (restore) {
            QCOMPARE(kv::data::restoreDatabase(*t, backup, {}), kv::data::RestoreOutcome::Restored);
            expected << "evraklar.dll";
        } else {
            QVERIFY(kv::data::backupDatabase(*t, out.filePath("ikinci.ydk"), {}) > 0);
            expected << "yedek.ydk" << "ikinci.ydk";
        }
        ::close(lockFd);
        running.kill();
        running.waitForFinished();
        QStringList left = othersIn(folder, {});
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A backup whose name leads to the database file itself would replace the file under the open
    // connection: refused before anything is written, however the path reaches the file.
    void backupRefusesTheDatabaseItself_data() { waysToTheDatabase(); }
    void backupRefusesTheDatabaseItself()
    {
        QFETCH(QString, how);
        if (how == "bind" && !inMountNamespace()) {
            QString said;
            const int status = runRowInMountNamespace(&said);
            if (status < 0)
                QSKIP(qPrintable(said));
            QVERIFY2(status == 0, qPrintable(said));
            return;
        }
        kv::test::TestDatabase t;
        QTemporaryDir out;
        std::unique_ptr<BindMount> mount;
        const QString dest = pathToTheDatabase(how, t, out, mount);
        if (mount && !mount->mounted())
            QSKIP(qPrintable(QStringLiteral("no bind mount in this namespace: ") + mount->failure()));
        QVERIFY(kv::core::isSameFile(dest, t.path()));
        const QByteArray before = readFile(t.path());
        QString detail;
        QCOMPARE(kv::data::backupDatabase(*t, dest, {}, &detail), qint64(-1));
        QVERIFY2(detail.contains("kendisi"), qPrintable(detail));
        QCOMPARE(readFile(t.path()), before);
        QVERIFY(kv::core::isSameFile(dest, t.path()));
        QCOMPARE(othersIn(t.dir.path(), {"evraklar.dll"}), QStringList());
        // The session goes on saving.
        QVERIFY(t->append("ozetler", {{"ozet", "SONRA"}}).ok());
        QCOMPARE(t.count("ozetler"), qint64(1));
    }

    // A restore from the database file itself, however the chosen path reaches it, is refused
    // before anything is copied: the database stays the very file it was, and the session goes on.
    void restoreRefusesTheDatabaseItself_data() { waysToTheDatabase(); }
    void restoreRefusesTheDatabaseItself()
    {
        QFETCH(QString, how);
        if (how == "bind" && !inMountNamespace()) {
            QString said;
            const int status = runRowInMountNamespace(&said);
            if (status < 0)
                QSKIP(qPrintable(said));
            QVERIFY2(status == 0, qPrintable(said));
            return;
        }
        kv::test::TestDatabase t;
        QVERIFY(t->append("ozetler", {{"ozet", "ÖNCE"}}).ok());
        QTemporaryDir out;
        std::unique_ptr<BindMount> mount;
        const QString source = pathToTheDatabase(how, t, out, mount);
        if (mount && !mount->mounted())
            QSKIP(qPrintable(QStringLiteral("no bind mount in this namespace: ") + mount->failure()));
        QVERIFY(kv::core::isSameFile(source, t.path()));
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(t.path()).constData(), &before), 0);
        const QByteArray bytes = readFile(t.path());
        QString detail;
        QCOMPARE(kv::data::restoreDatabase(*t, source, {}, &detail), kv::data::RestoreOutcome::IsDatabase);
        QVERIFY2(detail.contains("kendisi"), qPrintable(detail));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(t.path()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino); // not put in place again
        QCOMPARE(readFile(t.path()), bytes);
        QCOMPARE(othersIn(t.dir.path(), {"evraklar.dll"}), QStringList());
        QVERIFY(t->append("ozetler", {{"ozet", "SONRA"}}).ok());
        QCOMPARE(t.count("ozetler"), qint64(2));
    }

    // Two paths are the same file exactly when they reach the same device and inode.
    void sameFile_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("itself") << "a" << true;
        QTest::newRow("a hard link") << "hard" << true;
        QTest::newRow("a symbolic link") << "soft" << true;
        QTest::newRow("a copy with the same bytes") << "copy" << false;
        QTest::newRow("nothing there") << "none" << false;
    }
    void sameFile()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString a = dir.filePath("a");
        QVERIFY(writeFile(a, "veri"));
        QVERIFY(QDir(dir.path()).mkdir("b"));
        QCOMPARE(::link(QFile::encodeName(a).constData(), QFile::encodeName(dir.filePath("b/hard")).constData()), 0);
        QVERIFY(QFile::link(a, dir.filePath("b/soft")));
        QVERIFY(writeFile(dir.filePath("b/copy"), "veri"));
        const QString path = other == "a" ? a : dir.filePath("b/" + other);
        QCOMPARE(kv::core::isSameFile(path, a), same);
        QCOMPARE(kv::core::isSameFile(a, path), same);
    }

    // The database reached through a link to another folder's file (a layout the start supports):
    // the restore replaces the real file and leaves the link a link, so that every name of the
    // database finds the restored content.
    void restoreThroughALinkedDatabase()
    {
        kv::test::TestDatabase t;
        QVERIFY(t->append("ozetler", {{"ozet", "YEDEKTE"}}).ok());
        QTemporaryDir out;
        const QString backup = out.filePath("yedek.ydk");
        QVERIFY(kv::data::backupDatabase(*t, backup, {}) > 0);
        QVERIFY(t->append("ozetler", {{"ozet", "SONRADAN"}}).ok());
        t.db.reset();
        QVERIFY(QDir(t.dir.path()).mkdir("h2"));
        const QString link = t.dir.filePath("h2/evraklar.dll");
        QVERIFY(QFile::link("../evraklar.dll", link));
        auto linked = kv::data::Database::open(link);
        QVERIFY(linked);

        QString detail;
        QCOMPARE(kv::data::restoreDatabase(*linked, backup, {}, &detail), kv::data::RestoreOutcome::Restored);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(t.path()).canonicalFilePath());
        QCOMPARE(readFile(t.path()), readFile(backup));
        QCOMPARE(linked->scalar({"SELECT group_concat(ozet) FROM ozetler", {}}).toString(), QStringLiteral("YEDEKTE"));
        auto direct = kv::data::Database::open(t.path());
        QVERIFY(direct);
        QCOMPARE(direct->scalar({"SELECT count(*) FROM ozetler", {}}).toInt(), 1);
        QCOMPARE(othersIn(t.dir.path(), {"evraklar.dll"}), QStringList());
        QCOMPARE(othersIn(t.dir.filePath("h2"), {"evraklar.dll"}), QStringList());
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
        QTest::addColumn<QString>("named"); // in the reason, when given
        QTest::newRow("truncated backup") << "truncated" << int(kv::data::RestoreOutcome::Refused) << "";
        QTest::newRow("empty file") << "empty" << int(kv::data::RestoreOutcome::CopyFailed) << "";
        QTest::newRow("another program's database") << "foreign" << int(kv::data::RestoreOutcome::Refused) << "";
        QTest::newRow("not a database") << "text" << int(kv::data::RestoreOutcome::Refused) << "";
        QTest::newRow("missing file") << "missing" << int(kv::data::RestoreOutcome::CopyFailed) << "";
        QTest::newRow("a FIFO") << "fifo" << int(kv::data::RestoreOutcome::CopyFailed) << "";
        // What the opening refuses, the restore refuses: the next start would end on it.
        QTest::newRow("write-ahead log") << "wal" << int(kv::data::RestoreOutcome::Refused) << "WAL";
        QTest::newRow("a trigger of its own") << "trigger" << int(kv::data::RestoreOutcome::Refused)
                                              << "fazladan tetikleyici evrak_sil";
        QTest::newRow("a view of its own") << "view" << int(kv::data::RestoreOutcome::Refused)
                                           << "fazladan görünüm v_kullanici";
        QTest::newRow("an index of its own") << "index" << int(kv::data::RestoreOutcome::Refused)
                                             << "fazladan dizin ix_ozu";
    }
    void restoreRefusesBadFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        QFETCH(QString, named);
        kv::test::TestDatabase t;
        // Enough rows that the file has many pages (one transaction: one sync of the disk).
        {
            kv::data::Transaction tx(*t);
            for (int i = 0; i < 400; ++i)
                QVERIFY(t->append("ozetler", {{"ozet", QStringLiteral("ÖZET %1 ").arg(i) + QString(100, QLatin1Char('x'))}}).ok());
            QVERIFY(tx.commit().ok());
        }
        const QString chosen = t.dir.filePath("secilen.ydk");
        const QStringList ownObjects{"trigger", "view", "index", "wal"};
        if (kind == "truncated" || ownObjects.contains(kind))
            QVERIFY(kv::data::backupDatabase(*t, chosen, {}) > 0);
        if (kind == "truncated") {
            QByteArray bytes = readFile(chosen);
            bytes.truncate(bytes.size() * 3 / 5);
            QVERIFY(writeFile(chosen, bytes));
        } else if (kind == "empty") {
            QVERIFY(writeFile(chosen, {}));
        } else if (kind == "foreign") {
            runPlain(chosen, "CREATE TABLE musteri (ad TEXT); INSERT INTO musteri VALUES ('x');");
        } else if (kind == "text") {
            QVERIFY(writeFile(chosen, QByteArray("Bu bir veri tabanı değil.\n").repeated(200)));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
        } else if (kind == "wal") {
            runPlain(chosen, "PRAGMA journal_mode=WAL");
        } else if (kind == "trigger") {
            runPlain(chosen, "CREATE TRIGGER evrak_sil AFTER INSERT ON evrgelen BEGIN DELETE FROM evrgiden; "
                             "UPDATE \"User\" SET Password = 'plain'; END");
        } else if (kind == "view") {
            runPlain(chosen, "CREATE VIEW v_kullanici AS SELECT * FROM \"User\"");
        } else if (kind == "index") {
            runPlain(chosen, "CREATE INDEX ix_ozu ON evrgiden (Ozu)");
        }
        const QByteArray before = readFile(t.path());

        QString detail;
        QCOMPARE(int(kv::data::restoreDatabase(*t, chosen, {}, &detail)), outcome);
        QVERIFY(!detail.isEmpty());
        QVERIFY2(detail.contains(named), qPrintable(detail));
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
