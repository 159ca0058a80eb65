// The start sequence, the login window and login state, the main window frame, its rights and
// navigation, and the periods window.
#include "admin/openers.h"
#include "admin/userswindow.h"
#include "buildconfig.h"
#include "core/turkish.h"
#include "data/accounts.h"
#include "data/listsource.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "data/settings.h"
#include "documentlistpanel.h"
#include "login.h"
#include "mainwindow.h"
#include "pixels.h"
#include "program.h"
#include "quintosxpprogressbar.h"
#include "registration/periods.h"
#include "splash.h"
#include "support/accessibility.h"
#include "support/asnobody.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/documents.h"
#include "support/envguard.h"
#include "support/fixture.h"
#include "support/locker.h"
#include "support/standin.h"
#include "support/windowfixtures.h"
#include "ui/childwindows.h"
#include "ui/controls.h"
#include "ui/qtservices.h"
#include "ui/turkishupperedit.h"
#include "vrbutton.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv::app;
using kv::core::MsgAnswer;
using kv::test::child;
using kv::core::Direction;
using kv::registration::PeriodsWindow;

namespace {

// Gives the object name of the window's focus widget, or an empty string when none has the focus.
// It uses focusWidget, which names the last child given the focus, so it also works while the
// window is not the active one.
QString focusName(QWidget* window)
{
    QWidget* w = window->focusWidget();
    // A window in which nothing has taken the focus yet yields an empty name rather than a crash.
    if (!w)
        return {};
    // A combo box takes the focus through its line edit.
    if (auto* box = qobject_cast<QComboBox*>(w->parentWidget()); box && box->lineEdit() == w)
        return box->objectName();
    // Any other widget is reported under its own name, so a plain line edit such as "txtPass"
    // compares directly.
    return w->objectName();
}

// Types text into an editable combo box the way a user would. With the current index cleared
// first, no list entry stays chosen, so the window under test sees only the typed text, even when
// it matches no entry (as "NOBODY" in loginChecks).
void setBox(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// Returns the texts of the list entries in order. It ignores the edit text, so a proposed value
// that is not in the list (the year "2014" in loginListsAndProposedPeriod) does not show up here.
QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The periods the periods window lists, top to bottom, and its current row (-1: none).
QStringList listedPeriods(const PeriodsWindow& w)
{
    // Reads column 0 of every row of the grid's model rather than the rows on screen, so rows
    // scrolled out of view are counted too.
    const QAbstractItemModel* model = child<QTableView>(w, "DBGrid1")->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

int periodsCurrentRow(const PeriodsWindow& w)
{
    // An invalid current index, meaning no row is current (for example after the last period is
    // deleted), maps to -1 so it can be compared as a plain int.
    const QModelIndex i = child<QTableView>(w, "DBGrid1")->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The main window's title for a user and a period.
QString titleFor(const QString& user, const QString& period)
{
    // Both placeholders are filled in one arg call. With an empty user and period this gives the
    // title a main window has before any login: a blank before each placeholder plus the two after
    // it leaves three spaces inside each bracket, as loginStateWrittenInOrder spells out.
    return QStringLiteral("Tavrin Kalvesta     [ KULLANICI: %1  ]     [ DÖNEM: %2  ]").arg(user, period);
}

// The window of the program named `name` that shows on its own, if any.
QWidget* shownWindow(const QString& name)
{
    // Only visible top-level widgets count. A hidden window with the same object name, such as a
    // main window waiting to be deleted after a restart, is skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The splash is looked up by its object name "frmSplash" and cast, so a visible widget of another
// class with that name gives null.
SplashWindow* splashShown() { return qobject_cast<SplashWindow*>(shownWindow("frmSplash")); }
// The main window goes by "Form1". A null result means no main window is up yet, for example while
// the splash still shows.
MainWindow* mainShown() { return qobject_cast<MainWindow*>(shownWindow("Form1")); }
// The login window is a child of the main window, so a recursive findChild finds it. A null main
// yields null instead of dereferencing it.
LoginWindow* loginOver(MainWindow* main) { return main ? main->findChild<LoginWindow*>() : nullptr; }

// Esc on the splash: it closes at once and the main window and the login window come up.
void passSplash()
{
    // The splash has to be up when this is called, so it belongs right after a StartSequence start
    // or restart.
    SplashWindow* splash = splashShown();
    QVERIFY(splash);
    // Esc is one of the events that close the splash (see splashClosesOnce). The main window and
    // the login window come up in response.
    QTest::keyClick(splash, Qt::Key_Escape);
}

// A login through the login window's " GİRİŞ".
void logIn(LoginWindow* login, const QString& user = QStringLiteral("ADMIN"), const QString& password = QStringLiteral("Gizli1"))
{
    // The defaults are the fixture's ADMIN account, whose password the "hashed account" row of
    // loginChecks shows to be Gizli1. The name is typed rather than picked, the same path setBox
    // gives every login test.
    setBox(child<QComboBox>(login, "txtUName"), user);
    child<QLineEdit>(login, "txtPass")->setText(password);
    // Clicking cmdOK runs the same checks as Enter in the password box.
    kv::test::click(login, "cmdOK");
}

// The sequence numbers the main window's list of a direction shows, every row read.
QList<int> listed(const MainWindow& main, Direction d)
{
    // The list of the panel for the given direction, as the main window's list panel holds it.
    kv::data::ListSource* list = kv::test::listPanel(main, d)->list();
    // fetchAll comes before rowCount so that every row is counted, not only the rows read so far.
    list->fetchAll();
    QList<int> out;
    for (int i = 0; i < list->rowCount(); ++i)
        out << list->valueAt(i, "SiraNo").toInt();
    return out;
}

// The question or message the delete confirmation of the outgoing list brings up for a password
// typed into its frame (the question is answered No).
QString deleteConfirmation(MainWindow& main, kv::test::RecordingPrompter& prompter, const QString& password)
{
    // Index 1 of XTab1 is the outgoing tab (frame checks its text). The delete item "sil2" acts on
    // that tab's list.
    child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
    // Triggering "sil2" shows the delete frame "Frame1" with its password box (rightsTable pairs
    // sil2 with Frame1).
    child<QAction>(main, "sil2")->trigger();
    child<QLineEdit>(main, "txtPassword")->setText(password);
    // The count before the click tells whether the click brought up any prompt at all. With no new
    // prompt the result is an empty title.
    const int before = int(prompter.shown.size());
    kv::test::click(&main, "MyButton11"); // "TAMAM"
    // The newest prompt's title is what the caller compares. In the tests a wrong password shows
    // "Giriş" and the right one shows the "KAYIT SİL" question; no Yes is queued for that
    // question, and loginChecks finds both outgoing records still there afterwards.
    const QString title = prompter.shown.size() > before ? prompter.shown.last().title : QString();
    // If the frame is still up (after a refused password), it is closed through its own button so
    // that the next call starts from a hidden frame.
    if (child<QWidget>(main, "Frame1")->isVisible())
        kv::test::click(&main, "MyButton12"); // "KAPAT"
    return title;
}

} // namespace

// Most slots build a kv::test::AppFixture and create windows on its ctx. Its s member carries the
// recording services (prompter, lifecycle counters, clock, launcher) and its t the test database.
// The slots that open database files the way the program does build TestServices and TestDatabase
// themselves instead.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    // --- Login -------------------------------------------------------------------------------

    void loginChecks_data()
    {
        // The login attempt's typed name and password.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // The expected message text and title, and the box expected to hold the focus afterwards
        // (only checked on failure).
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // boxesEmptied tells whether a failed login clears both boxes. success chooses the
        // message's icon and which branch of loginChecks checks the outcome.
        QTest::addColumn<bool>("boxesEmptied");
        QTest::addColumn<bool>("success");

        // A missing name is caught before any lookup: a warning, the focus back on the name box,
        // both boxes left as typed.
        QTest::newRow("empty name") << "" << "Gizli1" << "Kullanıcı Adını Girin" << "Dikkat!" << "txtUName" << false << false;
        // A missing password sends the focus to the password box instead.
        QTest::newRow("empty password") << "ADMIN" << "" << "Şifreyi Girin" << "Dikkat!" << "txtPass" << false << false;
        // An unknown name gets its own title and leaves the boxes as typed.
        QTest::newRow("unknown name") << "NOBODY" << "Gizli1" << "Kullanıcı Adı Yanlış" << "Bulunamadı" << "txtUName" << false << false;
        // Passwords compare case-sensitively. A wrong password clears both boxes and puts the
        // focus back on the name.
        QTest::newRow("wrong case password") << "ADMIN" << "gizli1" << "Şifre Yanlış" << "Kullanıcı Giriş" << "txtUName" << true << false;
        // A trailing blank is part of the password: it is not trimmed away.
        QTest::newRow("password with blank") << "ADMIN" << "Gizli1 " << "Şifre Yanlış" << "Kullanıcı Giriş" << "txtUName" << true << false;
        // The fixture's ADMIN account, whose password is stored as a verifier.
        QTest::newRow("hashed account") << "ADMIN" << "Gizli1" << "Giriş Onaylandı ADMIN" << "Kullanıcı Giriş" << "" << false << true;
        // "Admın" with a dotless ı finds ADMIN, so the name lookup folds case the Turkish way (ı
        // capitalises to I). The welcome message names the account as stored, while the title
        // (checked below) shows the name as typed.
        QTest::newRow("name in other case") << "Admın" << "Gizli1" << "Giriş Onaylandı ADMIN" << "Kullanıcı Giriş" << "" << false << true;
        // The older account set up below, whose password is kept as typed. Its welcome message
        // shows the name in capitals, "ESKI".
        QTest::newRow("legacy account") << "eski" << "Parola 1" << "Giriş Onaylandı ESKI" << "Kullanıcı Giriş" << "" << false << true;
        // A legacy password compares case-sensitively too.
        QTest::newRow("legacy wrong case") << "eski" << "parola 1" << "Şifre Yanlış" << "Kullanıcı Giriş" << "txtUName" << true << false;
    }
    void loginChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QFETCH(bool, boxesEmptied);
        QFETCH(bool, success);

        // A fresh fixture per data row, so a password upgraded in one row cannot leak into the
        // next.
        kv::test::AppFixture f;
        auto& svc = f.s;
        auto& t = f.t;
        // An account of an older file: its password kept as typed, department set, rights "2".
        QVERIFY(t->append("User", {{"Username", "eski"}, {"Name", "HUKUK"}, {"Password", "Parola 1"}, {"UserType", "2"}}).ok());
        // Outgoing documents of two departments.
        QVERIFY(kv::test::insertDocument(*t, Direction::Outgoing, 2011, 1, {{"NereyeAitOldugu", "HUKUK"}}) > 0);
        // The second document belongs to another department than the "eski" account's HUKUK, so
        // department filtering shows in the outgoing list.
        QVERIFY(kv::test::insertDocument(*t, Direction::Outgoing, 2011, 2, {{"NereyeAitOldugu", "MALİ İŞLER"}}) > 0);
        // The login window is created as a child of the main window, the way the start sequence
        // creates it; a successful login writes its state into this main window.
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        setBox(child<QComboBox>(&login, "txtUName"), name);
        child<QLineEdit>(&login, "txtPass")->setText(password);

        kv::test::click(&login, "cmdOK");

        // Every attempt, failed or not, shows exactly one message.
        QCOMPARE(svc.prompter.shown.size(), 1);
        QCOMPARE(svc.prompter.lastText(), text);
        QCOMPARE(svc.prompter.lastTitle(), title);
        // Success is reported as information, every refusal as critical.
        QCOMPARE(svc.prompter.shown.last().icon, success ? kv::core::MsgIcon::Information : kv::core::MsgIcon::Critical);
        kv::test::comeBackTo(main);
        if (success) {
            // findAccount is called with the name as typed; "Admın" must still find ADMIN for the
            // following checks.
            const auto account = kv::data::findAccount(*t, name);
            QVERIFY(account);
            // The user name as chosen and the period in the title; the account's rights applied.
            QCOMPARE(main.windowTitle(), titleFor(name, "2011"));
            // The rights code "2" disables MyButton2 and "1" disables MyButton1 (see rightsTable).
            // Any other code leaves each of them enabled.
            QCOMPARE(kv::test::buttonEnabled(&main, "MyButton2"), account->rights != "2");
            QCOMPARE(kv::test::buttonEnabled(&main, "MyButton1"), account->rights != "1");
            // The account's department: its documents only, or all of them.
            const QList<int> shown = account->department.isEmpty() ? QList<int>{1, 2} : QList<int>{1};
            QCOMPARE(listed(main, Direction::Outgoing), shown);
            // A password kept as typed has been replaced by its verifier.
            QVERIFY(kv::data::isPasswordHash(account->verifier));
            QVERIFY(kv::data::verifyPassword(password, account->verifier));
            // A successful login closes the login window and does not end the program.
            QVERIFY(!login.isVisible());
            QCOMPARE(svc.lifecycle.quits, 0);
            // The confirmations take the password of the login, and only that one.
            QCOMPARE(deleteConfirmation(main, svc.prompter, password + "x"), QStringLiteral("Giriş"));
            QCOMPARE(deleteConfirmation(main, svc.prompter, password), QStringLiteral("KAYIT SİL"));
            // Both outgoing records are still in evrgiden after the two confirmations.
            QCOMPARE(t.count("evrgiden"), 2);
            return;
        }
        // On failure the login window stays up for another try.
        QVERIFY(login.isVisible());
        QCOMPARE(focusName(&login), focus);
        // Emptied boxes read as empty strings; otherwise the typed name and password are still
        // there.
        QCOMPARE(child<QComboBox>(&login, "txtUName")->currentText(), boxesEmptied ? QString() : name);
        QCOMPARE(child<QLineEdit>(&login, "txtPass")->text(), boxesEmptied ? QString() : password);
        // No login state: an empty title, no records.
        QCOMPARE(main.windowTitle(), titleFor(QString(), QString()));
        // Without a login the outgoing list holds no records at all, not even those of the
        // account's department.
        QCOMPARE(listed(main, Direction::Outgoing), QList<int>{});
        // A failed login, even a wrong-case try at "eski", leaves the legacy password stored as
        // typed.
        QCOMPARE(kv::data::findAccount(*t, "eski")->verifier, QStringLiteral("Parola 1")); // untouched
    }

    // The confirmations check a typed password against the verifier of the logged-in account,
    // never against the password typed at the login: a password that itself reads like a verifier
    // (here one of "Başka1") is taken as typed, and the password that verifier belongs to is not.
    void confirmationsCheckTheAccountsVerifier()
    {
        // The account's password is the text of a verifier of another password, so it reads like a
        // stored verifier.
        kv::test::AppFixture f;
        auto& svc = f.s;
        const QString lookalike = kv::data::hashPassword("Başka1");
        // Rights "0" (full) and no department, so the delete item of the outgoing list is usable.
        QVERIFY(kv::data::addAccount(*f.t, "HASAN", lookalike, "", "0").ok());
        QVERIFY(kv::test::insertDocument(*f.t, Direction::Outgoing, 2011, 1) > 0);
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // The login succeeds with the lookalike typed as a password, as the title check shows.
        logIn(&login, "HASAN", lookalike);
        QCOMPARE(main.windowTitle(), titleFor("HASAN", "2011"));
        kv::test::comeBackTo(main);
        // "Başka1", the password the lookalike is a verifier of, is refused at the delete frame.
        QCOMPARE(deleteConfirmation(main, svc.prompter, "Başka1"), QStringLiteral("Giriş"));
        // The lookalike itself, typed, passes and brings up the delete question.
        QCOMPARE(deleteConfirmation(main, svc.prompter, lookalike), QStringLiteral("KAYIT SİL"));
    }

    void loginKeys()
    {
        // Only the fixture's ADMIN account exists; the keys below never complete a login.
        kv::test::AppFixture f;
        auto& svc = f.s;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // The focus checks and the key events need the window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(focusName(&login), QStringLiteral("txtUName")); // the window opens there
        // The apostrophe is discarded.
        QTest::keyClicks(child<QLineEdit>(&login, "txtPass"), "ab'c");
        QCOMPARE(child<QLineEdit>(&login, "txtPass")->text(), QStringLiteral("abc"));
        // Enter in the password box with an empty name acts as " GİRİŞ".
        QTest::keyClick(child<QLineEdit>(&login, "txtPass"), Qt::Key_Return);
        QCOMPARE(svc.prompter.lastText(), QStringLiteral("Kullanıcı Adını Girin"));
        // Enter in the name box moves on to the password box.
        child<QComboBox>(&login, "txtUName")->setFocus();
        // Enter goes to the combo box's line edit, where the user types, and moves the focus on
        // instead of logging in.
        QTest::keyClick(child<QComboBox>(&login, "txtUName")->lineEdit(), Qt::Key_Return);
        QCOMPARE(focusName(&login), QStringLiteral("txtPass"));
        // Still the one message from before: Enter in the name box asked nothing.
        QCOMPARE(svc.prompter.shown.size(), 1);
        // Esc does not leave the login window.
        QTest::keyClick(&login, Qt::Key_Escape);
        QVERIFY(login.isVisible());
        QCOMPARE(svc.lifecycle.quits, 0);
    }

    // An account the users window adds can log in at once, with full rights.
    void addedAccountLogsIn()
    {
        // The users window runs on the fixture's context and writes the account into the same test
        // database the login window reads.
        kv::test::AppFixture f;
        QWidget owner;
        // A ChildWindows host on a plain owner widget; the empty lambda passed as its second
        // argument does nothing.
        kv::ui::ChildWindows host{&owner, [] {}};
        kv::admin::openUsers(f.ctx, host);
        // The opened window is looked up by its registered name in the context's window list.
        auto* w = f.ctx.windows().find<kv::admin::UsersWindow>(QString::fromLatin1(kv::admin::UsersWindow::kName));
        QVERIFY(w);
        // MyButton2, then the name and password boxes, then "ekles": the users window's steps for
        // adding an account.
        kv::test::click(w, "MyButton2");
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("MEMUR");
        child<QLineEdit>(w, "Text2")->setText("Gizli 9");
        kv::test::click(w, "ekles");
        // The users window is closed and the deferred deletes are run before the login, so it is
        // gone when the main window is built.
        w->close();
        kv::test::flushDeletes();

        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        auto* user = child<QComboBox>(&login, "txtUName");
        // MEMUR is picked from the login list by index, which also shows the new account is
        // listed.
        user->setCurrentIndex(user->findText("MEMUR"));
        child<QLineEdit>(&login, "txtPass")->setText("Gizli 9");
        kv::test::click(&login, "cmdOK");
        // A successful login hides the login window, and the title shows the new user with the
        // period 2011.
        QVERIFY(!login.isVisible());
        QCOMPARE(main.windowTitle(), titleFor("MEMUR", "2011"));
        // Full rights: the entries, the restore and the version check are there.
        for (const char* name : {"MyButton2", "MyButton1"})
            QVERIFY(kv::test::buttonEnabled(&main, name));
        // The restore, users, settings and version-check items are disabled for every code but the
        // full set.
        for (const char* name : {"ydk2", "pers", "sn", "ysk"})
            QVERIFY(child<QAction>(main, name)->isEnabled());
    }

    void loginPeriodsButtonHasPicture()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        vrbutton* b = kv::test::button(&login, "MyButton4");
        // The periods button has no caption: it shows a picture only, with its tooltip as the
        // text.
        QCOMPARE(b->Caption(), QString());
        QCOMPARE(b->ToolTip(), QStringLiteral("Dönem Ekle"));
        // The calendar glyph with its red header and green plus is drawn on the button.
        const QImage shot = b->grab().toImage();
        bool red = false;
        bool green = false;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // An exact colour match: any change of the glyph's red or green fails the test.
                red = red || c == QColor(192, 0, 0);
                green = green || c == QColor(0, 128, 0);
            }
        QVERIFY(red);
        QVERIFY(green);
    }

    void loginUserListTyping_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        // Users in the table's order: ADMIN, AYŞE, İLKER, ILGAZ, MEHMET.
        QTest::newRow("first letter") << QStringList{"m"} << "MEHMET";
        // A lowercase dotted i matches İLKER, not ILGAZ, so typed letters are capitalised the
        // Turkish way.
        QTest::newRow("dotted i") << QStringList{"i"} << "İLKER";
        QTest::newRow("dotless ı") << QStringList{"ı"} << "ILGAZ";
        QTest::newRow("capital I") << QStringList{"I"} << "ILGAZ";
        // Letters typed one after another build a prefix: "a" then "y" gives "AY", so AYŞE.
        QTest::newRow("prefix") << QStringList{"a", "y"} << "AYŞE";
        // The same letter twice does not form "AA": it moves on to the next user starting with A,
        // from ADMIN to AYŞE.
        QTest::newRow("same letter moves on") << QStringList{"a", "a"} << "AYŞE";
        // A third "a" wraps around to the first A entry, ADMIN, as there are only two A users.
        QTest::newRow("and round again") << QStringList{"a", "a", "a"} << "ADMIN";
        // A letter no user starts with leaves nothing chosen: an empty text and index -1.
        QTest::newRow("no such user") << QStringList{"x"} << "";
    }
    void loginUserListTyping()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        kv::test::AppFixture f;
        // The users are added after the fixture's ADMIN. The list keeps the table's order, so
        // İLKER (added first) comes before ILGAZ.
        for (const char* name : {"AYŞE", "İLKER", "ILGAZ", "MEHMET"})
            QVERIFY(kv::data::addAccount(*f.t, QString::fromUtf8(name), "Sifre9", "", "0").ok());
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(items(child<QComboBox>(&login, "txtUName")), (QStringList{"ADMIN", "AYŞE", "İLKER", "ILGAZ", "MEHMET"}));
        // Letters typed into the list choose a user; nothing is typed into the box. The keys go where
        // the keyboard sends them: to the widget that has the focus (the box, not its text field).
        auto* user = child<QComboBox>(&login, "txtUName");
        // The focus is set on the combo box. QTRY waits until the application reports a focus
        // widget, since focus arrives through the event loop.
        user->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        for (const QString& key : keys) {
            // A key event with Key_unknown carries the letter as text only, which is how non-ASCII
            // letters such as ı get typed.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            // The event goes to whichever widget has the focus, as a keyboard would send it, not
            // straight to the line edit.
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        QCOMPARE(user->currentText(), shown);
        // Index -1 when nothing matched; otherwise the picked user's position in the list.
        QCOMPARE(user->currentIndex(), shown.isEmpty() ? -1 : items(user).indexOf(shown));
    }

    void loginListsOpenOnClick_data()
    {
        // One row for each combo box of the login window: the name list and the periods list.
        QTest::addColumn<bool>("periods");
        QTest::newRow("txtUName") << false;
        QTest::newRow("txtYear") << true;
    }
    void loginListsOpenOnClick()
    {
        QFETCH(bool, periods);
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QComboBox* box = periods ? child<QComboBox>(&login, "txtYear") : child<QComboBox>(&login, "txtUName");
        // The drop-down list is closed before the click.
        QVERIFY(!box->view()->isVisible());
        // A click on the text opens the list, as on any drop-down list.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, box->lineEdit()->height() / 2));
        // QTRY because the list pops up through the event loop.
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
        QTRY_VERIFY(!box->view()->isVisible());
        // Opening and closing the list chooses nothing. The periods box still shows the current
        // year from the fixture's clock; the name box stays empty.
        QCOMPARE(box->currentText(), periods ? QString::number(f.s.clock.time.date().year()) : QString());
    }

    void loginBoxesNamedForScreenReaders()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // unnamedBoxes lists input boxes without an accessible name; the login window has none.
        QCOMPARE(kv::test::unnamedBoxes(&login), QStringList());
        // Each box with the accessibility role and name it must have. The names are the labels'
        // texts as shown, colons and leading blanks included.
        const struct {
            QWidget* box;
            QAccessible::Role role;
            const char* name;
        } boxes[] = {
            {child<QComboBox>(&login, "txtUName"), QAccessible::ComboBox, "Kullanıcı Adı :"},
            {child<QLineEdit>(&login, "txtPass"), QAccessible::EditableText, "Şifre :"},
            {child<QComboBox>(&login, "txtYear"), QAccessible::ComboBox, "  Dönem :"},
        };
        for (const auto& b : boxes) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b.box);
            // Every box must have an accessibility interface before role, name and state can be
            // read.
            QVERIFY(iface);
            QCOMPARE(iface->role(), b.role);
            QCOMPARE(kv::test::accessibleName(b.box), QString::fromUtf8(b.name));
            QVERIFY(iface->state().focusable);
            // The label relation is read first and null-checked, so a box without a labelling
            // relation fails at QVERIFY(label) instead of crashing.
            auto* label = qobject_cast<QLabel*>(iface->relations(QAccessible::Label).value(0).first
                                                    ? iface->relations(QAccessible::Label).value(0).first->object()
                                                    : nullptr);
            QVERIFY(label);
            // The label's buddy is the box itself; that buddy link is what the relation reports.
            QCOMPARE(label->buddy(), b.box);
        }
        // The password box reports itself as a password field, so screen readers do not read out
        // its text.
        QVERIFY(QAccessible::queryAccessibleInterface(child<QLineEdit>(&login, "txtPass"))->state().passwordEdit);
        // The periods button has no caption, yet its accessible name is its tooltip text.
        QAccessibleInterface* periodsButton = QAccessible::queryAccessibleInterface(child<QWidget>(&login, "MyButton4"));
        QCOMPARE(periodsButton->role(), QAccessible::Button);
        QCOMPARE(periodsButton->text(QAccessible::Name), QStringLiteral("Dönem Ekle"));

        PeriodsWindow periods(f.ctx);
        periods.show();
        // The periods window passes the same checks; its one text box is named "Yeni Dönem Ekle".
        QCOMPARE(kv::test::unnamedBoxes(&periods), QStringList());
        QCOMPARE(kv::test::accessibleName(child<kv::ui::TurkishUpperEdit>(periods, "Text1")), QStringLiteral("Yeni Dönem Ekle"));
    }

    // The program's buttons are loaded from stored values, keeping the look their style gives them;
    // what the stored values leave out takes the stored defaults.
    void programButtonsLoadedFromStoredValues_data()
    {
        // Each look is passed as an int and turned back into the button style enum in the test.
        QTest::addColumn<int>("look");
        QTest::newRow("VistaAero") << int(kv::ui::ButtonLook::VistaAero);
        QTest::newRow("Office2003") << int(kv::ui::ButtonLook::Office2003);
        QTest::newRow("Outlook2007") << int(kv::ui::ButtonLook::Outlook2007);
    }
    void programButtonsLoadedFromStoredValues()
    {
        QFETCH(int, look);
        QWidget host;
        // A 16 by 16 picture of one plain green, so it can be compared exactly with the picture
        // the button keeps.
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(qRgb(0, 128, 0));
        // The button is built from stored values through makeButton; the values not given here
        // take the stored defaults checked below.
        vrbutton* made = kv::ui::makeButton(&host, {.objectName = "b", .caption = "Kaydet", .look = kv::ui::ButtonLook(look), .toolTip = "İpucu", .dropDownArrow = true, .picture = picture});
        // A button freshly given the same style.
        vrbutton styled(&host);
        // The reference button goes through the new-instance path and then gets the same style,
        // which sets its style-derived look.
        styled.initNewInstance("b");
        styled.setButtonStyle(vrbutton::enumButtonStlyes(look));
        // These properties come from the style: the made button must match the freshly styled one.
        QCOMPARE(made->ButtonStyle(), styled.ButtonStyle());
        QCOMPARE(made->ColorScheme(), styled.ColorScheme());
        QCOMPARE(made->BackColor(), styled.BackColor());
        QCOMPARE(made->ForeColor(), styled.ForeColor());
        QCOMPARE(made->ShowFocusRect(), styled.ShowFocusRect());
        QCOMPARE(made->font(), styled.font());
        // Caption and tooltip come from the stored values, not from the style.
        QCOMPARE(made->Caption(), QStringLiteral("Kaydet"));
        QCOMPARE(made->ToolTip(), QStringLiteral("İpucu"));
        // Balloon tooltips with the info icon, a drop-down arrow with separator, and the picture
        // on the left edge are among the stored defaults.
        QCOMPARE(made->ToolTipType(), vrbutton::TooltipBalloon);
        QCOMPARE(made->ToolTipIcon(), vrbutton::TTIconInfo);
        QCOMPARE(made->DropDownSymbol(), vrbutton::ebsArrowDown);
        QVERIFY(made->DropDownSeparator());
        QCOMPARE(made->PictureNormal(), picture);
        QCOMPARE(made->PictureAlign(), vrbutton::epLeftEdge);
        // Lighter under the mouse, darker when pressed: the same effects
        // pictureButtonHoverAndPressed checks pixel by pixel.
        QCOMPARE(made->PictureEffectOnOver(), vrbutton::epeLighter);
        QCOMPARE(made->PictureEffectOnDown(), vrbutton::epeDarker);
        // The new-instance path leaves the hover effect at none, so the effects above come from
        // the stored values and not from the style.
        QCOMPARE(styled.PictureEffectOnOver(), vrbutton::epeNone); // the new-instance path has none
    }

    // The add-period button's picture, drawn in the middle of the button: as it is, lighter under
    // the mouse, darker while pressed.
    void pictureButtonHoverAndPressed()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // The button states below are driven by real mouse events, so the window is shown,
        // activated and waited for before any of them.
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        login.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        vrbutton* b = kv::test::button(&login, "MyButton4");
        // The picture is converted to ARGB32 so that pixel() also gives each pixel's alpha.
        const QImage picture = b->PictureNormal().convertToFormat(QImage::Format_ARGB32);
        // The picture sits in the middle of the button: for a 40 by 40 button and a 16 by 16
        // picture, (40 - 16) / 2 puts it at 12, 12.
        const QPoint at((b->width() - picture.width()) / 2, (b->height() - picture.height()) / 2);
        // Compares each fully opaque picture pixel with the grabbed button at the same offset,
        // after mapping each colour channel through map.
        const auto check = [&](const char* state, int (*map)(int)) {
            const QImage shot = b->grab().toImage();
            int opaque = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    // Pixels that are not fully opaque are blended with the face behind them and
                    // cannot be predicted, so they are skipped.
                    if (qAlpha(p) != 255)
                        continue;
                    ++opaque;
                    const QColor expected(map(qRed(p)), map(qGreen(p)), map(qBlue(p)));
                    QVERIFY2(shot.pixelColor(at + QPoint(x, y)) == expected,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(state).arg(x).arg(y)));
                }
            // At least 51 opaque pixels are compared, so an almost transparent picture cannot pass
            // without being checked.
            QVERIFY(opaque > 50);
        };
        // The mouse rests in the window's corner, away from the button. QTRY waits for the state
        // to settle through the event loop.
        QTest::mouseMove(&login, QPoint(1, 1));
        QTRY_COMPARE(b->buttonState(), vrbutton::eStateNormal);
        check("normal", [](int v) { return v; });
        QTest::mouseMove(b, QPoint(b->width() / 2, b->height() / 2));
        QTRY_COMPARE(b->buttonState(), vrbutton::eStateOver);
        // Under the mouse each channel is lightened with lighterByte.
        check("hover", [](int v) { return kv::kit::lighterByte(v); });
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QTRY_COMPARE(b->buttonState(), vrbutton::eStateDown);
        // While the button is held down each channel is darkened with darkerByte.
        check("pressed", [](int v) { return kv::kit::darkerByte(v); });
        // Released away from the button: no click, the periods window stays closed.
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-20, -20));
        QVERIFY(!login.findChild<PeriodsWindow*>());
    }

    void loginListsAndProposedPeriod()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        // The clock is set to June 2014, a year that no period in the table lists.
        svc.clock.time = QDateTime(QDate(2014, 6, 1), QTime(9, 0));
        auto& t = f.t;
        // 2012 is added to the periods lookup; 2011 is already there from the fixture, as the list
        // below shows.
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Periods, "2012").ok());
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // The current year is proposed even though no period lists it.
        QCOMPARE(child<QComboBox>(&login, "txtYear")->currentText(), QStringLiteral("2014"));
        // The login list is in ascending order; the periods window lists the same periods in
        // descending order (see periodsAdd).
        QCOMPARE(items(child<QComboBox>(&login, "txtYear")), (QStringList{"2011", "2012"}));
        QCOMPARE(items(child<QComboBox>(&login, "txtUName")), QStringList{"ADMIN"});
        // No user is picked in advance.
        QCOMPARE(child<QComboBox>(&login, "txtUName")->currentText(), QString());
        // Shown again (activated), the window rebuilds its lists: each entry once.
        for (int round = 0; round < 2; ++round) {
            login.hide();
            login.show();
        }
        QCOMPARE(items(child<QComboBox>(&login, "txtYear")), (QStringList{"2011", "2012"}));
        QCOMPARE(items(child<QComboBox>(&login, "txtUName")), QStringList{"ADMIN"});
        // The rebuild keeps the proposed year as the current text.
        QCOMPARE(child<QComboBox>(&login, "txtYear")->currentText(), QStringLiteral("2014"));

        // A login with the proposed period.
        logIn(&login);
        // The login took the proposed 2014 even though no such period is stored.
        QCOMPARE(main.windowTitle(), titleFor("ADMIN", "2014"));
    }

    void loginStateWrittenInOrder()
    {
        // Each title change records whether the rights were applied by then: the user name comes
        // before the rights code, the period after it.
        kv::test::AppFixture f;
        auto& t = f.t;
        // GELEN has rights "1", which disable MyButton1, so the button's state shows whether the
        // rights were applied at each title change.
        QVERIFY(kv::data::addAccount(*t, "GELEN", "Sifre9", "", "1").ok());
        MainWindow main(f.ctx);
        QList<QPair<QString, bool>> seen;
        // Each title change records the new title and whether MyButton1 was still enabled at that
        // moment.
        connect(&main, &QWidget::windowTitleChanged, &main, [&](const QString& title) {
            seen.append({title, child<QWidget>(main, "MyButton1")->isEnabled()});
        });
        // Before any login the title has empty user and period.
        QCOMPARE(main.windowTitle(), QStringLiteral("Tavrin Kalvesta     [ KULLANICI:   ]     [ DÖNEM:   ]"));
        LoginWindow login(f.ctx, &main);
        login.show();
        // A period other than the proposed one, so the second title change is visibly the
        // period's.
        setBox(child<QComboBox>(&login, "txtYear"), "2012");
        logIn(&login, "GELEN", "Sifre9");
        // Exactly two title changes: the user name first, the period second.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].first, QStringLiteral("Tavrin Kalvesta     [ KULLANICI: GELEN  ]     [ DÖNEM:   ]"));
        // At the first change the rights were not yet applied, since MyButton1 is still enabled.
        QCOMPARE(seen[0].second, true);
        QCOMPARE(seen[1].first, QStringLiteral("Tavrin Kalvesta     [ KULLANICI: GELEN  ]     [ DÖNEM: 2012  ]"));
        // At the second change the rights were applied, since MyButton1 is disabled.
        QCOMPARE(seen[1].second, false);
        QCOMPARE(main.windowTitle(), QStringLiteral("Tavrin Kalvesta     [ KULLANICI: GELEN  ]     [ DÖNEM: 2012  ]"));
    }

    void loginClosedEndsProgram_data()
    {
        // 0 clicks the KAPAT button, 1 closes the window as the title bar's close button would.
        QTest::addColumn<int>("way");
        QTest::newRow("KAPAT") << 0;
        QTest::newRow("title bar") << 1;
    }
    void loginClosedEndsProgram()
    {
        QFETCH(int, way);
        kv::test::AppFixture f;
        auto& svc = f.s;
        StartSequence seq(f.ctx);
        // The start sequence begins with the splash; passSplash lets the main window and the login
        // window come up.
        seq.start();
        passSplash();
        // A QPointer, so the main window's deletion can be seen later.
        QPointer<MainWindow> main = mainShown();
        QVERIFY(main && main->isVisible());
        LoginWindow* login = loginOver(main);
        QVERIFY(login->isVisible());
        // The login window is modal over the main window.
        QVERIFY(login->isModal());
        if (way == 0)
            kv::test::click(login, "cmdClose");
        else
            login->close();
        // Either way of closing the login window ends the program once.
        QCOMPARE(svc.lifecycle.quits, 1);
        // QTRY because the main window is deleted through the event loop after the quit.
        QTRY_VERIFY(!main);
    }

    // --- Splash ------------------------------------------------------------------------------

    void splashClosesOnce_data()
    {
        // Each letter in the row is one event, applied in order. w is Esc delivered through the
        // window system rather than to the widget.
        QTest::addColumn<QString>("events"); // t timer, c background click, e Esc, p picture click, k other key
        // The timer, a click and Esc each close the splash. Whichever comes first closes it; the
        // ones after it must not close it again.
        QTest::newRow("timer first") << "tce";
        QTest::newRow("click first") << "cte";
        QTest::newRow("esc first") << "ect";
        // Esc delivered to the window handle, the way the window system sends it.
        QTest::newRow("esc through the window system") << "wtc";
        // Clicks on the picture or the version label and other keys leave the splash up; only the
        // final timer closes it.
        QTest::newRow("picture and keys do not close") << "pkpt";
    }
    void splashClosesOnce()
    {
        QFETCH(QString, events);
        kv::test::AppFixture f;
        // The splash is given the context, from which it reads the version "1.0.0" (without one it
        // shows "x.x.x", see splashWithoutVersion).
        SplashWindow splash(&f.ctx);
        splash.show();
        auto* version = child<QLabel>(&splash, "Label8");
        auto* picture = child<QLabel>(&splash, "Image1");
        auto* timer = child<QTimer>(&splash, "Timer1");
        QCOMPARE(version->text(), QStringLiteral("1.0.0"));
        // The version is written in the window's font, not in the picture's large title font.
        QCOMPARE(version->font().pointSizeF(), splash.font().pointSizeF());
        QVERIFY(version->font().pointSizeF() < picture->font().pointSizeF());
        QVERIFY(timer->isActive());
        // The splash closes by itself after 3000 ms.
        QCOMPARE(timer->interval(), 3000);
        // The closing signal counts how often the splash closed; the count must end at exactly
        // one.
        QSignalSpy closing(&splash, &SplashWindow::closing);
        for (QChar ev : events) {
            const bool wasClosed = !closing.isEmpty();
            switch (ev.toLatin1()) {
            case 't':
                // The timer's time is up.
                timer->start(0);
                QTRY_VERIFY(!timer->isActive());
                break;
            case 'c': QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(5, 5)); break;
            case 'e': QTest::keyClick(&splash, Qt::Key_Escape); break;
            case 'w':
                // Key events sent through the window handle need the window to be active.
                QVERIFY(QTest::qWaitForWindowActive(&splash));
                QTest::keyClick(splash.windowHandle(), Qt::Key_Escape);
                break;
            case 'p':
                // The picture label and the version label take the click, not the window's
                // background.
                QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(10, 10));
                QTest::mouseClick(version, Qt::LeftButton, {}, QPoint(3, 3));
                break;
            case 'k': QTest::keyClick(&splash, Qt::Key_A); break;
            }
            // After an event that does not close the splash (p or k) while it is still open, the
            // close count must still be zero.
            if (!wasClosed && ev != 't' && ev != 'c' && ev != 'e' && ev != 'w')
                QCOMPARE(closing.size(), 0);
        }
        // Whatever the order of events, the splash closed exactly once and its timer is stopped.
        QCOMPARE(closing.size(), 1);
        QVERIFY(!splash.isVisible());
        QVERIFY(!timer->isActive());
    }

    void splashWithoutVersion()
    {
        kv::test::AppFixture f;
        // Built without a context, the splash shows the placeholder version text.
        SplashWindow splash(nullptr);
        QCOMPARE(child<QLabel>(&splash, "Label8")->text(), QStringLiteral("x.x.x"));
        // The progress bar is part of the splash even when no wait is in progress.
        QVERIFY(child<QuintosXPProgressBar>(&splash, "QuintosXPProgressBar1"));
    }

    // --- Start sequence and activation ---------------------------------------------------------

    void startSequenceAndActivation()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        auto& t = f.t;
        // Institutions are added V before B; the lists below show them in alphabetical order.
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Institutions, "VALİLİK").ok());
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Institutions, "BELEDİYE").ok());
        // One incoming record in 2011, the period chosen at login below.
        QVERIFY(kv::test::insertDocument(*t, Direction::Incoming, 2011, 1) > 0);
        StartSequence seq(f.ctx);
        seq.start();
        // The splash shows first and no main window exists yet.
        QVERIFY(splashShown());
        QVERIFY(!mainShown());
        QTest::keyClick(splashShown(), Qt::Key_Escape);
        MainWindow* main = mainShown();
        QVERIFY(main);
        LoginWindow* login = loginOver(main);
        // After Esc the main window is up with the login window modal over it.
        QVERIFY(login && login->isVisible() && login->isModal());
        // No records before a login: the activation did nothing.
        QCOMPARE(listed(*main, Direction::Incoming), QList<int>{});
        QCOMPARE(child<QComboBox>(main, "xpCombo3")->count(), 0);
        QCOMPARE(main->windowTitle(), titleFor(QString(), QString()));

        // The period 2011 is chosen so that the incoming record of 2011 is listed.
        setBox(child<QComboBox>(login, "txtYear"), "2011");
        logIn(login);
        // Once the login window has closed, the main window is activated and reads its lists.
        QTRY_COMPARE(listed(*main, Direction::Incoming), QList<int>{1});
        const QStringList expected{"BELEDİYE", "VALİLİK"};
        QCOMPARE(items(child<QComboBox>(main, "xpCombo3")), expected);
        // Both institution combo boxes hold the same sorted list.
        QCOMPARE(items(child<QComboBox>(main, "xpCombo4")), expected);

        // A window the main window opened re-runs the activation when it closes; each
        // institution stays listed once.
        for (int round = 0; round < 2; ++round) {
            // One more incoming record per round (numbers 2 and 3), written while the main window
            // is not looking.
            QVERIFY(kv::test::insertDocument(*t, Direction::Incoming, 2011, 2 + round) > 0);
            // A dialog opened through the main window's children() list, which makes it modal.
            auto* child = new QDialog;
            main->children().openModal(child);
            QVERIFY(child->isModal());
            // While the dialog is open the list still shows the old rows: 1 + round.
            QCOMPARE(listed(*main, Direction::Incoming).size(), 1 + round);
            child->close();
            // Closing it re-runs the activation, which reads the new record: 2 + round rows.
            QTRY_COMPARE(listed(*main, Direction::Incoming).size(), 2 + round);
        }
        // Two more activations have not duplicated any institution.
        QCOMPARE(items(child<QComboBox>(main, "xpCombo3")), expected);
        QCOMPARE(items(child<QComboBox>(main, "xpCombo4")), expected);

        // A window it did not open (a message box, a file dialog) does not.
        QVERIFY(kv::test::insertDocument(*t, Direction::Incoming, 2011, 4) > 0);
        QDialog box;
        box.show();
        box.close();
        // A dialog not opened through children() triggers no activation. The short wait gives the
        // event loop a chance to deliver any refresh.
        QTest::qWait(20);
        // Record 4 is missing from the list, proving no activation ran.
        QCOMPARE(listed(*main, Direction::Incoming), (QList<int>{1, 2, 3}));
        QCOMPARE(svc.lifecycle.quits, 0);
    }

    void restartGivesFreshMainWindow()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        QVERIFY(kv::test::insertDocument(*f.t, Direction::Incoming, 2011, 1) > 0);
        StartSequence seq(f.ctx);
        seq.start();
        passSplash();
        // A QPointer, so the deletion of the first main window can be seen after the restart.
        QPointer<MainWindow> first = mainShown();
        logIn(loginOver(first));
        QCOMPARE(first->windowTitle(), titleFor("ADMIN", "2011"));
        // QTRY because the list is read by the activation after the login window closes.
        QTRY_COMPARE(listed(*first, Direction::Incoming), QList<int>{1});

        // The restart shows the splash again and removes the first main window, which QTRY waits
        // for.
        seq.restart();
        QVERIFY(splashShown());
        QTRY_VERIFY(!first);
        passSplash();
        MainWindow* second = mainShown();
        QVERIFY(second);
        // A freshly loaded main window: no login state, no records.
        QCOMPARE(second->windowTitle(), titleFor(QString(), QString()));
        QCOMPARE(listed(*second, Direction::Incoming), QList<int>{});
        // MyButton2 is enabled since no rights have been written into the fresh window yet; the
        // first window's rights were not carried over.
        QVERIFY(kv::test::buttonEnabled(second, "MyButton2")); // no rights applied yet
        // A new login window over the new main window.
        QVERIFY(loginOver(second) && loginOver(second)->isVisible());
        QCOMPARE(svc.lifecycle.quits, 0);
    }

    void restartThroughTheLifecycle()
    {
        // The program as it runs: the administration windows restart the start sequence through
        // the lifecycle service, in the same process.
        kv::test::TestServices svc;
        kv::ui::QtLifecycle life;
        kv::core::Services services = svc.services();
        services.lifecycle = &life;
        kv::test::TestDatabase t;
        // The test's own connection is dropped, so the program opens the file itself as it would
        // at start.
        t.db.reset();
        // KALVESTA_HOME points at the test database's folder, where the program looks for its
        // database file.
        const kv::test::EnvGuard home("KALVESTA_HOME", t.dir.path().toUtf8());
        // The same search as shownWindow, by object name and visibility, taking a C string.
        auto topLevel = [](const char* name) -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible())
                    return w;
            return nullptr;
        };
        QPointer<MainWindow> first;
        QPointer<MainWindow> second;
        bool firstLoggedIn = false;
        bool freshState = false;
        bool loginOver = false;
        // If the program hangs, this guard ends the event loop with 2 after 20 seconds, and the
        // check of rc fails.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        guard.start(20000);
        // Runs once runProgram's event loop is going, so the splash is already up.
        QTimer::singleShot(0, qApp, [&] {
            auto* splash = qobject_cast<SplashWindow*>(topLevel("frmSplash"));
            if (!splash)
                return QCoreApplication::exit(3);
            QTest::keyClick(splash, Qt::Key_Escape);
            first = qobject_cast<MainWindow*>(topLevel("Form1"));
            auto* login = first ? first->findChild<LoginWindow*>() : nullptr;
            if (!login)
                return QCoreApplication::exit(4);
            logIn(login);
            // A login with the proposed period, which is the current year of the test clock.
            firstLoggedIn = first->windowTitle() == titleFor("ADMIN", QString::number(svc.clock.time.date().year()));
            // The restart goes through the lifecycle, the way the administration windows ask for
            // it.
            life.restartStartSequence();
            // The second step runs 50 ms later, after the restart has put up the new splash.
            QTimer::singleShot(50, qApp, [&] {
                auto* again = qobject_cast<SplashWindow*>(topLevel("frmSplash"));
                if (!again)
                    return QCoreApplication::exit(5);
                QTest::keyClick(again, Qt::Key_Escape);
                second = qobject_cast<MainWindow*>(topLevel("Form1"));
                // The second main window must be a new object, not the first one shown again.
                if (!second || second == first)
                    return QCoreApplication::exit(6);
                freshState = second->windowTitle() == titleFor(QString(), QString());
                auto* login2 = second->findChild<LoginWindow*>();
                loginOver = login2 && login2->isVisible() && login2->isModal();
                // Quitting ends runProgram; its return value is checked against 0.
                life.quit();
            });
        });
        const int rc = runProgram(*qApp, services, &life);
        QCOMPARE(rc, 0);
        QVERIFY(firstLoggedIn);
        // The QPointer is null, so the restart deleted the first main window.
        QVERIFY(!first); // the first main window is gone
        QVERIFY(freshState);
        QVERIFY(loginOver);
        // Only the first login showed a message, since the second main window was never logged
        // into.
        QVERIFY(svc.prompter.shown.size() == 1); // the welcome message of the first login only
    }

    // The restore window and the version check, opened from the settings menu: the main window
    // goes, they stay up on their own, and leaving them starts the sequence again, once.
    void windowsThatOutliveTheMainWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("leave");
        // The restore item opens CopyFile and is left by its HAYIR button.
        QTest::newRow("restore, HAYIR") << "ydk2" << "CopyFile" << "RuvexXPButton2";
        // The version check item opens update and is left by its Kapat button.
        QTest::newRow("version check, Kapat") << "ysk" << "update" << "RuvexXPButton1";
    }
    void windowsThatOutliveTheMainWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, leave);
        kv::test::AppFixture f;
        auto& svc = f.s;
        // Built on the heap with WA_DeleteOnClose so that closing deletes it and the QPointer
        // turns null.
        QPointer<MainWindow> main = new MainWindow(f.ctx);
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        // Full rights, so both settings items are enabled.
        main->writeLoginState(kv::test::loginState("0"));
        child<QAction>(main, item)->trigger();
        // Triggering the item closes the main window.
        QTRY_VERIFY(!main);
        // The opened window is found by name in the context's window list.
        QPointer<QWidget> w = f.ctx.windows().find(window);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // It has no parent, which is why it outlives the main window.
        QCOMPARE(w->parentWidget(), nullptr);
        // After a short wait it is still up, and the program has neither quit nor restarted.
        QTest::qWait(20);
        QVERIFY(w && w->isVisible());
        QCOMPARE(svc.lifecycle.quits, 0);
        QCOMPARE(svc.lifecycle.restarts, 0);

        // Leaving through the window's own button deletes it and restarts the start sequence.
        kv::test::click(w, leave);
        QTRY_VERIFY(!w);
        QTest::qWait(20);
        // After a further wait, the restart count is exactly one and no quit followed.
        QCOMPARE(svc.lifecycle.restarts, 1);
        QCOMPARE(svc.lifecycle.quits, 0);
    }

    // --- Main window frame -------------------------------------------------------------------

    void frame()
    {
        kv::test::AppFixture f;
        auto& t = f.t;
        MainWindow main(f.ctx);
        // The tab texts keep their padding blanks.
        QCOMPARE(child<QTabWidget>(main, "XTab1")->tabText(0), QStringLiteral("            Gelen Evraklar            "));
        QCOMPARE(child<QTabWidget>(main, "XTab1")->tabText(1), QStringLiteral("            Giden Evraklar            "));
        QCOMPARE(main.findChild<QLabel*>("Label6")->text(), QStringLiteral("05.03.2011"));
        QCOMPARE(child<QComboBox>(main, "xpCombo1")->objectName(), QStringLiteral("xpCombo1"));
        // The incoming search starts on its entry-date field.
        QCOMPARE(child<QComboBox>(main, "xpCombo1")->currentText(), QStringLiteral("GİRİŞ TARİHİ"));
        // The outgoing and incoming search lists differ only in the destination and source fields.
        QCOMPARE(items(child<QComboBox>(main, "xpCombo1")),
                 (QStringList{"ÖZETİ", "SIRA NO", "GİRİŞ TARİHİ", "BELGE TARİHİ", "NEREYE GİTTİĞİ (A)", "NEREYE GİTTİĞİ (B)", "BARKOD"}));
        QCOMPARE(items(child<QComboBox>(main, "xpCombo2")),
                 (QStringList{"ÖZETİ", "SIRA NO", "GİRİŞ TARİHİ", "BELGE TARİHİ", "NEREDEN GELDİĞİ (A)", "NEREDEN GELDİĞİ (B)", "BARKOD"}));
        // The text size box is there but hidden, with 8 entries and "6" chosen.
        QCOMPARE(child<QComboBox>(main, "TextSize")->currentText(), QStringLiteral("6"));
        QCOMPARE(child<QComboBox>(main, "TextSize")->count(), 8);
        QVERIFY(child<QComboBox>(main, "TextSize")->isHidden());
        QVERIFY(child<QWidget>(main, "incomingList")->layout());
        // The container holds the incoming list with its searches.
        QCOMPARE(child<QWidget>(main, "incomingList")->layout()->count(), 1);
        QVERIFY(child<QWidget>(main, "incomingList")->findChild<QWidget*>("DBGrid2"));

        // Settings row read on activation: the institution's name goes on the labels of the rows.
        QVERIFY(kv::data::setSetting(*t, "kurumismi", "ÖRNEK MÜDÜRLÜĞÜ").ok());
        QVERIFY(kv::test::insertDocument(*t, kv::core::Direction::Incoming, 2011, 1) > 0);
        QStringList institutions;
        // Label printing is replaced by a recorder of the institution each label would carry. It
        // returns no window.
        f.ctx.extensions().printBarcodeLabel = [&](const kv::core::LabelValues& r, QWidget*) -> QWidget* {
            institutions << r.institution;
            return nullptr;
        };
        // Writing the login state and showing the window activate it, so it reads the settings row
        // and the record.
        main.writeLoginState(kv::test::loginState("0"));
        main.show();
        child<QAction>(main, "dby")->trigger();
        // The label carries the name read from the settings, once.
        QCOMPARE(institutions, QStringList{QStringLiteral("ÖRNEK MÜDÜRLÜĞÜ")});
    }

    void resize()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.show();
        // The central area, not the whole window, is what the sizes below follow.
        main.resize(1000, 700);
        // The short wait lets the resize be laid out before sizes are read.
        QTest::qWait(10);
        const QSize area = main.centralWidget()->size();
        // 350 twips at 15 twips per pixel is 23.3, so 23 pixels.
        QCOMPARE(child<QTabWidget>(main, "XTab1")->width(), area.width() - 23);            // W - 350 twips
        QCOMPARE(main.findChild<QWidget*>("toolbarStrip")->width(), area.width());
        // The background picture fills the central area.
        QCOMPARE(main.findChild<QWidget*>("artimage")->size(), area);
        // 500 / 15 gives 33 and 2900 / 15 gives 193, after dropping the fractions.
        const QSize before(area.width() - 33, area.height() - 193); // W - 500, H - 2900 twips
        // Both grids take that size, on their tab pages.
        for (const char* panel : {"gelenListe", "gidenListe"}) {
            QTableView* grid = child<DocumentListPanel>(main, panel)->grid();
            QCOMPARE(grid->size(), before);
            // The grid stays inside its tab page on the left.
            QVERIFY(grid->geometry().left() >= 0);
        }
        // It fits across its tab page.
        QVERIFY2(child<DocumentListPanel>(main, "gelenListe")->grid()->geometry().right() < child<DocumentListPanel>(main, "gelenListe")->width(),
                 qPrintable(QString::number(child<DocumentListPanel>(main, "gelenListe")->width())));
        // Too low for the grids: they keep their last size.
        main.resize(1000, 150);
        QTest::qWait(10);
        for (const char* panel : {"gelenListe", "gidenListe"})
            QCOMPARE(child<DocumentListPanel>(main, panel)->grid()->size(), before);
        // Larger again: they follow.
        main.resize(1100, 750);
        QTest::qWait(10);
        QCOMPARE(child<DocumentListPanel>(main, "gidenListe")->grid()->size(),
                 QSize(main.centralWidget()->width() - 33, main.centralWidget()->height() - 193));
    }

    void titleBarCloseEndsProgram()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        {
            MainWindow main(f.ctx);
            main.show();
            // The title bar close ends the program once.
            main.close();
            QCOMPARE(svc.lifecycle.quits, 1);
            // A second close on the already closed window does not ask for another quit.
            main.close(); // a closed window closes again without effect
            QCOMPARE(svc.lifecycle.quits, 1);
        }
        MainWindow quiet(f.ctx);
        quiet.show();
        // unloadQuietly hides the window without asking the program to quit.
        quiet.unloadQuietly();
        QVERIFY(!quiet.isVisible());
        QCOMPARE(svc.lifecycle.quits, 1);
    }

    // --- Rights ------------------------------------------------------------------------------

    void rightsTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<int>("tab");
        // "Doküman Yönetimi" is stored hidden and shown when the archive is part of the program.
        const QStringList storedHidden{"kapat2"};
        // "7", "01" and the empty code are not known codes and get the full set, the same as "0".
        // The empty code's row is named "empty", since a row name needs text.
        for (const char* full : {"0", "7", "01", ""})
            QTest::newRow(full[0] ? full : "empty") << QString::fromLatin1(full) << QStringList{} << storedHidden << 0;
        // Code 1: the outgoing entry, its reports and tab, and the administration items are
        // disabled; the incoming tab stays current.
        QTest::newRow("1") << "1" << QStringList{"MyButton1", "mnug", "tab1", "ydk2", "pers", "sn", "ysk"} << storedHidden << 0;
        // Code 2: the same on the incoming side, with the outgoing tab (index 1) current.
        QTest::newRow("2") << "2" << QStringList{"MyButton2", "mnuge", "tab0", "ydk2", "pers", "sn", "ysk"} << storedHidden << 1;
        // Code 3, the department set: both entries, document management, backups, administration
        // and the record items are disabled. MyButton4 is hidden and kapat2 shown.
        QTest::newRow("3") << "3"
                           << QStringList{"MyButton2", "MyButton1", "BtnDokuman", "ydk1", "ydk2", "pers", "sn", "ysk",
                                          "dz1", "sil1", "dby", "dz2", "sil2", "dbys"}
                           << QStringList{"MyButton4"} << 0;
    }
    void rightsTable()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, hidden);
        QFETCH(int, tab);
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.writeLoginState(kv::test::loginState(code));

        // Every control the rights touch, plus four that no code touches, which must stay enabled
        // and visible.
        QStringList all = kv::core::rightsControlNames();
        all << "MyButton3" << "MyButton5" << "mnuyardim" << "phb"; // never touched by the rights
        for (const QString& name : all) {
            bool enabled = true;
            bool visible = true;
            // The tabs are not widgets of their own; their state is read from XTab1.
            if (name == "tab0" || name == "tab1") {
                enabled = child<QTabWidget>(main, "XTab1")->isTabEnabled(name == "tab0" ? 0 : 1);
            } else if (QWidget* w = main.findChild<QWidget*>(name)) {
                // isHidden rather than isVisible, since the main window is never shown here and
                // isVisible would be false for every widget.
                enabled = w->isEnabled();
                visible = !w->isHidden();
            } else if (QAction* a = main.findChild<QAction*>(name)) {
                enabled = a->isEnabled();
                visible = a->isVisible();
            } else {
                // A name found neither as a widget nor as an action fails the test instead of
                // passing silently.
                QFAIL(qPrintable("no control " + name));
            }
            QVERIFY2(enabled == !disabled.contains(name), qPrintable(name));
            QVERIFY2(visible == !hidden.contains(name), qPrintable(name));
        }
        QCOMPARE(child<QTabWidget>(main, "XTab1")->currentIndex(), tab);

        // Defence in depth: each opener refuses to run without the right, however it is reached
        // (here its button's or menu item's signal, whether the control is enabled or not).
        kv::test::StandIn archive;
        f.ctx.extensions().openArchive = [&](const kv::core::ArchiveOpening&, QWidget* parent) { return archive.make(parent); };
        const struct {
            const char* control;
            const char* window; // the window it opens
        } openers[] = {{"MyButton2", "Form2"}, {"MyButton1", "Form3"}, {"mnuge", "Form8"}, {"mnug", "Form9"}, {"ydk1", "CopyFile"}, {"pers", "kullanici"}, {"sn", "sira"}, {"BtnDokuman", "standIn"}, {"ydk2", "CopyFile"}, {"ysk", "update"}};
        QStringList expectedRuns;
        QStringList runs;
        for (const auto& o : openers) {
            const QString name = QString::fromLatin1(o.control);
            // An opener is expected to run only when its control is neither disabled nor hidden.
            if (!disabled.contains(name) && !hidden.contains(name))
                expectedRuns << name;
            // The signals are emitted directly, which reaches the opener even when the control is
            // disabled; a disabled action's trigger would not fire.
            if (auto* b = main.centralWidget()->findChild<vrbutton*>(name, Qt::FindDirectChildrenOnly))
                emit b->Click();
            else
                emit child<QAction>(main, name)->triggered();
            QWidget* opened = o.window == QLatin1String("standIn") ? archive.last.data() : f.ctx.windows().find(QString::fromLatin1(o.window));
            if (opened && opened->isVisible())
                runs << name;
            // Every window is closed and deleted before the next opener, so a window left over
            // cannot count as that opener's run.
            f.ctx.windows().closeAll();
            delete archive.last.data();
            kv::test::flushDeletes();
        }
        QCOMPARE(runs, expectedRuns);

        // The record menus' items likewise: the edit and delete frames, the label's preview.
        kv::test::StandIn label;
        f.ctx.extensions().printBarcodeLabel = [&](const kv::core::LabelValues&, QWidget* parent) { return label.make(parent); };
        // A second main window with records of both directions, for the record menus.
        MainWindow records(f.ctx);
        records.writeLoginState(kv::test::loginState(code));
        QVERIFY(kv::test::insertDocument(*f.t, Direction::Incoming, 2011, 1) > 0);
        QVERIFY(kv::test::insertDocument(*f.t, Direction::Outgoing, 2011, 1) > 0);
        records.show();
        // Per direction: the edit item, the delete item, the barcode item.
        const char* items[2][3] = {{"dz1", "sil1", "dby"}, {"dz2", "sil2", "dbys"}};
        // The frames the edit and delete items show, incoming first.
        const char* frames[2][2] = {{"Frame3", "Frame2"}, {"Frame4", "Frame1"}};
        for (int d = 0; d < 2; ++d)
            for (int a = 0; a < 3; ++a) {
                emit child<QAction>(records, items[d][a])->triggered();
                // A record item is usable only if it and its direction's tab are both enabled.
                const bool usable = !disabled.contains(items[d][a]) && !disabled.contains(d == 0 ? "tab0" : "tab1");
                if (a < 2) {
                    QWidget* frame = child<QWidget>(records, frames[d][a]);
                    // The edit or delete frame shows exactly when the item is usable; it is hidden
                    // again for the next item.
                    QVERIFY2(!frame->isHidden() == usable, items[d][a]);
                    frame->hide();
                } else {
                    // A label preview is made exactly when the barcode item is usable.
                    QVERIFY2(bool(label.last) == usable, items[d][a]);
                    delete label.last.data();
                }
            }
    }

    void closePaths_data()
    {
        QTest::addColumn<QString>("code");
        // withBackup chooses MyButton4, which closes with a backup; otherwise kapat2, which closes
        // without one.
        QTest::addColumn<bool>("withBackup"); // MyButton4 ("Kapat", "Programı Kapat ve Yedekle")
        QTest::addColumn<int>("quits");
        QTest::newRow("full, with backup") << "0" << true << 1;
        // Under full rights kapat2 is hidden, and its click does not end the program.
        QTest::newRow("full, kapat2 refused") << "0" << false << 0;
        // Under the department set MyButton4 is hidden, and its click does not end the program
        // either.
        QTest::newRow("department, backup refused") << "3" << true << 0;
        QTest::newRow("department, kapat2") << "3" << false << 1;
    }
    void closePaths()
    {
        QFETCH(QString, code);
        QFETCH(bool, withBackup);
        QFETCH(int, quits);
        kv::test::AppFixture f;
        auto& svc = f.s;
        // The automatic backup writes into the settings' backup folder.
        QTemporaryDir backups;
        // The automatic backup folder, with a trailing slash, is where the backup file is written.
        QVERIFY(kv::data::setSetting(f.db(), "oto_yedek", backups.path() + "/").ok());
        MainWindow main(f.ctx);
        main.show();
        main.writeLoginState(kv::test::loginState(code));
        // The button's click, whether the rights show it or not.
        emit kv::test::button(&main, withBackup ? "MyButton4" : "kapat2")->Click();
        // With the backup the program ends once the backup window has copied.
        if (withBackup && quits > 0) {
            // The backup is copied before the program ends, so QTRY waits for the quit.
            QTRY_COMPARE(svc.lifecycle.quits, quits);
        }
        QCOMPARE(svc.lifecycle.quits, quits);
        // Without backup, a quit hides the main window, while a refusal leaves it shown.
        if (!withBackup)
            QCOMPARE(main.isVisible(), quits == 0);
        // One backup file per quit through MyButton4; none otherwise.
        QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), withBackup ? quits : 0);
        if (quits == 0)
            return;
        // The clicked button, not just the method: the same path.
        MainWindow again(f.ctx);
        again.show();
        again.writeLoginState(kv::test::loginState(code));
        kv::test::click(&again, withBackup ? "MyButton4" : "kapat2");
        QTRY_COMPARE(svc.lifecycle.quits, quits + 1);
    }

    // --- Navigation --------------------------------------------------------------------------

    void toolbar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("MyButton2") << "MyButton2" << "Gelen Evrak Kayıt" << "Gelen Evrak Kayıt";
        QTest::newRow("MyButton1") << "MyButton1" << "Giden Evrak Kayıt" << "Giden Evrak Kayıt";
        QTest::newRow("MyButton3") << "MyButton3" << "Raporlar" << "Raporlar";
        QTest::newRow("MyButton5") << "MyButton5" << "Ayarlar" << "Ayarlar";
        QTest::newRow("MyButton4") << "MyButton4" << "Kapat" << "Programı Kapat ve Yedekle";
        QTest::newRow("kapat2") << "kapat2" << "Kapat" << "Programı Kapat";
        QTest::newRow("BtnDokuman") << "BtnDokuman" << "Doküman Yönetimi" << " Bağımsız Doküman Yönetimi";
        // The toolbar strip is itself a button, with no caption or tooltip, and disabled.
        QTest::newRow("strip") << "toolbarStrip" << "" << "";
    }
    void toolbar()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        vrbutton* b = kv::test::button(&main, name);
        QCOMPARE(b->Caption(), caption);
        QCOMPARE(b->ToolTip(), toolTip);
        // 975 twips at 15 twips per pixel is 65 pixels.
        QCOMPARE(b->height(), 65); // 975 twips
        QCOMPARE(b->isEnabled(), name != "toolbarStrip");
    }

    // Nothing drawn under the toolbar shows between its buttons: in each gap every line of pixels
    // is one colour (the strip's face), with no letters in it.
    void toolbarGapsShowNoLetters()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QList<QWidget*> buttons;
        // Only visible buttons count; the rights hide one of MyButton4 and kapat2.
        for (const char* name : {"MyButton2", "MyButton1", "MyButton3", "MyButton5", "MyButton4", "kapat2", "BtnDokuman"})
            if (QWidget* b = main.findChild<QWidget*>(name); b && b->isVisible())
                buttons << b;
        // Sorted from left to right, so neighbours in the list are neighbours on the toolbar.
        std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QVERIFY(buttons.size() >= 5);
        const QImage shot = main.centralWidget()->grab().toImage();
        int gaps = 0;
        for (int i = 0; i + 1 < buttons.size(); ++i) {
            // The gap runs from one pixel past a button's right edge to the next button's left
            // edge; touching buttons leave no gap to check.
            const int from = buttons[i]->geometry().right() + 1;
            const int to = buttons[i + 1]->x();
            if (to <= from)
                continue;
            ++gaps;
            // Two rows at the top and bottom are left out, as the buttons' edges may be drawn
            // there. Each pixel must match the first pixel of its row in that gap.
            for (int y = 2; y < buttons[i]->height() - 2; ++y)
                for (int x = from; x < to; ++x)
                    QVERIFY2(shot.pixel(x, y) == shot.pixel(from, y),
                             qPrintable(QStringLiteral("%1 at %2, %3").arg(buttons[i]->objectName()).arg(x).arg(y)));
        }
        // At least three gaps were checked, so the test cannot pass with none.
        QVERIFY(gaps >= 3);
    }

    void menus()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        // One line per action: "-" for a separator, otherwise object name, "=" and text.
        auto layout = [](QMenu* m) {
            QStringList out;
            for (QAction* a : m->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + "=" + a->text());
            return out;
        };
        QCOMPARE(layout(child<QMenu>(main, "reportsMenu")), (QStringList{"mnuge=Gelen Evrak Raporları", "-", "mnug=Giden Evrak Raporları"}));
        QCOMPARE(layout(child<QMenu>(main, "settingsMenu")),
                 (QStringList{"ydk1=Yedek Oluştur", "ydk2=Yedekten Yükle", "-", "pers=Kullanıcı Ekle", "sn=Ayarlar", "-",
                              "ysk=Yeni Sürüm Kontrolü", "mnuyardim=Uzaktan Yardım Al", "phb=Program Hata Bildirme"}));
        QCOMPARE(layout(child<QMenu>(main, "gelenayr")),
                 (QStringList{"ekler1=Evrak Eklerini Göster", "-", "dby=Barkod Yazdır", "-", "dz1=Kaydını Düzene",
                              "sil1=Kaydını Sil"}));
        QCOMPARE(layout(child<QMenu>(main, "gidenayr")),
                 (QStringList{"ekler2=Evrak Eklerini Göster", "-", "dbys=Barkod Yazdır", "-", "dz2=Kaydını Düzenle",
                              "sil2=Kaydını Sil"}));
    }

    void toolbarMenusPopUp_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("reports");
        QTest::newRow("Raporlar") << "MyButton3" << true;
        QTest::newRow("Ayarlar") << "MyButton5" << false;
    }
    void toolbarMenusPopUp()
    {
        QFETCH(QString, button);
        QFETCH(bool, reports);
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.show();
        // The code "3" leaves MyButton3 and MyButton5 untouched, so both menus can be reached.
        main.writeLoginState(kv::test::loginState("3")); // the rights leave both menus reachable
        QVERIFY(!child<QMenu>(main, "reportsMenu")->isVisible());
        QVERIFY(!child<QMenu>(main, "settingsMenu")->isVisible());
        kv::test::click(&main, button);
        // QTRY since the menu pops up through the event loop; the other menu stays closed.
        QTRY_VERIFY((reports ? child<QMenu>(main, "reportsMenu") : child<QMenu>(main, "settingsMenu"))->isVisible());
        QVERIFY(!(reports ? child<QMenu>(main, "settingsMenu") : child<QMenu>(main, "reportsMenu"))->isVisible());
        (reports ? child<QMenu>(main, "reportsMenu") : child<QMenu>(main, "settingsMenu"))->close();
    }

    // Every file the program cannot work with is explained in Turkish before the login, in a box
    // and on the error output; a file that is not a database, a foreign database and an older
    // layout get the same plain wrong-file message, with the details after it.
    void programExplainsAWrongFile_data()
    {
        QTest::addColumn<QString>("kind");
        // start holds %1 where the path goes; detail is a text that must appear somewhere after
        // it.
        QTest::addColumn<QString>("start"); // with %1 for the path
        QTest::addColumn<QString>("detail");
        // The shared wrong-file start of three kinds of bad file.
        const QString wrongFile = "Bu dosya programın veritabanı değil ya da eksik:\n%1\n\n";
        QTest::newRow("missing") << "missing" << "Veritabanı dosyası bulunamadı:\n%1\n\n" << "kalvesta-initdb";
        QTest::newRow("not a database") << "text" << wrongFile << "file is not a database";
        QTest::newRow("foreign database") << "foreign" << wrongFile << "Eksik ya da farklı olanlar: evrgelen, evrgiden";
        QTest::newRow("older layout") << "older" << wrongFile << "benzersiz dizin ux_kurumlar_kurum";
        QTest::newRow("write-ahead log") << "wal" << wrongFile << "Eksik ya da farklı olanlar: günlük kipi WAL";
        QTest::newRow("a trigger of its own") << "trigger" << wrongFile << "Eksik ya da farklı olanlar: fazladan tetikleyici evrak_sil";
        // The file has mode 0, so it cannot be read.
        QTest::newRow("unreadable file") << "unreadable" << "Veritabanı dosyası okunamıyor:\n%1\n\n" << "Permission denied";
        // Mode 0400: the file can be read but not written.
        QTest::newRow("read-only file") << "readonly" << "Veritabanı dosyasına yazılamıyor (salt okunur):\n%1\n\n" << "yazma iznini";
        // Mode 0500 on the folder: the file is writable, but no file can be created next to it.
        QTest::newRow("read-only folder") << "readonlyfolder" << "Veritabanı dosyasının klasörüne yazılamıyor:\n%1\n\n" << "günlük dosyası";
    }
    void programExplainsAWrongFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(QString, detail);
        kv::test::TestServices services;
        kv::test::TestDatabase t;
        const QString path = t.path();
        // The test's connection is dropped so that only the damage below is on the file.
        t.db.reset();
        // The file's bytes before anything else, to show later that the read-only cases changed
        // nothing.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // Raw SQLite, outside the program's own database code, makes the damage each kind needs.
        auto plain = [&](const char* sql) {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            QCOMPARE(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        };
        // Removed for missing, text and foreign; foreign is then a new database holding only
        // musteriler.
        if (kind == "missing" || kind == "text" || kind == "foreign")
            QFile::remove(path);
        if (kind == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 100 lines of plain text where the database should be.
            f.write(QByteArray("metin dosyası\n").repeated(100));
        }
        if (kind == "foreign")
            plain("CREATE TABLE musteriler (ad TEXT)");
        // The unique index is replaced with one on lower(kurum); the detail names the index.
        if (kind == "older")
            plain("DROP INDEX ux_kurumlar_kurum; CREATE UNIQUE INDEX ux_kurumlar_kurum ON kurumlar (lower(kurum))");
        // The file is switched to the write-ahead log journal mode.
        if (kind == "wal")
            plain("PRAGMA journal_mode=WAL");
        // An extra trigger the program does not know of, named in the detail.
        if (kind == "trigger")
            plain("CREATE TRIGGER evrak_sil AFTER INSERT ON evrgelen BEGIN DELETE FROM evrgiden; END");
        const QByteArray folder = QFile::encodeName(t.dir.path()), file = QFile::encodeName(path);
        // The unreadable and read-only kinds work through file modes.
        const bool modes = kind.startsWith("readonly") || kind == "unreadable";
        if (modes) {
            // Run as root, the folder and the file are given to nobody first, so the modes below
            // apply to the user the open runs as.
            if (::geteuid() == 0) {
                QCOMPARE(::chown(folder.constData(), kv::test::kNobody, kv::test::kNobody), 0);
                QCOMPARE(::chown(file.constData(), kv::test::kNobody, kv::test::kNobody), 0);
            }
            if (kind == "readonlyfolder")
                QCOMPARE(::chmod(folder.constData(), 0500), 0);
            else
                QCOMPARE(::chmod(file.constData(), kind == "readonly" ? 0400 : 0), 0);
        }
        // For the read-only folder the message shows the folder's absolute path rather than the
        // file's.
        const QString shownPath = kind == "readonlyfolder" ? QFileInfo(t.dir.path()).absoluteFilePath() : path;
        {
            // Root writes whatever the modes say: the read-only cases open as the user nobody.
            std::optional<kv::test::AsNobody> nobody;
            // Only the mode kinds open as nobody; the others open as the running user.
            if (modes)
                nobody.emplace();
            // Without the right to take another user's id, the modes would not stop root, so the
            // case is skipped.
            if (nobody && !nobody->modesApply())
                QSKIP("running as root without the right to take another user's id");
            // The open fails and explains why through the prompter.
            QVERIFY(!kv::app::openDatabaseOrExplain(path, services.prompter));
        }
        ::chmod(folder.constData(), 0700);
        ::chmod(file.constData(), 0600);
        // One critical message titled "Hata".
        QCOMPARE(services.prompter.shown.size(), 1);
        QCOMPARE(services.prompter.lastTitle(), QString("Hata"));
        QCOMPARE(services.prompter.shown.first().icon, kv::core::MsgIcon::Critical);
        const QString text = services.prompter.lastText();
        // The text starts with the kind's start, path filled in, contains the detail and ends with
        // the closing sentence.
        QVERIFY2(text.startsWith(start.arg(shownPath)), qPrintable(text));
        QVERIFY2(text.contains(detail), qPrintable(text));
        QVERIFY(text.endsWith("Program kapatılacak."));
        // Nothing was created or changed.
        if (kind == "missing")
            QVERIFY(!QFile::exists(path));
        // The read-only file's bytes are the same as before the attempt.
        if (kind.startsWith("readonly")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void programOpensAGoodFile()
    {
        kv::test::TestServices services;
        kv::test::TestDatabase t;
        t.db.reset();
        // A good file opens without any message.
        QVERIFY(kv::app::openDatabaseOrExplain(t.path(), services.prompter));
        QCOMPARE(services.prompter.shown.size(), 0);
    }

    // A file another program holds locked for a while (a backup copying it) is waited for with the
    // splash's waiting bar up, rather than refused; a click or Esc does not end the wait.
    void transientLockAtStartIsWaitedFor()
    {
        kv::test::TestServices services;
        kv::test::TestDatabase t;
        t.db.reset();
        // An exclusive lock held by the test, standing in for a program copying the file.
        kv::test::FileLocker lock(t.path(), kv::test::FileLocker::Exclusive);
        QVERIFY(lock.locked());
        QPointer<SplashWindow> seen;
        bool barShown = false;
        // After 1200 ms the waiting splash must be up with its bar. Esc, a click and its timer
        // must not close it; the lock is released after that.
        QTimer::singleShot(1200, [&] {
            seen = splashShown();
            if (seen) {
                barShown = child<QuintosXPProgressBar>(seen.data(), "QuintosXPProgressBar1")->isVisible();
                QTest::keyClick(seen, Qt::Key_Escape);
                QTest::mouseClick(seen, Qt::LeftButton, {}, QPoint(5, 5));
                child<QTimer>(seen.data(), "Timer1")->start(0); // its time up
                QTest::qWait(20);
                // The bar only counts as shown if the splash also survived the Esc, the click and
                // the timer.
                barShown = barShown && seen->isVisible();
            }
            lock.release();
        });
        QElapsedTimer clock;
        clock.start();
        // The open waits up to 20 seconds for the lock to go.
        auto db = kv::app::openDatabaseOrExplain(t.path(), services.prompter, 20000);
        QVERIFY(db);
        // It returned after the release at 1200 ms, well before the full wait.
        QVERIFY(clock.elapsed() >= 1200 && clock.elapsed() < 10000);
        QVERIFY(barShown);
        QCOMPARE(services.prompter.shown.size(), 0);
        // The QPointer is null, so the waiting splash was deleted once the open succeeded.
        QVERIFY(!seen); // the waiting window is gone
        // The opened file is usable: its installed version reads 1.0.0.
        QVERIFY(kv::data::installedVersion(*db) == "1.0.0");
    }

    void lockThatOutlastsTheWaitIsExplained()
    {
        kv::test::TestServices services;
        kv::test::TestDatabase t;
        t.db.reset();
        kv::test::FileLocker lock(t.path(), kv::test::FileLocker::Exclusive);
        QElapsedTimer clock;
        clock.start();
        // A 1500 ms wait against a lock that is never released.
        QVERIFY(!kv::app::openDatabaseOrExplain(t.path(), services.prompter, 1500));
        // At least 1400 ms passed, allowing for timer granularity.
        QVERIFY(clock.elapsed() >= 1400);
        QCOMPARE(services.prompter.shown.size(), 1);
        // The message gives the wait in whole seconds: 1500 ms shows as 2.
        QVERIFY2(services.prompter.lastText().startsWith(
                     QString("Veritabanı dosyası başka bir program tarafından kilitli tutuluyor:\n%1\n\n2 saniye beklendi").arg(t.path())),
                 qPrintable(services.prompter.lastText()));
        // No splash is left visible after the failed wait.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SplashWindow*>(w) || !w->isVisible());
    }

    // Started from a script with nobody at the screen, the program leaves the reason on its error
    // output while its message box waits.
    void wrongFileIsWrittenToTheErrorOutput()
    {
        QTemporaryDir home;
        {
            // A text file under the database's file name in the program's home folder.
            QFile f(home.filePath("evraklar.dll"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("metin dosyası\n").repeated(100));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KALVESTA_HOME", home.path());
        // The offscreen platform lets the program run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(KALVESTA_PATH, {});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        // Standard error is gathered until the closing sentence appears, while the message box is
        // still open.
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Program kapatılacak."), 20000);
        const QString text = QString::fromUtf8(err);
        // The error output starts with "kalvesta: " and gives the file's path.
        QVERIFY2(text.contains(QString("kalvesta: Bu dosya programın veritabanı değil ya da eksik:\n%1").arg(home.filePath("evraklar.dll"))),
                 qPrintable(text));
        // The program would wait on its box forever, so it is killed.
        p.kill();
        p.waitForFinished(5000);
    }

    void remoteHelp()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        // The program folder is the folder of the running program: here the test's.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KALVESTA_REMOTE_HELP_PROGRAM));
        QFile::remove(path);
        // The helper file is removed again when the test leaves, even after a failed check.
        struct Removed {
            QString path;
            ~Removed() { QFile::remove(path); }
        } removed{path};
        MainWindow main(f.ctx);
        // Absent: nothing happens, no message.
        child<QAction>(main, "mnuyardim")->trigger();
        QVERIFY(svc.launcher.programs.isEmpty());
        QVERIFY(svc.prompter.shown.isEmpty());
        // Present beside the program: started by its absolute path.
        QFile program(path);
        // An empty file is enough: the launcher only records the path.
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        child<QAction>(main, "mnuyardim")->trigger();
        // The launcher got the helper's absolute path, not a name resolved through the search
        // path.
        QCOMPARE(svc.launcher.programs, QStringList{QFileInfo(path).absoluteFilePath()});
        QVERIFY(QFileInfo(svc.launcher.programs.first()).isAbsolute());
    }

    void errorReport_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("opened");
        // With no environment value, the address set at build time is opened.
        QTest::newRow("build setting") << "" << QStringLiteral(KALVESTA_ERROR_REPORT_URL);
        // A web address from the environment takes the place of the build setting.
        QTest::newRow("environment") << "http://127.0.0.1:8080/hata?id=28" << "http://127.0.0.1:8080/hata?id=28";
        // An address that is not a web page is not opened at all.
        QTest::newRow("not a web page") << "file:///etc/passwd" << "";
    }
    void errorReport()
    {
        QFETCH(QString, env);
        QFETCH(QString, opened);
        kv::test::AppFixture f;
        auto& svc = f.s;
        // The build-setting row passes an empty QByteArray, so it brings no value of its own.
        const kv::test::EnvGuard guard("KALVESTA_ERROR_REPORT_URL", env.isEmpty() ? QByteArray() : env.toUtf8());
        MainWindow main(f.ctx);
        child<QAction>(main, "phb")->trigger();
        if (opened.isEmpty()) {
            QVERIFY(svc.launcher.urls.isEmpty());
            return;
        }
        QCOMPARE(svc.launcher.urls.size(), 1);
        QCOMPARE(svc.launcher.urls.first().toString(), opened);
    }

    // --- Periods window ----------------------------------------------------------------------

    void periodsAdd()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        auto& t = f.t;
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Periods, "2012").ok());
        int refreshes = 0;
        PeriodsWindow w(f.ctx);
        // The refresher counts how often the window asks the login to reload its lists.
        w.setLoginRefresher([&] { ++refreshes; });
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Dönemler"));
        // The window keeps its fixed size.
        QCOMPARE(w.size(), QSize(242, 312));
        // Newest period first, so 2012 above the fixture's 2011.
        QCOMPARE(listedPeriods(w), (QStringList{"2012", "2011"}));
        QCOMPARE(child<QTableView>(w, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("DÖNEMLER"));

        // Empty box: message, nothing written, login untouched.
        kv::test::click(&w, "ekles");
        QCOMPARE(svc.prompter.lastText(), QStringLiteral("Dönemi Yazın"));
        QCOMPARE(svc.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
        QCOMPARE(refreshes, 0);

        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("2013");
        kv::test::click(&w, "ekles");
        // The new period is saved and listed on top as the current row; the box keeps its text.
        QCOMPARE(svc.prompter.lastText(), QStringLiteral("Dönem Kaydedildi. "));
        QCOMPARE(svc.prompter.lastTitle(), QStringLiteral("Bilgi"));
        QCOMPARE(listedPeriods(w), (QStringList{"2013", "2012", "2011"}));
        QCOMPARE(periodsCurrentRow(w), 0);
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), QStringLiteral("2013"));
        QCOMPARE(refreshes, 1);

        // Already listed: only "Bu kayıt Mevcut"; refreshed all the same.
        const int shown = svc.prompter.shown.size();
        kv::test::click(&w, "ekles");
        QCOMPARE(svc.prompter.shown.size(), shown + 1);
        QCOMPARE(svc.prompter.lastText(), QStringLiteral("Bu kayıt Mevcut"));
        QCOMPARE(svc.prompter.lastTitle(), QStringLiteral("Dikkat"));
        QCOMPARE(t.count("donemler"), 3);
        QCOMPARE(refreshes, 2);
    }

    void periodsDelete()
    {
        kv::test::AppFixture f;
        auto& svc = f.s;
        auto& t = f.t;
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Periods, "2012").ok());
        int refreshes = 0;
        PeriodsWindow w(f.ctx);
        w.setLoginRefresher([&] { ++refreshes; });
        w.show();
        // No: nothing happens.
        svc.prompter.answers.enqueue(MsgAnswer::No);
        kv::test::click(&w, "MyButton1");
        // The question names the current period, 2012, the top row after showing.
        QCOMPARE(svc.prompter.lastText(), QStringLiteral("2012\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(svc.prompter.lastTitle(), QStringLiteral("KAYIT SİL"));
        QCOMPARE(svc.prompter.shown.last().buttons, kv::core::MsgButtons::YesNo);
        // No: both periods stay and nothing is refreshed.
        QCOMPARE(t.count("donemler"), 2);
        QCOMPARE(refreshes, 0);
        // Yes: the current period goes, the last row becomes current.
        svc.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::test::click(&w, "MyButton1");
        // Yes deletes 2012; the remaining 2011 becomes current.
        QCOMPARE(listedPeriods(w), QStringList{"2011"});
        QCOMPARE(periodsCurrentRow(w), 0);
        QCOMPARE(refreshes, 1);
        // The only period: an empty list, no further message.
        svc.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::test::click(&w, "MyButton1");
        // Deleting the only period leaves an empty list and no current row.
        QCOMPARE(listedPeriods(w), QStringList{});
        QCOMPARE(periodsCurrentRow(w), -1);
        const int shown = svc.prompter.shown.size();
        // With nothing current the button asks nothing and deletes nothing; the refresh count
        // stays at 2.
        kv::test::click(&w, "MyButton1"); // nothing current: nothing asked, nothing deleted
        QCOMPARE(svc.prompter.shown.size(), shown);
        QCOMPARE(refreshes, 2);
    }

    void periodsFromLogin_data()
    {
        // true closes the periods window through its KAPAT button, false as the title bar would.
        QTest::addColumn<bool>("byKapat");
        QTest::newRow("KAPAT") << true;
        QTest::newRow("title bar") << false;
    }
    void periodsFromLogin()
    {
        QFETCH(bool, byKapat);
        kv::test::AppFixture f;
        auto& svc = f.s;
        MainWindow main(f.ctx);
        LoginWindow login(f.ctx, &main);
        login.show();
        // The periods button opens the periods window as a modal child of the login window.
        kv::test::click(&login, "MyButton4");
        PeriodsWindow* w = login.findChild<PeriodsWindow*>();
        QVERIFY(w && w->isVisible() && w->isModal());
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText("2013");
        kv::test::click(w, "ekles");
        // The login window's lists stay empty until it is active again.
        QCOMPARE(child<QComboBox>(&login, "txtYear")->count(), 0);
        QCOMPARE(child<QComboBox>(&login, "txtUName")->count(), 0);
        QCOMPARE(child<QComboBox>(&login, "txtYear")->currentText(), QStringLiteral("2011"));
        // vrbutton1 is the periods window's KAPAT button.
        if (byKapat)
            kv::test::click(w, "vrbutton1");
        else
            w->close();
        // The periods window is deleted through the event loop after closing.
        QTRY_VERIFY(!login.findChild<PeriodsWindow*>());
        // The login window, active again, rebuilds its lists with the new 2013.
        QCOMPARE(items(child<QComboBox>(&login, "txtYear")), (QStringList{"2011", "2013"}));
        QCOMPARE(items(child<QComboBox>(&login, "txtUName")), QStringList{"ADMIN"});
        // Closing the periods window neither ends the program nor the login window.
        QCOMPARE(svc.lifecycle.quits, 0);
        QVERIFY(login.isVisible());
    }

    void periodsUpperCasing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The dotted i capitalises to İ.
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL";
        // The dotless ı capitalises to I.
        QTest::newRow("ılık") << "ılık" << "ILIK";
        QTest::newRow("ışık") << "ışık" << "IŞIK";
        QTest::newRow("çiğdem") << "çiğdem" << "ÇİĞDEM";
        // ß stays as it is instead of becoming SS.
        QTest::newRow("straße") << "straße" << "STRAßE";
        // Text already in capitals is left unchanged.
        QTest::newRow("upper stays") << "İZMİR" << "İZMİR";
    }
    void periodsUpperCasing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        kv::test::AppFixture f;
        PeriodsWindow w(f.ctx);
        w.show();
        // Pasted text is converted when the box loses the focus.
        child<kv::ui::TurkishUpperEdit>(w, "Text1")->setText(typed);
        // A focus-out event sent directly, as when the user leaves the box, converts the pasted
        // text.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(child<kv::ui::TurkishUpperEdit>(w, "Text1"), &out);
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), stored);
        // The converted text is what the add button stores.
        kv::test::click(&w, "ekles");
        QVERIFY(listedPeriods(w).contains(stored));
    }

    void periodsTypedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Digits and hyphens pass unchanged; letters are capitalised.
        QTest::newRow("digits and hyphen pass") << "ş-1ğ" << "Ş-1Ğ";
        // Typed names are Turkish capitals at once: the dotted i becomes İ, the dotless ı becomes I.
        QTest::newRow("izmir") << "izmir" << "İZMİR";
        QTest::newRow("ılık") << "ılık" << "ILIK";
        QTest::newRow("çiğdem") << "çiğdem" << "ÇİĞDEM";
        QTest::newRow("capitals stay") << "İI" << "İI";
    }
    void periodsTypedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        kv::test::AppFixture f;
        PeriodsWindow w(f.ctx);
        w.show();
        // Typed one key at a time (QTest's key clicks know ASCII only).
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(child<kv::ui::TurkishUpperEdit>(w, "Text1"), &press);
        }
        // The text is already in capitals while typing, before any focus-out.
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), shown);
        // Leaving the box keeps it so: a typed name and the same name pasted end up alike.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(child<kv::ui::TurkishUpperEdit>(w, "Text1"), &out);
        QCOMPARE(child<kv::ui::TurkishUpperEdit>(w, "Text1")->text(), shown);
        // turkishUpperCase gives the same result as typing, so typed and pasted names end up
        // alike.
        QCOMPARE(kv::core::turkishUpperCase(typed), shown);
    }

    // --- Single instance ---------------------------------------------------------------------

    // The lock is taken beside the database file's real path: two folders that reach one file
    // (the file itself or its folder linked) share it; two files keep their own.
    void lockFollowsTheDatabaseFilesRealPath()
    {
        QTemporaryDir a, b, c;
        const QString file = a.filePath("evraklar.dll");
        // An empty file is enough for the lock to be taken beside it.
        QFile(file).open(QIODevice::WriteOnly);
        // b holds a link to the file itself, c a link to a's folder.
        QVERIFY(QFile::link(file, b.filePath("evraklar.dll")));
        QVERIFY(QFile::link(a.path(), c.filePath("veri")));
        // The first lock is taken and kept until the end of the test.
        const InstanceLock held = acquireInstanceLock(file);
        QVERIFY(held.lock && !held.otherInstance);
        // Both linked paths give the same lock path as the real file.
        QCOMPARE(instanceLockPath(b.filePath("evraklar.dll")), instanceLockPath(file));
        QCOMPARE(instanceLockPath(c.filePath("veri/evraklar.dll")), instanceLockPath(file));
        // Through either link, the lock reports that another instance holds it.
        QVERIFY(acquireInstanceLock(b.filePath("evraklar.dll")).otherInstance);
        QVERIFY(acquireInstanceLock(c.filePath("veri/evraklar.dll")).otherInstance);

        // Another file in its own folder has its own lock, free to take.
        QTemporaryDir d;
        QFile(d.filePath("evraklar.dll")).open(QIODevice::WriteOnly);
        const InstanceLock own = acquireInstanceLock(d.filePath("evraklar.dll"));
        QVERIFY(own.lock && !own.otherInstance);
    }

    void secondInstanceEndsAtOnce()
    {
        kv::test::TestDatabase t;
        t.db.reset();
        const QString home = t.dir.path();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KALVESTA_HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(KALVESTA_PATH, {});
        QVERIFY(first.waitForStarted());
        const QString lockPath = QDir(home).filePath(kLockFileName);
        // The lock file appears once the first program is running; QTRY waits up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockPath), 20000);

        // A second start on the same folder, and one through another folder that reaches the same
        // file (a symbolic link to the folder), both end at once.
        QTemporaryDir other;
        const QString linked = other.filePath("veri");
        // A link to the home folder, the second way to reach the same file.
        QVERIFY(QFile::link(home, linked));
        for (const QString& folder : {home, linked}) {
            QProcess second;
            QProcessEnvironment env2 = env;
            env2.insert("KALVESTA_HOME", folder);
            second.setProcessEnvironment(env2);
            second.start(KALVESTA_PATH, {});
            // A second program, started either way, finishes within 15 seconds.
            QVERIFY(second.waitForFinished(15000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            // It ends normally with 0, not as a failure.
            QCOMPARE(second.exitCode(), 0);
            // The first program keeps running.
            QVERIFY(first.state() == QProcess::Running);
        }

        // Here, the lock is held by a running process.
        QVERIFY(acquireInstanceLock(t.path()).otherInstance);
        QVERIFY(acquireInstanceLock(QDir(linked).filePath("evraklar.dll")).otherInstance);

        // A crash leaves a stale lock behind; the next start takes it over.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QVERIFY(QFileInfo::exists(lockPath));
        const InstanceLock after = acquireInstanceLock(t.path());
        // The next start takes over the lock left by the killed program.
        QVERIFY(!after.otherInstance);
        QVERIFY(after.lock && after.lock->isLocked());
    }
};

// QTEST_MAIN, unlike the GUI-less main of the smaller tests, sets up a QApplication, which the
// windows here need.
QTEST_MAIN(TestStart)
#include "tst_start.moc"
