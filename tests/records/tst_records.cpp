// The main window's record actions on a real database: the attachments panes, the due-date list, the
// password frames of editing and deleting, the barcode label of a row, today's documents with the
// daily register, and the report-style list.
#include "data/listsource.h"
#include "data/settings.h"
#include "records/attachmentspane.h"
#include "records/duedatelist.h"
#include "records/passwordframe.h"
#include "records/recordactions.h"
#include "records/reportlist.h"
#include "records/todaydocuments.h"
#include "recordfixture.h"
#include "support/child.h"
#include "support/locker.h"
#include "support/standin.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registers/registerwindow.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/stripes.h"

#include "frameprowlex.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using kv::test::child;
using namespace kv::test::records;
using kv::records::PasswordPurpose;
using kv::core::LabelValues;
using kv::core::RegisterRequest;

Q_DECLARE_METATYPE(PasswordPurpose)

namespace {

struct PreviewCall {
    QString archiveNo;
    QString pictureNo;
    QWidget* parent;
};

QAction* menuItem(MainWindow& main, Direction d, const char* name)
{
    return kv::test::listPanel(main, d)->menuAction(QString::fromLatin1(name));
}

kv::records::PasswordFrame* frameOf(MainWindow& main, Direction d, PasswordPurpose purpose)
{
    auto* actions = main.recordActions(d);
    return purpose == PasswordPurpose::Edit ? actions->editFrame() : actions->deleteFrame();
}

// Opens a password frame through its record menu item and types `password` into it.
kv::records::PasswordFrame* openFrame(MainWindow& main, Direction d, PasswordPurpose purpose, const QString& password)
{
    const bool in = kv::core::isIncoming(d);
    const char* item = purpose == PasswordPurpose::Edit ? (in ? "dz1" : "dz2") : (in ? "sil1" : "sil2");
    menuItem(main, d, item)->trigger();
    auto* frame = frameOf(main, d, purpose);
    frame->passwordBox()->setText(password);
    return frame;
}

QList<int> rowsOf(kv::data::Database& db, const kv::data::Statement& st)
{
    QList<int> out;
    for (const QVariantMap& row : db.select(st))
        out << row.value("SiraNo").toInt();
    return out;
}

// The colour in the middle of row `row` of a report-style list, at the right end of its fourth
// column ("Eki", whose texts are short).
QColor bandColour(QTreeWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    const QImage shot = list->viewport()->grab().toImage();
    const int x = list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3) - 3;
    return shot.pixelColor(x, r.center().y());
}

} // namespace

class TestRecords : public QObject {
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
        f.add(direction, 2011, 1, {{"ArsivNo", "201103051"}});
        f.add(direction, 2011, 2, {{"ArsivNo", "0"}});
        f.add(direction, 2011, 3, {{"ArsivNo", "201103053"}});
        const struct {
            const char* arsivNo;
            const char* resimNo;
            const char* cinsi;
        } pages[] = {{"201103051", "2", "DİLEKÇE"}, {"0", "1", "YAZI"}, {"201103051", "1", "EK"}};
        for (const auto& p : pages)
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
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        DocumentListPanel* list = f.panel(direction);
        auto* pane = main.recordActions(direction)->attachmentsPane();
        QCOMPARE(pane->objectName(), kv::core::isIncoming(direction) ? QString("GLNeklerFRM") : QString("GDNeklerFRM"));
        QVERIFY(!pane->isVisible());

        // The first document: its pages in the order they were added, the list locked.
        menuItem(main, direction, kv::core::isIncoming(direction) ? "ekler1" : "ekler2")->trigger();
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->txtArsivNo(), QString("201103051"));
        QCOMPARE(pane->pages()->rowCount(), 2);
        QCOMPARE(pane->txtResimNo(), QString("2"));
        QStringList headings;
        for (int v = 0; v < pane->pageGrid()->horizontalHeader()->count(); ++v) {
            const int logical = pane->pageGrid()->horizontalHeader()->logicalIndex(v);
            if (!pane->pageGrid()->horizontalHeader()->isSectionHidden(logical))
                headings << pane->pages()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(headings, (QStringList{"Cinsi", "Başlık / Konu"}));
        // No row numbers in front of the pages.
        QVERIFY(!pane->pageGrid()->verticalHeader()->isVisibleTo(pane));
        QCOMPARE(pane->pageGrid()->visualRect(pane->pages()->index(0, pane->pages()->fieldIndex("Cinsi"))).left(), 0);
        QVERIFY(!list->grid()->isEnabled());
        QVERIFY(kv::ui::buttonEnabled(pane->showButton()));

        // Another page chosen, then shown; a double-click shows the page clicked.
        QSignalSpy activations(&main, &MainWindow::reloadLists);
        pane->pageGrid()->setCurrentIndex(pane->pages()->index(1, pane->pages()->fieldIndex("Cinsi")));
        kv::ui::clickButton(pane->showButton());
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].archiveNo, QString("201103051"));
        QCOMPARE(previews[0].pictureNo, QString("1"));
        QCOMPARE(previews[0].parent, &main);
        // The page preview holds the main window, which re-reads once it has closed.
        QVERIFY(preview.last && preview.last->isVisible() && preview.last->isModal());
        QCoreApplication::processEvents();
        QCOMPARE(activations.size(), 0);
        preview.last->close();
        QTRY_COMPARE(activations.size(), 1);
        QVERIFY(pane->isVisible());
        const QModelIndex first = pane->pages()->index(0, pane->pages()->fieldIndex("Cinsi"));
        const QPoint at = pane->pageGrid()->visualRect(first).center();
        QTest::mouseClick(pane->pageGrid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pane->pageGrid()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[1].pictureNo, QString("2"));
        preview.last->close();

        // "Kapat" frees the list; the pane keeps its number.
        kv::ui::clickButton(pane->closeButton());
        QVERIFY(!pane->isVisible());
        QVERIFY(list->grid()->isEnabled());
        QCOMPARE(pane->txtArsivNo(), QString("201103051"));

        // Archive number "0": the show button is disabled, whatever pages are stored under it.
        list->setCurrentRow(1);
        main.recordActions(direction)->showAttachments();
        QCOMPARE(pane->txtArsivNo(), QString("0"));
        QCOMPARE(pane->pages()->rowCount(), 1);
        QVERIFY(!kv::ui::buttonEnabled(pane->showButton()));
        kv::ui::clickButton(pane->showButton());
        QCOMPARE(previews.size(), 2);

        // A document without pages: an empty grid and an enabled button; pages added meanwhile
        // show after the next activation.
        kv::ui::clickButton(pane->closeButton());
        list->setCurrentRow(2);
        main.recordActions(direction)->showAttachments();
        QCOMPARE(pane->pages()->rowCount(), 0);
        QVERIFY(kv::ui::buttonEnabled(pane->showButton()));
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103053"}, {"ResimNo", "1"}, {"Tur", "GELEN"}}).ok());
        main.activate();
        QCOMPARE(pane->pages()->rowCount(), 1);
        QCOMPARE(pane->txtArsivNo(), QString("201103053"));

        // Without the archive's preview in the build the button does nothing.
        f.ctx.extensions().showPagePreview = {};
        kv::ui::clickButton(pane->showButton());
        QCOMPARE(previews.size(), 2);
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // A look-up that meets a lock held by another program shows no message: the pane opens with
    // what could be read (here nothing), and the next look-up lists the pages again.
    void attachmentsLookupIgnoresALockedFile()
    {
        RecordsFixture f;
        f.add(Direction::Incoming, 2011, 1, {{"ArsivNo", "201103051"}});
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103051"}, {"ResimNo", "1"}, {"Tur", "GELEN"}}).ok());
        MainWindow& main = f.login();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* pane = main.recordActions(Direction::Incoming)->attachmentsPane();
        kv::test::setLockWait(f.db(), 50);
        {
            kv::test::FileLocker locker(f.t.path(), kv::test::FileLocker::Exclusive);
            QVERIFY(locker.locked());
            menuItem(main, Direction::Incoming, "ekler1")->trigger();
            QVERIFY(pane->isVisible());
            QCOMPARE(pane->pages()->rowCount(), 0);
            QCOMPARE(f.prompter.shown.size(), 0);
        }
        pane->lookup();
        QCOMPARE(pane->pages()->rowCount(), 1);
        QCOMPARE(f.prompter.shown.size(), 0);
    }

    // ---- Due-date list ----------------------------------------------------------------------

    void dueListFromTheMenuAndTheDaysFrame()
    {
        RecordsFixture f;
        f.s.clock.time = QDateTime(QDate(2024, 3, 28), QTime(9, 0));
        const struct {
            int sira;
            const char* due;
        } docs[] = {{1, "20240327"}, {2, "20240328"}, {3, "20240402"}, {4, "20240403"}, {5, "20240330"}, {6, ""}};
        for (const auto& d : docs)
            f.add(Direction::Incoming, 2024, d.sira, {{"VadeGunu2", name(d.due)}, {"GirisTarih", "2024-03-01"}});
        MainWindow& main = f.login("0", {}, "2024");
        kv::records::DueDateList* due = main.dueDateList();
        DocumentListPanel* list = f.panel(Direction::Incoming);
        QCOMPARE(kv::ui::buttonCaption(due->button()), QString(" Vadesi Gelenler"));
        QCOMPARE(kv::ui::buttonToolTip(due->button()), QString("Vadesi Gelen Evrakları Göster"));
        QCOMPARE(due->button()->parentWidget(), list->ascendingButton()->parentWidget()); // in the incoming row

        // "Vadesi Gelen Evraklar" right after the window loads: five days ahead.
        QVERIFY(!due->daysFrame()->isVisible());
        due->menuItem("vge")->trigger();
        QCOMPARE(due->txtTarih(), QString("20240328"));
        QCOMPARE(due->Text7(), QString("20240402"));
        QCOMPARE(numbers(list), (QList<int>{2, 3, 5}));

        // The days frame: "0" lists today's; the frame stays open.
        due->menuItem("xgun")->trigger();
        QVERIFY(due->daysFrame()->isVisibleTo(&main));
        QCOMPARE(due->daysBox()->text(), QString("5"));
        due->daysBox()->setText("0");
        kv::ui::clickButton(due->listButton());
        QCOMPARE(numbers(list), QList<int>{2});
        QVERIFY(due->daysFrame()->isVisibleTo(&main));
        due->daysBox()->setText("abc");
        due->menuItem("vge")->trigger(); // the menu item takes the number in the box, too
        QCOMPARE(numbers(list), QList<int>{2});

        // A refresh runs the same query with the bounds it was built with, also on another day.
        due->daysBox()->setText("2");
        kv::ui::clickButton(due->listButton());
        QCOMPARE(numbers(list), (QList<int>{2, 5}));
        f.s.clock.time = QDateTime(QDate(2024, 3, 31), QTime(9, 0));
        f.db().exec({"UPDATE evrgelen SET VadeGunu2 = '20240329' WHERE SiraNo = 4", {}});
        kv::ui::clickButton(list->refreshButton());
        QCOMPARE(numbers(list), (QList<int>{2, 4, 5}));

        // "KAPAT" hides the frame and puts the number back.
        kv::ui::clickButton(due->closeButton());
        QVERIFY(!due->daysFrame()->isVisibleTo(&main));
        QCOMPARE(due->daysBox()->text(), QString("5"));
    }

    void dueListOfADepartmentUser()
    {
        RecordsFixture f;
        f.s.clock.time = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        f.add(Direction::Incoming, 2024, 1, {{"VadeGunu2", "20240306"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2024, 2, {{"VadeGunu2", "20240302"}, {"NereyeAitOldugu", "YAZI İŞLERİ"}});
        f.add(Direction::Incoming, 2024, 3, {{"VadeGunu2", "20240307"}, {"NereyeAitOldugu", "MALİ İŞLER"}});
        MainWindow& main = f.login("3", "MALİ İŞLER", "2024");
        main.dueDateList()->listDue();
        QCOMPARE(main.dueDateList()->Text7(), QString("20240306"));
        QCOMPARE(numbers(f.panel(Direction::Incoming)), QList<int>{1});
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
        RecordsFixture f;
        f.add(direction, 2011, 1);
        MainWindow& main = f.login("0", {}, "2011", hashed ? QString() : kPassword);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        auto* frame = openFrame(main, direction, purpose, typed);
        QCOMPARE(frame->objectName(), frameName);
        QCOMPARE(frame->passwordBox()->objectName(), boxName);
        QCOMPARE(frame->findChild<FrameProwlex*>()->caption(), caption);
        QCOMPARE(frame->prompt()->buddy(), frame->passwordBox());
        QCOMPARE(frame->passwordBox()->echoMode(), QLineEdit::Password);
        QVERIFY(frame->isVisible());
        QTRY_VERIFY(frame->passwordBox()->hasFocus());

        kv::ui::clickButton(frame->okButton());
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, MsgIcon::None);
        QCOMPARE(f.prompter.shown[0].title, QString("Giriş"));
        QCOMPARE(f.prompter.shown[0].text, QString("Girdiğiniz Şifre Yanlış !"));
        QCOMPARE(f.prompter.shown[0].buttons, MsgButtons::Ok);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->passwordBox()->selectedText(), typed);
        QTRY_VERIFY(frame->passwordBox()->hasFocus());
        QCOMPARE(f.t.count(kv::core::directionTable(direction).documentTableName()), 1);
        QVERIFY(!kv::registration::EditWindow::instance(f.ctx, direction));

        // "KAPAT" hides it; the same item shows it again with what was typed.
        kv::ui::clickButton(frame->closeButton());
        QVERIFY(!frame->isVisible());
        openFrame(main, direction, purpose, frame->passwordBox()->text());
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->passwordBox()->text(), typed);
    }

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
        MainWindow& main = f.login("0", {}, "201"); // a period that the rows' Yil only begins with
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        f.panel(direction)->setCurrentRow(1);
        auto* deleteFrame = openFrame(main, direction, PasswordPurpose::Delete, "x");
        auto* editFrame = openFrame(main, direction, PasswordPurpose::Edit, kPassword);
        QVERIFY(deleteFrame->isVisible());
        QSignalSpy activations(&main, &MainWindow::reloadLists);
        kv::ui::clickButton(editFrame->okButton());
        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(!deleteFrame->isVisible());
        QVERIFY(editFrame->passwordBox()->text().isEmpty());
        auto* edit = kv::registration::EditWindow::instance(f.ctx, direction);
        QVERIFY(edit);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->Text12, QString("7"));
        QCOMPARE(edit->txtYear, QString("201"));
        QCOMPARE(edit->Text13(), QString("1"));
        QCOMPARE(child<QLineEdit>(edit, "xpText1")->text(), QString("AHMET"));
        QVERIFY(editFrame->isVisible()); // until the edit window has closed
        edit->close();
        QTRY_VERIFY(!editFrame->isVisible());
        QTRY_COMPARE(activations.size(), 1);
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
        RecordsFixture f;
        for (int n = 1; n <= 3; ++n)
            f.add(direction, 2011, n, {{"ArsivNo", QString("20110305%1").arg(n)}});
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103052"}, {"ResimNo", "1"}}).ok());
        MainWindow& main = f.login();
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(kv::core::directionIndex(direction));
        DocumentListPanel* list = f.panel(direction);
        list->setCurrentRow(1);
        auto* frame = openFrame(main, direction, PasswordPurpose::Delete, kPassword);
        f.prompter.answers.enqueue(answer);
        kv::ui::clickButton(frame->okButton());
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].icon, MsgIcon::Question);
        QCOMPARE(f.prompter.shown[0].title, QString("KAYIT SİL"));
        QCOMPARE(f.prompter.shown[0].text, QString("2\n\nSIRA NUMARALI KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
        QCOMPARE(f.prompter.shown[0].buttons, MsgButtons::YesNo);
        QVERIFY(!frame->isVisible());
        QVERIFY(frame->passwordBox()->text().isEmpty());
        QList<int> stored;
        for (const QVariantMap& row : kv::test::documentRows(f.db(), direction))
            stored << row.value("SiraNo").toInt();
        QCOMPARE(stored, left);
        QCOMPARE(numbers(list), left);
        QCOMPARE(f.t.count("arsiv"), 1); // the pages stay
        if (answer == MsgAnswer::Yes)
            QCOMPARE(list->currentRow(), 1); // the last row
    }

    void deleteInsideALongSearchResult()
    {
        RecordsFixture f;
        QVERIFY(f.db().begin().ok());
        for (int n = 1; n <= 320; ++n)
            f.add(Direction::Incoming, 2011, n, {{"Ozu", n % 16 == 0 ? "BAŞKA" : "ARANAN KONU"}});
        QVERIFY(f.db().commit().ok());
        MainWindow& main = f.login();
        DocumentListPanel* list = f.panel(Direction::Incoming);
        list->chooseSearchItem("ÖZETİ");
        list->searchBox("arat4")->setText("aranan");
        QVERIFY(list->list()->rowCount() < 300); // read as the grid needs it
        list->setCurrentRow(9); // SiraNo 10
        const qint64 chosen = list->currentId().toLongLong();
        auto* frame = openFrame(main, Direction::Incoming, PasswordPurpose::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::ui::clickButton(frame->okButton());

        QCOMPARE(f.t.count("evrgelen"), 319);
        QVERIFY(f.db().select({"SELECT id FROM evrgelen WHERE id = ?", {chosen}}).empty());
        // Still the search, without the row, its true last row current.
        QCOMPARE(list->list()->rowCount(), 299);
        QCOMPARE(list->currentRow(), 298);
        QCOMPARE(list->currentSiraNo(), QString("319"));
        QCOMPARE(list->searchBox("arat4")->text(), QString("aranan"));
        QVERIFY(!numbers(list).contains(16));
        QVERIFY(!numbers(list).contains(10));
    }

    void deleteOfTheOnlyRowLeavesAnEmptyList()
    {
        RecordsFixture f;
        f.add(Direction::Outgoing, 2011, 1);
        MainWindow& main = f.login();
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
        auto* frame = openFrame(main, Direction::Outgoing, PasswordPurpose::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::ui::clickButton(frame->okButton());
        QCOMPARE(f.t.count("evrgiden"), 0);
        QCOMPARE(f.panel(Direction::Outgoing)->list()->rowCount(), 0);
        QCOMPARE(f.panel(Direction::Outgoing)->currentRow(), -1);
        QCOMPARE(f.prompter.shown.size(), 1); // the question only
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
        f.prompter.onQuestion = [&] {
            if (meanwhile == "sort") {
                list->sortDescending();
            } else if (meanwhile == "insert") {
                f.db().exec({"UPDATE evrgelen SET SiraNo = SiraNo + 10", {}});
                for (int n = 1; n <= 3; ++n)
                    f.add(Direction::Incoming, 2011, n, {{"Ozu", QString("yeni %1").arg(n)}});
                list->refresh();
            } else {
                main.activate();
            }
            list->setCurrentRow(0);
        };
        auto* frame = openFrame(main, Direction::Incoming, PasswordPurpose::Delete, kPassword);
        f.prompter.answers.enqueue(MsgAnswer::Yes);
        kv::ui::clickButton(frame->okButton());
        QVERIFY(f.prompter.shown[0].text.startsWith("3\n\n"));
        QList<QString> left;
        for (const QVariantMap& row : kv::test::documentRows(f.db(), Direction::Incoming))
            left << row.value("Ozu").toString();
        QVERIFY(!left.contains("konu 3"));
        QCOMPARE(left.size(), meanwhile == "insert" ? 7 : 4);
        QCOMPARE(list->currentRow(), list->list()->rowCount() - 1);
    }

    void confirmationsWithoutARow()
    {
        RecordsFixture f;
        QList<LabelValues> labels;
        f.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { labels << r; return nullptr; };
        MainWindow& main = f.login();
        auto* frame = openFrame(main, Direction::Incoming, PasswordPurpose::Delete, kPassword);
        kv::ui::clickButton(frame->okButton());
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].title, QString("Uyarı!"));
        QCOMPARE(f.prompter.shown[0].text, QString("Listede seçili bir kayıt yok."));
        QVERIFY(!frame->isVisible());
        frame = openFrame(main, Direction::Incoming, PasswordPurpose::Edit, kPassword);
        kv::ui::clickButton(frame->okButton());
        QCOMPARE(f.prompter.shown.size(), 2);
        QVERIFY(!frame->isVisible());
        QVERIFY(!kv::registration::EditWindow::instance(f.ctx, Direction::Incoming));
        menuItem(main, Direction::Incoming, "dby")->trigger();
        QCOMPARE(f.prompter.shown.size(), 3);
        QVERIFY(labels.isEmpty());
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
        f.panel(direction)->setCurrentRow(1);
        QSignalSpy activations(&main, &MainWindow::reloadLists);
        menuItem(main, direction, kv::core::isIncoming(direction) ? "dby" : "dbys")->trigger();
        QCOMPARE(labels.size(), 1);
        const LabelValues& r = labels[0];
        QCOMPARE(r.direction, direction);
        QCOMPARE(r.institution, QString("ÖRNEK BELEDİYESİ"));
        QCOMPARE(r.counterparty, QString("VALİLİK"));
        QCOMPARE(r.sequenceNo, QString("7"));
        QCOMPARE(r.entryDate, QString("05.03.2011"));
        QCOMPARE(r.entryTime, QString("10:20"));
        QCOMPARE(r.summary, QString("KONU"));
        QCOMPARE(r.department, QString("MALİ İŞLER"));
        QCOMPARE(r.attachments, QString("2"));
        QCOMPARE(r.kind, QString("RESMİ"));
        QCOMPARE(r.barcode, QString("050320117"));
        QCOMPARE(r.documentLine, kv::core::isIncoming(direction) ? QString("01.03.2011-B.01") : QString());
        // The label's preview holds the main window, which re-reads once it has closed.
        QVERIFY(preview.last && preview.last->isVisible() && preview.last->isModal());
        QCOMPARE(preview.last->parentWidget(), &main);
        QCoreApplication::processEvents();
        QCOMPARE(activations.size(), 0);
        preview.last->close();
        QTRY_COMPARE(activations.size(), 1);

        // A department user prints no labels; nor does a build without the label layout.
        RecordsFixture readOnly;
        readOnly.add(direction, 2011, 1);
        QList<LabelValues> none;
        readOnly.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { none << r; return nullptr; };
        MainWindow& ro = readOnly.login("3");
        ro.requestRecordAction(direction, kv::app::RecordAction::PrintBarcode);
        QVERIFY(none.isEmpty());
        f.ctx.extensions().printBarcodeLabel = {};
        main.requestRecordAction(direction, kv::app::RecordAction::PrintBarcode);
        QCOMPARE(labels.size(), 1);
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void entryWindowLabelsWriteNumberThenDate()
    {
        RecordsFixture f;
        QList<LabelValues> labels;
        f.ctx.extensions().printBarcodeLabel = [&](const LabelValues& r, QWidget*) -> QWidget* { labels << r; return nullptr; };
        MainWindow& main = f.login();
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            d == Direction::Incoming ? main.openIncomingEntry() : main.openOutgoingEntry();
            auto* w = kv::registration::EntryWindow::instance(f.ctx, d);
            QVERIFY(w);
            child<QLineEdit>(w, "Text7")->setText("B.01");
            child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 3, 1));
            w->printLabel();
            w->close();
        }
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0].documentLine, QString("B.01 - 01.03.2011"));
        QCOMPARE(labels[1].documentLine, QString());
    }

    // ---- Today's documents and the daily register -------------------------------------------

    void todayButtonsAndTheDailyRegister()
    {
        RecordsFixture f;
        QVERIFY(kv::data::setSetting(f.db(), "kurumismi", "ÖRNEK").ok());
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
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
        MainWindow& main = f.login("0", "MALİ");
        // The day is the one the window took when it loaded, also past midnight.
        f.s.clock.time = QDateTime(QDate(2011, 3, 6), QTime(0, 5));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        kv::records::TodayDocuments* in = main.todayDocuments(Direction::Incoming);
        kv::records::TodayDocuments* out = main.todayDocuments(Direction::Outgoing);
        QComboBox* size = kv::test::child<QComboBox>(main, "TextSize");
        QCOMPARE(in->todayButton()->objectName(), QString("MyButton6"));
        QCOMPARE(kv::ui::buttonCaption(in->todayButton()), QString("Bugün Gelen Evraklar"));
        QCOMPARE(kv::ui::buttonCaption(in->printButton()), QString(" Yazdır"));
        QVERIFY(in->todayButton()->isVisible());
        QVERIFY(!in->printButton()->isVisibleTo(&main));
        QVERIFY(!size->isVisible());

        kv::ui::clickButton(in->todayButton());
        QCOMPARE(numbers(f.panel(Direction::Incoming)), QList<int>{2});
        QVERIFY(!in->todayButton()->isVisibleTo(&main));
        QVERIFY(in->printButton()->isVisible());
        QVERIFY(kv::ui::buttonEnabled(in->printButton()));
        QVERIFY(size->isVisible());
        QCOMPARE(size->currentText(), QString("6"));

        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
        kv::ui::clickButton(out->todayButton());
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), QList<int>{2});
        // An activation brings the default lists back; the buttons keep their state.
        main.activate();
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), (QList<int>{2, 3, 4}));
        QVERIFY(out->printButton()->isVisibleTo(&main));

        size->setCurrentText("9");
        kv::ui::clickButton(out->printButton());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].direction, Direction::Outgoing);
        QCOMPARE(rowsOf(f.db(), requests[0].statement), QList<int>{2});
        QCOMPARE(requests[0].subtitle, QString("05.03.2011"));
        QCOMPARE(requests[0].institution, QString("ÖRNEK"));
        QCOMPARE(requests[0].fontSize, 9);
        QVERIFY(!requests[0].modal);
        QVERIFY(out->todayButton()->isVisibleTo(&main));
        QVERIFY(!out->printButton()->isVisibleTo(&main));
        QVERIFY(!size->isVisibleTo(&main));
        // The other tab stays narrowed and prints with the size chosen last.
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(0);
        QVERIFY(in->printButton()->isVisibleTo(&main));
        QVERIFY(!size->isVisibleTo(&main));
        kv::ui::clickButton(in->printButton());
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].direction, Direction::Incoming);
        QCOMPARE(requests[1].fontSize, 9);
    }

    void dailyRegisterPrintsEveryRowOfTheDayInOrder()
    {
        RecordsFixture f;
        f.add(Direction::Incoming, 2011, 3, {{"GirisTarih", "2011-03-05"}});
        f.add(Direction::Incoming, 2011, 1, {{"GirisTarih", "2011-03-05"}});
        f.add(Direction::Incoming, 2011, 2, {{"GirisTarih", "2011-03-05"}});
        QList<RegisterRequest> requests;
        f.ctx.extensions().previewRegister = [&](const RegisterRequest& r, QWidget*) -> QWidget* {
            requests << r;
            return nullptr;
        };
        MainWindow& main = f.login();
        main.todayDocuments(Direction::Incoming)->showToday();
        main.todayDocuments(Direction::Incoming)->printRegister();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(rowsOf(f.db(), requests[0].statement), (QList<int>{1, 2, 3}));
    }

    void withoutTheRegisterPreviewThePrintButtonIsDisabled()
    {
        RecordsFixture f;
        MainWindow& main = f.login();
        kv::records::TodayDocuments* in = main.todayDocuments(Direction::Incoming);
        kv::ui::clickButton(in->todayButton());
        QVERIFY(!kv::ui::buttonEnabled(in->printButton()));
        in->printRegister();
        QVERIFY(in->printButton()->isVisibleTo(&main));
    }

    // ---- Report-style list ------------------------------------------------------------------

    void reportListRowsAndStripes()
    {
        RecordsFixture f;
        f.add(Direction::Incoming, 2011, 2,
              {{"GirisTarih", "2011-03-05"}, {"DosyaNo", "RESMİ"}, {"Eki", "1"}, {"NeredenGeldigi", "VALİLİK"}, {"Ozu", "ÖZET"},
               {"BelgeTarihi", "2011-03-01"}, {"No", "B.01"}, {"NereyeAitOldugu", "MALİ İŞLER"}, {"Muamele", "İLGİ"}});
        f.add(Direction::Incoming, 2011, 1, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2011, 3, {{"NereyeAitOldugu", "MALİ İŞLER"}});
        f.add(Direction::Incoming, 2011, 4, {{"NereyeAitOldugu", "YAZI İŞLERİ"}});
        f.add(Direction::Incoming, 2010, 5, {{"NereyeAitOldugu", "MALİ İŞLER"}});

        // Before a login the period is empty: nothing is listed.
        MainWindow before(f.ctx);
        before.LoadList1();
        QCOMPARE(before.reportList()->ListView2()->topLevelItemCount(), 0);

        MainWindow& main = f.login("0", "MALİ");
        QTreeWidget* list = main.reportList()->ListView2();
        QVERIFY(!list->isVisibleTo(&main));
        QVERIFY(!main.reportList()->ListView1Text()->isVisibleTo(&main));
        main.LoadList1();
        main.LoadList1();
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
        QVERIFY(!list->topLevelItem(0)->icon(0).isNull());

        // White and pale green bands, one row high.
        main.show();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        list->resize(list->width(), 300);
        QCOMPARE(list->visualItemRect(list->topLevelItem(0)).height(), kv::ui::px(kv::ui::stripeRowTwips(list->font(), 0.1)));
        QCOMPARE(bandColour(list, 0), QColor(255, 255, 255));
        QCOMPARE(bandColour(list, 1), QColor(211, 245, 177));
        QCOMPARE(bandColour(list, 2), QColor(255, 255, 255));
    }

    // ---- Texts that fit ----------------------------------------------------------------------

    // Every date (dd.mm.yyyy) and entry time of the lists shows whole at the column widths of the
    // stored layouts, in the list's own font: the text's width plus the margins the style keeps on
    // both sides of a cell's text fits within the cell.
    void datesAndTimesShowWhole_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("heading");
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
            if (d == Direction::Incoming) {
                fields["Vade"] = "2";
                fields["VadeGunu"] = "30.11.2026";
                fields["VadeGunu2"] = "20261130";
            }
            f.add(d, 2026, 1, fields);
        }
        MainWindow& main = f.login("0", {}, "2026");
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QAbstractItemView* view = nullptr;
        if (list == "incoming" || list == "due") {
            kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(0);
            if (list == "due")
                main.dueDateList()->listDue();
            view = f.panel(Direction::Incoming)->grid();
        } else if (list == "outgoing") {
            kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
            view = f.panel(Direction::Outgoing)->grid();
        } else if (list == "report") {
            main.LoadList1();
            view = main.reportList()->ListView2();
            view->show(); // stored hidden; shown here to be measured
        } else {
            auto* w = kv::registers::RegisterWindow::preset(
                f.ctx, list.startsWith("incoming") ? Direction::Incoming : Direction::Outgoing, "2026", {});
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            child<QDateEdit>(w, "ilk2")->setDate(today);
            w->cmdCRep1_Click();
            view = w->list(kv::registers::RegisterWindow::DayTab);
        }
        QAbstractItemModel* model = view->model();
        QCOMPARE(model->rowCount(), 1);
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == heading)
                column = c;
        QVERIFY2(column >= 0, qPrintable(heading));
        const QModelIndex cell = model->index(0, column);
        const QString text = cell.data().toString();
        QVERIFY(text == "28.11.2026" || text == "30.11.2026" || text == "23:58:08");
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int needed = QFontMetrics(view->font()).horizontalAdvance(text) + 2 * margin;
        const int width = view->visualRect(cell).width();
        QVERIFY2(needed <= width, qPrintable(QStringLiteral("\"%1\" needs %2 px, the cell is %3 px wide (%4)")
                                                 .arg(text).arg(needed).arg(width).arg(QFontInfo(view->font()).family())));
    }

    // ---- Frames -----------------------------------------------------------------------------

    void framesDrawInTheirStoredColours()
    {
        RecordsFixture f;
        MainWindow& main = f.login();
        const quint32 red = kv::ui::kFrameRed;
        auto panelOf = [](QWidget* w) { return w->findChild<FrameProwlex*>(); };
        FrameProwlex* plain = static_cast<FrameProwlex*>(kv::ui::makeFrame(nullptr, "x", "x"));
        std::unique_ptr<QWidget> keep(plain);

        FrameProwlex* pane = panelOf(main.recordActions(Direction::Incoming)->attachmentsPane());
        QCOMPARE(pane->caption(), QString("GELEN EVRAK EKLERİ"));
        QCOMPARE(pane->backColor(), red);
        QCOMPARE(pane->borderColor(), red);
        QCOMPARE(pane->buttonColor(), red);
        QCOMPARE(pane->headerGradientBottom(), red);
        QCOMPARE(pane->gradientBottom(), kv::kit::rgbOle(255, 255, 255));

        FrameProwlex* password = panelOf(main.recordActions(Direction::Outgoing)->deleteFrame());
        QCOMPARE(password->borderColor(), red);
        QCOMPARE(password->headerGradientBottom(), red);
        QCOMPARE(password->backColor(), plain->backColor());
        QCOMPARE(password->buttonColor(), plain->buttonColor());

        FrameProwlex* days = panelOf(main.dueDateList()->daysFrame());
        QCOMPARE(days->caption(), QString("X Gün Sonra Vadesi Gelecek Evraklar"));
        QCOMPARE(days->borderColor(), red);
        QCOMPARE(days->buttonColor(), red);
        QCOMPARE(days->backColor(), plain->backColor());

        // A frame given no colours keeps the look it always had.
        QCOMPARE(plain->headerGradientBottom(), red);
        QVERIFY(plain->borderColor() != red);
    }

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
        auto* frame = main.findChild<FrameProwlex*>(panel);
        QVERIFY2(frame, qPrintable(panel));
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(frame);
        QVERIFY(group);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), caption);
        // The controls on the panel are the group's own.
        QVERIFY(group->childCount() > 0);
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
