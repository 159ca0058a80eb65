// Registering, editing and picking: the entry windows' save with its numbers and counter, the due
// date, the pick lists with their routing and transfer, and the edit windows' write-back.
#include "core/dates.h"
#include "core/duedate.h"
#include "core/requiredfields.h"
#include "data/registration.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registration/periods.h"
#include "registration/picklistwindow.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/locker.h"
#include "support/windowfixtures.h"
#include "ui/geometry.h"
#include "ui/multilinebox.h"
#include "ui/turkishupperedit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace kv::registration;
using kv::core::Direction;
using kv::core::MsgAnswer;
using kv::core::MsgIcon;
using kv::data::Lookup;
using kv::test::child;
using kv::test::entryWindow;
using kv::test::fillRequired;
using kv::test::pickList;

// Registers the three enums with the meta-type system, so QTest data columns, QFETCH and the
// QVariant arguments that QSignalSpy records can hold them;
// refreshed.at(0).at(0).value<Direction>() relies on this.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(Lookup)
Q_DECLARE_METATYPE(PickCaller)

namespace {

using kv::test::flushDeletes;

// Services, a database and the context; the windows are closed again before the database goes.
struct Fixture : kv::test::AppFixture {
    // Reads every stored document row of the given direction's table through the fixture's
    // database. The tests read rows[0], rows[1] in the order the documents were saved, so they
    // depend on that order being kept.
    kv::data::Rows rows(Direction d) { return kv::test::documentRows(*t, d); }
};

// Opens an entry window for a direction and shows it. The defaults are user ADMIN and period 2011,
// which most tests use. preset returns the window that is already loaded when there is one
// (presetsAndCaptions checks again == w), so a second call does not give a second window.
EntryWindow* openEntry(Fixture& f, Direction d, const QString& user = QStringLiteral("ADMIN"),
                       const QString& period = QStringLiteral("2011"))
{
    // preset fills in the user and the period. On an already loaded window it also empties Text4
    // and Text8, as presetsAndCaptions shows.
    EntryWindow* w = EntryWindow::preset(f.ctx, d, user, period);
    w->show();
    return w;
}

// The counterparty column differs by direction. blanksPass reads NeredenGeldigi for incoming
// documents, so assertions that cover both directions must ask for the column name rather than
// spell it out.
QString counterpartyField(Direction d) { return kv::core::directionTable(d).counterpartyFieldName(); }

// QVERIFY inside a void helper only returns from the helper when it fails. The failure is
// recorded, but the calling test keeps running with fewer names than it expects, and its own later
// comparisons then fail as well.
void addNames(kv::data::Database& db, Lookup l, const QStringList& names)
{
    for (const QString& n : names)
        QVERIFY(kv::data::addLookupEntry(db, l, n).ok());
}

// Leaves a box as Tab does (the window sees the box lose the focus).
void leave(QWidget* box)
{
    // The event is sent straight to the box, so the box runs its focus-out handling even though
    // the real focus never moves. This is how the due-date calculation is triggered without an
    // active window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// A pick list as the user sees it: the grid of its caller (all four show the same rows and share
// the current row), the names it shows, the current row, the add box.
QTableView* shownGrid(PickListWindow* p)
{
    // Every grid is checked and the last visible one wins. qFatal aborts the whole test run, not
    // just this test, when none of the four grids is visible to the pick list.
    QTableView* shown = nullptr;
    for (const char* name : {"DBGrid1", "DBGrid2", "DBGrid3", "DBGrid4"})
        if (auto* g = child<QTableView>(p, name); g->isVisibleTo(p))
            shown = g;
    if (!shown)
        qFatal("the pick list shows no grid");
    return shown;
}

QStringList names(PickListWindow* p)
{
    // The names are read from column 0 of the model behind the visible grid. They come back in the
    // order the grid shows them, after any search filter or sorting.
    const QAbstractItemModel* m = shownGrid(p)->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

int currentRow(PickListWindow* p)
{
    // An invalid current index, as after the last filtered row is deleted, is reported as -1.
    // pickDelete expects this value.
    const QModelIndex i = shownGrid(p)->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString currentName(PickListWindow* p)
{
    const int r = currentRow(p);
    // Without a current row this gives an empty string instead of calling at(-1), which would be
    // out of range.
    return r < 0 ? QString() : names(p).at(r);
}

// Makes a row current, as a click on it does.
void setCurrentRow(PickListWindow* p, int row)
{
    // ClearAndSelect | Rows makes the row current and selects the whole row, replacing any earlier
    // selection, just as a mouse click does. Delete and choose act on the current row.
    QTableView* g = shownGrid(p);
    g->selectionModel()->setCurrentIndex(g->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Enter: the current row goes to the caller.
void choose(PickListWindow* p) { QTest::keyClick(child<QLineEdit>(p, "xpText13"), Qt::Key_Return); }

// The summaries list's Text1 is a multi-line box, and the other lists use a line edit.
// qobject_cast yields null for the line edit, so the fallback reads it as a QLineEdit.
QString addText(PickListWindow* p)
{
    QWidget* box = child<QWidget>(p, "Text1");
    if (auto* lines = qobject_cast<kv::ui::MultiLineBox*>(box))
        return lines->text();
    return child<QLineEdit>(p, "Text1")->text();
}

// Text that arrives in the add box without key presses (pasted).
void setAddText(PickListWindow* p, const QString& text)
{
    // setText bypasses key events, so any conversion done per keystroke does not run. pickAdd
    // relies on the add itself storing the name in capitals, and addBoxesTypeTurkishCapitals sends
    // real key events to cover typing.
    QWidget* box = child<QWidget>(p, "Text1");
    if (auto* lines = qobject_cast<kv::ui::MultiLineBox*>(box))
        lines->setText(text);
    else
        child<QLineEdit>(p, "Text1")->setText(text);
}

} // namespace

// Each private slot runs as its own test. A slot ending in _data supplies the rows, and the
// matching slot runs once per row, reading each row's columns with QFETCH or QTEST.
class TestRegistration : public QObject {
    Q_OBJECT
private slots:
    void dueDateInWindow();
    void dueDateOutOfRange_data();
    void dueDateOutOfRange();
    void dueDateOnLeavingBox();

    void saveTable_data();
    void saveTable();
    void requiredFieldRules_data();
    void requiredFieldRules();
    void requiredOrder_data();
    void requiredOrder();
    void blanksPass();
    void duplicateAndNextProposal();
    void yesClearsListedFields();
    void emptyOrMissingCounterProposesOne();
    void unreadableCounterProposesNothing();
    void failedSaveShowsOneMessage_data();
    void failedSaveShowsOneMessage();
    void presetsAndCaptions_data();
    void presetsAndCaptions();
    void enterMovesAndEscCloses();

    void pickRouting_data();
    void pickRouting();
    void pickSearchOrder();
    void pickTurkishAlphabet();
    void pickButtonsOpenTheirList_data();
    void pickButtonsOpenTheirList();
    void pickAdd();
    void pickDelete();
    void transferIntoBothEntryWindows();
    void transferLimit();

    void editWriteBack_data();
    void editWriteBack();
    void editCloseAtOnceWritesOnlyEditor();
    void editNoRowWritesNothing();
    void editRefusedWriteIsReported();
    void editBlinks();
    void editEnterMoves();

    void windowsOpenCentred_data();
    void windowsOpenCentred();
    void boxesNamedForScreenReaders_data();
    void boxesNamedForScreenReaders();
    void summariesAddBoxHasLines();
    void addBoxesTypeTurkishCapitals_data();
    void addBoxesTypeTurkishCapitals();
    void gridsShowNoRowNumbers_data();
    void gridsShowNoRowNumbers();
};

// ---- due date ----

void TestRegistration::dueDateInWindow()
{
    // Each test builds its own Fixture, so database contents, queued answers and shown messages
    // never carry over from one test to the next.
    Fixture f;
    EntryWindow* w = openEntry(f, Direction::Incoming);
    // The start date is the day the window was loaded, not the entry date and not a later clock.
    child<QDateEdit>(w, "ilk1s")->setDate(QDate(2011, 1, 1));
    // The clock is moved to April after the window has loaded. The expected due date still counts
    // from 5 March, so a later clock reading must not affect the calculation.
    f.s.clock.time = QDateTime(QDate(2011, 4, 1), QTime(9, 0));
    // The typed text carries a trailing word. When the box is left, only the leading number is
    // kept (checked next), and that number is used for the period.
    child<QLineEdit>(w, "txtValue")->setText(QStringLiteral("5 gün"));
    leave(child<QLineEdit>(w, "txtValue"));
    QCOMPARE(child<QLineEdit>(w, "txtValue")->text(), QStringLiteral("5"));
    // Worked example: the load day 05.03.2011 plus 5 days gives 10.03.2011. The entry date of 1
    // January set above plays no part in it.
    QCOMPARE(child<QLineEdit>(w, "txtErg")->text(), QStringLiteral("10.03.2011"));
    QCOMPARE(child<QLineEdit>(w, "txtErgWTN")->text(), QStringLiteral("Perşembe"));
    // A successful calculation must raise no message at all.
    QVERIFY(f.s.prompter.shown.isEmpty());
}

// A period that gives no date, whether its number is large or too large to be read at all: the
// critical message with the program's title, the due date and its weekday emptied, the typed text
// kept, and the document still stored, with empty due fields.
void TestRegistration::dueDateOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    // 99999999 can be read as a number, but adding that many days gives no usable date.
    QTest::newRow("many millions of days") << "99999999";
    // 1e400 is outside the range of a double, so it cannot be read as a finite number. The
    // negative row also has the trailing word and must be kept as typed.
    QTest::newRow("beyond any number") << "1e400";
    QTest::newRow("beyond any number, negative") << "-1e400 gün";
}

void TestRegistration::dueDateOutOfRange()
{
    QFETCH(QString, typed);
    Fixture f;
    EntryWindow* w = openEntry(f, Direction::Incoming);
    auto* period = child<QLineEdit>(w, "txtValue");
    period->setText(QStringLiteral("5"));
    leave(child<QLineEdit>(w, "txtValue"));
    // A valid period is calculated first so that the due boxes hold a value. The later empty
    // checks then prove that the bad period clears them, not just that they were never filled.
    QCOMPARE(child<QLineEdit>(w, "txtErg")->text(), QStringLiteral("10.03.2011"));

    period->setText(typed);
    leave(child<QLineEdit>(w, "txtValue"));
    // Exactly one message is expected on leaving the box: the critical one with the program's
    // title.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Critical);
    QCOMPARE(f.s.prompter.shown[0].title, QString::fromLatin1(kv::core::kProgramTitle));
    QCOMPARE(f.s.prompter.shown[0].text, QStringLiteral("Hata! Lütfen giriş kontrol edin!"));
    // Unlike "5 gün", which is cut down to "5", the bad text stays exactly as typed, trailing word
    // included.
    QCOMPARE(period->text(), typed);
    QCOMPARE(child<QLineEdit>(w, "txtErg")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "txtErgWTN")->text(), QString());

    fillRequired(w);
    // Queued answers are used in order. Ok answers the error that the save raises when it
    // calculates again, and No answers the "saved, new document?" question, which closes the
    // window.
    f.s.prompter.answers.enqueue(MsgAnswer::Ok);
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");
    // The three messages are the one from leaving the box, the repeat from the save's
    // recalculation, and the save question.
    QCOMPARE(f.s.prompter.shown.size(), 3); // the save calculates again, then asks
    QCOMPARE(f.s.prompter.shown[1].text, QStringLiteral("Hata! Lütfen giriş kontrol edin!"));
    const auto rows = f.rows(Direction::Incoming);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].value("VadeGunu").toString(), QString());
    QCOMPARE(rows[0].value("VadeGunu2").toString(), QString());
    // The period column keeps the raw typed text, while both due-date columns are stored empty.
    QCOMPARE(rows[0].value("Vade").toString(), typed);
}

void TestRegistration::dueDateOnLeavingBox()
{
    Fixture f;
    EntryWindow* w = openEntry(f, Direction::Incoming);
    // The window must be active for key presses to reach the focused box and for focus to move.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A freshly loaded window shows a period of 0.
    QCOMPARE(child<QLineEdit>(w, "txtValue")->text(), QStringLiteral("0"));
    child<QLineEdit>(w, "txtValue")->setFocus();
    child<QLineEdit>(w, "txtValue")->setText(QStringLiteral("12 gün"));
    QTest::keyClick(child<QLineEdit>(w, "txtValue"), Qt::Key_Return); // Enter leaves the box
    // Return moved the focus out of the box, and this focus loss starts the calculation.
    QVERIFY(QApplication::focusWidget() != child<QLineEdit>(w, "txtValue"));
    QCOMPARE(child<QLineEdit>(w, "txtValue")->text(), QStringLiteral("12"));
    // Worked example: 05.03.2011 plus 12 days gives 17.03.2011. That is exactly 7 days after the
    // 10th in dueDateInWindow, so the weekday is the same.
    QCOMPARE(child<QLineEdit>(w, "txtErg")->text(), QStringLiteral("17.03.2011"));
    QCOMPARE(child<QLineEdit>(w, "txtErgWTN")->text(), QStringLiteral("Perşembe"));
    QVERIFY(f.s.prompter.shown.isEmpty());
}

// ---- entry windows ----

void TestRegistration::saveTable_data()
{
    // The columns give each row's direction, entry date, period, the counter's last number, and
    // the expected barcode, archive number, entry-date key and month.
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QDate>("entry");
    QTest::addColumn<QString>("period");
    QTest::addColumn<qint64>("lastNumber");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("arsivNo");
    QTest::addColumn<QString>("entryKey");
    QTest::addColumn<int>("month");
    // Worked example: counter 26 makes the number 27. The barcode is the entry date as ddMMyyyy
    // followed by the number, "05032011" + "27". The archive number is yyyyMMdd followed by the
    // number, "20110305" + "27".
    QTest::newRow("incoming") << Direction::Incoming << QDate(2011, 3, 5) << "2011" << qint64(26) << "0503201127"
                              << "2011030527" << "20110305" << 3;
    QTest::newRow("outgoing") << Direction::Outgoing << QDate(2011, 3, 5) << "2011" << qint64(26) << "0503201127"
                              << "2011030527" << "20110305" << 3;
    // Entry 09.01.2012 with period 2011 and counter 0 gives number 1. The barcode "09012012" + "1"
    // and the month 1 come from the entry date, while the Yil column takes the period.
    QTest::newRow("period differs from entry year") << Direction::Incoming << QDate(2012, 1, 9) << "2011" << qint64(0)
                                                    << "090120121" << "201201091" << "20120109" << 1;
}

void TestRegistration::saveTable()
{
    QFETCH(Direction, direction);
    QFETCH(QDate, entry);
    QFETCH(QString, period);
    QFETCH(qint64, lastNumber);
    Fixture f;
    // The counter row is set before the window opens, because the window reads it to propose the
    // next number (checked next as lastNumber + 1).
    QVERIFY(kv::data::setLastSequenceNumber(f.db(), direction, lastNumber).ok());
    EntryWindow* w = openEntry(f, direction, QStringLiteral("ADMIN"), period);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString::number(lastNumber + 1));
    // The fixture's clock gives 10:20:30, and the window shows it when it opens.
    QCOMPARE(child<QLineEdit>(w, "TxtSaat")->text(), QStringLiteral("10:20:30"));
    child<QDateEdit>(w, "ilk1s")->setDate(entry);
    child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 2, 28));
    fillRequired(w);
    child<QLineEdit>(w, "Text12")->setText(QStringLiteral("A-12"));
    // Only incoming windows have the due-date boxes, so the period is set just for that direction.
    if (direction == Direction::Incoming)
        child<QLineEdit>(w, "txtValue")->setText(QStringLiteral("5"));
    // The spy counts list-changed signals. With a No answer none is expected, while Yes emits one
    // (see yesClearsListedFields).
    QSignalSpy refreshed(w, &EntryWindow::documentListChanged);
    // No answers the save question, which ends with the window closing.
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");

    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].title, direction == Direction::Incoming ? QStringLiteral("GELEN EVRAK") : QStringLiteral("GİDEN EVRAK"));
    QCOMPARE(f.s.prompter.shown[0].text, QStringLiteral("Evrak Kaydedildi. Yeni Evrak Kaydı Yapmak İstiyor musunuz?"));
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Question);
    QCOMPARE(f.s.prompter.shown[0].buttons, kv::core::MsgButtons::YesNo);
    // The closed window is deleted later through the event loop. Deferred deletes have to be
    // processed before entryWindow can report it gone.
    flushDeletes();
    QVERIFY(!entryWindow(f.ctx, direction)); // No closes the window
    QCOMPARE(refreshed.count(), 0);

    const auto rows = f.rows(direction);
    QCOMPARE(rows.size(), size_t(1));
    const QVariantMap& r = rows[0];
    QCOMPARE(r.value("SiraNo").toLongLong(), lastNumber + 1);
    QTEST(r.value("barkod").toString(), "barkod");
    QTEST(r.value("ArsivNo").toString(), "arsivNo");
    QTEST(r.value("GirisTarih2").toString(), "entryKey");
    QTEST(r.value("Ay").toInt(), "month");
    // Yil stores the period text exactly as chosen, which need not be the entry date's year (see
    // the third data row).
    QCOMPARE(r.value("Yil").toString(), period);
    QCOMPARE(r.value("GirisTarih").toString(), kv::core::isoDate(entry));
    QCOMPARE(r.value("BelgeTarihi").toString(), QStringLiteral("2011-02-28"));
    QCOMPARE(r.value("BelgeTarihi2").toString(), QStringLiteral("20110228"));
    QCOMPARE(r.value(counterpartyField(direction)).toString(), QStringLiteral("VALİLİK"));
    QCOMPARE(r.value("Ozu").toString(), QStringLiteral("ÖZET"));
    QCOMPARE(r.value("No").toString(), QStringLiteral("B.01"));
    QCOMPARE(r.value("NereyeAitOldugu").toString(), QStringLiteral("YAZI İŞLERİ"));
    QCOMPARE(r.value("DosyaNo").toString(), QStringLiteral("RESMİ"));
    // Boxes the save leaves unset are stored as a single space, not as an empty string.
    QCOMPARE(r.value("Eki").toString(), QStringLiteral(" "));
    QCOMPARE(r.value("Muamele").toString(), QStringLiteral(" "));
    QCOMPARE(r.value("Personel").toString(), QStringLiteral("ADMIN"));
    // Column x holds the time shown at opening, and xxx holds the archive reference typed in
    // Text12.
    QCOMPARE(r.value("x").toString(), QStringLiteral("10:20:30"));
    QCOMPARE(r.value("xxx").toString(), QStringLiteral("A-12"));
    // xx stays null on a new save. Only the edit windows write the editor's name there (see
    // editWriteBack).
    QVERIFY(r.value("xx").isNull());
    if (direction == Direction::Incoming) {
        QCOMPARE(r.value("Vade").toString(), QStringLiteral("5"));
        QCOMPARE(r.value("VadeGunu").toString(), QStringLiteral("10.03.2011"));
        QCOMPARE(r.value("VadeGunu2").toString(), QStringLiteral("20110310"));
    }
    // The counter was written with the row.
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), direction).value, lastNumber + 1);
}

// The rule alone: the fields in their order, and what counts as missing.
void TestRegistration::requiredFieldRules_data()
{
    using kv::core::RequiredField;
    // The texts are indexed by the RequiredField value, so the enum values must run 0 to 4 in this
    // order.
    QTest::addColumn<QStringList>("texts"); // counterparty, summary, number, department, kind
    QTest::addColumn<int>("missing");       // the field named, -1 none
    QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << int(RequiredField::Counterparty);
    QTest::newRow("counterparty only") << QStringList{"A", "", "", "", ""} << int(RequiredField::Summary);
    // Both summary and kind are empty, and the earlier field in the order is the one reported.
    QTest::newRow("summary missing, kind missing") << QStringList{"A", "", "C", "D", ""} << int(RequiredField::Summary);
    QTest::newRow("number") << QStringList{"A", "B", "", "D", "E"} << int(RequiredField::Number);
    QTest::newRow("department") << QStringList{"A", "B", "C", "", ""} << int(RequiredField::Department);
    QTest::newRow("kind") << QStringList{"A", "B", "C", "D", ""} << int(RequiredField::Kind);
    QTest::newRow("all filled") << QStringList{"A", "B", "C", "D", "E"} << -1;
    // Only an empty string counts as missing, so blanks and tabs count as filled.
    QTest::newRow("blanks are filled") << QStringList{" ", "  ", " ", "\t", " "} << -1;
    QTest::newRow("line breaks are filled") << QStringList{"\r\n", "B", "C", "\r\n", "E"} << -1;
}

void TestRegistration::requiredFieldRules()
{
    QFETCH(QStringList, texts);
    QFETCH(int, missing);
    QStringList asked;
    // firstMissingField asks for each field's text through the callback. The lambda records which
    // fields were asked for, so the order and the point where asking stops can be checked.
    const auto first = kv::core::firstMissingField([&](kv::core::RequiredField f) {
        asked << QString::number(int(f));
        return texts.at(int(f));
    });
    // An empty optional means that no field is missing, which is compared as -1.
    QCOMPARE(first ? int(*first) : -1, missing);
    // Asked in order, and no further than the first missing field.
    const int last = missing < 0 ? 4 : missing;
    QStringList expected;
    for (int i = 0; i <= last; ++i)
        expected << QString::number(i);
    QCOMPARE(asked, expected);
}

void TestRegistration::requiredOrder_data()
{
    QTest::addColumn<Direction>("direction");
    // boxes[filled] is the first empty box, since every box from that index on is cleared below.
    QTest::addColumn<int>("filled"); // how many of Text4, Text5, Text7, Text8, Text9 are filled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each of the five cases is added for both directions. Only the counterparty message differs
    // between them.
    for (const Direction d : kv::core::kDirections) {
        const char* dir = d == Direction::Incoming ? "in" : "out";
        QTest::addRow("%s none", dir) << d << 0
                                      << (d == Direction::Incoming ? "Nereden Geldiğini Yazın" : "Nereye Gittiğini Yazın")
                                      << "Text4";
        QTest::addRow("%s summary", dir) << d << 1 << "Özeti Yazın"
                                         << "Text5";
        QTest::addRow("%s number", dir) << d << 2 << "Kayıt No Yazın"
                                        << "Text7";
        QTest::addRow("%s department", dir) << d << 3 << "Nereye Ait Olduğunu Yazın"
                                            << "Text8";
        QTest::addRow("%s kind", dir) << d << 4 << "Evrak Cinsini Yazın"
                                      << "Text9";
    }
}

void TestRegistration::requiredOrder()
{
    QFETCH(Direction, direction);
    QFETCH(int, filled);
    Fixture f;
    EntryWindow* w = openEntry(f, direction);
    // All required boxes are filled first and then the tail is cleared, so the message and the
    // focus must name the first cleared box.
    fillRequired(w);
    QWidget* boxes[] = {child<kv::ui::MultiLineBox>(w, "Text4"), child<kv::ui::MultiLineBox>(w, "Text5"), child<QLineEdit>(w, "Text7"), child<kv::ui::MultiLineBox>(w, "Text8"), child<QLineEdit>(w, "Text9")};
    for (int i = filled; i < 5; ++i) {
        // The multi-line boxes and the line edits are cleared through their own calls.
        // qobject_cast picks the right one.
        if (auto* m = qobject_cast<MultiLineBox*>(boxes[i]))
            m->setText({});
        else
            static_cast<QLineEdit*>(boxes[i])->clear();
    }
    kv::test::click(w, "kaydet");
    // Only one warning is shown even when several boxes are empty, and no save question follows
    // it.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QTEST(f.s.prompter.shown[0].text, "message");
    QCOMPARE(f.s.prompter.shown[0].title, QStringLiteral("Dikkat!!"));
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Warning);
    QCOMPARE(f.s.prompter.shown[0].buttons, kv::core::MsgButtons::Ok);
    QVERIFY(w->focusWidget());
    // After the warning the focus is put on the missing box.
    QTEST(w->focusWidget()->objectName(), "focus");
    QCOMPARE(f.rows(direction).size(), size_t(0));
    // A refused save writes no row and leaves the counter at 0.
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), direction).value, qint64(0));
    // The window stays open after the warning, so the user can complete the form.
    QVERIFY(entryWindow(f.ctx, direction));
}

void TestRegistration::blanksPass()
{
    Fixture f;
    EntryWindow* w = openEntry(f, Direction::Incoming);
    // Every required box holds only a space, without fillRequired. This checks in the window that
    // a blank passes as filled.
    child<kv::ui::MultiLineBox>(w, "Text4")->setText(QStringLiteral(" "));
    child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral(" "));
    child<QLineEdit>(w, "Text7")->setText(QStringLiteral(" "));
    child<kv::ui::MultiLineBox>(w, "Text8")->setText(QStringLiteral(" "));
    child<QLineEdit>(w, "Text9")->setText(QStringLiteral(" "));
    kv::test::click(w, "kaydet");
    const auto rows = f.rows(Direction::Incoming);
    // The save goes through with only blanks in the required boxes, and those blanks are stored as
    // typed.
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].value("NeredenGeldigi").toString(), QStringLiteral(" "));
    QCOMPARE(rows[0].value("DosyaNo").toString(), QStringLiteral(" "));
}

void TestRegistration::duplicateAndNextProposal()
{
    Fixture f;
    // The counter is still 0 while a row with number 1 in 2011 already exists. The window
    // therefore proposes 1, which collides with it.
    QVERIFY(f.t->append(QStringLiteral("evrgelen"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    EntryWindow* w = openEntry(f, Direction::Incoming);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    fillRequired(w);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.s.prompter.shown.size(), 1);
    // A duplicate number is refused with an information message, and the form is left filled in.
    QCOMPARE(f.s.prompter.shown[0].text, QStringLiteral("BU EVRAK KAYITLARDA MEVCUT..."));
    QCOMPARE(f.s.prompter.shown[0].title, QStringLiteral("Bilgi"));
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Information);
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(1));
    // The boxes keep their values, the refused number included; the number counts as used.
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text5")->text(), QStringLiteral("ÖZET"));
    // The refused number is still taken from the counter, which now stands at 1.
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Incoming).value, qint64(1));
    // The "<" button proposes again from the counter, 1 + 1 = 2. The second save then stores 2.
    kv::test::click(w, "MyButton5");
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(2));
    QCOMPARE(f.rows(Direction::Incoming)[1].value("SiraNo").toInt(), 2);
}

void TestRegistration::yesClearsListedFields()
{
    Fixture f;
    // The user AYŞE is checked below to survive the reset that follows a Yes answer.
    EntryWindow* w = openEntry(f, Direction::Incoming, QStringLiteral("AYŞE"), QStringLiteral("2011"));
    QSignalSpy refreshed(w, &EntryWindow::documentListChanged);
    child<QDateEdit>(w, "ilk1s")->setDate(QDate(2011, 2, 1));
    child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 1, 15));
    fillRequired(w);
    child<QLineEdit>(w, "Text3")->setText(QStringLiteral("2 EK"));
    child<QLineEdit>(w, "Text10")->setText(QStringLiteral("İLGİ"));
    child<QLineEdit>(w, "Text12")->setText(QStringLiteral("ARŞ-7"));
    child<QLineEdit>(w, "txtValue")->setText(QStringLiteral("3"));
    // The clock moves to 11:00 on the same day before the save, so the reset dates and time can be
    // told apart from the values at load.
    f.s.clock.time = QDateTime(QDate(2011, 3, 5), QTime(11, 0, 0));
    // Yes keeps the window open for another document, and the listed boxes are reset.
    f.s.prompter.answers.enqueue(MsgAnswer::Yes);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(1));
    QVERIFY(entryWindow(f.ctx, Direction::Incoming) == w);
    QCOMPARE(child<QDateEdit>(w, "ilk1s")->date(), QDate(2011, 3, 5));
    QCOMPARE(child<QDateEdit>(w, "ilk2s")->date(), QDate(2011, 3, 5));
    // Text3 and Text10 are reset to a single space, while the required boxes become empty.
    QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QStringLiteral(" "));
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text4")->text(), QString());
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text5")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "Text7")->text(), QString());
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text8")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "Text10")->text(), QStringLiteral(" "));
    // The period box goes back to 0, while the due date stays as last calculated.
    QCOMPARE(child<QLineEdit>(w, "txtValue")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(w, "TxtSaat")->text(), QStringLiteral("11:00:00"));
    // Kept: user, archive reference, period, and the last due date until the next calculation.
    QCOMPARE(child<QLineEdit>(w, "Text11")->text(), QStringLiteral("AYŞE"));
    QCOMPARE(child<QLineEdit>(w, "Text12")->text(), QStringLiteral("ARŞ-7"));
    QCOMPARE(child<QComboBox>(w, "txtYear")->currentText(), QStringLiteral("2011"));
    // The due date kept from before is 05.03.2011 plus 3, which gives 08.03.2011.
    QCOMPARE(child<QLineEdit>(w, "txtErg")->text(), QStringLiteral("08.03.2011"));
    // The next number, 2, is proposed from the counter, which now stands at 1.
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));
    // Exactly one list-changed signal is emitted, carrying the saved document's direction.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(refreshed.at(0).at(0).value<Direction>(), Direction::Incoming);
    // The next document's numbers come from its own date and number.
    fillRequired(w);
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(2));
    // Worked example: the reset entry date 05.03.2011 with number 2 gives "20110305" + "2" and
    // "05032011" + "2".
    QCOMPARE(f.rows(Direction::Incoming)[1].value("ArsivNo").toString(), QStringLiteral("201103052"));
    QCOMPARE(f.rows(Direction::Incoming)[1].value("barkod").toString(), QStringLiteral("050320112"));
    QCOMPARE(f.rows(Direction::Incoming)[1].value("GirisTarih2").toString(), QStringLiteral("20110305"));
}

void TestRegistration::emptyOrMissingCounterProposesOne()
{
    Fixture f;
    // A counter row holding NULL has to be read as no number used yet.
    QVERIFY(f.t->exec({QStringLiteral("UPDATE evrgidensira SET sirano = NULL"), {}}).ok());
    EntryWindow* w = openEntry(f, Direction::Outgoing);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    fillRequired(w);
    // Yes keeps the window open, and the next proposal follows the number just saved.
    f.s.prompter.answers.enqueue(MsgAnswer::Yes);
    kv::test::click(w, "kaydet");
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));
    // The next document gets the barcode of its own number.
    fillRequired(w);
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Outgoing).size(), size_t(2));
    QCOMPARE(f.rows(Direction::Outgoing)[1].value("barkod").toString(), QStringLiteral("050320112"));

    // Without a counter row the first save creates it.
    QVERIFY(f.t->exec({QStringLiteral("DELETE FROM evrgelensira"), {}}).ok());
    EntryWindow* in = openEntry(f, Direction::Incoming);
    QCOMPARE(child<QLineEdit>(in, "Text1")->text(), QStringLiteral("1"));
    fillRequired(in);
    kv::test::click(in, "kaydet");
    // The save inserts the missing counter row and leaves exactly one row.
    QCOMPARE(f.t.count(QStringLiteral("evrgelensira")), qint64(1));
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Incoming).value, qint64(1));
}

// A counter that cannot be read (the file is locked) proposes no number: the engine's error is
// shown once, the number box stays empty and says so, a save and the archive's "EKLE" are refused
// with the same message and write or open nothing, and the counter is never rewound. Once the file
// is free "<" proposes the next number, "EKLE" opens the archive under it and the save goes through.
void TestRegistration::unreadableCounterProposesNothing()
{
    Fixture f;
    // The archive hook is replaced by a stub that records the archive number it is given and opens
    // no window, so "EKLE" can be observed without the archive.
    QStringList archived; // the archive numbers the archive window was opened with
    f.ctx.extensions().openArchive = [&](const kv::core::ArchiveOpening& o, QWidget*) -> QWidget* {
        archived << o.txtArsivNo;
        return nullptr;
    };
    // With the counter at 20, the window proposes 21 before the lock is taken.
    QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Incoming, 20).ok());
    EntryWindow* w = openEntry(f, Direction::Incoming);
    // The entry date 03.07.2011 together with number 21 gives the archive number "2011070321"
    // checked at the end.
    child<QDateEdit>(w, "ilk1s")->setDate(QDate(2011, 7, 3));
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("21"));
    fillRequired(w);
    // The lock wait is shortened, so calls on the locked file fail quickly instead of blocking the
    // test.
    kv::test::setLockWait(f.db(), 50);
    {
        // The exclusive lock is held for this block only and is released when lock goes out of
        // scope, before the checks after the block.
        kv::test::FileLocker lock(f.t.path(), kv::test::FileLocker::Exclusive);
        QVERIFY(lock.locked());
        // "<" cannot read the counter under the lock. The box is emptied and its placeholder says
        // so, so no stale number can be saved.
        kv::test::click(w, "MyButton5");
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString());
        QCOMPARE(child<QLineEdit>(w, "Text1")->placeholderText(), QStringLiteral("okunamadı"));
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        // The engine's own error text is passed on. Only its "locked" part is checked, since the
        // wording comes from the engine.
        QVERIFY(f.s.prompter.lastText().contains(QStringLiteral("locked")));

        kv::test::click(w, "kaydet");
        QCOMPARE(f.s.prompter.shown.size(), 2);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
        QCOMPARE(f.s.prompter.lastText(),
                 QStringLiteral("Sıra No alınamadı. Veritabanı dosyası serbest kalınca \"<\" düğmesiyle numarayı yeniden alın."));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Warning);
        // A refused save puts the focus on "<", the button that gets a new number.
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "MyButton5"));

        // The focus is moved away first, so that the check after "EKLE" proves the refusal moves
        // it back to "<".
        child<QLineEdit>(w, "Text3")->setFocus();
        kv::test::click(w, "belgeyukleBTN");
        QCOMPARE(f.s.prompter.shown.size(), 3);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
        QCOMPARE(f.s.prompter.lastText(),
                 QStringLiteral("Sıra No alınamadı. Veritabanı dosyası serbest kalınca \"<\" düğmesiyle numarayı yeniden alın."));
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "MyButton5"));
        // The archive hook was never called while no number was proposed.
        QCOMPARE(archived, QStringList());
    }
    // Nothing was written and the counter was not rewound by the failed read.
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(0));
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Incoming).value, qint64(20));

    // With the lock released, "<" proposes 21 again and clears the placeholder.
    kv::test::click(w, "MyButton5");
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("21"));
    QCOMPARE(child<QLineEdit>(w, "Text1")->placeholderText(), QString());
    kv::test::click(w, "belgeyukleBTN");
    QCOMPARE(archived, QStringList{QStringLiteral("2011070321")});
    // Opening the archive adds no message, so the count stays at 3.
    QCOMPARE(f.s.prompter.shown.size(), 3);
    // Yes keeps the window open. The save stores 21, and the next proposal is 22.
    f.s.prompter.answers.enqueue(MsgAnswer::Yes);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(1));
    QCOMPARE(f.rows(Direction::Incoming)[0].value("SiraNo").toInt(), 21);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("22"));
    // The only message added is the save question.
    QCOMPARE(f.s.prompter.shown.size(), 4);
}

// A save refused for a lock shows exactly one message (the engine's), keeps every box, the number
// included, and uses up no number; the same number is saved once the file is free.
void TestRegistration::failedSaveShowsOneMessage_data()
{
    QTest::addColumn<int>("kind");
    // Another writer blocks the save's write, while a reader holding the file keeps the commit
    // waiting.
    QTest::newRow("another writer") << int(kv::test::FileLocker::Write);
    QTest::newRow("a reader keeps the commit waiting") << int(kv::test::FileLocker::Read);
}

void TestRegistration::failedSaveShowsOneMessage()
{
    QFETCH(int, kind);
    Fixture f;
    QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Outgoing, 20).ok());
    EntryWindow* w = openEntry(f, Direction::Outgoing);
    fillRequired(w);
    kv::test::setLockWait(f.db(), 50);
    {
        // The lock kind is stored in the data column as an int and converted back to the enum
        // here.
        kv::test::FileLocker lock(f.t.path(), kv::test::FileLocker::Kind(kind));
        QVERIFY(lock.locked());
        // No answer is queued. The single expected message is the engine's error, which the
        // prompter's default answer closes.
        kv::test::click(w, "kaydet");
    }
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
    // The number box keeps 21 and the form keeps its text after the failure.
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("21"));
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text5")->text(), QStringLiteral("ÖZET"));
    QCOMPARE(f.rows(Direction::Outgoing).size(), size_t(0));
    // The failed save used up no number, and the counter is still 20.
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Outgoing).value, qint64(20));

    // The retry without the lock stores the same number, 21, and moves the counter to it.
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(w, "kaydet");
    QCOMPARE(f.rows(Direction::Outgoing).size(), size_t(1));
    QCOMPARE(f.rows(Direction::Outgoing)[0].value("SiraNo").toInt(), 21);
    QCOMPARE(kv::data::lastSequenceNumber(f.db(), Direction::Outgoing).value, qint64(21));
}

void TestRegistration::presetsAndCaptions_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("save");
    // The expected captions are compared as given, including the outgoing save caption's leading
    // space.
    QTest::newRow("in") << Direction::Incoming << "Gelen Evakın" << "Kaydet";
    QTest::newRow("out") << Direction::Outgoing << "Giden Evrakın" << " Kaydet";
}

void TestRegistration::presetsAndCaptions()
{
    QFETCH(Direction, direction);
    Fixture f;
    EntryWindow* w = openEntry(f, direction);
    QTEST(w->windowTitle(), "caption");
    // Caption() is read from the button wrapper returned by kv::test::button, not from a
    // QPushButton.
    QTEST(kv::test::button(w, "kaydet")->Caption(), "save");
    QVERIFY(kv::test::buttonEnabled(w, "belgeyukleBTN")); // the archive hand-off is offered
    // Both dates show today as dd.mm.yyyy, with a calendar to drop down.
    for (const char* picker : {"ilk1s", "ilk2s"}) {
        // Both pickers show the fixture's date as dd.mm.yyyy.
        QCOMPARE(child<QDateEdit>(w, picker)->text(), QStringLiteral("05.03.2011"));
        QVERIFY(child<QDateEdit>(w, picker)->calendarPopup());
    }
    // Text4 and Text8 are filled before preset is called again, so emptying them can be seen.
    child<kv::ui::MultiLineBox>(w, "Text4")->setText(QStringLiteral("ESKİ"));
    child<kv::ui::MultiLineBox>(w, "Text8")->setText(QStringLiteral("ESKİ"));
    // The opener's presets empty the two boxes of a loaded window.
    EntryWindow* again = EntryWindow::preset(f.ctx, direction, QStringLiteral("MEHMET"), QStringLiteral("2012"));
    // A second preset returns the same window instead of opening another one.
    QCOMPARE(again, w);
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text4")->text(), QString());
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text8")->text(), QString());
    // The user box takes the new user and cannot be edited.
    QCOMPARE(child<QLineEdit>(w, "Text11")->text(), QStringLiteral("MEHMET"));
    QVERIFY(child<QLineEdit>(w, "Text11")->isReadOnly());
    QCOMPARE(child<QComboBox>(w, "txtYear")->currentText(), QStringLiteral("2012"));
    // Closing without saving writes nothing; the next opening is a new window.
    kv::test::click(w, "MyButton1");
    flushDeletes();
    QVERIFY(!entryWindow(f.ctx, direction));
    QCOMPARE(f.rows(direction).size(), size_t(0));
}

void TestRegistration::enterMovesAndEscCloses()
{
    Fixture f;
    EntryWindow* w = openEntry(f, Direction::Incoming);
    // Without an active window the key presses below would not move the focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    child<kv::ui::MultiLineBox>(w, "Text4")->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<kv::ui::MultiLineBox>(w, "Text4")));
    // Return in a multi-line box moves the focus to the next box and adds no line break.
    QTest::keyClick(child<kv::ui::MultiLineBox>(w, "Text4"), Qt::Key_Return);
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text4")->text(), QString()); // no line break
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<kv::ui::MultiLineBox>(w, "Text5")));
    // The keypad Enter key moves the focus on in the same way.
    QTest::keyClick(child<kv::ui::MultiLineBox>(w, "Text5"), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<QLineEdit>(w, "Text7")));
    fillRequired(w);
    // Esc closes the window even though the form is fully filled, and nothing is stored.
    QTest::keyClick(child<QLineEdit>(w, "Text7"), Qt::Key_Escape);
    flushDeletes();
    QVERIFY(!entryWindow(f.ctx, Direction::Incoming));
    QCOMPARE(f.rows(Direction::Incoming).size(), size_t(0));
}

// ---- pick lists ----

void TestRegistration::pickRouting_data()
{
    // The columns give the calling window, the list shown, and the one grid expected visible for
    // that caller.
    QTest::addColumn<PickCaller>("caller");
    QTest::addColumn<Lookup>("list");
    QTest::addColumn<QString>("grid");
    const std::pair<PickCaller, const char*> callers[] = {{PickCaller::IncomingEntry, "DBGrid2"},
                                                          {PickCaller::OutgoingEntry, "DBGrid1"},
                                                          {PickCaller::IncomingEdit, "DBGrid3"},
                                                          {PickCaller::OutgoingEdit, "DBGrid4"}};
    const std::pair<Lookup, const char*> lists[] = {{Lookup::Summaries, "ozet"},
                                                    {Lookup::Institutions, "kurum"},
                                                    {Lookup::Departments, "kurum2"},
                                                    {Lookup::DocumentKinds, "cinsi"}};
    // Each of the four callers is paired with each of the four lists, making 16 rows named like
    // "DBGrid2 ozet".
    for (const auto& [c, g] : callers)
        for (const auto& [l, n] : lists)
            QTest::addRow("%s %s", g, n) << c << l << QString::fromLatin1(g);
}

void TestRegistration::pickRouting()
{
    QFETCH(PickCaller, caller);
    QFETCH(Lookup, list);
    QFETCH(QString, grid);
    Fixture f;
    addNames(f.db(), list, {QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ")});
    // Every possible receiver is loaded; only the window that opened the list receives the choice.
    QVERIFY(f.t->append(QStringLiteral("evrgelen"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    QVERIFY(f.t->append(QStringLiteral("evrgiden"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    EntryWindow* in = EntryWindow::preset(f.ctx, Direction::Incoming, "ADMIN", "2011");
    EntryWindow* out = EntryWindow::preset(f.ctx, Direction::Outgoing, "ADMIN", "2011");
    EditWindow* inEdit = EditWindow::preset(f.ctx, Direction::Incoming, "1", "2011", "ADMIN");
    EditWindow* outEdit = EditWindow::preset(f.ctx, Direction::Outgoing, "1", "2011", "ADMIN");

    // The receiver matches the caller, so the checks below can tell whether a choice reached
    // another window.
    PickReceiver* target = caller == PickCaller::IncomingEntry   ? static_cast<PickReceiver*>(in)
                           : caller == PickCaller::OutgoingEntry ? static_cast<PickReceiver*>(out)
                           : caller == PickCaller::IncomingEdit  ? static_cast<PickReceiver*>(inEdit)
                                                                 : static_cast<PickReceiver*>(outEdit);
    PickListWindow* p = PickListWindow::openFor(f.ctx, list, caller, target);
    p->show();
    // Only the caller's grid is visible. The other three are hidden, though they share the rows.
    for (QTableView* g : {child<QTableView>(p, "DBGrid1"), child<QTableView>(p, "DBGrid2"), child<QTableView>(p, "DBGrid3"), child<QTableView>(p, "DBGrid4")})
        QCOMPARE(g->isVisible(), g->objectName() == grid);
    QCOMPARE(names(p), (QStringList{QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ")}));
    // A freshly opened list has its first row current.
    QCOMPARE(currentRow(p), 0);
    setCurrentRow(p, 1);
    // Enter chooses, wherever the focus is.
    QTest::keyClick(child<QLineEdit>(p, "xpText13"), Qt::Key_Return);
    flushDeletes();
    // The list closes after a choice and is gone once deferred deletes are processed.
    QVERIFY(!pickList(f.ctx, list));

    // Each list fills its own box: summaries go to Text5, institutions to Text4, departments to
    // Text8 and kinds to Text9.
    auto boxText = [list](auto* w) {
        switch (list) {
        case Lookup::Summaries: return child<kv::ui::MultiLineBox>(w, "Text5")->text();
        case Lookup::Institutions: return child<kv::ui::MultiLineBox>(w, "Text4")->text();
        case Lookup::Departments: return child<kv::ui::MultiLineBox>(w, "Text8")->text();
        default: return child<QLineEdit>(w, "Text9")->text();
        }
    };
    const QString chosen = QStringLiteral("İKİNCİ");
    // Only the window that opened the list receives the choice, and the other three boxes stay
    // empty.
    QCOMPARE(boxText(in), caller == PickCaller::IncomingEntry ? chosen : QString());
    QCOMPARE(boxText(out), caller == PickCaller::OutgoingEntry ? chosen : QString());
    QCOMPARE(boxText(inEdit), caller == PickCaller::IncomingEdit ? chosen : QString());
    QCOMPARE(boxText(outEdit), caller == PickCaller::OutgoingEdit ? chosen : QString());
}

void TestRegistration::pickSearchOrder()
{
    Fixture f;
    // The names are stored in a non-alphabetical order, so sorting in the grid and the stored
    // order after clearing the search can both be told apart.
    addNames(f.db(), Lookup::Institutions, {"ANKARA", "ADANA", "BURSA", "ANTALYA"});
    // No receiver is given, and the caption argument becomes the window title.
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Institutions, PickCaller::IncomingEntry, nullptr,
                                                QStringLiteral("NEREDEN GELDİĞİ"));
    p->show();
    QCOMPARE(p->windowTitle(), QStringLiteral("NEREDEN GELDİĞİ"));
    QCOMPARE(names(p), (QStringList{"ADANA", "ANKARA", "ANTALYA", "BURSA"}));
    // The search keeps the names that start with the text, and the current row moves to the only
    // match.
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("B"));
    QCOMPARE(names(p), QStringList{"BURSA"});
    QCOMPARE(currentName(p), QStringLiteral("BURSA"));
    // Hidden by the desktop and shown again, it keeps the search, its rows and the current row.
    p->showMinimized();
    QTRY_VERIFY(!p->isVisible() || p->isMinimized());
    p->showNormal();
    QTRY_VERIFY(p->isVisible() && !p->isMinimized());
    QCOMPARE(child<QLineEdit>(p, "xpText13")->text(), QStringLiteral("B"));
    QCOMPARE(names(p), QStringList{"BURSA"});
    QCOMPARE(currentName(p), QStringLiteral("BURSA"));
    // The search ignores case and matches only at the start: "an" keeps ANKARA and ANTALYA, but
    // not ADANA, which has "AN" only in its middle.
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("an"));
    QCOMPARE(names(p), (QStringList{"ANKARA", "ANTALYA"}));
    // "%" matches nothing, so it is not taken as a match-all pattern.
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("%"));
    QCOMPARE(names(p), QStringList());
    // With the search cleared, the grid shows the stored order again, not the sorted one.
    child<QLineEdit>(p, "xpText13")->clear();
    QCOMPARE(names(p), (QStringList{"ANKARA", "ADANA", "BURSA", "ANTALYA"})); // stored order
    // Esc closes without a choice.
    EntryWindow* in = EntryWindow::preset(f.ctx, Direction::Incoming, "ADMIN", "2011");
    QTest::keyClick(child<QLineEdit>(p, "xpText13"), Qt::Key_Escape);
    flushDeletes();
    QVERIFY(!pickList(f.ctx, Lookup::Institutions));
    QCOMPARE(child<kv::ui::MultiLineBox>(in, "Text4")->text(), QString());
}

void TestRegistration::pickTurkishAlphabet()
{
    Fixture f;
    addNames(f.db(), Lookup::Institutions,
             {"ZONGULDAK", "DUYURU", "İZMİR", "ÖDEME", "DİLEKÇE", "IĞDIR", "ÇAĞRI", "OSMANİYE", "CEVAP", "ŞANLIURFA", "SAMSUN",
              "ÜNİVERSİTE", "UŞAK", "ĞA", "GAZİANTEP"});
    const QStringList alphabet{"CEVAP", "ÇAĞRI", "DİLEKÇE", "DUYURU", "GAZİANTEP", "ĞA", "IĞDIR", "İZMİR",
                               "OSMANİYE", "ÖDEME", "SAMSUN", "ŞANLIURFA", "UŞAK", "ÜNİVERSİTE", "ZONGULDAK"};
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::Institutions), alphabet);
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Institutions, PickCaller::IncomingEntry, nullptr);
    p->show();
    QCOMPARE(names(p), alphabet);
    // A lower-case "d" matches the capital D names, including DİLEKÇE with its dotted İ.
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("d"));
    QCOMPARE(names(p), (QStringList{"DİLEKÇE", "DUYURU"}));

    // The transfer candidates follow the same order, and the limit keeps the first names of it.
    addNames(f.db(), Lookup::Departments, {"İL ÜÇ", "İL", "İL İKİ", "İL BİR"});
    // The transfer candidates are the names starting with "İL", sorted in the same order, with the
    // shortest first.
    QCOMPARE(kv::data::transferCandidates(f.db(), Lookup::Departments, QStringLiteral("İL")),
             (QStringList{"İL", "İL BİR", "İL İKİ", "İL ÜÇ"}));
    // A limit of 2 keeps the first two names of the sorted list.
    QCOMPARE(kv::data::transferCandidates(f.db(), Lookup::Departments, QStringLiteral("İL"), 2),
             (QStringList{"İL", "İL BİR"}));
    // Periods stay newest first.
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::Periods).first(), QStringLiteral("2011"));
}

void TestRegistration::pickButtonsOpenTheirList_data()
{
    QTest::addColumn<PickCaller>("caller");
    QTest::addColumn<Lookup>("list");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("grid");
    // Rows are named after the windows: Form2 and Form3 are the incoming and outgoing entry
    // windows, Form6 and Form10 the incoming and outgoing edit windows.
    QTest::newRow("Form2 institutions") << PickCaller::IncomingEntry << Lookup::Institutions << "MyButton6" << "NEREDEN GELDİĞİ" << "DBGrid2";
    QTest::newRow("Form3 institutions") << PickCaller::OutgoingEntry << Lookup::Institutions << "MyButton6" << "NEREYE GİTTİĞİ" << "DBGrid1";
    QTest::newRow("Form6 institutions") << PickCaller::IncomingEdit << Lookup::Institutions << "MyButton6" << "NEREDEN GELDİĞİ" << "DBGrid3";
    QTest::newRow("Form10 institutions") << PickCaller::OutgoingEdit << Lookup::Institutions << "MyButton6" << "NEREYE GİTTİĞİ" << "DBGrid4";
    QTest::newRow("Form2 summaries") << PickCaller::IncomingEntry << Lookup::Summaries << "MyButton2" << "ÖZETLER" << "DBGrid2";
    QTest::newRow("Form3 departments") << PickCaller::OutgoingEntry << Lookup::Departments << "MyButton4" << "Nereye Ait Olduğu" << "DBGrid1";
    // The kinds button is named differently in each window: vrbutton1 in the incoming entry
    // window, secc in the incoming edit window and cnsbut in the outgoing edit window.
    QTest::newRow("Form2 kinds") << PickCaller::IncomingEntry << Lookup::DocumentKinds << "vrbutton1" << "EVRAK CİNSİ" << "DBGrid2";
    QTest::newRow("Form6 kinds") << PickCaller::IncomingEdit << Lookup::DocumentKinds << "secc" << "EVRAK CİNSİ" << "DBGrid3";
    QTest::newRow("Form10 kinds") << PickCaller::OutgoingEdit << Lookup::DocumentKinds << "cnsbut" << "EVRAK CİNSİ" << "DBGrid4";
}

// The windows' own "SEÇ" buttons: the right list, its caption and grid, and the choice in the box.
void TestRegistration::pickButtonsOpenTheirList()
{
    QFETCH(PickCaller, caller);
    QFETCH(Lookup, list);
    QFETCH(QString, button);
    Fixture f;
    addNames(f.db(), list, {QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ")});
    // Whether the caller is an edit window, and its direction, both follow from the caller value
    // alone.
    const bool edit = caller == PickCaller::IncomingEdit || caller == PickCaller::OutgoingEdit;
    const Direction d = caller == PickCaller::IncomingEntry || caller == PickCaller::IncomingEdit ? Direction::Incoming
                                                                                                 : Direction::Outgoing;
    QDialog* window = nullptr;
    if (edit) {
        // An edit window shows a stored row, so one with number 1 in 2011 is added to the
        // direction's table before it opens.
        QVERIFY(f.t->append(QLatin1String(kv::core::directionTable(d).documentTable), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
        window = EditWindow::preset(f.ctx, d, "1", "2011", "ADMIN");
    } else {
        window = EntryWindow::preset(f.ctx, d, "ADMIN", "2011");
    }
    window->show();
    // Every pick button shows the same caption, "SEÇ".
    QCOMPARE(kv::test::button(window, button)->Caption(), QStringLiteral("SEÇ"));

    QString title, visibleGrid;
    kv::test::click(window, button);
    PickListWindow* p = pickList(f.ctx, list);
    // The button opens the list registered for its lookup, and pickList finds it through the
    // context.
    QVERIFY(p);
    QVERIFY(p->isVisible());
    // The list is modal and parented to the window whose button opened it.
    QVERIFY(p->isModal());
    QCOMPARE(p->parentWidget(), window);
    // The title is read before the choice, because choosing closes the list.
    title = p->windowTitle();
    // The visible grid names are joined together, so two visible grids would give a longer string
    // and fail the comparison.
    for (QTableView* g : {child<QTableView>(p, "DBGrid1"), child<QTableView>(p, "DBGrid2"), child<QTableView>(p, "DBGrid3"), child<QTableView>(p, "DBGrid4")})
        if (g->isVisible())
            visibleGrid += g->objectName();
    // Row 1 is "İKİNCİ", and choosing it fills the box that matches the list.
    setCurrentRow(p, 1);
    choose(p);
    QTEST(title, "caption");
    QTEST(visibleGrid, "grid");
    QLineEdit* kindBox = child<QLineEdit>(window, "Text9");
    QString boxText;
    switch (list) {
    // findChild is used directly here, since the window is held as a QDialog*.
    case Lookup::Summaries: boxText = window->findChild<MultiLineBox*>("Text5")->text(); break;
    case Lookup::Institutions: boxText = window->findChild<MultiLineBox*>("Text4")->text(); break;
    case Lookup::Departments: boxText = window->findChild<MultiLineBox*>("Text8")->text(); break;
    default: boxText = kindBox->text(); break;
    }
    QCOMPARE(boxText, QStringLiteral("İKİNCİ"));
}

void TestRegistration::pickAdd()
{
    Fixture f;
    // The pick list is opened with the caption "KURUMLAR" and without a receiver.
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Institutions, PickCaller::OutgoingEntry, nullptr, "KURUMLAR");
    p->show();
    // The add panel is hidden at first, and MyButton2 shows it.
    QVERIFY(!child<QWidget>(p, "xpFrame1")->isVisible());
    kv::test::click(p, "MyButton2");
    QVERIFY(child<QWidget>(p, "xpFrame1")->isVisible());

    // Empty: message, panel stays open, focus in the box.
    kv::test::click(p, "ekles");
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kurum Adını Yazın"));
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat!!"));
    QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Warning);
    QVERIFY(child<QWidget>(p, "xpFrame1")->isVisible());
    // After the warning the focus goes back to the add box.
    QCOMPARE(p->focusWidget(), static_cast<QWidget*>(child<QWidget>(p, "Text1")));

    // Added in Turkish upper case.
    setAddText(p, QStringLiteral("istanbul valiliği"));
    kv::test::click(p, "ekles");
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Kurum Kaydedildi. "));
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Bilgi"));
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::Institutions), QStringList{QStringLiteral("İSTANBUL VALİLİĞİ")});
    QCOMPARE(names(p), QStringList{QStringLiteral("İSTANBUL VALİLİĞİ")});
    // After a successful add the panel closes, while the box still shows the stored name.
    QVERIFY(!child<QWidget>(p, "xpFrame1")->isVisible());
    QCOMPARE(addText(p), QStringLiteral("İSTANBUL VALİLİĞİ"));

    // The same name again: only "Bu kayıt Mevcut"; the panel closes.
    kv::test::click(p, "MyButton2");
    QCOMPARE(addText(p), QString());
    // The mixed-case name is turned into the same capitals before the comparison, so it is caught
    // as a duplicate.
    setAddText(p, QStringLiteral("İstanbul Valiliği"));
    const int before = int(f.s.prompter.shown.size());
    kv::test::click(p, "ekles");
    // Exactly one message is added for the duplicate, and nothing is stored.
    QCOMPARE(int(f.s.prompter.shown.size()), before + 1);
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Bu kayıt Mevcut"));
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Dikkat"));
    QVERIFY(!child<QWidget>(p, "xpFrame1")->isVisible());
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::Institutions).size(), 1);

    // The summaries list has its own texts.
    PickListWindow* s = PickListWindow::openFor(f.ctx, Lookup::Summaries, PickCaller::IncomingEntry, nullptr);
    s->show();
    QCOMPARE(s->windowTitle(), QStringLiteral("ÖZETLER"));
    kv::test::click(s, "MyButton2");
    setAddText(s, QStringLiteral("bilgi"));
    kv::test::click(s, "ekles");
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Özet Kaydedildi. "));
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::Summaries), QStringList{QStringLiteral("BİLGİ")});
}

void TestRegistration::pickDelete()
{
    Fixture f;
    // Three of the four kinds start with D, and GENELGE is the one left outside the filter.
    addNames(f.db(), Lookup::DocumentKinds, {"DEFTER", "DUYURU", "GENELGE", "DAVETİYE"});
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::DocumentKinds, PickCaller::IncomingEdit, nullptr);
    p->show();
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("D"));
    QCOMPARE(names(p), (QStringList{"DAVETİYE", "DEFTER", "DUYURU"}));
    // Row 0 of the filtered, sorted list is DAVETİYE.
    setCurrentRow(p, 0);

    // No: nothing deleted.
    f.s.prompter.answers.enqueue(MsgAnswer::No);
    kv::test::click(p, "MyButton1");
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("KAYIT SİL"));
    // The question shows the name, two line breaks, and then the confirmation text.
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("DAVETİYE\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
    QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Question);
    // A No answer leaves the list and the table unchanged.
    QCOMPARE(names(p).size(), 3);

    // Yes: deleted, the filter stays, the last row becomes current.
    f.s.prompter.answers.enqueue(MsgAnswer::Yes);
    kv::test::click(p, "MyButton1");
    QCOMPARE(names(p), (QStringList{"DEFTER", "DUYURU"}));
    // After a delete the search filter stays, and the last remaining row becomes current.
    QCOMPARE(currentRow(p), 1);
    // GENELGE, which is outside the filter, remains in the table along with the two D names.
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::DocumentKinds).size(), 3);

    // The only entry of a filter: an empty list, no further message; then nothing to delete.
    child<QLineEdit>(p, "xpText13")->setText(QStringLiteral("G"));
    f.s.prompter.answers.enqueue(MsgAnswer::Yes);
    kv::test::click(p, "MyButton1");
    QCOMPARE(names(p), QStringList());
    // No row is current once the list is empty.
    QCOMPARE(currentRow(p), -1);
    // With no row, delete shows no message and choose does nothing. The list stays open.
    const int shown = int(f.s.prompter.shown.size());
    kv::test::click(p, "MyButton1");
    choose(p); // no row: nothing happens, the list stays open
    QCOMPARE(int(f.s.prompter.shown.size()), shown);
    QVERIFY(pickList(f.ctx, Lookup::DocumentKinds));
    // The table ends with the two D names that were never deleted.
    QCOMPARE(kv::data::lookupEntries(f.db(), Lookup::DocumentKinds), (QStringList{"DEFTER", "DUYURU"}));
}

void TestRegistration::transferIntoBothEntryWindows()
{
    Fixture f;
    // Of the three names, two start with "ANKARA". BURSA shows that the candidates exclude other
    // names.
    addNames(f.db(), Lookup::Institutions, {"BURSA", "ANKARA VALİLİĞİ", "ANKARA"});
    // Both entry windows are loaded, but only the incoming one is shown. The transfer reaches
    // both.
    EntryWindow* in = EntryWindow::preset(f.ctx, Direction::Incoming, "ADMIN", "2011");
    EntryWindow* out = EntryWindow::preset(f.ctx, Direction::Outgoing, "ADMIN", "2011");
    in->show();
    // The list has no receiver, and the transfer still fills both entry windows.
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Institutions, PickCaller::IncomingEntry, nullptr, "X");
    p->show();
    // Opening the transfer panel with vrbutton1 widens the window from the first width to the
    // second. Both come through kv::ui::px.
    QCOMPARE(p->width(), kv::ui::px(6390));
    kv::test::click(p, "vrbutton1");
    QCOMPARE(p->width(), kv::ui::px(10665));
    // After sorting, row 0 is ANKARA, and the candidates are the names starting with it.
    setCurrentRow(p, 0); // ANKARA
    QCOMPARE(child<QListWidget>(p, "List1")->count(), 2);
    QCOMPARE(child<QListWidget>(p, "List1")->item(0)->text(), QStringLiteral("ANKARA"));
    QCOMPARE(child<QListWidget>(p, "List1")->item(1)->text(), QStringLiteral("ANKARA VALİLİĞİ"));
    // Each press appends the candidates, each ending in CR LF. Two presses give the four lines
    // expected.
    kv::test::click(p, "vrbutton2");
    kv::test::click(p, "vrbutton2");
    const QString expected = QStringLiteral("ANKARA\r\nANKARA VALİLİĞİ\r\nANKARA\r\nANKARA VALİLİĞİ\r\n");
    QCOMPARE(child<kv::ui::MultiLineBox>(p, "Text4")->text(), expected); // the names collected, shown
    // vrbutton3 sends the collected text into Text4 of both entry windows and closes the list.
    kv::test::click(p, "vrbutton3");
    flushDeletes();
    QVERIFY(!pickList(f.ctx, Lookup::Institutions));
    QCOMPARE(child<kv::ui::MultiLineBox>(in, "Text4")->text(), expected);
    QCOMPARE(child<kv::ui::MultiLineBox>(out, "Text4")->text(), expected);

    // Stored unchanged, trailing CR LF included.
    fillRequired(in);
    // fillRequired fills the counterparty box, so the collected text is put back before saving.
    child<kv::ui::MultiLineBox>(in, "Text4")->setText(expected);
    kv::test::click(in, "kaydet");
    // The text is stored exactly as collected, trailing CR LF included.
    QCOMPARE(f.rows(Direction::Incoming)[0].value("NeredenGeldigi").toString(), expected);

    // Departments go into Text8; an empty collection empties the boxes.
    child<kv::ui::MultiLineBox>(out, "Text8")->setText(QStringLiteral("ESKİ"));
    // The list is opened with the outgoing edit window as caller, yet the transfer still reaches
    // the outgoing entry window's Text8.
    PickListWindow* d = PickListWindow::openFor(f.ctx, Lookup::Departments, PickCaller::OutgoingEdit, nullptr);
    d->show();
    QVERIFY(child<QPlainTextEdit>(d, "Text8")); // the departments list collects into its Text8
    // This test stores no departments, so the candidate list is empty.
    QCOMPARE(child<QListWidget>(d, "List1")->count(), 0); // empty table
    // Collecting from an empty list and sending it overwrites the earlier "ESKİ" with an empty
    // text.
    kv::test::click(d, "vrbutton2");
    kv::test::click(d, "vrbutton3");
    QCOMPARE(child<kv::ui::MultiLineBox>(out, "Text8")->text(), QString());
}

void TestRegistration::transferLimit()
{
    Fixture f;
    QStringList names;
    // The names KURUM 000 to KURUM 104 are added, and the plain "KURUM" last.
    for (int i = 0; i < 105; ++i)
        names << QStringLiteral("KURUM %1").arg(i, 3, 10, QLatin1Char('0'));
    names << QStringLiteral("KURUM");
    addNames(f.db(), Lookup::Departments, names);
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Departments, PickCaller::IncomingEntry, nullptr);
    p->show();
    // "KURUM" sorts before every longer name that starts with it, so it becomes the current row
    // even though it was stored last.
    QCOMPARE(currentName(p), QStringLiteral("KURUM"));
    // 106 names start with "KURUM", but the candidate list holds at most 100.
    QCOMPARE(child<QListWidget>(p, "List1")->count(), 100);
    QCOMPARE(child<QListWidget>(p, "List1")->item(0)->text(), QStringLiteral("KURUM"));
    QCOMPARE(child<QListWidget>(p, "List1")->currentRow(), 0);
}

// ---- edit windows ----

namespace {

// The helper stores a complete document through saveNewDocument and returns its id, or -1 when the
// save fails. The default counterparty has CR LF lines so that the edit tests can check they
// survive unchanged.
qint64 insertDocument(Fixture& f, Direction d, qint64 siraNo, const QString& counterparty = QStringLiteral("A\r\nB\r\n"))
{
    kv::data::NewDocument doc;
    doc.siraNo = siraNo;
    doc.entryDate = QDate(2011, 3, 5);
    doc.documentDate = QDate(2011, 2, 28);
    doc.eki = QStringLiteral(" ");
    doc.counterparty = counterparty;
    doc.ozu = QStringLiteral("ESKİ ÖZET");
    doc.no = QStringLiteral("B.01");
    doc.department = QStringLiteral("YAZI İŞLERİ");
    doc.kind = QStringLiteral("RESMİ");
    doc.muamele = QStringLiteral(" ");
    doc.personel = QStringLiteral("KAYITÇI");
    doc.period = QStringLiteral("2011");
    doc.time = QStringLiteral("10:20:30");
    doc.archiveRef = QStringLiteral(" ");
    // Only incoming documents carry a due period and a due date.
    if (d == Direction::Incoming) {
        doc.vade = QStringLiteral("5");
        doc.vadeGunu = QStringLiteral("10.03.2011");
    }
    qint64 id = -1;
    if (!kv::data::saveNewDocument(f.db(), d, doc, &id).ok())
        return -1;
    return id;
}

} // namespace

void TestRegistration::editWriteBack_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<bool>("byEsc");
    // The Tamam button and Esc both write the edits back.
    QTest::newRow("in Tamam") << Direction::Incoming << false;
    QTest::newRow("in Esc") << Direction::Incoming << true;
    QTest::newRow("out Tamam") << Direction::Outgoing << false;
    QTest::newRow("out Esc") << Direction::Outgoing << true;
}

void TestRegistration::editWriteBack()
{
    QFETCH(Direction, direction);
    QFETCH(bool, byEsc);
    Fixture f;
    // Two documents are stored so that the update can be shown to touch only number 5.
    QVERIFY(insertDocument(f, direction, 4) > 0);
    const qint64 id = insertDocument(f, direction, 5);
    const QVariantMap before = f.rows(direction)[1];
    // GİZLİ is the only kind, so choosing the default current row, row 0, picks it.
    addNames(f.db(), Lookup::DocumentKinds, {QStringLiteral("GİZLİ")});

    EditWindow* w = EditWindow::preset(f.ctx, direction, QStringLiteral("5"), QStringLiteral("2011"), QStringLiteral("EDİTÖR"));
    w->show();
    QCOMPARE(w->windowTitle(), direction == Direction::Incoming ? QStringLiteral("Gelen Evrak Düzenle") : QStringLiteral("Giden Evrak Düzenle"));
    QCOMPARE(kv::test::button(w, "MyButton1")->Caption(), QStringLiteral(" Tamam"));
    // The Tamam button has a picture as well as its caption.
    QVERIFY(!kv::test::buttonPicture(w, "MyButton1").isNull());
    QCOMPARE(before.value("id").toLongLong(), id);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("5"));
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text5")->text(), QStringLiteral("ESKİ ÖZET"));
    QCOMPARE(child<QDateEdit>(w, "ilk1s")->date(), QDate(2011, 3, 5));
    // The number, user and editor boxes are read-only in the edit window.
    QVERIFY(child<QLineEdit>(w, "Text1")->isReadOnly() && child<QLineEdit>(w, "Text11")->isReadOnly() && child<QLineEdit>(w, "xpText1")->isReadOnly());

    child<QDateEdit>(w, "ilk1s")->setDate(QDate(2011, 4, 7));
    child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 4, 1));
    child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral("YENİ ÖZET"));
    // A pick counts as an edit.
    kv::test::click(w, direction == Direction::Incoming ? "secc" : "cnsbut");
    // The list's default current row, GİZLİ, goes into Text9.
    choose(pickList(f.ctx, Lookup::DocumentKinds));
    flushDeletes();
    QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QStringLiteral("GİZLİ"));
    if (direction == Direction::Incoming) // Text15 is the incoming window's only
        child<QLineEdit>(w, "Text15")->setText(QStringLiteral("9"));
    // Esc is sent to Text7, so it reaches the window from an ordinary box.
    if (byEsc)
        QTest::keyClick(child<QLineEdit>(w, "Text7"), Qt::Key_Escape);
    else
        kv::test::click(w, "MyButton1");
    flushDeletes();
    // The edit window is gone after either way of closing it.
    QVERIFY(!kv::test::editWindow(f.ctx, direction));

    const QVariantMap after = f.rows(direction)[1];
    // Both new dates are stored in two forms each: ISO and yyyyMMdd.
    QCOMPARE(after.value("GirisTarih").toString(), QStringLiteral("2011-04-07"));
    QCOMPARE(after.value("GirisTarih2").toString(), QStringLiteral("20110407"));
    QCOMPARE(after.value("BelgeTarihi").toString(), QStringLiteral("2011-04-01"));
    QCOMPARE(after.value("BelgeTarihi2").toString(), QStringLiteral("20110401"));
    QCOMPARE(after.value("Ozu").toString(), QStringLiteral("YENİ ÖZET"));
    QCOMPARE(after.value("DosyaNo").toString(), QStringLiteral("GİZLİ"));
    // xx takes the name of the editor passed to preset.
    QCOMPARE(after.value("xx").toString(), QStringLiteral("EDİTÖR"));
    // The derived fields keep their stored values. Barcode and archive number are not rebuilt from
    // the new entry date.
    for (const char* kept : {"barkod", "Ay", "Yil", "ArsivNo", "SiraNo", "Personel", "No", "x"})
        QCOMPARE(after.value(kept), before.value(kept));
    // Worked example: the values are still the original 05.03.2011 with number 5, not 07.04.2011.
    QCOMPARE(after.value("barkod").toString(), QStringLiteral("050320115"));
    QCOMPARE(after.value("ArsivNo").toString(), QStringLiteral("201103055"));
    if (direction == Direction::Incoming) {
        QCOMPARE(after.value("Vade").toString(), QStringLiteral("9"));
        // The period changes to 9, but the due date is not calculated again on write-back.
        QCOMPARE(after.value("VadeGunu"), before.value("VadeGunu"));
        QCOMPARE(after.value("VadeGunu2"), before.value("VadeGunu2"));
    }
    // The other row of the period is untouched.
    QCOMPARE(f.rows(direction)[0].value("Ozu").toString(), QStringLiteral("ESKİ ÖZET"));
}

void TestRegistration::editCloseAtOnceWritesOnlyEditor()
{
    Fixture f;
    // The document stored here has the default CR LF counterparty.
    insertDocument(f, Direction::Incoming, 5);
    const QVariantMap before = f.rows(Direction::Incoming)[0];
    EditWindow* w = EditWindow::preset(f.ctx, Direction::Incoming, "5", "2011", "EDİTÖR");
    w->show();
    // Esc right after opening still writes, but only the editor's name changes.
    QTest::keyClick(w, Qt::Key_Escape);
    flushDeletes();
    QVariantMap after = f.rows(Direction::Incoming)[0];
    QCOMPARE(after.value("xx").toString(), QStringLiteral("EDİTÖR"));
    after.remove("xx");
    QVariantMap expected = before;
    expected.remove("xx");
    // With xx taken out of both maps, every other column must match, the line breaks included.
    QCOMPARE(after, expected); // the CR LF lines of NeredenGeldigi included
}

void TestRegistration::editNoRowWritesNothing()
{
    Fixture f;
    insertDocument(f, Direction::Outgoing, 5);
    const auto before = f.rows(Direction::Outgoing);
    // Number 6 does not exist and the empty number matches no row, so neither window shows a row.
    for (const QString& number : {QStringLiteral("6"), QString()}) {
        EditWindow* w = EditWindow::preset(f.ctx, Direction::Outgoing, number, "2011", "EDİTÖR");
        w->show();
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString()); // no row shown
        QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text5")->text(), QString());
        // The text typed into a window with no row must not reach the table.
        child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral("YAZILMAMALI"));
        kv::test::click(w, "MyButton1");
        flushDeletes();
    }
    // A different period does not match either.
    EditWindow* w = EditWindow::preset(f.ctx, Direction::Outgoing, "5", "2012", "EDİTÖR");
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString());
    w->show();
    w->close();
    flushDeletes();
    // The table is unchanged after all three windows.
    QCOMPARE(f.rows(Direction::Outgoing), before);
}

void TestRegistration::editRefusedWriteIsReported()
{
    Fixture f;
    insertDocument(f, Direction::Incoming, 5);
    // The trigger aborts every update of the incoming table with the text "kilitli", so the
    // write-back fails in the engine.
    QVERIFY(f.t->exec({QStringLiteral("CREATE TRIGGER no_edit BEFORE UPDATE ON evrgelen BEGIN SELECT RAISE(ABORT, 'kilitli'); END"), {}}).ok());
    EditWindow* w = EditWindow::preset(f.ctx, Direction::Incoming, "5", "2011", "EDİTÖR");
    w->show();
    child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral("YENİ"));
    kv::test::click(w, "MyButton1");
    // The refused write left the stored summary unchanged.
    QCOMPARE(f.rows(Direction::Incoming)[0].value("Ozu").toString(), QStringLiteral("ESKİ ÖZET"));
    // One message, the engine's.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
    // The engine's text is passed on inside the message.
    QVERIFY(f.s.prompter.lastText().contains(QStringLiteral("kilitli")));
    flushDeletes();

    // A row that has gone meanwhile is told as well, once.
    QVERIFY(f.t->exec({QStringLiteral("DROP TRIGGER no_edit"), {}}).ok());
    EditWindow* w2 = EditWindow::preset(f.ctx, Direction::Incoming, "5", "2011", "EDİTÖR");
    w2->show();
    // The row is deleted after the window has loaded it.
    QVERIFY(f.t->exec({QStringLiteral("DELETE FROM evrgelen"), {}}).ok());
    kv::test::click(w2, "MyButton1");
    QCOMPARE(f.s.prompter.shown.size(), 2);
    // The write-back reports that the edited row was not found, in one message.
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Düzenlenen evrak kaydı bulunamadı."));
}

void TestRegistration::editBlinks()
{
    Fixture f;
    insertDocument(f, Direction::Outgoing, 5);
    EditWindow* w = EditWindow::preset(f.ctx, Direction::Outgoing, "5", "2011", "EDİTÖR");
    w->show();
    QCOMPARE(child<QLabel>(w, "msj")->text(), QStringLiteral("Düzenleme Modu Açık"));
    // The blink timer is running and switches the colours every 300 ms.
    QCOMPARE(child<QTimer>(w, "Timer1")->interval(), 300);
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
    auto colours = [w] {
        return std::make_pair(child<QLabel>(w, "msj")->palette().color(QPalette::WindowText), child<QLabel>(w, "msj")->palette().color(QPalette::Window));
    };
    // It starts as red text on white.
    QCOMPARE(colours(), std::make_pair(QColor(Qt::red), QColor(Qt::white)));
    // Within the 2 s timeout, the colours swap to white on red and then back again.
    QTRY_COMPARE_WITH_TIMEOUT(colours(), std::make_pair(QColor(Qt::white), QColor(Qt::red)), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(colours(), std::make_pair(QColor(Qt::red), QColor(Qt::white)), 2000);
}

void TestRegistration::editEnterMoves()
{
    Fixture f;
    insertDocument(f, Direction::Incoming, 5);
    EditWindow* w = EditWindow::preset(f.ctx, Direction::Incoming, "5", "2011", "EDİTÖR");
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Text3 comes first in the tab order, so it has the focus once the window is active.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<QLineEdit>(w, "Text3"))); // first in tab order
    child<kv::ui::MultiLineBox>(w, "Text4")->setFocus();
    QTest::keyClick(child<kv::ui::MultiLineBox>(w, "Text4"), Qt::Key_Return);
    // The loaded counterparty still ends in its own CR LF, with no extra line break added by
    // Return.
    QCOMPARE(child<kv::ui::MultiLineBox>(w, "Text4")->text(), QStringLiteral("A\r\nB\r\n")); // no line break added
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<kv::ui::MultiLineBox>(w, "Text5")));
}

// ---- placement, names for screen readers, add boxes ----

void TestRegistration::windowsOpenCentred_data()
{
    QTest::addColumn<QString>("window");
    // The rows name the windows by object name, and the test checks that the name matches the
    // window opened.
    QTest::newRow("incoming entry") << "Form2";
    QTest::newRow("outgoing entry") << "Form3";
    QTest::newRow("incoming edit") << "Form6";
    QTest::newRow("outgoing edit") << "Form10";
    QTest::newRow("summaries") << "Form4";
    QTest::newRow("institutions") << "Form5";
    QTest::newRow("departments") << "Form7";
    QTest::newRow("document kinds") << "Form11";
}

// Each window opens in the middle of the screen, also when the window it belongs to stands elsewhere.
void TestRegistration::windowsOpenCentred()
{
    QFETCH(QString, window);
    Fixture f;
    // Rows numbered 1 in 2011 are stored so that both edit windows have a row to load.
    QVERIFY(f.t->append(QStringLiteral("evrgelen"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    QVERIFY(f.t->append(QStringLiteral("evrgiden"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    // The owner is placed near the top-left corner, so a window centred on its owner would fail
    // the screen-centre check.
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    QDialog* w = nullptr;
    if (window == "Form2" || window == "Form3") {
        w = EntryWindow::preset(f.ctx, window == "Form2" ? Direction::Incoming : Direction::Outgoing, "ADMIN", "2011", &owner);
    } else if (window == "Form6" || window == "Form10") {
        w = EditWindow::preset(f.ctx, window == "Form6" ? Direction::Incoming : Direction::Outgoing, "1", "2011", "ADMIN",
                               &owner);
    } else {
        const Lookup list = window == "Form4"   ? Lookup::Summaries
                            : window == "Form5" ? Lookup::Institutions
                            : window == "Form7" ? Lookup::Departments
                                                : Lookup::DocumentKinds;
        EntryWindow* entry = EntryWindow::preset(f.ctx, Direction::Incoming, "ADMIN", "2011", &owner);
        // The pick list gets an entry window as its receiver, which is itself owned by the
        // top-left widget.
        w = PickListWindow::openFor(f.ctx, list, PickCaller::IncomingEntry, entry);
    }
    QCOMPARE(w->objectName(), window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The available geometry of the window's own screen is used, and a difference of 1 pixel is
    // allowed for rounding.
    const QPoint screenCentre = w->screen()->availableGeometry().center();
    const QRect frame = w->frameGeometry();
    const QPoint centre = frame.center();
    QVERIFY2(qAbs(centre.x() - screenCentre.x()) <= 1 && qAbs(centre.y() - screenCentre.y()) <= 1,
             qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())));
}

void TestRegistration::boxesNamedForScreenReaders_data()
{
    QTest::addColumn<QString>("window");
    // Each entry is a box's object name and its expected accessible name, joined by "=".
    QTest::addColumn<QStringList>("names"); // box=name pairs
    // These names are shared by both entry windows, and each row adds the names specific to its
    // window.
    const QStringList entryCommon{"Text1=Sıra No :",        "ilk1s=Giriş Tarihi :", "TxtSaat=Saat :",
                                  "Text3=Eki :",            "Text12=Arşiv No:",     "Text5=Konusu / Özeti :",
                                  "ilk2s=Belge Tarihi :",   "Text7=Belge/Sayı No :", "Text9=Cinsi :",
                                  "Text10=İlgi / Cevap No :", "Text11=Görevli Personel :", "txtYear=Dönem :"};
    QTest::newRow("Form2") << "Form2"
                           << entryCommon + QStringList{"Text4=Nereden Geldiği :",
                                                        "Text8=Nereye Ait Olduğu / Havale Edilen Şube :",
                                                        "txtValue=Vade Günü :", "txtErg=Vade Tarihi",
                                                        "txtErgWTN=Vade Tarihinin Günü"};
    QTest::newRow("Form3") << "Form3"
                           << entryCommon + QStringList{"Text4=Nereye Gittiği :", "Text8=Nereye Ait Olduğu :"};
    QTest::newRow("Form6") << "Form6"
                           << QStringList{"Text1=Sıra No :", "xpText2=Arşiv No:", "Text4=Nereden Geldiği :",
                                          "Text8=Nereye Ait Olduğu :", "Text15=Evrak Vadesi (Gün) :",
                                          "xpText1=Düzenleyen Personel :", "ilk2s=Belge Tarihi :"};
    QTest::newRow("Form10") << "Form10" << QStringList{"Text4=Nereye Gittiği :", "Text7=Sayı No :"};
    QTest::newRow("Form4") << "Form4" << QStringList{"xpText13=ARA :", "Text1=Özet Ekle"};
    // The expected names are compared as given, trailing spaces included.
    QTest::newRow("Form5") << "Form5" << QStringList{"xpText13=ARA : ", "Text1=Yeni Kayıt Ekle", "Text4=Aktarılacak Kurumlar"};
    QTest::newRow("Form7") << "Form7" << QStringList{"xpText13=ARA :", "Text8=Aktarılacak Kurumlar"};
    QTest::newRow("Form11") << "Form11" << QStringList{"xpText13=ARA: ", "Text1=Yeni Kayıt Ekle"};
}

// Every box is named for screen readers: after its caption (the caption is the box's buddy), or,
// where it has no caption beside it, after the panel it stands in.
void TestRegistration::boxesNamedForScreenReaders()
{
    QFETCH(QString, window);
    QFETCH(QStringList, names);
    Fixture f;
    QVERIFY(f.t->append(QStringLiteral("evrgelen"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    QVERIFY(f.t->append(QStringLiteral("evrgiden"), {{"SiraNo", 1}, {"Yil", 2011}}).ok());
    QDialog* w = nullptr;
    if (window == "Form2" || window == "Form3")
        w = EntryWindow::preset(f.ctx, window == "Form2" ? Direction::Incoming : Direction::Outgoing, "ADMIN", "2011");
    else if (window == "Form6" || window == "Form10")
        w = EditWindow::preset(f.ctx, window == "Form6" ? Direction::Incoming : Direction::Outgoing, "1", "2011", "ADMIN");
    else
        w = PickListWindow::openFor(f.ctx,
                                    window == "Form4"   ? Lookup::Summaries
                                    : window == "Form5" ? Lookup::Institutions
                                    : window == "Form7" ? Lookup::Departments
                                                        : Lookup::DocumentKinds,
                                    PickCaller::IncomingEntry, nullptr);
    w->show();
    // No box in the window may be left without an accessible name.
    QCOMPARE(kv::test::unnamedBoxes(w), QStringList());
    for (const QString& pair : names) {
        // The text before "=" is the box's object name, and the rest is its accessible name.
        const QString box = pair.section('=', 0, 0);
        auto* widget = w->findChild<QWidget*>(box);
        QVERIFY2(widget, qPrintable(box));
        QCOMPARE(kv::test::accessibleName(widget), pair.section('=', 1));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        const QAccessible::Role role = iface->role();
        // Each named widget must report itself as an editable box, combo box or spin box.
        QVERIFY2(role == QAccessible::EditableText || role == QAccessible::ComboBox || role == QAccessible::SpinBox,
                 qPrintable(box));
        // A caption beside the box is its buddy; the document windows' captions stand right-aligned
        // beside their boxes.
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text() == pair.section('=', 1) && label->isVisibleTo(w)) {
                QCOMPARE(label->buddy(), widget);
                if (qobject_cast<EntryWindow*>(w) || qobject_cast<EditWindow*>(w))
                    QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            }
    }
    // Read-only boxes say so.
    if (auto* entry = qobject_cast<EntryWindow*>(w)) {
        // Text1 reports read-only to screen readers, while Text3 does not.
        QVERIFY(QAccessible::queryAccessibleInterface(child<QLineEdit>(entry, "Text1"))->state().readOnly);
        QVERIFY(!QAccessible::queryAccessibleInterface(child<QLineEdit>(entry, "Text3"))->state().readOnly);
    }
}

// The summaries list's add box takes several lines, with a vertical scroll bar.
void TestRegistration::summariesAddBoxHasLines()
{
    Fixture f;
    addNames(f.db(), Lookup::Summaries, {"BİRİNCİ", "İKİNCİ"});
    EntryWindow* entry = openEntry(f, Direction::Incoming);
    // The entry window is the receiver, so the choice at the end can be checked in its Text5.
    PickListWindow* p = PickListWindow::openFor(f.ctx, Lookup::Summaries, PickCaller::IncomingEntry, entry);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    kv::test::click(p, "MyButton2");
    // The summaries add box is a multi-line Turkish capitals edit, while the others are line edits
    // (checked below).
    auto* box = qobject_cast<kv::ui::TurkishUpperTextEdit*>(child<QWidget>(p, "Text1"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(box->verticalScrollBar()->isVisible());
    // The box must be at least two lines tall.
    QVERIFY(box->height() >= 2 * box->fontMetrics().lineSpacing());
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->state().multiLine, true);
    // The other lists keep a one-line box.
    PickListWindow* kinds = PickListWindow::openFor(f.ctx, Lookup::DocumentKinds, PickCaller::IncomingEntry, nullptr);
    QVERIFY(qobject_cast<kv::ui::TurkishUpperEdit*>(child<QWidget>(kinds, "Text1")));
    kinds->close();

    // Lines that arrive pasted go in whole and in Turkish capitals; the name is stored with them.
    setAddText(p, QStringLiteral("ilk satır\r\nikinci satır"));
    QCOMPARE(box->blockCount(), 2);
    kv::test::click(p, "ekles");
    QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Özet Kaydedildi. "));
    // The stored summary is in Turkish capitals with its CR LF kept.
    QVERIFY(kv::data::lookupEntries(f.db(), Lookup::Summaries).contains(QStringLiteral("İLK SATIR\r\nİKİNCİ SATIR")));
    // Enter in the add box chooses the current row instead of starting a new line.
    kv::test::click(p, "MyButton2");
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    box->setFocus();
    // The list now holds three sorted names, so the chosen name is read from the grid instead of
    // being fixed.
    setCurrentRow(p, 1);
    const QString chosen = currentName(p);
    // Return in the add box chooses the current row instead of adding a line break.
    QTest::keyClick(box, Qt::Key_Return);
    flushDeletes();
    QVERIFY(!pickList(f.ctx, Lookup::Summaries));
    QCOMPARE(child<kv::ui::MultiLineBox>(entry, "Text5")->text(), chosen);
}

void TestRegistration::addBoxesTypeTurkishCapitals_data()
{
    QTest::addColumn<Lookup>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A dotted i becomes İ, and the dotless ı becomes I.
    QTest::newRow("summaries istanbul") << Lookup::Summaries << "istanbul" << "İSTANBUL";
    QTest::newRow("summaries ılık su") << Lookup::Summaries << "ılık su" << "ILIK SU";
    QTest::newRow("institutions izmir valiliği") << Lookup::Institutions << "izmir valiliği" << "İZMİR VALİLİĞİ";
    QTest::newRow("kinds şikayet-1") << Lookup::DocumentKinds << "şikayet-1" << "ŞİKAYET-1";
}

// A typed name is in Turkish capitals at once, and stays so when the box is left: typed and pasted
// names come out alike.
void TestRegistration::addBoxesTypeTurkishCapitals()
{
    QFETCH(Lookup, list);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    PickListWindow* p = PickListWindow::openFor(f.ctx, list, PickCaller::IncomingEntry, nullptr);
    p->show();
    kv::test::click(p, "MyButton2");
    for (QChar c : typed) { // one key at a time (QTest's key clicks know ASCII only)
        // Key_unknown together with the character as text delivers non-ASCII letters one at a
        // time.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(child<QWidget>(p, "Text1"), &press);
    }
    QCOMPARE(addText(p), shown);
    // Leaving the box keeps the capitals already shown.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(child<QWidget>(p, "Text1"), &out);
    QCOMPARE(addText(p), shown);
    kv::test::click(p, "ekles");
    // The name is stored exactly as shown in the box.
    QCOMPARE(kv::data::lookupEntries(f.db(), list), QStringList{shown});
}

void TestRegistration::gridsShowNoRowNumbers_data()
{
    QTest::addColumn<QString>("window");
    // Form12 is the periods window, and the other four are pick lists.
    for (const char* w : {"Form4", "Form5", "Form7", "Form11", "Form12"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// The pick lists and the periods list show their names with no row numbers in front (users read
// them as sequence numbers): there is no row header, and the names start at the grid's left edge.
void TestRegistration::gridsShowNoRowNumbers()
{
    QFETCH(QString, window);
    Fixture f;
    // The periods window is created here and owned by the unique_ptr, so it is destroyed when the
    // test returns.
    std::unique_ptr<PeriodsWindow> periods;
    QDialog* w = nullptr;
    QTableView* grid = nullptr;
    if (window == "Form12") {
        // Two periods are added so that the grid has at least two rows.
        addNames(f.db(), Lookup::Periods, {"2012", "2013"});
        periods = std::make_unique<PeriodsWindow>(f.ctx);
        w = periods.get();
        grid = kv::test::child<QTableView>(periods.get(), "DBGrid1");
    } else {
        const Lookup list = window == "Form4"   ? Lookup::Summaries
                            : window == "Form5" ? Lookup::Institutions
                            : window == "Form7" ? Lookup::Departments
                                                : Lookup::DocumentKinds;
        addNames(f.db(), list, {"BİRİNCİ", "İKİNCİ"});
        auto* p = PickListWindow::openFor(f.ctx, list, PickCaller::IncomingEntry, nullptr);
        w = p;
        // DBGrid2 is the grid shown for the incoming entry caller.
        grid = child<QTableView>(p, "DBGrid2");
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(grid->isVisible());
    // With at least two rows, row numbers would be visible if the grid showed them.
    QVERIFY(grid->model()->rowCount() >= 2);
    QVERIFY(!grid->verticalHeader()->isVisibleTo(w));
    // The viewport starts right after the frame, so no space is kept at the left for a header.
    QCOMPARE(grid->viewport()->x(), grid->frameWidth());
    // The first visible column's first cell starts at the viewport's left edge.
    QCOMPARE(grid->visualRect(grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0))).left(), 0);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
