// How the main window hosts its record actions, on a real database: the record menus and tabs that
// reach them, the list panels they act on, the windows they open with the main window as parent and
// its activation once those have closed, the font-size chooser today's buttons share, and the lists'
// columns. The actions themselves are tested against a small host in tests/records.
#include "data/listsource.h"
#include "data/settings.h"
#include "frameprowlex.h"
#include "recordfixture.h"
#include "registers/openers.h"
#include "registers/registerwindow.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registration/openers.h"
#include "support/controls.h"
#include "support/grids.h"
#include "support/otherapplication.h"
#include "support/standin.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/stripes.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

using namespace kv::test::records;
using kv::core::LabelValues;
using kv::core::RegisterRequest;

namespace {

// The arguments of one showPagePreview call, kept so the test can check which page was asked for
// and with which parent.
struct PreviewCall {
    QString archiveNo;
    QString pictureNo;
    QWidget* parent;
};

QAction* menuItem(MainWindow& main, const char* name) { return kv::test::child<QAction>(main, name); }

// The password frames by their names: Frame3 / Frame2 (incoming edit / delete), Frame4 / Frame1
// (outgoing).
QWidget* frameOf(MainWindow& main, Direction d, Frame purpose)
{
    // namesOf gives the object names of a frame, its box and its button for a direction and
    // purpose; the frame is looked up among the main window's children by that name.
    return kv::test::child<QWidget>(main, namesOf(d, purpose).frame);
}

QLineEdit* passwordBox(MainWindow& main, Direction d, Frame purpose)
{
    // The box is searched inside its frame only, so a box of the same name in another frame is
    // never matched.
    return kv::test::child<QLineEdit>(frameOf(main, d, purpose), namesOf(d, purpose).box);
}

// "TAMAM" of the frame.
void confirm(MainWindow& main, Direction d, Frame purpose)
{
    kv::test::click(frameOf(main, d, purpose), namesOf(d, purpose).ok);
}

// The attachments pane of a list and its controls.
struct PaneNames {
    // The object names of a pane, its page list source, its grid and its show and close buttons.
    const char* pane;
    const char* pages;
    const char* grid;
    const char* show;
    const char* close;
};
PaneNames paneNames(Direction d)
{
    // Incoming and outgoing panes use different names for every part, so each direction needs its
    // own set.
    return kv::core::isIncoming(d) ? PaneNames{"GLNeklerFRM", "Data5", "DBGrid1", "BTNEvrakGoster", "TvButton2"}
                                   : PaneNames{"GDNeklerFRM", "Data6", "DBGrid4", "BTNEvrakGoster2", "TvButton1"};
}

// "Evrak Eklerini Göster" of the direction's record menu.
void showAttachments(MainWindow& main, Direction d)
{
    menuItem(main, kv::core::isIncoming(d) ? "ekler1" : "ekler2")->trigger();
}

// Opens a password frame through its record menu item and types `password` into it.
QWidget* openFrame(MainWindow& main, Direction d, Frame purpose, const QString& password)
{
    // For example, Edit on the outgoing list triggers "dz2" and Delete on the incoming list
    // triggers "sil1".
    const bool in = kv::core::isIncoming(d);
    const char* item = purpose == Frame::Edit ? (in ? "dz1" : "dz2") : (in ? "sil1" : "sil2");
    menuItem(main, item)->trigger();
    // The password is typed after the item has opened the frame; the frame is returned so callers
    // can check its visibility.
    passwordBox(main, d, purpose)->setText(password);
    return frameOf(main, d, purpose);
}

// A document saved meanwhile, outside the main window: it shows in a list once the list is read
// again.
void savedMeanwhile(RecordsFixture& f, Direction d, int sira) { f.add(d, 2011, sira, {{"Ozu", "sonradan"}}); }

} // namespace

// The main window's record actions on a real database, each test starting from a fresh
// RecordsFixture logged in through login().
class TestRecordWiring : public QObject {
    Q_OBJECT
private slots:
    // ---- Attachments pane -------------------------------------------------------------------

    void attachmentsPaneListsThePagesOfTheRow_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::newRow("incoming") << Direction::Incoming;
        QTest::newRow("outgoing") << Direction::Outgoing;
    }
    void attachmentsPaneListsThePagesOfTheRow()
    {
        QFETCH(Direction, direction);
        RecordsFixture f;
        // Row 1 has pages, row 2 has archive number "0", and row 3 has a number with no pages yet;
        // the later steps select them by row index.
        f.add(direction, 2011, 1, {{"ArsivNo", "201103051"}});
        f.add(direction, 2011, 2, {{"ArsivNo", "0"}});
        f.add(direction, 2011, 3, {{"ArsivNo", "201103053"}});
        const struct {
            const char* arsivNo;
            const char* resimNo;
            const char* cinsi;
        } stored[] = {{"201103051", "2", "DİLEKÇE"}, {"0", "1", "YAZI"}, {"201103051", "1", "EK"}};
        for (const auto& p : stored)
            QVERIFY(f.db().append("arsiv", {{"ArsivNo", name(p.arsivNo)}, {"ResimNo", name(p.resimNo)},
                                            {"Cinsi", QString::fromUtf8(p.cinsi)}, {"BaslikKonu", "konu"}, {"Tur", "GELEN"}})
                        .ok());
        QList<PreviewCall> previews;
        kv::test::StandIn preview;
        f.ctx.extensions().showPagePreview = [&](const QString& a, const QString& p, QWidget* parent) {
            previews.append({a, p, parent});
            return preview.make(parent);
        };
        MainWindow& main = f.login();
        main.show();
        // The window must be exposed before the grid geometry and the mouse clicks below mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The tab of the direction is brought forward, so that direction's pane and grid are the
        // ones on screen.
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        DocumentListPanel* list = f.panel(direction);
        const PaneNames names = paneNames(direction);
        auto* pane = kv::test::child<QWidget>(main, names.pane);
        auto* pages = kv::test::child<kv::data::ListSource>(pane, names.pages);
        auto* grid = kv::test::child<QTableView>(pane, names.grid);
        // The pane starts hidden until the record menu item opens it.
        QVERIFY(!pane->isVisible());

        // The first document: its pages in the order they were added, the first current, the list
        // locked.
        showAttachments(main, direction);
        QVERIFY(pane->isVisible());
        // The current document's archive number 201103051 holds two pages.
        QCOMPARE(pages->rowCount(), 2);
        QStringList headings;
        // Headings are taken in visual order, skipping hidden sections, so the check covers which
        // columns show and in what order.
        for (int v = 0; v < grid->horizontalHeader()->count(); ++v) {
            const int logical = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->horizontalHeader()->isSectionHidden(logical))
                headings << pages->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(headings, (QStringList{"Cinsi", "Başlık / Konu"}));
        QCOMPARE(kv::test::currentText(grid, "Cinsi"), QString("DİLEKÇE"));
        // No row numbers in front of the pages.
        QVERIFY(!grid->verticalHeader()->isVisibleTo(pane));
        // The first column starts at x = 0, which a visible row header would push to the right.
        QCOMPARE(grid->visualRect(pages->index(0, pages->fieldIndex("Cinsi"))).left(), 0);
        // While the pane is open, the document list cannot be used.
        QVERIFY(!list->grid()->isEnabled());
        QVERIFY(kv::test::buttonEnabled(pane, names.show));

        // "Evrakı Göster" shows the current page in the preview.
        kv::test::click(pane, names.show);
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].archiveNo, QString("201103051"));
        QCOMPARE(previews[0].pictureNo, QString("2"));
        // The preview gets the archive number and picture number of the current page and the main
        // window as parent.
        QCOMPARE(previews[0].parent, &main);
        // The page preview holds the main window, which re-reads once it has closed.
        QVERIFY(preview.last && preview.last->isVisible() && preview.last->isModal());
        savedMeanwhile(f, direction, 4);
        QCoreApplication::processEvents();
        // The preview is modal, and the list is not re-read while it stays open.
        QCOMPARE(numbers(list), (QList<int>{1, 2, 3}));
        preview.last->close();
        // After the close, the re-read brings in document 4.
        QTRY_COMPARE(numbers(list), (QList<int>{1, 2, 3, 4}));
        QVERIFY(pane->isVisible());
        QCOMPARE(pages->rowCount(), 2); // looked up again with the number the pane took

        // Another page chosen, then shown; a double-click shows the page clicked.
        grid->setCurrentIndex(pages->index(1, pages->fieldIndex("Cinsi")));
        kv::test::click(pane, names.show);
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[1].archiveNo, QString("201103051"));
        QCOMPARE(previews[1].pictureNo, QString("1"));
        preview.last->close();
        const QModelIndex first = pages->index(0, pages->fieldIndex("Cinsi"));
        const QPoint at = grid->visualRect(first).center();
        // The single click makes the first page current before the double click, which must show
        // that page, picture 2.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(previews.size(), 3);
        QCOMPARE(previews[2].pictureNo, QString("2"));
        preview.last->close();

        // "Kapat" frees the list; the pane keeps its number: an activation looks its pages up again.
        kv::test::click(pane, names.close);
        QVERIFY(!pane->isVisible());
        // Closing the pane frees the document list again.
        QVERIFY(list->grid()->isEnabled());
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103051"}, {"ResimNo", "3"}, {"Tur", "GELEN"}}).ok());
        kv::test::comeBackTo(main);
        // The activation looked up the hidden pane's pages again with the number it kept, finding
        // the newly added third page.
        QCOMPARE(pages->rowCount(), 3);

        // Archive number "0": the show button is disabled, whatever pages are stored under it.
        list->setCurrentRow(1);
        showAttachments(main, direction);
        QCOMPARE(pages->rowCount(), 1);
        QVERIFY(!kv::test::buttonEnabled(pane, names.show));

        // A document without pages: an empty grid and an enabled button; pages added meanwhile
        // show after the next activation.
        kv::test::click(pane, names.close);
        // Row index 2 has archive number 201103053, which has no pages yet.
        list->setCurrentRow(2);
        showAttachments(main, direction);
        QCOMPARE(pages->rowCount(), 0);
        QVERIFY(kv::test::buttonEnabled(pane, names.show));
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103053"}, {"ResimNo", "1"}, {"Tur", "GELEN"}}).ok());
        kv::test::comeBackTo(main);
        // The page appended meanwhile appears only after the activation.
        QCOMPARE(pages->rowCount(), 1);
        kv::test::click(pane, names.show);
        QCOMPARE(previews.size(), 4);
        QCOMPARE(previews[3].archiveNo, QString("201103053"));
        QCOMPARE(previews[3].pictureNo, QString("1"));
        preview.last->close();
        // The whole sequence runs without any message.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // ---- Due-date list ----------------------------------------------------------------------

    void dueListButtonStandsInTheIncomingRow()
    {
        RecordsFixture f;
        MainWindow& main = f.login();
        // The due-date button shares its parent with azBTN1, so both stand in the incoming row of
        // controls.
        QCOMPARE(kv::test::child<QWidget>(main, "vadeBTN")->parentWidget(),
                 kv::test::child<QWidget>(main, "azBTN1")->parentWidget());
    }

    // ---- Password frames --------------------------------------------------------------------

    void passingEditOpensTheEditWindow_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::newRow("incoming") << Direction::Incoming;
        QTest::newRow("outgoing") << Direction::Outgoing;
    }
    void passingEditOpensTheEditWindow()
    {
        QFETCH(Direction, direction);
        RecordsFixture f;
        f.add(direction, 2011, 4);
        f.add(direction, 2011, 7);
        // The real registration extensions are installed, so the edit window opened is the
        // program's own.
        kv::registration::installExtensions(f.ctx);
        MainWindow& main = f.login("0", {}, "201"); // a period that the rows' Yil only begins with
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        // Row index 1 holds SiraNo 7.
        f.panel(direction)->setCurrentRow(1);
        // The delete frame is opened first, with a wrong password, so it can be seen to close when
        // the edit frame passes.
        QWidget* deleteFrame = openFrame(main, direction, Frame::Delete, "x");
        QWidget* editFrame = openFrame(main, direction, Frame::Edit, kPassword);
        QVERIFY(deleteFrame->isVisible());
        confirm(main, direction, Frame::Edit);
        // A correct password passes without any message.
        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(!deleteFrame->isVisible());
        // The password box is emptied once it has been used.
        QVERIFY(passwordBox(main, direction, Frame::Edit)->text().isEmpty());
        auto* edit = kv::test::editWindow(f.ctx, direction);
        QVERIFY(edit);
        QVERIFY(edit->isVisible());
        QVERIFY(edit->isModal());
        QCOMPARE(edit->parentWidget(), &main);
        // The row of the list's current row, found in the login's period, for the login's user.
        QCOMPARE(kv::test::child<QLineEdit>(edit, "Text1")->text(), QString("7"));
        QCOMPARE(kv::test::child<QLineEdit>(edit, "xpText1")->text(), QString("AHMET"));
        QVERIFY(editFrame->isVisible()); // until the edit window has closed
        savedMeanwhile(f, direction, 9);
        QCoreApplication::processEvents();
        // The modal edit window holds the list: row 9, saved meanwhile, does not show yet.
        QCOMPARE(numbers(f.panel(direction)), (QList<int>{4, 7}));
        edit->close();
        QTRY_VERIFY(!editFrame->isVisible());
        // Once the edit window has closed, the frame closes and the list is re-read with row 9.
        QTRY_COMPARE(numbers(f.panel(direction)), (QList<int>{4, 7, 9}));
    }

    // ---- Coming back to the main window ------------------------------------------------------

    void listsReadAgainOnComingBack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("register window left open") << "register" << true;
        QTest::newRow("daily register preview left open") << "preview" << true;
        // Leaving for another application and coming back does not re-read the lists.
        QTest::newRow("another application") << "other" << false;
        QTest::newRow("register window, then another application") << "register, other" << false;
        // The only question is the delete question, answered No.
        QTest::newRow("KAYIT SİL question answered No") << "question" << false;
    }
    void listsReadAgainOnComingBack()
    {
        // A document saved meanwhile (elsewhere) shows when the user comes back from another open
        // window of the program; a message box over the main window re-reads nothing.
        QFETCH(QString, from);
        QFETCH(bool, readAgain);
        RecordsFixture f;
        for (int n = 1; n <= 5; ++n)
            f.add(Direction::Incoming, 2011, n);
        // The real register extensions are installed, so "mnuge" opens a RegisterWindow.
        kv::registers::installExtensions(f.ctx);
        MainWindow& main = f.login();
        main.show();
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        DocumentListPanel* list = f.panel(Direction::Incoming);
        // The user has been to a register window and back once already.
        menuItem(main, "mnuge")->trigger();
        QPointer<QWidget> registers = kv::registers::RegisterWindow::instance(f.ctx, Direction::Incoming);
        QTRY_COMPARE(QApplication::activeWindow(), registers.data());
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        // Row index 2, SiraNo 3, is made current; a re-read shows as a move to row 0, SiraNo 1, at
        // the checks below.
        list->setCurrentRow(2);
        auto savedMeanwhile = [&] { f.add(Direction::Incoming, 2011, 6); };

        kv::test::OtherApplication other;
        if (from == "register" || from == "preview") {
            if (from == "register") {
                registers->activateWindow();
            } else {
                kv::test::click(&main, "MyButton6");
                kv::test::click(&main, "MyButton9");
                list->setCurrentRow(2);
            }
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &main);
            // The program window that took the activation is kept, so it can be checked to remain
            // open after the main window comes back.
            QPointer<QWidget> opened = QApplication::activeWindow();
            savedMeanwhile();
            main.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &main);
            QVERIFY(opened && opened->isVisible());
        } else if (from.endsWith("other")) {
            // In the "register, other" case the register window is active before the other
            // application takes over, and the return from there must still re-read nothing.
            if (from.startsWith("register")) {
                registers->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), registers.data());
            }
            QVERIFY(other.activate());
            savedMeanwhile();
            // backTo is expected to succeed in making the main window active again.
            QVERIFY(other.backTo(&main));
        } else {
            // The step runs while the delete question is open: a real message box over the main
            // window takes the activation, a row is saved, and the main window is activated again,
            // which must not re-read.
            f.prompter.onQuestion = [&] {
                QMessageBox box(QMessageBox::Question, QStringLiteral("KAYIT SİL"), QStringLiteral("3"),
                                QMessageBox::Yes | QMessageBox::No, &main);
                box.show();
                box.activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), &box);
                savedMeanwhile();
                box.close();
                main.activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), &main);
            };
            openFrame(main, Direction::Incoming, Frame::Delete, kPassword);
            // No is queued for the delete question, so nothing is deleted.
            f.prompter.answers.enqueue(MsgAnswer::No);
            confirm(main, Direction::Incoming, Frame::Delete);
            QCOMPARE(f.prompter.shown.size(), 1);
            QCOMPARE(f.prompter.lastTitle(), QString("KAYIT SİL"));
        }
        // A re-read gives six rows with the current row back at 0 (SiraNo 1); otherwise there are
        // five rows and row 2 (SiraNo 3) stays current.
        QCOMPARE(numbers(list), readAgain ? (QList<int>{1, 2, 3, 4, 5, 6}) : (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(list->currentRow(), readAgain ? 0 : 2);
        QCOMPARE(list->currentValue("SiraNo").toString(), readAgain ? QString("1") : QString("3"));
    }

    // ---- Deletion ---------------------------------------------------------------------------

    void deleteInsideALongSearchResult()
    {
        RecordsFixture f;
        // The 320 rows go in under one transaction.
        QVERIFY(f.db().begin().ok());
        for (int n = 1; n <= 320; ++n)
            f.add(Direction::Incoming, 2011, n, {{"Ozu", n % 16 == 0 ? "BAŞKA" : "ARANAN KONU"}});
        QVERIFY(f.db().commit().ok());
        MainWindow& main = f.login();
        DocumentListPanel* list = f.panel(Direction::Incoming);
        kv::test::choose(kv::test::child<QComboBox>(main, "xpCombo2"), "ÖZETİ");
        // The lower-case search text is expected to match the upper-case summaries.
        kv::test::child<QLineEdit>(main, "arat4")->setText("aranan");
        // Fewer than the 300 matches are loaded at this point: the grid reads rows as it needs
        // them.
        QVERIFY(list->list()->rowCount() < 300); // read as the grid needs it
        // Rows 1 to 15 all match, so row index 9 is SiraNo 10.
        list->setCurrentRow(9); // SiraNo 10
        // The chosen row's id is kept, so the check below does not depend on what the list shows.
        const qint64 chosen = list->currentValue("id").toLongLong();
        openFrame(main, Direction::Incoming, Frame::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        confirm(main, Direction::Incoming, Frame::Delete);

        QCOMPARE(f.t.count("evrgelen"), 319);
        QVERIFY(f.db().select({"SELECT id FROM evrgelen WHERE id = ?", {chosen}}).empty());
        // Still the search, without the row, its true last row current.
        QCOMPARE(list->list()->rowCount(), 299);
        QCOMPARE(list->currentRow(), 298);
        // The last matching row is 319, since 320 is a multiple of 16 and does not match.
        QCOMPARE(list->currentValue("SiraNo").toString(), QString("319"));
        QCOMPARE(kv::test::child<QLineEdit>(main, "arat4")->text(), QString("aranan"));
        QVERIFY(!numbers(list).contains(16));
        QVERIFY(!numbers(list).contains(10));
    }

    void theChosenRowIsDeletedWhateverTheListShowsMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("order turned round") << "sort";
        QTest::newRow("rows added in front, refreshed") << "insert";
        QTest::newRow("window activated") << "activate";
    }
    void theChosenRowIsDeletedWhateverTheListShowsMeanwhile()
    {
        QFETCH(QString, meanwhile);
        RecordsFixture f;
        for (int n = 1; n <= 5; ++n)
            f.add(Direction::Incoming, 2011, n);
        MainWindow& main = f.login();
        DocumentListPanel* list = f.panel(Direction::Incoming);
        list->setCurrentRow(2); // SiraNo 3
        // While the delete question is open, the list changes and row 0 becomes current; the row
        // deleted must still be the one chosen before the question.
        f.prompter.onQuestion = [&] {
            if (meanwhile == "sort") {
                // Highest first, so row 0 becomes SiraNo 5.
                kv::test::click(&main, "zaBTN1"); // highest first
            } else if (meanwhile == "insert") {
                // The existing rows are renumbered 11 to 15, and three new rows take the numbers 1
                // to 3, so after the refresh SiraNo 3 names a different document.
                f.db().exec({"UPDATE evrgelen SET SiraNo = SiraNo + 10", {}});
                for (int n = 1; n <= 3; ++n)
                    f.add(Direction::Incoming, 2011, n, {{"Ozu", QString("yeni %1").arg(n)}});
                list->refresh();
            } else {
                kv::test::comeBackTo(main);
            }
            list->setCurrentRow(0);
        };
        openFrame(main, Direction::Incoming, Frame::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        confirm(main, Direction::Incoming, Frame::Delete);
        // The question text begins with the chosen row's number, 3.
        QVERIFY(f.prompter.shown[0].text.startsWith("3\n\n"));
        QList<QString> left;
        // The rows left are checked by their summaries, which the renumbering in the insert case
        // leaves alone.
        for (const QVariantMap& row : kv::test::documentRows(f.db(), Direction::Incoming))
            left << row.value("Ozu").toString();
        QVERIFY(!left.contains("konu 3"));
        // Five rows less one, or with the three new rows, eight less one.
        QCOMPARE(left.size(), meanwhile == "insert" ? 7 : 4);
        // After the deletion the list's last row is current.
        QCOMPARE(list->currentRow(), list->list()->rowCount() - 1);
    }

    // ---- Barcode label ----------------------------------------------------------------------

    void barcodeLabelFromTheCurrentRow_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::newRow("incoming") << Direction::Incoming;
        QTest::newRow("outgoing") << Direction::Outgoing;
    }
    void barcodeLabelFromTheCurrentRow()
    {
        QFETCH(Direction, direction);
        RecordsFixture f;
        QVERIFY(kv::data::setSetting(f.db(), "kurumismi", "ÖRNEK BELEDİYESİ").ok());
        f.add(direction, 2011, 6);
        // The counterparty field's name depends on the direction's table, so the same values fill
        // either table.
        f.add(direction, 2011, 7,
              {{kv::core::directionTable(direction).counterpartyFieldName(), "VALİLİK"},
               {"GirisTarih", "2011-03-05"}, {"x", "10:20"}, {"DosyaNo", "RESMİ"}, {"Eki", "2"}, {"Ozu", "KONU"},
               {"NereyeAitOldugu", "MALİ İŞLER"}, {"No", "B.01"}, {"BelgeTarihi", "2011-03-01"}, {"barkod", "050320117"}});
        QList<LabelValues> labels;
        kv::test::StandIn preview;
        f.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget* parent) {
            labels << r;
            return preview.make(parent);
        };
        MainWindow& main = f.login();
        // Row index 1 is SiraNo 7, the row with the full set of fields.
        f.panel(direction)->setCurrentRow(1);
        const char* item = kv::core::isIncoming(direction) ? "dby" : "dbys";
        menuItem(main, item)->trigger();
        QCOMPARE(labels.size(), 1);
        const LabelValues& r = labels[0];
        QCOMPARE(r.direction, direction);
        QCOMPARE(r.institution, QString("ÖRNEK BELEDİYESİ"));
        QCOMPARE(r.counterparty, QString("VALİLİK"));
        QCOMPARE(r.sequenceNo, QString("7"));
        // The stored date 2011-03-05 is written day first with dots.
        QCOMPARE(r.entryDate, QString("05.03.2011"));
        QCOMPARE(r.entryTime, QString("10:20"));
        QCOMPARE(r.summary, QString("KONU"));
        QCOMPARE(r.department, QString("MALİ İŞLER"));
        QCOMPARE(r.attachments, QString("2"));
        QCOMPARE(r.kind, QString("RESMİ"));
        QCOMPARE(r.barcode, QString("050320117"));
        // Only an incoming label carries the document line, document date first: 2011-03-01 and
        // B.01 give "01.03.2011-B.01".
        QCOMPARE(r.documentLine, kv::core::isIncoming(direction) ? QString("01.03.2011-B.01") : QString());
        // The label's preview holds the main window, which re-reads once it has closed.
        QVERIFY(preview.last && preview.last->isVisible() && preview.last->isModal());
        QCOMPARE(preview.last->parentWidget(), &main);
        savedMeanwhile(f, direction, 9);
        QCoreApplication::processEvents();
        // The modal label preview holds the list: row 9 does not show yet.
        QCOMPARE(numbers(f.panel(direction)), (QList<int>{6, 7}));
        preview.last->close();
        QTRY_COMPARE(numbers(f.panel(direction)), (QList<int>{6, 7, 9}));

        // A department user prints no labels, however the item is reached.
        RecordsFixture readOnly;
        readOnly.add(direction, 2011, 1);
        QList<LabelValues> none;
        readOnly.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { none << r; return nullptr; };
        MainWindow& ro = readOnly.login("3");
        QAction* roItem = menuItem(ro, item);
        QVERIFY(!roItem->isEnabled());
        // Emitting triggered directly goes round the disabled item; the label function must still
        // not be reached.
        emit roItem->triggered();
        QVERIFY(none.isEmpty());
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void entryWindowLabelsWriteNumberThenDate()
    {
        RecordsFixture f;
        QList<LabelValues> labels;
        f.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { labels << r; return nullptr; };
        MainWindow& main = f.login();
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            kv::test::click(&main, d == Direction::Incoming ? "MyButton2" : "MyButton1");
            auto* w = kv::test::entryWindow(f.ctx, d);
            QVERIFY(w);
            kv::test::child<QLineEdit>(w, "Text7")->setText("B.01");
            kv::test::child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 3, 1));
            // yazdir asks the entry window for a label of what has been typed, without saving.
            kv::test::click(w, "yazdir");
            w->close();
            // The closed window is deleted before the next direction opens its own.
            kv::test::flushDeletes();
        }
        QCOMPARE(labels.size(), 2);
        // From the entry window the incoming line reads number first, then the date, with " - "
        // between, unlike the list's date-first line; the outgoing label has none.
        QCOMPARE(labels[0].documentLine, QString("B.01 - 01.03.2011"));
        QCOMPARE(labels[1].documentLine, QString());
    }

    // ---- Today's documents and the daily register -------------------------------------------

    void todayButtonsAndTheDailyRegister()
    {
        RecordsFixture f;
        QVERIFY(kv::data::setSetting(f.db(), "kurumismi", "ÖRNEK").ok());
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            // Per direction: rows 2 and 1 fall on 5 March in different departments, row 3 on the
            // day before and row 4 on the day after.
            f.add(d, 2011, 2, {{"GirisTarih", "2011-03-05"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
            f.add(d, 2011, 1, {{"GirisTarih", "2011-03-05"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}});
            f.add(d, 2011, 3, {{"GirisTarih", "2011-03-04"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
            f.add(d, 2011, 4, {{"GirisTarih", "2011-03-06"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        }
        QList<RegisterRequest> requests;
        f.ctx.extensions().previewRegister = [&](const RegisterRequest& r, QWidget*) -> QWidget* {
            requests << r;
            return nullptr;
        };
        // The department "MALİ" keeps the "MALİ İŞLER" rows and leaves out the "YAZI İŞLERİ" row,
        // as the expected lists show.
        MainWindow& main = f.login("0", "MALİ");
        // The day is the one the window took when it loaded, also past midnight.
        f.s.clock.time = QDateTime(QDate(2011, 3, 6), QTime(0, 5));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Today's buttons and print buttons: MyButton6 / MyButton9 incoming, MyButton7 / MyButton8
        // outgoing.
        vrbutton* inToday = kv::test::button(&main, "MyButton6");
        vrbutton* inPrint = kv::test::button(&main, "MyButton9");
        vrbutton* outToday = kv::test::button(&main, "MyButton7");
        vrbutton* outPrint = kv::test::button(&main, "MyButton8");
        QComboBox* size = kv::test::child<QComboBox>(main, "TextSize");
        QCOMPARE(inToday->Caption(), QString("Bugün Gelen Evraklar"));
        QCOMPARE(inPrint->Caption(), QString(" Yazdır"));
        QCOMPARE(outToday->Caption(), QString("Bugün Giden Evraklar"));
        QCOMPARE(outPrint->Caption(), QString(" Yazdır"));
        QVERIFY(inToday->isVisible());
        QVERIFY(!inPrint->isVisibleTo(&main));
        QVERIFY(!size->isVisible());

        kv::test::click(inToday);
        // Only row 2 is from 5 March and of the login's department; row 4, dated the clock's new
        // day, stays out.
        QCOMPARE(numbers(f.panel(Direction::Incoming)), QList<int>{2});
        // The today button gives way to its print button, and the font-size chooser appears, set
        // to 6.
        QVERIFY(!inToday->isVisibleTo(&main));
        QVERIFY(inPrint->isVisible());
        QVERIFY(inPrint->isEnabled());
        QVERIFY(size->isVisible());
        QCOMPARE(size->currentText(), QString("6"));

        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
        kv::test::click(outToday);
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), QList<int>{2});
        // An activation brings the default lists back; the buttons keep their state.
        kv::test::comeBackTo(main);
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), (QList<int>{2, 3, 4}));
        // The outgoing print button is still in place after the lists were re-read.
        QVERIFY(outPrint->isVisibleTo(&main));

        size->setCurrentText("9");
        kv::test::click(outPrint);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].direction, Direction::Outgoing);
        // The request's statement is run against the database and must select row 2 only.
        QCOMPARE(rowsOf(f.db(), requests[0].statement), QList<int>{2});
        // The subtitle is the day the window loaded, not the clock's new one.
        QCOMPARE(requests[0].subtitle, QString("05.03.2011"));
        QCOMPARE(requests[0].institution, QString("ÖRNEK"));
        QCOMPARE(requests[0].fontSize, 9);
        // The daily register opens without being modal.
        QVERIFY(!requests[0].modal);
        QVERIFY(outToday->isVisibleTo(&main));
        QVERIFY(!outPrint->isVisibleTo(&main));
        // After printing, the outgoing buttons return to their starting state and the shared
        // chooser hides.
        QVERIFY(!size->isVisibleTo(&main));
        // The other tab stays narrowed and prints with the size chosen last.
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(0);
        QVERIFY(inPrint->isVisibleTo(&main));
        // The incoming tab's print button still shows, but the chooser stays hidden, as it was
        // hidden when the outgoing print ran.
        QVERIFY(!size->isVisibleTo(&main));
        kv::test::click(inPrint);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].direction, Direction::Incoming);
        // The incoming print uses 9, the size chosen on the other tab.
        QCOMPARE(requests[1].fontSize, 9);
    }

    // ---- Texts that fit ----------------------------------------------------------------------

    // Every date (dd.mm.yyyy) and entry time of the lists shows whole at the column widths of the
    // stored layouts, in the list's own font: the text's width plus the margins the style keeps on
    // both sides of a cell's text fits within the cell.
    void datesAndTimesShowWhole_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("heading");
        // 3 lists by 3 headings, the due day, then 3 more lists by 2 headings: 16 rows.
        for (const char* list : {"incoming", "outgoing", "due"})
            for (const char* heading : {"Giriş Tarihi", "Giriş Saati", "Belge Tarihi"})
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(list, QString::fromUtf8(heading))))
                    << list << QString::fromUtf8(heading);
        QTest::newRow("incoming / Vade Günü") << "incoming" << "Vade Günü";
        for (const char* list : {"incoming register", "outgoing register", "report"})
            for (const char* heading : {"Giriş Tarihi", "Belge Tarihi"})
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(list, QString::fromUtf8(heading))))
                    << list << QString::fromUtf8(heading);
    }
    void datesAndTimesShowWhole()
    {
        QFETCH(QString, list);
        QFETCH(QString, heading);
        RecordsFixture f;
        const QDate today(2026, 11, 28);
        f.s.clock.time = QDateTime(today, QTime(9, 0));
        for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
            QVariantMap fields{{"GirisTarih", "2026-11-28"}, {"GirisTarih2", "20261128"}, {"Ay", 11},
                               {"BelgeTarihi", "2026-11-30"}, {"x", "23:58:08"}};
            // Only incoming documents carry due fields; the due list and the "Vade Günü" column
            // read them.
            if (d == Direction::Incoming) {
                fields["Vade"] = "2";
                fields["VadeGunu"] = "30.11.2026";
                fields["VadeGunu2"] = "20261130";
            }
            f.add(d, 2026, 1, fields);
        }
        // The period 2026 matches the rows' year, so both lists hold their row.
        MainWindow& main = f.login("0", {}, "2026");
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QAbstractItemView* view = nullptr;
        if (list == "incoming" || list == "due") {
            kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(0);
            // The due list is shown in the incoming panel's grid once "vge" has been triggered.
            if (list == "due")
                kv::test::child<QAction>(main, "vge")->trigger();
            view = f.panel(Direction::Incoming)->grid();
        } else if (list == "outgoing") {
            kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
            view = f.panel(Direction::Outgoing)->grid();
        } else if (list == "report") {
            // The list and its button (ListView1Text) are stored hidden; shown here to be used.
            view = kv::test::child<QTreeWidget>(main, "ListView2");
            view->show();
            kv::test::button(&main, "ListView1Text")->show();
            kv::test::click(&main, "ListView1Text");
        } else {
            // A register window preset for the direction and period, run for today's date, lists
            // its rows in ListView2.
            auto* w = kv::registers::RegisterWindow::preset(
                f.ctx, list.startsWith("incoming") ? Direction::Incoming : Direction::Outgoing, "2026", {});
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            kv::test::child<QDateEdit>(w, "ilk2")->setDate(today);
            kv::test::click(w, "cmdCRep1");
            view = kv::test::child<QTreeView>(w, "ListView2");
        }
        QAbstractItemModel* model = view->model();
        // Each list is expected to hold the single row of its direction.
        QCOMPARE(model->rowCount(), 1);
        int column = -1;
        // The column is found by its heading text; -1 left means the heading is not present, and
        // the check below fails naming it.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == heading)
                column = c;
        QVERIFY2(column >= 0, qPrintable(heading));
        const QModelIndex cell = model->index(0, column);
        const QString text = cell.data().toString();
        QVERIFY(text == "28.11.2026" || text == "30.11.2026" || text == "23:58:08");
        // The style elides a cell's text whose fractional width exceeds the room between the margins:
        // measure as it does, not in whole pixels.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // For example, with a focus frame margin of 2, margin is 3; a text 61.3 px wide rounds up
        // to 62, plus 6, so it needs 68 px, which must not exceed the cell's width.
        const int needed = int(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text))) + 2 * margin;
        const int width = view->visualRect(cell).width();
        QVERIFY2(needed <= width, qPrintable(QStringLiteral("\"%1\" needs %2 px, the cell is %3 px wide (%4)")
                                                 .arg(text).arg(needed).arg(width).arg(QFontInfo(view->font()).family())));
    }

    // ---- Frames -----------------------------------------------------------------------------

    // Screen readers announce each panel of the main window with the caption its frame shows.
    void framesAnnouncedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("caption");
        QTest::newRow("incoming edit") << "Frame3Panel" << "GELEN EVRAK DİKKAT !!";
        QTest::newRow("outgoing delete") << "Frame1Panel" << "GİDEN EVRAK DİKKAT !!";
        QTest::newRow("days") << "VadePanel" << "X Gün Sonra Vadesi Gelecek Evraklar";
        QTest::newRow("incoming attachments") << "GLNeklerPanel" << "GELEN EVRAK EKLERİ";
        QTest::newRow("outgoing attachments") << "GDNeklerPanel" << "GİDEN EVRAK EKLERİ";
    }
    void framesAnnouncedByTheirCaptions()
    {
        QFETCH(QString, panel);
        QFETCH(QString, caption);
        RecordsFixture f;
        MainWindow& main = f.login();
        // The panel is looked up by its FrameProwlex object name, which differs from the name of
        // the frame around it.
        auto* frame = main.findChild<FrameProwlex*>(panel);
        QVERIFY2(frame, qPrintable(panel));
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(frame);
        QVERIFY(group);
        // Each panel is announced as a group, named by its caption, with its controls as the
        // group's children.
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), caption);
        // The controls on the panel are the group's own.
        QVERIFY(group->childCount() > 0);
    }
};

QTEST_MAIN(TestRecordWiring)
#include "tst_recordwiring.moc"
