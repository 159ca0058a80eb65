// How the main window hosts its record actions, on a real database: the record menus and tabs that
// reach them, the list panels they act on, the windows they open with the main window as parent and
// its activation once those have closed, the font-size chooser today's buttons share, and the lists'
// columns. The actions themselves are tested against a small host in tests/records.
#include "data/listsource.h"
#include "data/settings.h"
#include "records/attachmentspane.h"
#include "records/passwordframe.h"
#include "records/reportlist.h"
#include "recordfixture.h"
#include "support/standin.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registers/openers.h"
#include "registers/registerwindow.h"
#include "support/otherapplication.h"
#include "support/controls.h"
#include "support/windowfixtures.h"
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
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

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

// The password frames by their names: Frame3 / Frame2 (incoming edit / delete), Frame4 / Frame1
// (outgoing).
kv::records::PasswordFrame* frameOf(MainWindow& main, Direction d, PasswordPurpose purpose)
{
    const bool in = kv::core::isIncoming(d);
    const char* frame = purpose == PasswordPurpose::Edit ? (in ? "Frame3" : "Frame4") : (in ? "Frame2" : "Frame1");
    return kv::test::child<kv::records::PasswordFrame>(main, name(frame));
}

kv::records::AttachmentsPane* paneOf(MainWindow& main, Direction d)
{
    return kv::test::child<kv::records::AttachmentsPane>(main, kv::core::isIncoming(d) ? "GLNeklerFRM" : "GDNeklerFRM");
}

// "Evrak Eklerini Göster" of the direction's record menu.
void showAttachments(MainWindow& main, Direction d)
{
    menuItem(main, d, kv::core::isIncoming(d) ? "ekler1" : "ekler2")->trigger();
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

} // namespace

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
        auto* pane = paneOf(main, direction);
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
        showAttachments(main, direction);
        QCOMPARE(pane->txtArsivNo(), QString("0"));
        QCOMPARE(pane->pages()->rowCount(), 1);
        QVERIFY(!kv::ui::buttonEnabled(pane->showButton()));
        kv::ui::clickButton(pane->showButton());
        QCOMPARE(previews.size(), 2);

        // A document without pages: an empty grid and an enabled button; pages added meanwhile
        // show after the next activation.
        kv::ui::clickButton(pane->closeButton());
        list->setCurrentRow(2);
        showAttachments(main, direction);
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

    // ---- Due-date list ----------------------------------------------------------------------

    void dueListButtonStandsInTheIncomingRow()
    {
        RecordsFixture f;
        MainWindow& main = f.login();
        QCOMPARE(kv::test::child<QWidget>(main, "vadeBTN")->parentWidget(),
                 f.panel(Direction::Incoming)->ascendingButton()->parentWidget());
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
        auto* edit = kv::test::editWindow(f.ctx, direction);
        QVERIFY(edit);
        QVERIFY(edit->isVisible());
        // The row of the list's number whose period begins with the login's is selected.
        QCOMPARE(kv::test::child<QLineEdit>(edit, "Text1")->text(), QString("7"));
        QCOMPARE(kv::test::child<QLineEdit>(edit, "xpText1")->text(), QString("AHMET"));
        QVERIFY(editFrame->isVisible()); // until the edit window has closed
        edit->close();
        QTRY_VERIFY(!editFrame->isVisible());
        QTRY_COMPARE(activations.size(), 1);
    }

    // ---- Coming back to the main window ------------------------------------------------------

    void listsReadAgainOnComingBack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("register window left open") << "register" << true;
        QTest::newRow("daily register preview left open") << "preview" << true;
        QTest::newRow("another application") << "other" << false;
        QTest::newRow("register window, then another application") << "register, other" << false;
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
        kv::registers::installExtensions(f.ctx);
        MainWindow& main = f.login();
        main.show();
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        DocumentListPanel* list = f.panel(Direction::Incoming);
        // The user has been to a register window and back once already.
        main.openIncomingRegister();
        QPointer<QWidget> registers = kv::registers::RegisterWindow::instance(f.ctx, Direction::Incoming);
        QTRY_COMPARE(QApplication::activeWindow(), registers.data());
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        list->setCurrentRow(2);
        auto savedMeanwhile = [&] { f.add(Direction::Incoming, 2011, 6); };

        kv::test::OtherApplication other;
        if (from == "register" || from == "preview") {
            if (from == "register") {
                registers->activateWindow();
            } else {
                kv::ui::clickButton(kv::test::child<QWidget>(main, "MyButton6"));
                kv::ui::clickButton(kv::test::child<QWidget>(main, "MyButton9"));
                list->setCurrentRow(2);
            }
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &main);
            QPointer<QWidget> opened = QApplication::activeWindow();
            savedMeanwhile();
            main.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &main);
            QVERIFY(opened && opened->isVisible());
        } else if (from.endsWith("other")) {
            if (from.startsWith("register")) {
                registers->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), registers.data());
            }
            QVERIFY(other.activate());
            savedMeanwhile();
            QVERIFY(other.backTo(&main));
        } else {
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
            auto* frame = openFrame(main, Direction::Incoming, PasswordPurpose::Delete, kPassword);
            f.prompter.answers.enqueue(MsgAnswer::No);
            kv::ui::clickButton(frame->okButton());
            QCOMPARE(f.prompter.shown.size(), 1);
            QCOMPARE(f.prompter.lastTitle(), QString("KAYIT SİL"));
        }
        QCOMPARE(numbers(list), readAgain ? (QList<int>{1, 2, 3, 4, 5, 6}) : (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(list->currentRow(), readAgain ? 0 : 2);
        QCOMPARE(list->currentSiraNo(), readAgain ? QString("1") : QString("3"));
    }

    // ---- Deletion ---------------------------------------------------------------------------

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
            auto* w = kv::test::entryWindow(f.ctx, d);
            QVERIFY(w);
            kv::test::child<QLineEdit>(w, "Text7")->setText("B.01");
            kv::test::child<QDateEdit>(w, "ilk2s")->setDate(QDate(2011, 3, 1));
            kv::test::click(w, "yazdir");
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
        // Today's buttons and print buttons: MyButton6 / MyButton9 incoming, MyButton7 / MyButton8
        // outgoing.
        QWidget* inToday = kv::test::child<QWidget>(main, "MyButton6");
        QWidget* inPrint = kv::test::child<QWidget>(main, "MyButton9");
        QWidget* outToday = kv::test::child<QWidget>(main, "MyButton7");
        QWidget* outPrint = kv::test::child<QWidget>(main, "MyButton8");
        QComboBox* size = kv::test::child<QComboBox>(main, "TextSize");
        QCOMPARE(kv::ui::buttonCaption(inToday), QString("Bugün Gelen Evraklar"));
        QCOMPARE(kv::ui::buttonCaption(inPrint), QString(" Yazdır"));
        QVERIFY(inToday->isVisible());
        QVERIFY(!inPrint->isVisibleTo(&main));
        QVERIFY(!size->isVisible());

        kv::ui::clickButton(inToday);
        QCOMPARE(numbers(f.panel(Direction::Incoming)), QList<int>{2});
        QVERIFY(!inToday->isVisibleTo(&main));
        QVERIFY(inPrint->isVisible());
        QVERIFY(kv::ui::buttonEnabled(inPrint));
        QVERIFY(size->isVisible());
        QCOMPARE(size->currentText(), QString("6"));

        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
        kv::ui::clickButton(outToday);
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), QList<int>{2});
        // An activation brings the default lists back; the buttons keep their state.
        main.activate();
        QCOMPARE(numbers(f.panel(Direction::Outgoing)), (QList<int>{2, 3, 4}));
        QVERIFY(outPrint->isVisibleTo(&main));

        size->setCurrentText("9");
        kv::ui::clickButton(outPrint);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].direction, Direction::Outgoing);
        QCOMPARE(rowsOf(f.db(), requests[0].statement), QList<int>{2});
        QCOMPARE(requests[0].subtitle, QString("05.03.2011"));
        QCOMPARE(requests[0].institution, QString("ÖRNEK"));
        QCOMPARE(requests[0].fontSize, 9);
        QVERIFY(!requests[0].modal);
        QVERIFY(outToday->isVisibleTo(&main));
        QVERIFY(!outPrint->isVisibleTo(&main));
        QVERIFY(!size->isVisibleTo(&main));
        // The other tab stays narrowed and prints with the size chosen last.
        kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(0);
        QVERIFY(inPrint->isVisibleTo(&main));
        QVERIFY(!size->isVisibleTo(&main));
        kv::ui::clickButton(inPrint);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].direction, Direction::Incoming);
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
                kv::test::child<QAction>(main, "vge")->trigger();
            view = f.panel(Direction::Incoming)->grid();
        } else if (list == "outgoing") {
            kv::test::child<QTabWidget>(main, "XTab1")->setCurrentIndex(1);
            view = f.panel(Direction::Outgoing)->grid();
        } else if (list == "report") {
            // Its button (ListView1Text) is stored hidden: the list is filled as the button would.
            kv::test::child<kv::records::ReportList>(main, QString())->LoadList1();
            view = kv::test::child<QTreeWidget>(main, "ListView2");
            view->show(); // stored hidden; shown here to be measured
        } else {
            auto* w = kv::registers::RegisterWindow::preset(
                f.ctx, list.startsWith("incoming") ? Direction::Incoming : Direction::Outgoing, "2026", {});
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            kv::test::child<QDateEdit>(w, "ilk2")->setDate(today);
            kv::test::click(w, "cmdCRep1");
            view = kv::test::child<QTreeView>(w, "ListView2");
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
        // The style elides a cell's text whose fractional width exceeds the room between the margins:
        // measure as it does, not in whole pixels.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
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

QTEST_MAIN(TestRecordWiring)
#include "tst_recordwiring.moc"
