// The main window's record actions on a real database, standing in a small host of the test's own:
// the attachments panes, the due-date list, the password frames of editing and deleting, the barcode
// label of a row, today's documents with the daily register, and the report-style list. How the main
// window hosts them is tested in tests/program.
#include "data/listsource.h"
#include "frameprowlex.h"
#include "recordfixture.h"
#include "records/attachmentspane.h"
#include "records/passwordframe.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/locker.h"
#include "ui/childwindows.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/stripes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using kv::test::child;
using namespace kv::test::records;
using kv::records::PasswordPurpose;
using kv::core::LabelValues;
using kv::core::RegisterRequest;

// Registers PasswordPurpose with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before the data-driven slots below can carry it in their tables.
Q_DECLARE_METATYPE(PasswordPurpose)

namespace {

// Translates the records module's purpose into the fixture's Frame enum: Edit maps to Frame::Edit
// and any other purpose to Frame::Delete. The helpers below can then take a PasswordPurpose and
// still use the fixture's frame, box and button names.
FrameNames namesOf(Direction d, PasswordPurpose purpose)
{
    return kv::test::records::namesOf(d, purpose == PasswordPurpose::Edit ? Frame::Edit : Frame::Delete);
}

// Looks the frame up by the object name the fixture pairs with this direction and purpose,
// searching under the host window.
QWidget* frameOf(HostFixture& f, Direction d, PasswordPurpose purpose)
{
    return child<QWidget>(f.window(), namesOf(d, purpose).frame);
}

QLineEdit* passwordBox(HostFixture& f, Direction d, PasswordPurpose purpose)
{
    // Searches only inside the frame, so each box is found under its own frame, following the
    // frame and box name pairs that wrongPasswordKeepsTheFrameOpen checks.
    return child<QLineEdit>(frameOf(f, d, purpose), namesOf(d, purpose).box);
}

// "TAMAM" of the frame.
void confirm(HostFixture& f, Direction d, PasswordPurpose purpose)
{
    // Clicks the frame's OK button by the name from namesOf. Any message this raises is recorded
    // by the fixture's prompter, where the tests read it back.
    kv::test::click(frameOf(f, d, purpose), namesOf(d, purpose).ok);
}

// Opens a password frame as its record menu item does and types `password` into it.
QWidget* openFrame(HostFixture& f, Direction d, PasswordPurpose purpose, const QString& password)
{
    // The conditional expression is used only for its call: Edit shows the edit frame, and any
    // other purpose shows the delete frame.
    purpose == PasswordPurpose::Edit ? f.actions(d)->showEditFrame() : f.actions(d)->showDeleteFrame();
    passwordBox(f, d, purpose)->setText(password);
    return frameOf(f, d, purpose);
}

// The pages the attachments pane lists.
int pagesListed(QWidget* pane)
{
    // The pane named "GLNeklerFRM" lists its pages through its "Data5" source and any other pane
    // through "Data6". The row count of that source is the number of pages the pane shows.
    return child<kv::data::ListSource>(pane, pane->objectName() == QLatin1String("GLNeklerFRM") ? "Data5" : "Data6")->rowCount();
}

// The colour in the middle of row `row` of a report-style list, at the right end of its fourth
// column ("Eki", whose texts are short).
QColor bandColour(QTreeWidget* list, int row)
{
    // The row's rectangle, in viewport coordinates, which is also where the grabbed image below
    // places it.
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    // Grabs the painted viewport, so the pixel read is the colour actually drawn, with the band
    // behind the row.
    const QImage shot = list->viewport()->grab().toImage();
    // Takes a point 3 pixels inside the right edge of section 3, where a short text leaves
    // background showing. For example, a section starting at 200 and 60 wide gives x = 257.
    const int x = list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3) - 3;
    return shot.pixelColor(x, r.center().y());
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    // ---- Attachments pane -------------------------------------------------------------------

    // A look-up that meets a lock held by another program shows no message: the pane opens with
    // what could be read (here nothing), and the next look-up lists the pages again.
    void attachmentsLookupIgnoresALockedFile()
    {
        HostFixture f;
        // One incoming document with an archive number, and one page in "arsiv" carrying that
        // number. An unblocked look-up therefore lists exactly one page.
        f.add(Direction::Incoming, 2011, 1, {{"ArsivNo", "201103051"}});
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103051"}, {"ResimNo", "1"}, {"Tur", "GELEN"}}).ok());
        f.login();
        QWidget& win = f.window();
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        auto* pane = f.actions(Direction::Incoming)->attachmentsPane();
        // Bounds the database's wait on a lock, so the look-up made while the file is locked
        // returns rather than waiting on the locker.
        kv::test::setLockWait(f.db(), 50);
        {
            // The exclusive lock lives only inside these braces. Leaving the block destroys the
            // locker and releases the file before the second look-up.
            kv::test::FileLocker locker(f.t.path(), kv::test::FileLocker::Exclusive);
            QVERIFY(locker.locked());
            f.actions(Direction::Incoming)->showAttachments();
            QVERIFY(pane->isVisible());
            QCOMPARE(pagesListed(pane), 0);
            QCOMPARE(f.prompter.shown.size(), 0);
        }
        // Run again on the already open pane, with the lock gone, the look-up now finds the page.
        pane->lookup();
        QCOMPARE(pagesListed(pane), 1);
        QCOMPARE(f.prompter.shown.size(), 0);
    }

    // ---- Due-date list ----------------------------------------------------------------------

    void dueListFromTheMenuAndTheDaysFrame()
    {
        HostFixture f;
        // A fixed clock on 28.03.2024 makes the default five-day window run from 20240328 to
        // 20240402.
        f.s.clock.time = QDateTime(QDate(2024, 3, 28), QTime(9, 0));
        const struct {
            int sira;
            const char* due;
        } docs[] = {{1, "20240327"}, {2, "20240328"}, {3, "20240402"}, {4, "20240403"}, {5, "20240330"}, {6, ""}, {7, "29991231"}, {8, "99991231"}};
        for (const auto& d : docs)
            f.add(Direction::Incoming, 2024, d.sira, {{"VadeGunu2", name(d.due)}, {"GirisTarih", "2024-03-01"}});
        // User "0" with no department and period "2024", so the department filter plays no part
        // here.
        f.login("0", {}, "2024");
        QWidget& win = f.window();
        GridList* list = &f.list(Direction::Incoming);
        QCOMPARE(kv::test::button(&win, "vadeBTN")->Caption(), QString(" Vadesi Gelenler"));
        QCOMPARE(kv::test::buttonToolTip(&win, "vadeBTN"), QString("Vadesi Gelen Evrakları Göster"));
        QWidget* days = child<QWidget>(win, "VadeFRM");
        QLineEdit* box = child<QLineEdit>(win, "txtXTarih");

        // "Vadesi Gelen Evraklar" right after the window loads: from today to five days ahead.
        QVERIFY(!days->isVisible());
        // Before the days frame has ever been opened, the menu item uses the default of five days.
        child<QAction>(win, "vge")->trigger();
        QCOMPARE(numbers(list), (QList<int>{2, 3, 5}));

        // The days frame: "0" lists today's; the frame stays open.
        child<QAction>(win, "xgun")->trigger();
        QVERIFY(days->isVisibleTo(&win));
        QCOMPARE(box->text(), QString("5"));
        box->setText("0");
        kv::test::click(&win, "TvButton4"); // "LİSTELE"
        QCOMPARE(numbers(list), QList<int>{2});
        QVERIFY(days->isVisibleTo(&win));
        // Text that is not a number reads as zero days, today only, so the list stays {2}.
        box->setText("abc");
        child<QAction>(win, "vge")->trigger(); // the menu item takes the number in the box, too
        QCOMPARE(numbers(list), QList<int>{2});
        // A number too large to read is still a number of days, not none: every document due from
        // today on, to the last day a date key holds, without a message; the box keeps what was typed.
        box->setText("1e400");
        kv::test::click(&win, "TvButton4");
        QCOMPARE(numbers(list), (QList<int>{2, 3, 4, 5, 7, 8}));
        QCOMPARE(box->text(), QString("1e400"));
        QCOMPARE(f.prompter.shown.size(), 0);

        // A refresh runs the same query with the bounds it was built with, also on another day.
        box->setText("2");
        kv::test::click(&win, "TvButton4");
        QCOMPARE(numbers(list), (QList<int>{2, 5}));
        // The clock moves to the 31st and document 4 is moved to the 29th. A refresh that kept the
        // bounds from the 28th adds 4 and keeps 2 and 5. Bounds rebuilt from the 31st would drop
        // all three.
        f.s.clock.time = QDateTime(QDate(2024, 3, 31), QTime(9, 0));
        f.db().exec({"UPDATE evrgelen SET VadeGunu2 = '20240329' WHERE SiraNo = 4", {}});
        list->refresh(); // the list's refresh button
        QCOMPARE(numbers(list), (QList<int>{2, 4, 5}));

        // "KAPAT" hides the frame and puts the number back.
        kv::test::click(&win, "TvButton3");
        QVERIFY(!days->isVisibleTo(&win));
        QCOMPARE(box->text(), QString("5"));
    }

    void dueListOfADepartmentUser()
    {
        HostFixture f;
        // From 01.03.2024 the window ends on 20240306, so document 3 (the 7th) is out by date and
        // document 2 by department.
        f.s.clock.time = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        f.add(Direction::Incoming, 2024, 1, {{"VadeGunu2", "20240306"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2024, 2, {{"VadeGunu2", "20240302"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}});
        f.add(Direction::Incoming, 2024, 3, {{"VadeGunu2", "20240307"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        // User "3" logs in with the department "MALİ İŞLER", which the list then keeps to.
        f.login("3", "MALİ İŞLER", "2024");
        child<QAction>(f.window(), "vge")->trigger();
        // Up to five days ahead (the 6th) and of the user's department only.
        QCOMPARE(numbers(&f.list(Direction::Incoming)), QList<int>{1});
    }

    // ---- Password frames --------------------------------------------------------------------

    void wrongPasswordKeepsTheFrameOpen_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<PasswordPurpose>("purpose");
        QTest::addColumn<bool>("hashed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("frameName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("caption");
        const QString in = "GELEN EVRAK DİKKAT !!", out = "GİDEN EVRAK DİKKAT !!";
        // Every row types something the stored password does not match exactly: a change of case,
        // a trailing blank, or nothing. The last row checks a case mismatch against a password
        // stored plainly rather than hashed. The frame and box names show the pairing per
        // direction and purpose, for example incoming delete with Frame2 and txtPassword2.
        QTest::newRow("incoming edit, other case") << Direction::Incoming << PasswordPurpose::Edit << true << "gizli1" << "Frame3" << "Text1" << in;
        QTest::newRow("incoming delete, other case") << Direction::Incoming << PasswordPurpose::Delete << true << "GIZLI1" << "Frame2" << "txtPassword2" << in;
        QTest::newRow("outgoing edit, trailing blank") << Direction::Outgoing << PasswordPurpose::Edit << true << "Gizli1 " << "Frame4" << "Text2" << out;
        QTest::newRow("outgoing delete, empty") << Direction::Outgoing << PasswordPurpose::Delete << true << "" << "Frame1" << "txtPassword" << out;
        QTest::newRow("plain stored password, other case") << Direction::Incoming << PasswordPurpose::Delete << false << "gizli1" << "Frame2" << "txtPassword2" << in;
    }
    void wrongPasswordKeepsTheFrameOpen()
    {
        QFETCH(Direction, direction);
        QFETCH(PasswordPurpose, purpose);
        QFETCH(bool, hashed);
        QFETCH(QString, typed);
        QFETCH(QString, frameName);
        QFETCH(QString, boxName);
        QFETCH(QString, caption);
        HostFixture f;
        f.add(direction, 2011, 1);
        // Hashed rows pass an empty fourth argument, and plain rows pass kPassword itself, so that
        // it is stored as typed.
        f.login("0", {}, "2011", hashed ? QString() : kPassword);
        QWidget& win = f.window();
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QWidget* frame = openFrame(f, direction, purpose, typed);
        QLineEdit* box = passwordBox(f, direction, purpose);
        QCOMPARE(frame->objectName(), frameName);
        QCOMPARE(box->objectName(), boxName);
        QCOMPARE(frame->findChild<FrameProwlex*>()->caption(), caption);
        // The frame's label is the box's buddy, so its mnemonic moves focus to the box.
        QCOMPARE(child<QLabel>(frame, frameName + "Label")->buddy(), box);
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QVERIFY(frame->isVisible());
        // Focus arrives through the event loop, so it is polled rather than checked at once.
        QTRY_VERIFY(box->hasFocus());

        // A wrong password gives exactly one message: no icon, "Giriş" as the title, and an Ok
        // button.
        confirm(f, direction, purpose);
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, MsgIcon::None);
        QCOMPARE(f.prompter.shown[0].title, QString("Giriş"));
        QCOMPARE(f.prompter.shown[0].text, QString("Girdiğiniz Şifre Yanlış !"));
        QCOMPARE(f.prompter.shown[0].buttons, MsgButtons::Ok);
        QVERIFY(frame->isVisible());
        // After the message, the typed text is left selected in the box.
        QCOMPARE(box->selectedText(), typed);
        QTRY_VERIFY(box->hasFocus());
        // The document is still the table's only row and no edit window was asked for. A wrong
        // password therefore changes nothing for either purpose.
        QCOMPARE(f.t.count(kv::core::directionTable(direction).documentTableName()), 1);
        QVERIFY(f.standIns.edits.isEmpty());

        // "KAPAT" hides it; the same item shows it again with what was typed.
        kv::test::click(frame, namesOf(direction, purpose).close);
        QVERIFY(!frame->isVisible());
        // Passing the box's own text back in checks that closing the frame kept it.
        openFrame(f, direction, purpose, box->text());
        QVERIFY(frame->isVisible());
        QCOMPARE(box->text(), typed);
    }

    // The right password opens the edit window of the current row over the host window, modally,
    // for the login's user and period; the frame stays until the edit window has closed, and the
    // host is activated then.
    void passingEditOpensTheEditWindowOverTheHost_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::newRow("incoming") << Direction::Incoming;
        QTest::newRow("outgoing") << Direction::Outgoing;
    }
    void passingEditOpensTheEditWindowOverTheHost()
    {
        QFETCH(Direction, direction);
        HostFixture f;
        // Two rows, 4 and 7. Making row 1 current below selects document 7, which must be the
        // SiraNo the edit window is asked for.
        f.add(direction, 2011, 4);
        f.add(direction, 2011, 7);
        f.login();
        int activations = 0;
        // Counts each activation of the host that the child-window tracker reports, so the test
        // can tell when the host is activated.
        kv::ui::ChildWindows own(&f.window(), [&] { ++activations; });
        QWidget& win = f.window();
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        f.list(direction).setCurrentRow(1);
        QWidget* frame = openFrame(f, direction, PasswordPurpose::Edit, kPassword);
        confirm(f, direction, PasswordPurpose::Edit);
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(f.standIns.edits.size(), 1);
        const auto& asked = f.standIns.edits.first();
        QCOMPARE(asked.direction, direction);
        QCOMPARE(asked.siraNo, QString("7"));
        QCOMPARE(asked.login.perstext, QString("AHMET"));
        QCOMPARE(asked.login.txtYear, QString("2011"));
        QCOMPARE(asked.parent, &win);
        QPointer<QWidget> edit = f.standIns.edit.last;
        QVERIFY(edit && edit->isVisible() && edit->isModal());
        // A passing password is cleared from the box, while the frame stays open under the edit
        // window.
        QVERIFY(passwordBox(f, direction, PasswordPurpose::Edit)->text().isEmpty());
        QVERIFY(frame->isVisible());
        // After pending events have run, the host has still not been activated while the edit
        // window is open.
        QCoreApplication::processEvents();
        QCOMPARE(activations, 0);
        edit->close();
        // Closing the edit window hides the frame and then activates the host once. Both are
        // polled, since they follow through events.
        QTRY_VERIFY(!frame->isVisible());
        QTRY_COMPARE(activations, 1);
    }

    // ---- Deletion ---------------------------------------------------------------------------

    void deleteAsksAndDeletesOnYesOnly_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("incoming, no") << Direction::Incoming << MsgAnswer::No << QList<int>{1, 2, 3};
        QTest::newRow("incoming, yes") << Direction::Incoming << MsgAnswer::Yes << QList<int>{1, 3};
        QTest::newRow("outgoing, no") << Direction::Outgoing << MsgAnswer::No << QList<int>{1, 2, 3};
        QTest::newRow("outgoing, yes") << Direction::Outgoing << MsgAnswer::Yes << QList<int>{1, 3};
    }
    void deleteAsksAndDeletesOnYesOnly()
    {
        QFETCH(Direction, direction);
        QFETCH(MsgAnswer, answer);
        QFETCH(QList<int>, left);
        HostFixture f;
        // Three documents with archive numbers 201103051 to 201103053. Only the second of them
        // also gets a page in "arsiv".
        for (int n = 1; n <= 3; ++n)
            f.add(direction, 2011, n, {{"ArsivNo", QString("20110305%1").arg(n)}});
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103052"}, {"ResimNo", "1"}}).ok());
        f.login();
        GridList* list = &f.list(direction);
        // Row 1 holds SiraNo 2, the number the question shows first.
        list->setCurrentRow(1);
        QWidget* frame = openFrame(f, direction, PasswordPurpose::Delete, kPassword);
        // The queued answer is what the prompter returns to the deletion question.
        f.prompter.answers.enqueue(answer);
        confirm(f, direction, PasswordPurpose::Delete);
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, MsgIcon::Question);
        QCOMPARE(f.prompter.shown[0].title, QString("KAYIT SİL"));
        QCOMPARE(f.prompter.shown[0].text, QString("2\n\nSIRA NUMARALI KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(f.prompter.shown[0].buttons, MsgButtons::YesNo);
        // The frame is hidden and the box cleared whatever the answer, so "No" also closes it.
        QVERIFY(!frame->isVisible());
        QVERIFY(passwordBox(f, direction, PasswordPurpose::Delete)->text().isEmpty());
        QList<int> stored;
        for (const QVariantMap& row : kv::test::documentRows(f.db(), direction))
            stored << row.value("SiraNo").toInt();
        QCOMPARE(stored, left);
        QCOMPARE(numbers(list), left);
        QCOMPARE(f.t.count("arsiv"), 1); // the pages stay
        // After "Yes", rows 1 and 3 are left, and index 1 is the one with SiraNo 3.
        if (answer == MsgAnswer::Yes)
            QCOMPARE(list->currentRow(), 1); // the last row
    }

    void deleteOfTheOnlyRowLeavesAnEmptyList()
    {
        HostFixture f;
        f.add(Direction::Outgoing, 2011, 1);
        f.login();
        openFrame(f, Direction::Outgoing, PasswordPurpose::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        confirm(f, Direction::Outgoing, PasswordPurpose::Delete);
        QCOMPARE(f.t.count("evrgiden"), 0);
        QCOMPARE(f.list(Direction::Outgoing).list()->rowCount(), 0);
        // With no rows left there is no current row, which reads as -1.
        QCOMPARE(f.list(Direction::Outgoing).currentRow(), -1);
        QCOMPARE(f.prompter.shown.size(), 1); // the question only
    }

    void confirmationsWithoutARow()
    {
        HostFixture f;
        QList<LabelValues> labels;
        // Records each label request instead of printing, returning no window. An empty record
        // afterwards means no label was asked for.
        f.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { labels << r; return nullptr; };
        f.login();
        QWidget* frame = openFrame(f, Direction::Incoming, PasswordPurpose::Delete, kPassword);
        // No documents were added, so no row is selected. Delete warns and closes its frame.
        confirm(f, Direction::Incoming, PasswordPurpose::Delete);
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].title, QString("Uyarı!"));
        QCOMPARE(f.prompter.shown[0].text, QString("Listede seçili bir kayıt yok."));
        QVERIFY(!frame->isVisible());
        frame = openFrame(f, Direction::Incoming, PasswordPurpose::Edit, kPassword);
        // Edit gives the same warning and opens no edit window.
        confirm(f, Direction::Incoming, PasswordPurpose::Edit);
        QCOMPARE(f.prompter.shown.size(), 2);
        QVERIFY(!frame->isVisible());
        QVERIFY(f.standIns.edits.isEmpty());
        // The barcode label gives a third warning and never reaches the printer hook.
        f.actions(Direction::Incoming)->printBarcodeLabel();
        QCOMPARE(f.prompter.shown.size(), 3);
        QVERIFY(labels.isEmpty());
    }

    // ---- Today's documents and the daily register -------------------------------------------

    void dailyRegisterPrintsEveryRowOfTheDayInOrder()
    {
        HostFixture f;
        // Added in the order 3, 1, 2, all on the same day, so the order of the register cannot
        // come from insertion.
        f.add(Direction::Incoming, 2011, 3, {{"GirisTarih", "2011-03-05"}});
        f.add(Direction::Incoming, 2011, 1, {{"GirisTarih", "2011-03-05"}});
        f.add(Direction::Incoming, 2011, 2, {{"GirisTarih", "2011-03-05"}});
        QList<RegisterRequest> requests;
        // Records the register request and shows nothing, so the test can run the request's
        // statement itself.
        f.ctx.extensions().previewRegister = [&](const RegisterRequest& r, QWidget*) -> QWidget* {
            requests << r;
            return nullptr;
        };
        f.login();
        kv::test::click(&f.window(), "MyButton6"); // "Bugün Gelen Evraklar"
        kv::test::click(&f.window(), "MyButton9"); // " Yazdır"
        QCOMPARE(requests.size(), 1);
        // Run on the database, the request's statement returns the day's rows in SiraNo order.
        QCOMPARE(rowsOf(f.db(), requests[0].statement), (QList<int>{1, 2, 3}));
    }

    // The day's register opens beside the host window (not modal, not its child); the today button
    // is back, the print button and the font-size chooser are hidden.
    void thePrintButtonShowsTheRegisterBesideTheHost()
    {
        HostFixture f;
        f.login();
        QWidget& win = f.window();
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        kv::test::click(&win, "MyButton6");
        // After "Bugün Gelen Evraklar", the print button is enabled and the font-size chooser is
        // shown.
        QVERIFY(kv::test::buttonEnabled(&win, "MyButton9"));
        QVERIFY(f.textSize->isVisibleTo(&win));
        kv::test::click(&win, "MyButton9");
        QCOMPARE(f.standIns.registers.size(), 1);
        QPointer<QWidget> preview = f.standIns.preview.last;
        QVERIFY(preview && preview->isVisible());
        QVERIFY(!preview->isModal());
        // No parent widget makes the register a top-level window of its own, beside the host.
        QCOMPARE(preview->parentWidget(), nullptr);
        QVERIFY(kv::test::button(&win, "MyButton6")->isVisibleTo(&win));
        QVERIFY(!kv::test::button(&win, "MyButton9")->isVisibleTo(&win));
        QVERIFY(!f.textSize->isVisibleTo(&win));
        preview->close();
        // The QPointer turns null once the window is deleted. Closing the register therefore
        // destroys it, which may happen later through the event loop, so the check is polled.
        QTRY_VERIFY(!preview);
    }

    // ---- Report-style list ------------------------------------------------------------------

    void reportListRowsAndStripes()
    {
        HostFixture f;
        // Row 1 of the list must show every field of this document in its column, with dates
        // turned from yyyy-mm-dd into dd.mm.yyyy.
        f.add(Direction::Incoming, 2011, 2,
              {{"GirisTarih", "2011-03-05"}, {"DosyaNo", "RESMİ"}, {"Eki", "1"}, {"NeredenGeldigi", "VALİLİK"}, {"Ozu", "ÖZET"},
               {"BelgeTarihi", "2011-03-01"}, {"No", "B.01"}, {"NereyeAitOldugu", "MALİ İŞLER"}, {"Muamele", "İLGİ"}});
        f.add(Direction::Incoming, 2011, 1, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2011, 3, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2011, 4, {{"NereyeAitOldugu", "YAZI İŞLERİ"}});
        // Only 1, 2 and 3 belong to the 2011 MALİ list: 4 is of another department and 5 of
        // another period.
        f.add(Direction::Incoming, 2010, 5, {{"NereyeAitOldugu", "MALİ İŞLER"}});

        // Before a login the period is empty: nothing is listed. The list and its button are
        // stored hidden; here they are shown to be used.
        QWidget area;
        // A list of its own on a bare widget, reading the period and branch from the host state
        // before any login, where the period is still empty.
        kv::records::ReportList before(f.db(), &area, [&f] { return kv::data::LoginFilter{f.host.state.txtYear, f.host.state.txtSube}; });
        kv::test::button(&area, "ListView1Text")->show();
        kv::test::click(&area, "ListView1Text");
        QCOMPARE(child<QTreeWidget>(area, "ListView2")->topLevelItemCount(), 0);

        // "MALİ" is only part of the stored department "MALİ İŞLER", yet it still selects those
        // documents.
        f.login("0", "MALİ");
        QWidget& win = f.window();
        QTreeWidget* list = child<QTreeWidget>(win, "ListView2");
        vrbutton* fill = kv::test::button(&win, "ListView1Text");
        QVERIFY(!list->isVisibleTo(&win));
        QVERIFY(!fill->isVisibleTo(&win));
        fill->show();
        // Filling twice still gives three items, so a fill replaces what was listed instead of
        // adding to it.
        kv::test::click(fill);
        kv::test::click(fill);
        QCOMPARE(list->topLevelItemCount(), 3);
        QStringList headings;
        for (int c = 0; c < list->columnCount(); ++c)
            headings << list->headerItem()->text(c);
        QCOMPARE(headings, (QStringList{"Sıra No", "Giriş Tarihi", "Cinsi", "Eki", "Nereden Geldiği", "Özeti", "Belge Tarihi",
                                        "Kayıt No", "Nereye Ait Olduğu", "Muamelesi"}));
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(1)->text(c);
        QCOMPARE(cells, (QStringList{"2", "05.03.2011", "RESMİ", "1", "VALİLİK", "ÖZET", "01.03.2011", "B.01", "MALİ İŞLER", "İLGİ"}));
        QCOMPARE(list->topLevelItem(0)->text(0), QString("1"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString()); // Null: empty
        // The first column of a row carries an icon.
        QVERIFY(!list->topLevelItem(0)->icon(0).isNull());

        // White and pale green bands, one row high.
        win.show();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        // Makes the list tall enough for the three rows to be painted and grabbed.
        list->resize(list->width(), 300);
        // Each row is as high as one stripe band for the list's font.
        QCOMPARE(list->visualItemRect(list->topLevelItem(0)).height(), kv::ui::px(kv::ui::stripeRowTwips(list->font(), 0.1)));
        // Bands alternate starting from white on row 0: white, pale green, white.
        QCOMPARE(bandColour(list, 0), QColor(255, 255, 255));
        QCOMPARE(bandColour(list, 1), QColor(211, 245, 177));
        QCOMPARE(bandColour(list, 2), QColor(255, 255, 255));
    }

    // ---- Frames -----------------------------------------------------------------------------

    void framesDrawInTheirStoredColours()
    {
        HostFixture f;
        f.login();
        const quint32 red = kv::ui::kFrameRed;
        auto panelOf = [](QWidget* w) { return w->findChild<FrameProwlex*>(); };
        // A frame given no colours, used to read the default look. Having no parent, it is owned
        // by the unique_ptr below.
        FrameProwlex* plain = static_cast<FrameProwlex*>(kv::ui::makeFrame(nullptr, "x", "x"));
        std::unique_ptr<QWidget> keep(plain);

        // The attachments pane is red everywhere except the bottom of its body gradient, which is
        // white.
        FrameProwlex* pane = panelOf(f.actions(Direction::Incoming)->attachmentsPane());
        QCOMPARE(pane->caption(), QString("GELEN EVRAK EKLERİ"));
        QCOMPARE(pane->backColor(), red);
        QCOMPARE(pane->borderColor(), red);
        QCOMPARE(pane->buttonColor(), red);
        QCOMPARE(pane->headerGradientBottom(), red);
        QCOMPARE(pane->gradientBottom(), kv::kit::rgbOle(255, 255, 255));

        // The delete password frame takes red only for its border and header, and keeps the
        // default back and button colours.
        FrameProwlex* password = panelOf(frameOf(f, Direction::Outgoing, PasswordPurpose::Delete));
        QCOMPARE(password->borderColor(), red);
        QCOMPARE(password->headerGradientBottom(), red);
        QCOMPARE(password->backColor(), plain->backColor());
        QCOMPARE(password->buttonColor(), plain->buttonColor());

        // The days frame takes red for its border and buttons, and keeps the default back colour.
        FrameProwlex* days = panelOf(child<QWidget>(f.window(), "VadeFRM"));
        QCOMPARE(days->caption(), QString("X Gün Sonra Vadesi Gelecek Evraklar"));
        QCOMPARE(days->borderColor(), red);
        QCOMPARE(days->buttonColor(), red);
        QCOMPARE(days->backColor(), plain->backColor());

        // A frame given no colours keeps the look it always had.
        QCOMPARE(plain->headerGradientBottom(), red);
        QVERIFY(plain->borderColor() != red);
    }
};

// Creates the QApplication that the widgets need, then runs the slots.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
