// The administration windows: backup and restore, the automatic backup on closing, the settings
// with their counters and passwords, and the users with their rights and passwords.
#include "admin/autobackupwindow.h"
#include "admin/backupwindow.h"
#include "admin/keychainstore.h"
#include "admin/openers.h"
#include "admin/settingssecrets.h"
#include "admin/settingswindow.h"
#include "admin/userswindow.h"
#include "core/backupcopy.h"
#include "data/accounts.h"
#include "data/backup.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "data/settings.h"
#include "quintosxpprogressbar.h"
#include "registration/entrywindow.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/envguard.h"
#include "support/fixture.h"
#include "ui/childwindows.h"
#include "ui/turkishupperedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using kv::test::child;
using namespace kv::admin;
using kv::core::Direction;
using kv::core::MsgAnswer;
using kv::core::MsgIcon;
using kv::test::child;

namespace {

using kv::test::flushDeletes;

// A secret store in memory; `available` false plays a desktop without one.
class MemorySecretStore : public kv::core::SecretStore {
public:
    // Secrets the code under test writes, keyed by name; the tests read them back by the keys
    // "mailsifre" and "parola" to prove that passwords went here rather than into the settings
    // row.
    QHash<QString, QString> saved;
    // When false, every read reports Unavailable and every write fails, even for keys saved
    // earlier, so a test can flip it to imitate a desktop whose store stops answering.
    bool available = true;
    // Counts every call to writeStored, failed ones included, so passwordsAndTheStore can tell
    // whether a save even tried to reach the store.
    int writes = 0;

protected:
    // The availability check comes first, so an unavailable store never answers NotFound. Code
    // that treats NotFound as "no password set" and Unavailable as "cannot tell" sees the two
    // cases apart.
    Reading readStored(const QString& key) override
    {
        if (!available)
            return {Status::Unavailable, {}};
        if (!saved.contains(key))
            return {Status::NotFound, {}};
        return {Status::Found, saved.value(key)};
    }
    bool writeStored(const QString& key, const QString& secret) override
    {
        // The count is raised before the availability check, so a write refused by an unavailable
        // store still counts as an attempt.
        ++writes;
        if (!available)
            return false;
        saved.insert(key, secret);
        return true;
    }
};

// One fresh environment per test: fake services, an in-memory secret store, a temporary database,
// an application context and a host for child windows. Members are built in declaration order,
// which the later members rely on.
struct Fixture {
    kv::test::TestServices s;
    MemorySecretStore secrets;
    kv::test::TestDatabase t;
    // ctx is built from the open database and from services(), which reads s and secrets. Both are
    // declared above it, so both already exist when it is constructed.
    kv::ui::AppContext ctx{*t, services()};
    QWidget owner;
    // Child windows are parented to owner. The callback counts how often the host reports that the
    // main window is activated again, which the backup tests read as f.activations.
    kv::ui::ChildWindows host{&owner, [this] { ++activations; }};
    int activations = 0;

    // Takes a copy of the fake services and points its secret store at the fixture's
    // MemorySecretStore, so every password the windows save or read goes through secrets.
    kv::core::Services services()
    {
        auto svc = s.services();
        svc.secrets = &secrets;
        return svc;
    }
    // The destructor body runs before any member is destroyed. Windows are therefore closed, and
    // their deferred deletions processed, while the context and the database they use still exist.
    ~Fixture()
    {
        ctx.windows().closeAll();
        flushDeletes();
    }
    kv::data::Database& db() { return *t; }
    // The whole database file as raw bytes, or an empty array when it cannot be opened. Tests
    // compare it with backup files byte for byte, and with a copy taken earlier to prove nothing
    // was written.
    QByteArray databaseBytes() const
    {
        QFile f(t.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Returns an empty array for a missing or unreadable file. A comparison with a real, non-empty
// file then fails instead of crashing.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SQL on a file through a plain connection, as any SQLite tool would.
void runPlain(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    // A failing QCOMPARE here returns from this helper only. The failure is still recorded against
    // the running test.
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    // There is no callback and no error-message out-parameter, so only the result code is checked.
    QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

QStringList backupsIn(const QString& folder)
{
    // Only regular files ending in .ydk are listed. Tests use the count to show that a refused or
    // repeated backup left exactly one file behind.
    return QDir(folder).entryList({QStringLiteral("*.ydk")}, QDir::Files);
}

// The fixed clock time the tests give the fake clock. kName is the backup name the windows propose
// for that moment: the prefix, then day-month-two-digit-year, then hours-minutes-seconds in
// brackets.
const QDateTime kMoment(QDate(2026, 12, 14), QTime(9, 5, 7));
const QString kName = QStringLiteral("Evrak_Yedek_14-12-26 (09-05-07).ydk");

template <class W>
W* loaded(Fixture& f)
{
    // Looks the window up by the name its class declares. The tests treat a null result as "this
    // window is closed and deleted", and check that after flushDeletes.
    return f.ctx.windows().find<W>(QString::fromLatin1(W::kName));
}

// The user names as the users window lists them, top to bottom.
QStringList listedUsers(const QWidget* w)
{
    // Reads column 0 of whatever model DBGrid2 shows, row by row, so the order returned is the
    // model's row order.
    const QAbstractItemModel* m = child<QTableView>(w, "DBGrid2")->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

// A click on a row of the users list, as the user chooses an account.
void clickUserRow(const QWidget* w, int row)
{
    auto* grid = child<QTableView>(w, "DBGrid2");
    // Clicks the centre of the row's first cell on the viewport, so selection goes through the
    // view's own mouse handling rather than through a call to setCurrentIndex.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// Chooses an item of a combo box as the user does from the keyboard: with the arrow keys, each
// item passed on the way chosen in turn.
void chooseByKeyboard(QComboBox* box, const QString& item)
{
    // findText returns -1 for an absent item; the QVERIFY2 stops the test there and prints the
    // item's text.
    const int target = box->findText(item);
    QVERIFY2(target >= 0, qPrintable(item));
    // Each key press moves one item. Every item on the way becomes current in turn and fires the
    // combo's change signals, which is what addWithRights relies on.
    while (box->currentIndex() != target) {
        const int before = box->currentIndex();
        QTest::keyClick(box, before < target ? Qt::Key_Down : Qt::Key_Up);
        // Guards against an endless loop. If a key press leaves the index where it was, for
        // example because the box ignores the key, the test fails here.
        QVERIFY(box->currentIndex() != before);
    }
}

} // namespace

// Each slot builds its own Fixture, so no state carries from one test to the next. Slots ending in
// _data supply the rows that QTest feeds to the slot of the same name without the suffix.
class TestAdmin : public QObject {
    Q_OBJECT

private slots:
    // --- Backup window ---------------------------------------------------------------------

    void backupProposesNameAndCopies()
    {
        // The folder is stored with its trailing separator and the clock is fixed, so the proposed
        // destination is exactly folder + kName.
        Fixture f;
        QTemporaryDir out;
        const QString folder = out.path() + QLatin1Char('/');
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", folder).ok());
        f.s.clock.time = kMoment;
        openBackup(f.ctx, f.host);
        auto* w = loaded<BackupWindow>(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Yedek Oluşturma İşlemleri"));
        // Backup mode is modal. Only the backup frame shows; the restore frames stay hidden.
        QVERIFY(w->isModal());
        QVERIFY(child<QWidget>(w, "yedeklefrm")->isVisible());
        QVERIFY(!child<QWidget>(w, "yuklefrm")->isVisible());
        QVERIFY(!child<QWidget>(w, "geriyuklefrm")->isVisible());
        // The source box shows the open database's own path.
        QCOMPARE(child<QLineEdit>(w, "Filepath")->text(), f.t.path());
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), folder + kName);

        kv::test::click(w, "Copy");
        // The copy is checked byte for byte against the live database file, not only for
        // existence.
        QCOMPARE(readFile(folder + kName), f.databaseBytes());
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("BİLGİ"));
        QCOMPARE(f.s.prompter.lastText(), folder + kName + "  KLASÖRÜNE DOSYA YEDEKLENDİ");
        // A finished copy leaves the bar at Value 100.
        QCOMPARE(child<QuintosXPProgressBar>(w, "ProgressBar")->value(), 100);

        // The same name again (made at activation): the question, and No leaves an empty bar.
        f.s.prompter.answers.enqueue(MsgAnswer::No);
        // The destination still holds the same name, so the copy now asks before overwriting. The
        // queued No is that question's answer.
        kv::test::click(w, "Copy");
        QCOMPARE(f.s.prompter.shown.size(), 2);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Bilgi"));
        // The question starts with the full target path followed by a blank line; the rest of its
        // text is not pinned down here.
        QVERIFY(f.s.prompter.lastText().startsWith(folder + kName + "\n\n"));
        // Declining resets the bar to 0.
        QCOMPARE(child<QuintosXPProgressBar>(w, "ProgressBar")->value(), 0);
        // Still one .ydk file, so the declined copy did not write a second one under another name.
        QCOMPARE(backupsIn(out.path()).size(), 1);

        // "İptal" closes it; the main window is activated again.
        kv::test::click(w, "RuvexXPButton3");
        // QTRY_COMPARE polls while processing events, so an activation delivered after the click
        // returns is still counted.
        QTRY_COMPARE(f.activations, 1);
        // The window is deleted later rather than at once; flushing deferred deletions lets
        // loaded() return null.
        flushDeletes();
        QVERIFY(!loaded<BackupWindow>(f));
    }

    void backupWithoutDestination()
    {
        Fixture f;
        QTemporaryDir home;
        // HOME is redirected to an empty temporary folder, so the fallback destination lands there
        // and can be predicted.
        kv::test::EnvGuard guard("HOME", QFile::encodeName(home.path()));
        openBackup(f.ctx, f.host);
        auto* w = loaded<BackupWindow>(f);
        child<QLineEdit>(w, "Destinationpath")->clear();
        kv::test::click(w, "Copy");
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("DİKKAT!"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Yedeklenecek Klasörü Seçiniz."));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        // With the box empty, Copy does not copy. It shows the critical warning and fills the box
        // with data.ydk in the home folder, and no file is created until the next press.
        const QString fallback = QDir(home.path()).filePath("data.ydk");
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), fallback);
        QVERIFY(!QFile::exists(fallback));
        // The next press backs up there.
        kv::test::click(w, "Copy");
        QCOMPARE(readFile(fallback), f.databaseBytes());
    }

    void chooseBackupFolder_data()
    {
        QTest::addColumn<QString>("chosen");
        // Rows: a folder gains a trailing separator before kName is appended; the root already
        // ends in one and keeps a single slash; an empty reply stands for a cancelled dialog.
        QTest::addColumn<QString>("folder"); // empty: the destination stays
        QTest::newRow("a folder gets its separator") << "/srv/yedek" << "/srv/yedek/";
        QTest::newRow("the root stays the root") << "/" << "/";
        QTest::newRow("cancelled") << "" << "";
    }
    void chooseBackupFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        Fixture f;
        f.s.clock.time = kMoment;
        openBackup(f.ctx, f.host);
        auto* w = loaded<BackupWindow>(f);
        const QString before = child<QLineEdit>(w, "Destinationpath")->text();
        // The fake file service hands out queued replies in order. This one answers the folder
        // dialog that MyButton7 opens.
        f.s.files.replies.enqueue(chosen);
        kv::test::click(w, "MyButton7");
        // Worked example: "/srv/yedek" becomes "/srv/yedek/" + kName. For the cancelled row the
        // box keeps the text it had before the press.
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), folder.isEmpty() ? before : folder + kName);
    }

    // Activation runs when the window is shown, not when it becomes active again.
    void activationOncePerOpening()
    {
        Fixture f;
        openBackup(f.ctx, f.host);
        auto* w = loaded<BackupWindow>(f);
        // A typed destination that a second run of activation would overwrite with a freshly
        // proposed name.
        child<QLineEdit>(w, "Destinationpath")->setText(QStringLiteral("/tmp/elle-yazildi.ydk"));
        QEvent deactivate(QEvent::WindowDeactivate);
        QEvent activate(QEvent::WindowActivate);
        // The events are sent straight to the window, so no real window manager is needed to make
        // it inactive and active again.
        QApplication::sendEvent(w, &deactivate);
        QApplication::sendEvent(w, &activate);
        // A message shown through the prompter is added as one more thing that happens while the
        // window stays open.
        f.s.prompter.show(MsgIcon::Information, "Bilgi", "bir mesaj", kv::core::MsgButtons::Ok);
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), QStringLiteral("/tmp/elle-yazildi.ydk"));
    }

    // --- Restore ---------------------------------------------------------------------------

    void restoreModeLayoutAndNo()
    {
        Fixture f;
        const QByteArray before = f.databaseBytes();
        // Restore opens with no child host. It reports success as a bool and, unlike backup, is
        // not modal.
        QVERIFY(openRestore(f.ctx, f.ctx.children(nullptr)));
        auto* w = loaded<BackupWindow>(f);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Yedekten Geri Yükleme İşlemleri"));
        QVERIFY(child<QWidget>(w, "yuklefrm")->isVisible());
        QVERIFY(!child<QWidget>(w, "yedeklefrm")->isVisible());
        // The question frame is visible and the progress bar hidden until the question has been
        // answered.
        QVERIFY(child<QWidget>(w, "geriyuklefrm")->isVisible());
        QVERIFY(!child<QuintosXPProgressBar>(w, "ProgressBar")->isVisible());
        QCOMPARE(child<QLineEdit>(w, "Filepath")->text(), QString());
        // Command3 stays disabled while no backup file has been chosen; Filepath starts empty.
        QVERIFY(!kv::test::buttonEnabled(w, "Command3"));

        kv::test::click(w, "RuvexXPButton2"); // "HAYIR"
        // Every way out of restore mode goes back through the start sequence, counted by
        // lifecycle.restarts.
        QCOMPARE(f.s.lifecycle.restarts, 1);
        QVERIFY(!w->isVisible());
        flushDeletes();
        QVERIFY(!loaded<BackupWindow>(f));
        // Declining leaves the database file byte for byte as it was.
        QCOMPARE(f.databaseBytes(), before);
    }

    // The question lies over the file box and "GÖZAT" (and most of "İptal"): Tab stays off them
    // while it asks, and reaches them once "EVET" has answered it.
    void restoreQuestionKeepsWhatItCoversOutOfReach()
    {
        Fixture f;
        QVERIFY(openRestore(f.ctx, f.ctx.children(nullptr)));
        auto* w = loaded<BackupWindow>(f);
        // Focus handling needs the window really active, not just shown.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "RuvexXPButton1"));
        // Presses Tab twelve times from whatever has focus and collects every widget focus
        // visited, so the set shows which widgets Tab can reach.
        auto tabRound = [w] {
            QSet<QWidget*> reached;
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
                reached << w->focusWidget();
            }
            return reached;
        };
        QSet<QWidget*> reached = tabRound();
        QVERIFY(reached.contains(child<QWidget>(w, "RuvexXPButton2")));
        QVERIFY(!reached.contains(child<QLineEdit>(w, "Filepath")));
        QVERIFY(!reached.contains(child<QWidget>(w, "MyButton3")));
        QVERIFY(!reached.contains(child<QWidget>(w, "RuvexXPButton4")));
        QVERIFY(kv::test::buttonEnabled(w, "RuvexXPButton4")); // still a way out, as "HAYIR" is

        kv::test::click(w, "RuvexXPButton1"); // "EVET"
        // Once "EVET" is pressed the question is gone. Focus starts on MyButton3, and the
        // question's own buttons drop out of the Tab order.
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "MyButton3"));
        reached = tabRound();
        QVERIFY(reached.contains(child<QLineEdit>(w, "Filepath")));
        QVERIFY(reached.contains(child<QWidget>(w, "MyButton3")));
        QVERIFY(reached.contains(child<QWidget>(w, "RuvexXPButton4")));
        QVERIFY(!reached.contains(child<QWidget>(w, "RuvexXPButton1")));
        // Answering yes keeps the window open, so no restart has happened yet.
        QCOMPARE(f.s.lifecycle.restarts, 0);
    }

    void restoreCases_data()
    {
        // kind picks how the chosen backup file is prepared; replace answers the overwrite
        // question.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("title"); // of the last message
        QTest::addColumn<bool>("restored");
        // Each row's named text must appear in the last message. An empty string is contained in
        // any text, so rows with "" check nothing extra here.
        QTest::addColumn<QString>("named"); // in the last message, when given
        QTest::newRow("a good backup") << "good" << true << "BİLGİ" << true << "";
        QTest::newRow("declined") << "good" << false << "Bilgi" << false << "";
        QTest::newRow("truncated") << "truncated" << true << "DİKKAT!" << false << "";
        QTest::newRow("empty") << "empty" << true << "Bilgi" << false << "";
        QTest::newRow("foreign file") << "foreign" << true << "DİKKAT!" << false << "";
        // Cancelling shows no message, so the last title is empty.
        QTest::newRow("cancelled") << "cancel" << true << "" << false << "";
        QTest::newRow("a FIFO") << "fifo" << true << "Bilgi" << false << "Kopyalama Hatası!";
        QTest::newRow("write-ahead log") << "wal" << true << "DİKKAT!" << false << "günlük kipi WAL";
        QTest::newRow("a trigger of its own") << "trigger" << true << "DİKKAT!" << false
                                              << "Eksik ya da farklı olanlar: fazladan tetikleyici evrak_sil";
    }
    void restoreCases()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replace);
        QFETCH(QString, title);
        QFETCH(bool, restored);
        QFETCH(QString, named);
        Fixture f;
        {
            // 300 rows, each with 80 filler characters, make the backup large, so halving it in
            // the truncated row cuts into its content.
            kv::data::Transaction tx(f.db()); // one sync of the disk for all the rows
            for (int i = 0; i < 300; ++i)
                QVERIFY(f.t->append("ozetler", {{"ozet", QStringLiteral("ÖZET %1 %2").arg(i).arg(QString(80, 'x'))}}).ok());
            QVERIFY(tx.commit().ok());
        }
        const QString chosen = f.t.dir.filePath("secilen.ydk");
        // Takes a real backup of the current database as the starting point for every kind. The
        // result must be positive.
        QVERIFY(kv::data::backupDatabase(f.db(), chosen, {}) > 0);
        QByteArray chosenBytes = readFile(chosen);
        // Kind "truncated" keeps only the first half of the bytes; for example a file of 40 000
        // bytes becomes 20 000.
        if (kind == "truncated")
            chosenBytes.truncate(chosenBytes.size() / 2);
        if (kind == "empty")
            chosenBytes.clear();
        // Kind "foreign" is a text prefix followed by 4096 bytes of 0x01, so it is no usable
        // database.
        if (kind == "foreign")
            chosenBytes = QByteArray("SQLite format 3").append(QByteArray(4096, '\x01'));
        {
            // The file is rewritten in its own scope, so it is closed before anything reads it.
            // Kinds left unchanged above get their own bytes back.
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(chosenBytes);
        }
        if (kind == "fifo") {
            QVERIFY(QFile::remove(chosen));
            // The file is replaced by a named pipe with no writer. A blocking open of it for
            // reading would wait forever, and this row expects the copy-error message instead.
            QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
        }
        // Switches the chosen file to write-ahead-log journaling through a separate connection.
        // Its content stays the same, only the journal mode changes.
        if (kind == "wal")
            runPlain(chosen, "PRAGMA journal_mode=WAL");
        // Adds a schema object the program's own databases do not have. The expected message names
        // it as an extra trigger.
        if (kind == "trigger")
            runPlain(chosen, "CREATE TRIGGER evrak_sil AFTER INSERT ON evrgelen BEGIN DELETE FROM evrgiden; END");
        // This row exists only in the live database. After the restore the table holds 300 rows if
        // the backup was put in place and 301 if the database was left alone.
        QVERIFY(f.t->append("ozetler", {{"ozet", "YEDEKTEN SONRA"}}).ok());
        const QByteArray before = f.databaseBytes();

        QVERIFY(openRestore(f.ctx, f.ctx.children(nullptr)));
        auto* w = loaded<BackupWindow>(f);
        kv::test::click(w, "RuvexXPButton1"); // "EVET"
        // Answering yes hides the question frame and shows the bar.
        QVERIFY(!child<QWidget>(w, "geriyuklefrm")->isVisible());
        QVERIFY(child<QuintosXPProgressBar>(w, "ProgressBar")->isVisible());
        if (kind == "cancel") {
            kv::test::click(w, "RuvexXPButton4"); // "İptal"
        } else {
            f.s.files.replies.enqueue(chosen);
            kv::test::click(w, "MyButton3");
            QCOMPARE(child<QLineEdit>(w, "Filepath")->text(), chosen);
            // The destination box shows the live database's path, which is the file a restore
            // replaces.
            QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), f.t.path());
            QVERIFY(kv::test::buttonEnabled(w, "Command3"));
            // The first question asks whether to overwrite the existing database; replace answers
            // it.
            f.s.prompter.answers.enqueue(replace ? MsgAnswer::Yes : MsgAnswer::No);
            kv::test::click(w, "Command3");
            QCOMPARE(f.s.prompter.shown.first().text,
                     f.t.path() + "\n\nDosyası zaten var. Varolan dosya ile değiştirilsin mi? ");
            QCOMPARE(f.s.prompter.lastTitle(), title);
        }
        // Whatever the outcome, including cancel and every refused file, the window closes and the
        // start sequence runs exactly once.
        QCOMPARE(f.s.lifecycle.restarts, 1);
        QVERIFY(!w->isVisible());
        QVERIFY2(f.s.prompter.lastText().contains(named), qPrintable(f.s.prompter.lastText()));
        if (restored) {
            QCOMPARE(f.s.prompter.lastText(), f.t.path() + "  YEDEK DOSYADAN YÜKLEME YAPILDI");
            // A successful restore makes the live file identical to the chosen bytes, and the row
            // added after the backup is gone, so the table is back to 300 rows.
            QCOMPARE(f.databaseBytes(), chosenBytes);
            QCOMPARE(f.t.count("ozetler"), qint64(300));
        } else {
            // Every refused or declined case leaves the live file byte for byte as it was, with
            // 301 rows.
            QCOMPARE(f.databaseBytes(), before);
            QCOMPARE(f.t.count("ozetler"), qint64(301));
        }
        // In every case the connection ends up open again.
        QVERIFY(f.t->isOpen());
    }

    // While a copy runs the window serves events (its bar moves), but no way out is taken until
    // the copy has ended: in restore mode the start sequence would open the database before the
    // restore has put the new file in place, and what was saved there would be lost.
    void waysOutWaitForTheCopy_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("backup") << false;
    }
    void waysOutWaitForTheCopy()
    {
        QFETCH(bool, restore);
        Fixture f;
        QTemporaryDir out;
        // The backup folder is the temporary folder. In backup mode the copy lands there as kName
        // because the clock is fixed.
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", out.path() + QLatin1Char('/')).ok());
        f.s.clock.time = kMoment;
        const QString chosen = out.filePath("secilen.ydk");
        QVERIFY(kv::data::backupDatabase(f.db(), chosen, {}) > 0);
        // Makes the live database differ from the chosen backup, so a completed restore can be
        // told from one that never ran.
        QVERIFY(f.t->append("ozetler", {{"ozet", "YEDEKTEN SONRA"}}).ok());
        BackupWindow* w = nullptr;
        if (restore) {
            QVERIFY(openRestore(f.ctx, f.ctx.children(nullptr)));
            w = loaded<BackupWindow>(f);
            kv::test::click(w, "RuvexXPButton1"); // "EVET"
            f.s.files.replies.enqueue(chosen);
            kv::test::click(w, "MyButton3");
            f.s.prompter.answers.enqueue(MsgAnswer::Yes);
        } else {
            openBackup(f.ctx, f.host);
            w = loaded<BackupWindow>(f);
        }
        QVERIFY(w);

        // Mid-copy: "İptal", Esc and the title bar's close.
        bool tried = false, stayed = false;
        int restartsMidway = -1;
        auto* bar = child<QuintosXPProgressBar>(w, "ProgressBar");
        // The connection has the window as context and lives in the same thread, so it is direct.
        // The lambda runs inside the copy, at the first Value change of the bar.
        connect(bar, &QuintosXPProgressBar::propertyChanged, w, [&](const QString& name) {
            // tried limits the attempts to the first Value change; later changes during the same
            // copy pass through.
            if (name != "Value" || tried)
                return;
            tried = true;
            // RuvexXPButton4 is "İptal" in restore mode and RuvexXPButton3 in backup mode. After
            // it the test tries Esc and the window's close().
            kv::test::click(w, restore ? "RuvexXPButton4" : "RuvexXPButton3");
            QTest::keyClick(w, Qt::Key_Escape);
            w->close();
            // restarts and visibility are read right after the three attempts, still inside the
            // copy, so they show what the attempts did before the copy ended.
            restartsMidway = f.s.lifecycle.restarts;
            stayed = w->isVisible();
        });
        // The click returns only when the copy is over, so everything below sees its end state.
        kv::test::click(w, restore ? "Command3" : "Copy");
        QVERIFY(tried);
        QCOMPARE(restartsMidway, 0);
        QVERIFY(stayed);
        if (restore) {
            // The restore ended, said so, and only then went back to the start sequence.
            QCOMPARE(f.databaseBytes(), readFile(chosen));
            QCOMPARE(f.s.prompter.lastText(), f.t.path() + "  YEDEK DOSYADAN YÜKLEME YAPILDI");
            QCOMPARE(f.s.lifecycle.restarts, 1);
            QVERIFY(!w->isVisible());
        } else {
            // The backup finished even though all three ways out were tried mid-copy.
            QCOMPARE(readFile(out.filePath(kName)), f.databaseBytes());
            QCOMPARE(f.s.prompter.lastText(), out.filePath(kName) + "  KLASÖRÜNE DOSYA YEDEKLENDİ");
            QVERIFY(w->isVisible());
            // The window stays open and the main window was never activated, so the attempts made
            // during the copy were not carried out afterwards either.
            QCOMPARE(f.activations, 0);
        }
    }

    // A backup typed to the database file itself is refused before any question or copy: put in
    // place, it would replace the file under the open connection.
    void backupToTheDatabaseItself_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("its path") << "same";
        QTest::newRow("through ..") << "dotdot";
        QTest::newRow("through a linked folder") << "folder";
        QTest::newRow("a hard link in another folder") << "hardlink";
    }
    void backupToTheDatabaseItself()
    {
        QFETCH(QString, how);
        Fixture f;
        QTemporaryDir out;
        // alt must exist on disk so that the path through alt/.. also resolves through the
        // filesystem, not only as text.
        QVERIFY(QDir(f.t.dir.path()).mkdir("alt"));
        QString dest = f.t.path();
        // This row and the next build paths ending in evraklar.dll inside the database's folder,
        // so they rely on the database file having that name.
        if (how == "dotdot")
            dest = f.t.dir.path() + "/alt/../evraklar.dll";
        if (how == "folder") {
            // veri is a symbolic link to the database's folder, so a path through it reaches the
            // same file under another folder name.
            QVERIFY(QFile::link(f.t.dir.path(), out.filePath("veri")));
            dest = out.filePath("veri/evraklar.dll");
        }
        if (how == "hardlink") {
            dest = out.filePath("bag.ydk");
            // A hard link is the same file under another name in another folder; the name gives no
            // hint of that.
            QCOMPARE(::link(QFile::encodeName(f.t.path()).constData(), QFile::encodeName(dest).constData()), 0);
        }
        const QByteArray before = f.databaseBytes();
        openBackup(f.ctx, f.host);
        auto* w = loaded<BackupWindow>(f);
        child<QLineEdit>(w, "Destinationpath")->setText(dest);
        kv::test::click(w, "Copy");
        // Exactly one message, the refusal, so neither the overwrite question nor any copy came
        // first.
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("DİKKAT!"));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Yedek dosyası veri tabanı dosyasının kendisi olamaz.\n"
                                                         "Başka bir klasör ya da dosya adı seçiniz."));
        QCOMPARE(f.databaseBytes(), before);
        // The connection still works after the refusal. The fixture's ozetler table starts empty,
        // so one appended row gives a count of 1.
        QVERIFY(f.t->append("ozetler", {{"ozet", "SONRA"}}).ok());
        QCOMPARE(f.t.count("ozetler"), qint64(1));
    }

    // A restore chosen from the database file itself, through another name, is refused with the
    // same message before the question: the database stays the file it was, and the way out leads
    // back through the start sequence as every restore's does.
    void restoreFromTheDatabaseItself_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a link to the file") << "link";
        QTest::newRow("a hard link in another folder") << "hardlink";
    }
    void restoreFromTheDatabaseItself()
    {
        QFETCH(QString, how);
        Fixture f;
        QTemporaryDir out;
        const QString chosen = out.filePath("bag.ydk");
        // Either a symbolic link or a hard link to the live database serves as the backup file to
        // choose.
        if (how == "link")
            QVERIFY(QFile::link(f.t.path(), chosen));
        else
            QCOMPARE(::link(QFile::encodeName(f.t.path()).constData(), QFile::encodeName(chosen).constData()), 0);
        // The inode is recorded so that an unchanged inode afterwards shows the file was never
        // replaced by a new one.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(f.t.path()).constData(), &before), 0);

        QVERIFY(openRestore(f.ctx, f.ctx.children(nullptr)));
        auto* w = loaded<BackupWindow>(f);
        kv::test::click(w, "RuvexXPButton1"); // "EVET"
        f.s.files.replies.enqueue(chosen);
        kv::test::click(w, "MyButton3");
        kv::test::click(w, "Command3");
        // One message in all: the refusal came before the overwrite question.
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("DİKKAT!"));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Yedek dosyası veri tabanı dosyasının kendisi olamaz.\n"
                                                         "Başka bir klasör ya da dosya adı seçiniz."));
        QCOMPARE(f.s.lifecycle.restarts, 1);
        QVERIFY(!w->isVisible());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(f.t.path()).constData(), &after), 0);
        // The same inode before and after means the database is still the very file it was, not a
        // copy moved into its place.
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(f.t->append("ozetler", {{"ozet", "SONRA"}}).ok());
        QCOMPARE(f.t.count("ozetler"), qint64(1));
    }

    // --- Automatic backup ------------------------------------------------------------------

    void automaticBackupEndsTheProgram()
    {
        Fixture f;
        QTemporaryDir out;
        const QString folder = out.path() + QLatin1Char('/');
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", folder).ok());
        f.s.clock.time = kMoment;
        // The automatic backup opens its own modal window and waits for its timer before copying.
        runAutomaticBackup(f.ctx, f.host);
        // A QPointer becomes null once the window is deleted, which the QTRY_VERIFY below waits
        // for.
        QPointer<AutoBackupWindow> w = loaded<AutoBackupWindow>(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Otomatik Yedek Oluşturma Sistemi"));
        QVERIFY(w->isModal());
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), folder + kName);
        QVERIFY(backupsIn(out.path()).isEmpty()); // the copy waits for the timer
        // Waits, while processing events, until the timer has run the backup and asked the program
        // to quit.
        QTRY_COMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(backupsIn(out.path()), QStringList{kName});
        QCOMPARE(readFile(folder + kName), f.databaseBytes());
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("BİLGİ"));
        QCOMPARE(f.s.prompter.lastText(), folder + kName + "  KLASÖRÜNE DOSYA YEDEKLENDİ");
        // The window goes with the program, and nothing runs a second time.
        QTRY_VERIFY(!w);
        // Extra time for a second timer shot; neither the quit count nor the message count may
        // grow.
        QTest::qWait(150);
        QCOMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(f.s.prompter.shown.size(), 1);
    }

    void automaticBackupToMissingFolder()
    {
        Fixture f;
        QTemporaryDir out;
        // The folder "yok/" is never created, so the copy fails.
        const QString folder = out.path() + QStringLiteral("/yok/");
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", folder).ok());
        runAutomaticBackup(f.ctx, f.host);
        // A failed copy still ends the program exactly once, after one message.
        QTRY_COMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kopyalama Hatası!, Yeniden deneyin."));
        // The window is either gone or hidden, both of which count as closed.
        QVERIFY(!loaded<AutoBackupWindow>(f) || !loaded<AutoBackupWindow>(f)->isVisible());
    }

    // "Yedekle" before the timer: the backup runs once.
    void automaticBackupByHand()
    {
        Fixture f;
        QTemporaryDir out;
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", out.path() + QLatin1Char('/')).ok());
        runAutomaticBackup(f.ctx, f.host);
        auto* w = loaded<AutoBackupWindow>(f);
        QVERIFY(backupsIn(out.path()).isEmpty());
        // Pressing Copy backs up and quits at once, without waiting for the timer.
        kv::test::click(w, "Copy");
        QCOMPARE(backupsIn(out.path()).size(), 1);
        QCOMPARE(f.s.lifecycle.quits, 1);
        // Waits 200 ms and checks that the timer did not start a second backup or a second quit.
        QTest::qWait(200);
        QCOMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(backupsIn(out.path()).size(), 1);
    }

    // --- Settings --------------------------------------------------------------------------

    void settingsOpenReadOnly()
    {
        Fixture f;
        // The stored counters are shown in their boxes as decimal text.
        QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Incoming, 17).ok());
        QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Outgoing, 4).ok());
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ayarlar"));
        QCOMPARE(child<QTabWidget>(w, "XTab1")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(0), QStringLiteral(" Oto.Sıra No Ayarları"));
        QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(3), QStringLiteral("Yedekleme"));
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("17"));
        QCOMPARE(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("4"));
        // Every line edit in the window is read-only until its tab's edit button is pressed.
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
        // Edit buttons are shown and save buttons hidden; checked with isHidden, which holds even
        // for widgets on tabs not shown.
        for (const char* name : {"duzenle", "duzenle2", "vrbutton1", "vrbutton3", "vrbutton6"})
            QVERIFY2(!child<QWidget>(w, name)->isHidden(), name);
        for (const char* name : {"kaydet", "kaydet2", "vrbutton2", "vrbutton4", "TvButton6"})
            QVERIFY2(child<QWidget>(w, name)->isHidden(), name);
        QVERIFY(child<QCheckBox>(w, "Check1")->isChecked());
    }

    // " GÖZAT" of the backup folder tab shows the folder picture at its left edge, beside its
    // caption.
    void settingsBrowseButtonShowsTheFolder()
    {
        Fixture f;
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        // Tab 3 holds the backup folder and its browse button.
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(3);
        vrbutton* browse = kv::test::button(w, "MyButton7");
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(browse->Caption(), QStringLiteral(" GÖZAT"));
        const QImage drawn = browse->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The folder picture is found by this exact colour. Its leftmost and rightmost pixels
        // bound where it was drawn.
        const QRgb folder = qRgb(248, 208, 80);
        int left = drawn.width(), right = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) == folder) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right >= 0, "no folder drawn");
        QVERIFY2(left <= 6, qPrintable(QString::number(left)));
        // Worked example: leftmost x 3 and rightmost x 14 give a span of 11. A second or stretched
        // copy of the picture would widen the span.
        QCOMPARE(right - left, 11); // the folder's 12 pixels, drawn once
    }

    void counters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("41") << "41" << "41" << "42";
        // Anything that is not a whole number is refused silently: the box falls back to the
        // stored 5, and the entry window proposes 6.
        QTest::newRow("letters refused") << "abc" << "5" << "6";
        QTest::newRow("a fraction refused") << "4.5" << "5" << "6";
        QTest::newRow("empty refused") << "" << "5" << "6";
    }
    void counters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, proposed);
        Fixture f;
        QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Incoming, 5).ok());
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        // Editing makes the box writable and swaps duzenle for kaydet; saving swaps them back.
        kv::test::click(w, "duzenle");
        QVERIFY(!child<QLineEdit>(w, "Text1")->isReadOnly());
        QVERIFY(child<QWidget>(w, "kaydet")->isVisibleTo(w));
        QVERIFY(!child<QWidget>(w, "duzenle")->isVisibleTo(w));
        child<QLineEdit>(w, "Text1")->setText(typed);
        kv::test::click(w, "kaydet");
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), shown);
        QVERIFY(child<QLineEdit>(w, "Text1")->isReadOnly());
        QVERIFY(child<QWidget>(w, "duzenle")->isVisibleTo(w));
        // A refused value shows no message either.
        QVERIFY(f.s.prompter.shown.isEmpty());
        w->close();
        flushDeletes();

        // The entry window proposes the next incoming number. For example, 41 saved gives 42.
        auto* entry = kv::registration::EntryWindow::preset(f.ctx, Direction::Incoming, "ADMIN", "2011");
        entry->show();
        QCOMPARE(child<QLineEdit>(entry, "Text1")->text(), proposed);
        entry->close();
    }

    void settingsRowSharedByTabs()
    {
        Fixture f;
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        // The mail tab (index 1) and the connection tab (index 2) are both put in edit mode with
        // their own edit buttons.
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(1);
        kv::test::click(w, "vrbutton1");
        child<QLineEdit>(w, "Text3")->setText("VALİLİK");
        child<QLineEdit>(w, "xpText1")->setText("smtp.ornek.gov.tr");
        child<QLineEdit>(w, "xpText2")->setText("evrak@ornek.gov.tr");
        child<QLineEdit>(w, "xpText3")->setText("posta-parola");
        child<QLineEdit>(w, "xpText4")->setText("465");
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(2);
        kv::test::click(w, "vrbutton3");
        child<QLineEdit>(w, "sunucutext")->setText("sunucu1");
        child<QLineEdit>(w, "porttext")->setText("5432");
        child<QLineEdit>(w, "parolatext")->setText("baglanti-parola");
        child<QLineEdit>(w, "veriyoltext")->setText("/srv/evrak");
        // Pressing only vrbutton4 saves the mail fields as well, since both tabs write the same
        // settings row.
        kv::test::click(w, "vrbutton4"); // the connection tab's " Kaydet" only

        const auto row = kv::data::readSettings(f.db()).value;
        QCOMPARE(row.kurumismi, QStringLiteral("VALİLİK"));
        QCOMPARE(row.mailsunucu, QStringLiteral("smtp.ornek.gov.tr"));
        QCOMPARE(row.mailadres, QStringLiteral("evrak@ornek.gov.tr"));
        QCOMPARE(row.mailport, QStringLiteral("465"));
        QCOMPARE(row.sunucu, QStringLiteral("sunucu1"));
        QCOMPARE(row.port, QStringLiteral("5432"));
        QCOMPARE(row.veritabani, QStringLiteral("/srv/evrak"));
        // The passwords are in the store, not in the row.
        QCOMPARE(row.mailsifre, QString());
        QCOMPARE(row.parola, QString());
        QCOMPARE(f.secrets.saved.value("mailsifre"), QStringLiteral("posta-parola"));
        QCOMPARE(f.secrets.saved.value("parola"), QStringLiteral("baglanti-parola"));
        // mailPassword is an empty function until installExtensions runs; afterwards it reads the
        // password from the store.
        QCOMPARE(f.ctx.extensions().mailPassword, nullptr); // not installed in this fixture
        installExtensions(f.ctx);
        QCOMPARE(f.ctx.extensions().mailPassword(), std::optional<QString>(QStringLiteral("posta-parola")));
        // The mail tab is still editing; the connection tab is not.
        QVERIFY(!child<QWidget>(w, "vrbutton2")->isHidden()); // its " Kaydet"
        QVERIFY(!child<QLineEdit>(w, "xpText1")->isReadOnly());
        QVERIFY(child<QWidget>(w, "vrbutton4")->isHidden());
        QVERIFY(child<QLineEdit>(w, "sunucutext")->isReadOnly());
        // Both passwords are shown masked with stars.
        for (QLineEdit* box : {child<QLineEdit>(w, "xpText3"), child<QLineEdit>(w, "parolatext")}) {
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            // The style's password character for these boxes must be '*', and the displayed text
            // may not contain the password itself.
            QCOMPARE(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int('*'));
            QVERIFY(!box->displayText().contains("parola"));
        }
    }

    void backupFolderTab_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("folder") << "/srv/yedek" << "/srv/yedek/";
        QTest::newRow("root") << "/" << "/";
        // Cancelling the folder dialog keeps the stored "/eski/". A chosen folder is stored with a
        // trailing separator, the root as a single slash.
        QTest::newRow("cancelled") << "" << "/eski/";
    }
    void backupFolderTab()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        Fixture f;
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", "/eski/").ok());
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(3);
        f.s.files.replies.enqueue(chosen);
        kv::test::click(w, "MyButton7");
        QCOMPARE(child<QLineEdit>(w, "Destinationpath")->text(), stored);
        kv::test::click(w, "vrbutton6");
        // vrbutton6 starts editing and TvButton6 saves. After saving, the browse button is
        // disabled again until the next edit.
        kv::test::click(w, "TvButton6");
        QCOMPARE(kv::data::setting(f.db(), "oto_yedek"), stored);
        QVERIFY(child<QWidget>(w, "vrbutton6")->isVisibleTo(w));
        QVERIFY(!child<QWidget>(w, "TvButton6")->isVisibleTo(w));
        QVERIFY(!kv::test::buttonEnabled(w, "MyButton7"));
        // A folder changed here shows in the backup window next time.
        w->close();
        flushDeletes();
        openBackup(f.ctx, f.host);
        // The backup window proposes the stored folder followed by a name starting "Evrak_Yedek_".
        QVERIFY(child<QLineEdit>(loaded<BackupWindow>(f), "Destinationpath")->text().startsWith(stored + "Evrak_Yedek_"));
    }

    void pendingEditsSavedOnClose()
    {
        Fixture f;
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(1);
        kv::test::click(w, "vrbutton1");
        // Edits on two tabs are left unsaved; closing the window saves both.
        child<QLineEdit>(w, "Text3")->setText("KAYMAKAMLIK");
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(0);
        kv::test::click(w, "duzenle2");
        child<QLineEdit>(w, "Text2")->setText("73");
        w->close();
        QCOMPARE(kv::data::setting(f.db(), "kurumismi"), QStringLiteral("KAYMAKAMLIK"));
        QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Outgoing).value, qint64(73));
    }

    void passwordsAndTheStore_data()
    {
        QTest::addColumn<bool>("available");
        // Rows: available says whether the store answers; inRow is a password already in the
        // file's row; typed, if not empty, replaces the shown one. rowAfter is what the row holds
        // after saving, mailPassword what mail sending then reads, and warned whether the
        // session-only warning appeared.
        QTest::addColumn<QString>("inRow");  // mailsifre as the file holds it
        QTest::addColumn<QString>("typed");  // empty: left as shown
        QTest::addColumn<QString>("rowAfter");
        QTest::addColumn<QString>("mailPassword"); // what the mail sending reads ("-": none)
        QTest::addColumn<bool>("warned");
        QTest::newRow("no password anywhere") << true << "" << "" << "" << "-" << false;
        QTest::newRow("new password to the store") << true << "" << "yeni" << "" << "yeni" << false;
        QTest::newRow("an old file's password moves") << true << "eski" << "" << "" << "eski" << false;
        // With no store, a new password works for the session only and is not written to the row,
        // and the user is warned.
        QTest::newRow("no store: kept for the session") << false << "" << "yeni" << "" << "yeni" << true;
        // With no store, an old file's password stays in the row and keeps working.
        QTest::newRow("no store: an old file keeps working") << false << "eski" << "" << "eski" << "eski" << true;
        QTest::newRow("no store: a new password replaces the old") << false << "eski" << "yeni" << "" << "yeni" << true;
    }
    void passwordsAndTheStore()
    {
        QFETCH(bool, available);
        QFETCH(QString, inRow);
        QFETCH(QString, typed);
        QFETCH(QString, rowAfter);
        QFETCH(QString, mailPassword);
        QFETCH(bool, warned);
        Fixture f;
        f.secrets.available = available;
        installExtensions(f.ctx);
        // inRow is written straight into the row, as a file would hold it.
        QVERIFY(kv::data::setSetting(f.db(), "mailsifre", inRow).ok());
        openSettings(f.ctx, f.host);
        auto* w = loaded<SettingsWindow>(f);
        child<QTabWidget>(w, "XTab1")->setCurrentIndex(1);
        // The box shows whatever the row holds, before any edit.
        QCOMPARE(child<QLineEdit>(w, "xpText3")->text(), inRow);
        kv::test::click(w, "vrbutton1");
        if (!typed.isEmpty())
            child<QLineEdit>(w, "xpText3")->setText(typed);
        kv::test::click(w, "vrbutton2");
        QCOMPARE(kv::data::setting(f.db(), "mailsifre"), rowAfter);
        QCOMPARE(f.ctx.extensions().mailPassword(),
                 mailPassword == "-" ? std::nullopt : std::optional<QString>(mailPassword));
        QCOMPARE(!f.s.prompter.shown.isEmpty(), warned);
        if (warned) {
            QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat"));
            QVERIFY(f.s.prompter.lastText().contains("yalnızca bu oturum"));
        }
        // Saving again with nothing changed asks the store nothing more when the row is clean.
        const int writes = f.secrets.writes;
        kv::test::click(w, "vrbutton1");
        kv::test::click(w, "vrbutton2");
        QCOMPARE(f.secrets.writes, writes + (rowAfter.isEmpty() ? 0 : 1));
    }

    // The desktop's store through QtKeychain, on a machine where no store answers: the password
    // lives for the session only, and a new session has none.
    void keychainWithoutAStore()
    {
        QTemporaryDir dir;
        // The session bus address points at a socket in an empty temporary folder, so no secret
        // service can answer.
        kv::test::EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath("yok")));
        KeychainSecretStore store(QStringLiteral("Kalvesta-test"), 3000);
        QElapsedTimer t;
        t.start();
        // write reports failure, yet the same store returns the password for the rest of its life.
        QVERIFY(!store.write("mailsifre", "oturumluk"));
        QCOMPARE(store.read("mailsifre"), std::optional<QString>(QStringLiteral("oturumluk")));
        KeychainSecretStore next(QStringLiteral("Kalvesta-test"), 3000);
        // A second store instance with the same name reads nothing, so the password was never
        // saved anywhere lasting.
        QCOMPARE(next.read("mailsifre"), std::nullopt);
        // Both stores together, writing and reading, must finish within 6000 ms of elapsed time.
        QVERIFY(t.elapsed() < 6000);
    }

    // --- Users -----------------------------------------------------------------------------

    // The users list shows the accounts with no row numbers in front: no row header, the names
    // start at the grid's left edge.
    void usersGridShowsNoRowNumbers()
    {
        Fixture f;
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTableView* grid = child<QTableView>(w, "DBGrid2");
        QVERIFY(grid->model()->rowCount() >= 1);
        QVERIFY(!grid->verticalHeader()->isVisibleTo(w));
        // The viewport starts right after the frame, so no row header sits between frame and
        // cells.
        QCOMPARE(grid->viewport()->x(), grid->frameWidth());
        // The first column in visual order starts at x 0 inside the viewport.
        QCOMPARE(grid->visualRect(grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0))).left(), 0);
    }

    void addWithRights_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("chooseDepartment");
        // Rights codes as stored: "Gelen Evrak" 1, "Giden Evrak" 2, "Tam Yetki" 0, "Birim Yetkisi"
        // 3. A department is stored only with code 3 and only when one was chosen.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("comboShown");
        QTest::newRow("Gelen Evrak") << "Gelen Evrak" << true << "1" << "" << false;
        QTest::newRow("Giden Evrak") << "Giden Evrak" << true << "2" << "" << false;
        QTest::newRow("Tam Yetki") << "Tam Yetki" << true << "0" << "" << false;
        QTest::newRow("Birim Yetkisi") << "Birim Yetkisi" << true << "3" << "HUKUK" << true;
        QTest::newRow("Birim Yetkisi without a department") << "Birim Yetkisi" << false << "3" << "" << true;
    }
    void addWithRights()
    {
        QFETCH(QString, rights);
        QFETCH(bool, chooseDepartment);
        QFETCH(QString, code);
        QFETCH(QString, department);
        QFETCH(bool, comboShown);
        Fixture f;
        // Departments are added in this order; the list keeps it rather than sorting, so "YAZI
        // İŞLERİ" comes first.
        QVERIFY(kv::data::addLookupEntry(f.db(), kv::data::Lookup::Departments, "YAZI İŞLERİ").ok());
        QVERIFY(kv::data::addLookupEntry(f.db(), kv::data::Lookup::Departments, "HUKUK").ok());
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kullanıcı Ekle"));
        QCOMPARE(child<QComboBox>(w, "xpCombo1")->currentText(), QStringLiteral("Tam Yetki"));
        QStringList items;
        for (int i = 0; i < child<QComboBox>(w, "xpCombo1")->count(); ++i)
            items << child<QComboBox>(w, "xpCombo1")->itemText(i);
        QCOMPARE(items, (QStringList{"Gelen Evrak", "Giden Evrak", "Tam Yetki", "Birim Yetkisi"}));
        QCOMPARE(child<QComboBox>(w, "xpCombo2")->itemText(0), QStringLiteral("YAZI İŞLERİ")); // stored order

        kv::test::click(w, "MyButton2");
        // The add panel opens and the accounts grid is disabled behind it.
        QVERIFY(child<QWidget>(w, "xpFrame1")->isVisible());
        QVERIFY(!child<QTableView>(w, "DBGrid2")->isEnabled());
        // A department chosen earlier does not stay with rights that have none.
        chooseByKeyboard(child<QComboBox>(w, "xpCombo1"), "Birim Yetkisi");
        QVERIFY(child<QComboBox>(w, "xpCombo2")->isVisible());
        if (chooseDepartment)
            chooseByKeyboard(child<QComboBox>(w, "xpCombo2"), "HUKUK");
        // Worked example: for "Gelen Evrak" the box moves up three items from "Birim Yetkisi",
        // passing "Tam Yetki" and "Giden Evrak". The "HUKUK" chosen earlier is then dropped, and
        // department ends up empty.
        chooseByKeyboard(child<QComboBox>(w, "xpCombo1"), rights);
        QCOMPARE(child<QComboBox>(w, "xpCombo2")->isVisible(), comboShown);
        QCOMPARE(child<QLabel>(w, "Label5")->isVisible(), comboShown);
        // The name is typed in lower case and saved in Turkish upper case as "AYŞE".
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("ayşe");
        child<QLineEdit>(w, "Text2")->setText("Parola 7");
        kv::test::click(w, "ekles");

        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Bilgi"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kullanıcı Kaydedildi. "));
        const auto account = kv::data::findAccount(f.db(), "AYŞE");
        QVERIFY(account);
        QCOMPARE(account->username, QStringLiteral("AYŞE"));
        QCOMPARE(account->rights, code);
        QCOMPARE(account->department, department);
        // The password is stored as a hash that verifies the typed text, not as the text itself.
        QVERIFY(kv::data::isPasswordHash(account->verifier));
        QVERIFY(kv::data::verifyPassword("Parola 7", account->verifier));
        QVERIFY(!child<QWidget>(w, "xpFrame1")->isVisible());
        QVERIFY(child<QTableView>(w, "DBGrid2")->isEnabled());
        // The fixture's database already holds ADMIN, so the new account is listed second.
        QCOMPARE(listedUsers(w), (QStringList{"ADMIN", "AYŞE"}));
        // Opening the panel again hides the department list, whatever the rights say.
        kv::test::click(w, "MyButton2");
        QVERIFY(!child<QComboBox>(w, "xpCombo2")->isVisible());
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), QString());
    }

    void addChecksAndDuplicates()
    {
        Fixture f;
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(QTest::qWaitForWindowActive(w));
        kv::test::click(w, "MyButton2");
        kv::test::click(w, "ekles");
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kullanıcı Adını Yazın"));
        // An empty name is refused first, and focus goes back to the name box.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(child<kv::ui::TurkishUpperEdit>(w, "Text1")));
        // With the dotless ı, Turkish upper-casing turns this name into "ADMIN", the existing
        // account's name.
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("admın");
        kv::test::click(w, "ekles");
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kullanıcı Şifresini Yazın"));
        // A missing password is refused next, and the panel stays open.
        QVERIFY(child<QWidget>(w, "xpFrame1")->isVisible());
        // Another letter case of an existing name is the same name.
        child<QLineEdit>(w, "Text2")->setText("x");
        kv::test::click(w, "ekles");
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Bu kayıt Mevcut"));
        // The duplicate is refused and the panel closes. The table still holds only ADMIN.
        QCOMPARE(f.t.count("User"), qint64(1));
        QVERIFY(!child<QWidget>(w, "xpFrame1")->isVisible());
        // The name box upper-cases the Turkish way when it is left.
        kv::test::click(w, "MyButton2");
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setFocus();
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("istanbul ılık");
        child<QLineEdit>(w, "Text2")->setFocus();
        // In Turkish, i becomes İ and ı becomes I, hence "İSTANBUL ILIK".
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), QStringLiteral("İSTANBUL ILIK"));
    }

    void changePassword_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("hashed account") << false;
        QTest::newRow("password kept as typed") << true;
    }
    void changePassword()
    {
        QFETCH(bool, legacy);
        Fixture f;
        // Legacy rows keep the password as typed; the other path stores a hash through addAccount.
        // Both must behave the same below.
        if (legacy)
            QVERIFY(f.t->append("User", {{"Username", "ESKİ"}, {"Name", "HUKUK"}, {"Password", "Eski Parola"}, {"UserType", "3"}}).ok());
        else
            QVERIFY(kv::data::addAccount(f.db(), "ESKİ", "Eski Parola", "HUKUK", "3").ok());
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(listedUsers(w), (QStringList{"ADMIN", "ESKİ"}));
        clickUserRow(w, 1);
        kv::test::click(w, "vrbutton2");
        // The password panel opens filled with the selected account's name and department. Its
        // save button stays disabled until the old password has been checked.
        QVERIFY(child<QWidget>(w, "xpFrame2")->isVisible());
        QCOMPARE(child<QLineEdit>(w, "xpText1")->text(), QStringLiteral("ESKİ"));
        QCOMPARE(child<QComboBox>(w, "xpCombo3")->currentText(), QStringLiteral("HUKUK"));
        QVERIFY(!kv::test::buttonEnabled(w, "vrbutton4"));

        // A wrong old password (other letter case) is refused.
        child<QLineEdit>(w, "xpText2")->setFocus();
        child<QLineEdit>(w, "xpText2")->setText("eski parola");
        // The old password is checked when focus leaves xpText2; the tab reason makes the move
        // count as one a user makes.
        child<QLineEdit>(w, "xpText3")->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Eski Şifre Yanlış"));
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Kullanıcı Ekle"));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        // A wrong old password clears the box and keeps saving disabled. The comparison is
        // case-sensitive.
        QCOMPARE(child<QLineEdit>(w, "xpText2")->text(), QString());
        QVERIFY(!kv::test::buttonEnabled(w, "vrbutton4"));

        child<QLineEdit>(w, "xpText2")->setFocus();
        child<QLineEdit>(w, "xpText2")->setText("Eski Parola");
        child<QLineEdit>(w, "xpText3")->setFocus(Qt::TabFocusReason);
        // A correct old password shows no message and enables vrbutton4.
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QVERIFY(kv::test::buttonEnabled(w, "vrbutton4"));
        // An empty new password would lock the account out (the login refuses one): refused.
        kv::test::click(w, "vrbutton4");
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Yeni Şifreyi Yazın"));
        QVERIFY(child<QWidget>(w, "xpFrame2")->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(child<QLineEdit>(w, "xpText3")));
        // The refused attempt left the stored password unchanged.
        QVERIFY(kv::data::verifyPassword("Eski Parola", kv::data::findAccount(f.db(), "ESKİ")->verifier));
        child<QLineEdit>(w, "xpText3")->setText("Yeni Parola");
        kv::test::click(w, "vrbutton4");
        QVERIFY(!child<QWidget>(w, "xpFrame2")->isVisible());
        // After a successful change both password boxes are cleared.
        QCOMPARE(child<QLineEdit>(w, "xpText2")->text(), QString());
        QCOMPARE(child<QLineEdit>(w, "xpText3")->text(), QString());
        const auto account = kv::data::findAccount(f.db(), "ESKİ");
        // Even a legacy account ends up with a hash; the old password no longer verifies and the
        // rights code is untouched.
        QVERIFY(kv::data::isPasswordHash(account->verifier));
        QVERIFY(kv::data::verifyPassword("Yeni Parola", account->verifier));
        QVERIFY(!kv::data::verifyPassword("Eski Parola", account->verifier));
        QCOMPARE(account->rights, QStringLiteral("3"));
    }

    void deleteAccounts()
    {
        Fixture f;
        QVERIFY(kv::data::addAccount(f.db(), "BEKİR", "p", "", "1").ok());
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QCOMPARE(listedUsers(w), (QStringList{"ADMIN", "BEKİR"}));
        clickUserRow(w, 1);
        kv::test::click(w, "MyButton1"); // answered No
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("KAYIT SİL"));
        // The question names the selected account.
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("BEKİR\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Question);
        QCOMPARE(f.t.count("User"), qint64(2));

        f.s.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::test::click(w, "MyButton1");
        QCOMPARE(listedUsers(w), QStringList{"ADMIN"});
        // After the deletion the current row is the list's last, here row 0.
        QCOMPARE(child<QTableView>(w, "DBGrid2")->currentIndex().row(), 0); // the last row
        QVERIFY(kv::test::buttonEnabled(w, "MyButton1"));

        // The only account with full rights stays: nobody could manage the file without it.
        f.s.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::test::click(w, "MyButton1");
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Uyarı!"));
        // An account is refused deletion while it is the only one with full rights; the row count
        // stays 1.
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("ADMIN tam yetkili tek kullanıcıdır; silinemez.\n\n"
                                                         "Programı yönetebilecek en az bir tam yetkili kullanıcı kalmalıdır."));
        QCOMPARE(f.t.count("User"), qint64(1));
        QCOMPARE(listedUsers(w), QStringList{"ADMIN"});
        QVERIFY(kv::test::buttonEnabled(w, "MyButton1"));

        // A file whose last account has no full rights: that one goes, and the empty list's delete
        // button stays disabled, even after the add panel has come and gone.
        QVERIFY(f.t->exec({"UPDATE \"User\" SET \"UserType\" = '1'", {}}).ok());
        f.s.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::test::click(w, "MyButton1");
        QCOMPARE(f.t.count("User"), qint64(0));
        // With the list empty the delete button is disabled, and opening and closing the add panel
        // does not enable it again.
        QVERIFY(!kv::test::buttonEnabled(w, "MyButton1"));
        kv::test::click(w, "MyButton2");
        kv::test::click(w, "vrbutton1");
        QVERIFY(kv::test::buttonEnabled(w, "MyButton2"));
        QVERIFY(!kv::test::buttonEnabled(w, "MyButton1"));
    }

    void usersListedInTurkishOrder()
    {
        Fixture f;
        // Rows are appended straight into the table, with no hashing, since only their order
        // matters here.
        for (const char* name : {"ZEKİ", "ÖZGE", "İSMAİL", "IŞIK", "ÇETİN", "CAN", "ŞAHİN", "SAMİ"})
            QVERIFY(f.t->append("User", {{"Username", QString::fromUtf8(name)}, {"Password", "p"}, {"UserType", "1"}}).ok());
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QCOMPARE(listedUsers(w), (QStringList{"ADMIN", "CAN", "ÇETİN", "IŞIK", "İSMAİL", "ÖZGE", "SAMİ", "ŞAHİN", "ZEKİ"}));
    }

    // A panel lies over the list and its three buttons: Tab and Enter go round the panel and never
    // reach what it covers (where Space would delete an account or open the other panel).
    void usersPanelsKeepTheListOutOfReach_data()
    {
        QTest::addColumn<bool>("addPanel");
        QTest::addColumn<int>("key");
        QTest::newRow("add panel, Tab") << true << int(Qt::Key_Tab);
        QTest::newRow("add panel, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("password panel, Tab") << false << int(Qt::Key_Tab);
        QTest::newRow("password panel, Enter") << false << int(Qt::Key_Return);
    }
    void usersPanelsKeepTheListOutOfReach()
    {
        QFETCH(bool, addPanel);
        QFETCH(int, key);
        Fixture f;
        QVERIFY(f.t->append("User", {{"Username", "BEKİR"}, {"Password", "p"}, {"UserType", "1"}}).ok());
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The page holding the grid also holds the three list buttons. Focus anywhere inside it
        // counts as reaching what the panel covers.
        const QWidget* listPage = child<QTableView>(w, "DBGrid2")->parentWidget();
        QVERIFY(listPage->isAncestorOf(child<QWidget>(w, "MyButton1")));
        if (addPanel) {
            kv::test::click(w, "MyButton2");
        } else {
            kv::test::click(w, "vrbutton2");                       // ADMIN, the first row
            child<QLineEdit>(w, "xpText2")->setText("Gizli1");     // its password, so that leaving the box goes on
        }
        QWidget* first = child<QWidget>(w, addPanel ? "Text1" : "xpText1");
        vrbutton* last = kv::test::button(w, addPanel ? "vrbutton1" : "vrbutton3");
        QCOMPARE(w->focusWidget(), first);
        QSet<QWidget*> reached;
        // 24 key presses, each of which must leave focus on a widget outside the list page; a null
        // focus fails as well.
        for (int i = 0; i < 24; ++i) {
            QTest::keyClick(w->focusWidget(), Qt::Key(key));
            QWidget* now = w->focusWidget();
            QVERIFY2(now && !listPage->isAncestorOf(now), qPrintable(now ? now->objectName() : QString("none")));
            reached << now;
        }
        // Both the panel's first and last widgets were reached, so focus went round the panel
        // rather than sticking on one widget.
        QVERIFY(reached.contains(first) && reached.contains(last)); // the focus went round the panel
        QVERIFY(f.s.prompter.shown.isEmpty());
        // No message appeared and no account was added or deleted by the key presses; the same
        // panel is still the open one.
        QCOMPARE(f.t.count("User"), qint64(2));
        QCOMPARE(child<QWidget>(w, "xpFrame1")->isVisible(), addPanel);
        QCOMPARE(child<QWidget>(w, "xpFrame2")->isVisible(), !addPanel);

        // Closed, the panel gives the list and its buttons back.
        kv::test::click(last);
        QVERIFY(child<QTableView>(w, "DBGrid2")->isEnabled());
        for (const char* name : {"MyButton2", "vrbutton2", "MyButton1"})
            QVERIFY2(kv::test::buttonEnabled(w, name), name);
    }

    // A box is announced by its label's text as it stands, colon included; a box without a label
    // beside it by the name its window gives it.
    void boxesAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("users: name") << "kullanici"
                                     << "Text1"
                                     << "KULLANICI ADI :";
        QTest::newRow("users: password") << "kullanici"
                                         << "Text2"
                                         << "ŞİFRESİ :";
        QTest::newRow("users: rights") << "kullanici"
                                       << "xpCombo1"
                                       << "YETKİSİ :";
        QTest::newRow("users: department") << "kullanici"
                                           << "xpCombo2"
                                           << "BİRİMİ :";
        QTest::newRow("users: account") << "kullanici"
                                        << "xpText1"
                                        << "KULLANICI ADI :";
        QTest::newRow("users: account's department") << "kullanici"
                                                     << "xpCombo3"
                                                     << "BİRİMİ :";
        QTest::newRow("users: old password") << "kullanici"
                                             << "xpText2"
                                             << "ESKİ ŞİFRESİ :";
        QTest::newRow("users: new password") << "kullanici"
                                             << "xpText3"
                                             << "YENİ ŞİFRESİ :";
        QTest::newRow("settings: incoming counter") << "sira"
                                                    << "Text1"
                                                    << "GELEN EVRAK SON SIRA NO :";
        QTest::newRow("settings: outgoing counter") << "sira"
                                                    << "Text2"
                                                    << "GİDEN EVRAK SON SIRA NO :";
        QTest::newRow("settings: institution") << "sira"
                                               << "Text3"
                                               << "Kurum / Firma Adı";
        QTest::newRow("settings: mail server") << "sira"
                                               << "xpText1"
                                               << "E-Posta Sunucu:";
        QTest::newRow("settings: mail port") << "sira"
                                             << "xpText4"
                                             << "Port:";
        QTest::newRow("settings: mail user") << "sira"
                                             << "xpText2"
                                             << "Kullanıcı Adı:";
        QTest::newRow("settings: mail password") << "sira"
                                                 << "xpText3"
                                                 << "Parola:";
        QTest::newRow("settings: server") << "sira"
                                          << "sunucutext"
                                          << "Evrak Sunucu:";
        QTest::newRow("settings: port") << "sira"
                                        << "porttext"
                                        << "Port:";
        QTest::newRow("settings: password") << "sira"
                                            << "parolatext"
                                            << "Parola:";
        QTest::newRow("settings: database path") << "sira"
                                                 << "veriyoltext"
                                                 << "Veritabanı Yolu:";
        QTest::newRow("settings: backup folder") << "sira"
                                                 << "Destinationpath"
                                                 << "Yedekleme Klasörü";
        QTest::newRow("backup: destination") << "CopyFile"
                                             << "Destinationpath"
                                             << "Yedeklenecek Klasör :";
        QTest::newRow("backup: backup file") << "CopyFile"
                                             << "Filepath"
                                             << "Yüklenecek Veri Tabanı :";
        QTest::newRow("automatic backup: destination") << "CopyOto"
                                                       << "Destinationpath"
                                                       << "Yedeklenecek Klasör :";
    }
    void boxesAreNamedByTheirLabels()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, name);
        Fixture f;
        std::unique_ptr<QWidget> w;
        // The windows are built directly rather than opened. w is declared after f, so it is
        // destroyed before the fixture and its context.
        if (window == "kullanici")
            w = std::make_unique<UsersWindow>(f.ctx);
        else if (window == "sira")
            w = std::make_unique<SettingsWindow>(f.ctx);
        else if (window == "CopyFile")
            w = std::make_unique<BackupWindow>(f.ctx);
        else
            w = std::make_unique<AutoBackupWindow>(f.ctx); // not shown: it would start the backup
        // The expected names keep each label's exact text, trailing spaces and colons included.
        QCOMPARE(kv::test::accessibleName(child<QWidget>(w.get(), box)), name);
    }

    void usersKeyboard()
    {
        Fixture f;
        openUsers(f.ctx, f.host);
        auto* w = loaded<UsersWindow>(f);
        QVERIFY(QTest::qWaitForWindowActive(w));
        kv::test::click(w, "MyButton2");
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setFocus();
        // Enter in the empty name box moves focus to the password box without saving anything, and
        // the box stays empty.
        QTest::keyClick(child<kv::ui::TurkishUpperEdit>(w, "Text1"), Qt::Key_Return);
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), QString());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(child<QLineEdit>(w, "Text2")));
        // Every box and list has a name for screen readers.
        QCOMPARE(kv::test::accessibleName(child<kv::ui::TurkishUpperEdit>(w, "Text1")), QStringLiteral("KULLANICI ADI :"));
        QCOMPARE(kv::test::accessibleName(child<QComboBox>(w, "xpCombo1")), QStringLiteral("YETKİSİ :"));
        // Esc in the password box closes the whole window.
        QTest::keyClick(child<QLineEdit>(w, "Text2"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

// Creates the application object and runs every private slot of TestAdmin, each with the rows of
// its _data slot. The .moc include is needed because a Q_OBJECT class is defined in this file.
QTEST_MAIN(TestAdmin)
#include "tst_admin.moc"
