// The main window together with its lists and the windows it opens.
#include "data/listsource.h"
#include "data/lookups.h"
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "registration/entrywindow.h"
#include "support/controls.h"
#include "support/fixture.h"
#include "support/standin.h"
#include "support/windowfixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace kv::app;
using kv::core::Direction;
using kv::test::child;
using kv::test::listPanel;

namespace {

// A user other than the database's own account, so that the windows are seen to take the login's.
LoginState login(const QString& rights, const QString& department = {})
{
    // The user name given here is what the entry and edit windows are later expected to show in
    // their user boxes, which tells the login's user apart from the database's own account.
    return kv::test::loginState(rights, QStringLiteral("AHMET"), department);
}

// Every row gets the same entry date, so the lists in these tests differ only by year, number and
// department.
QVariantMap doc(int yil, int sira, const QString& dept)
{
    return {{"Yil", yil}, {"SiraNo", sira}, {"NereyeAitOldugu", dept}, {"GirisTarih", "2011-03-05"}};
}

// The record frames and panes of the main window that show.
QStringList overlaysShown(const MainWindow& main)
{
    // isHidden rather than isVisible, so a frame counts as shown even when the main window itself
    // has never been shown, as in recordMenuItemsReachTheMainWindow.
    QStringList out;
    // A name with no such child is skipped rather than failing; the result keeps this fixed order,
    // so a comparison also checks which frame opened.
    for (const char* name : {"GLNeklerFRM", "GDNeklerFRM", "Frame1", "Frame2", "Frame3", "Frame4", "VadeFRM"})
        if (auto* w = main.findChild<QWidget*>(QString::fromLatin1(name)); w && !w->isHidden())
            out << QString::fromLatin1(name);
    return out;
}

// The sequence numbers of a panel's list in its current order.
QList<int> numbers(DocumentListPanel* p)
{
    // The list reads rows as they are needed, so rowCount alone may count only the rows fetched so
    // far; fetching all first gives the whole list, at the cost of changing how much of it is
    // loaded.
    p->list()->fetchAll();
    QList<int> out;
    for (int i = 0; i < p->list()->rowCount(); ++i)
        out << p->list()->valueAt(i, "SiraNo").toInt();
    return out;
}

} // namespace

// The main window on a fresh fixture database: its lists per login, its record menu items and
// entry buttons under each level of rights, and the re-reading of its lists once a window it
// opened has closed.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    // The 2011 incoming rows are 1 and 3 of one department and 2 of another; the 2010 row 4 is
    // expected in neither case, so the lists keep to the login's period.
    void listsFollowTheLogin_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("incoming");
        QTest::newRow("all departments") << "" << QList<int>{1, 2, 3};
        // Rows 1 and 3 carry this department; row 2 is left out.
        QTest::newRow("one department") << "MALİ İŞLER" << QList<int>{1, 3};
    }
    void listsFollowTheLogin()
    {
        QFETCH(QString, department);
        QFETCH(QList<int>, incoming);
        kv::test::AppFixture f;
        auto& t = f.t;
        for (const auto& r : {doc(2011, 1, "MALİ İŞLER"), doc(2011, 2, "YAZI İŞLERİ"), doc(2011, 3, "MALİ İŞLER"),
                              doc(2010, 4, "MALİ İŞLER")})
            QVERIFY(t->append("evrgelen", r).ok());
        QVERIFY(t->append("evrgiden", doc(2011, 7, "MALİ İŞLER")).ok());
        // A single institution, so a second copy after another activation shows as a count of 2 at
        // the check below.
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Institutions, "VALİLİK").ok());

        MainWindow main(f.ctx);
        main.show(); // before the login: nothing is listed
        // With no login state written, the lists and the institution box start empty.
        QCOMPARE(listPanel(main, Direction::Incoming)->list()->rowCount(), 0);
        QCOMPARE(child<QComboBox>(main, "xpCombo3")->count(), 0);

        main.writeLoginState(login("0", department));
        // The lists are only checked after the window has been activated again.
        kv::test::comeBackTo(main);
        QCOMPARE(numbers(listPanel(main, Direction::Incoming)), incoming);
        QCOMPARE(numbers(listPanel(main, Direction::Outgoing)), QList<int>{7});
        // The institution list holds each institution once, however often the window is activated.
        kv::test::comeBackTo(main);
        // Two activations, one entry: the box is not filled again on top of what it holds.
        QCOMPARE(child<QComboBox>(main, "xpCombo3")->count(), 1);
        // xpCombo4 also lists the institution, at index 0.
        QCOMPARE(child<QComboBox>(main, "xpCombo4")->findText("VALİLİK"), 0);
    }

    void recordMenuItemsReachTheMainWindow()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.writeLoginState(login("0"));
        child<QAction>(main, "sil2")->trigger();
        // The window is never shown; overlaysShown still finds Frame1 because it checks the
        // frame's own hidden flag.
        QCOMPARE(overlaysShown(main), QStringList{"Frame1"}); // the outgoing list's delete frame

        // A read-only user's menu items do nothing, however they are reached.
        MainWindow readOnly(f.ctx);
        readOnly.writeLoginState(login("3"));
        QAction* dz1 = child<QAction>(readOnly, "dz1");
        // trigger() on a disabled action does nothing, so the next line emits triggered directly
        // to reach the connected slot and prove the slot itself refuses.
        QVERIFY(!dz1->isEnabled());
        emit dz1->triggered();
        QCOMPARE(overlaysShown(readOnly), QStringList{});
    }

    void entryButtonsOpenTheEntryWindowsAndSavesRefreshTheList_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("button");
        QTest::newRow("incoming") << Direction::Incoming << "MyButton2";
        QTest::newRow("outgoing") << Direction::Outgoing << "MyButton1";
    }
    void entryButtonsOpenTheEntryWindowsAndSavesRefreshTheList()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, button);
        kv::test::AppFixture f;
        auto& svc = f.s;
        MainWindow main(f.ctx);
        main.writeLoginState(login("0"));
        main.show();
        kv::test::click(&main, button);
        auto* w = kv::test::entryWindow(f.ctx, direction);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The user box takes the login's user name, not the database's own account.
        QCOMPARE(child<QLineEdit>(w, "Text11")->text(), QString("AHMET"));
        // The year box takes the login's period.
        QCOMPARE(child<QComboBox>(w, "txtYear")->currentText(), QString("2011"));
        // The next sequence number in an empty table is 1.
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("1"));

        kv::test::fillRequired(w);
        // The queued Yes is taken by the question after saving, which keeps the window open for
        // another entry.
        svc.prompter.answers.enqueue(kv::core::MsgAnswer::Yes); // register another
        kv::test::click(w, "kaydet");
        // The main window's list of that direction shows the new document at once.
        QCOMPARE(numbers(listPanel(main, direction)), QList<int>{1});
        // With the window kept open, the number moves on to 2.
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("2"));

        // Closing the window re-reads the lists: a document saved meanwhile elsewhere shows.
        QVERIFY(f.t->append(direction == Direction::Incoming ? "evrgelen" : "evrgiden", doc(2011, 5, {})).ok());
        // Pending events run, and the list still shows only document 1: nothing re-reads while the
        // entry window is open.
        QCoreApplication::processEvents();
        QCOMPARE(numbers(listPanel(main, direction)), QList<int>{1});
        w->close();
        // The re-read follows the close through the event loop, so the comparison polls.
        QTRY_COMPARE(numbers(listPanel(main, direction)), (QList<int>{1, 5}));
        // The window is looked up by the context until it has been deleted.
        QTRY_VERIFY(!kv::test::entryWindow(f.ctx, direction));
    }

    void entryButtonsRespectTheRights()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        // Rights "2" leave the incoming entry button disabled.
        main.writeLoginState(login("2")); // outgoing documents only
        vrbutton* incoming = kv::test::button(&main, "MyButton2");
        QVERIFY(!incoming->isEnabled());
        // Emitting Click directly goes round the disabled state; no entry window may appear.
        emit incoming->Click(); // however it is reached
        QVERIFY(!kv::test::entryWindow(f.ctx, Direction::Incoming));
    }

    void recordMenuItemsOpenTheirFramesAndPanes_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opens");
        // The item names end in 1 for the incoming list and 2 for the outgoing one; the test
        // derives the direction from that digit.
        QTest::newRow("attachments, incoming") << "0" << "ekler1" << "GLNeklerFRM";
        QTest::newRow("attachments, outgoing") << "0" << "ekler2" << "GDNeklerFRM";
        QTest::newRow("edit, incoming") << "0" << "dz1" << "Frame3";
        QTest::newRow("delete, incoming") << "0" << "sil1" << "Frame2";
        QTest::newRow("edit, outgoing") << "0" << "dz2" << "Frame4";
        QTest::newRow("delete, outgoing") << "0" << "sil2" << "Frame1";
        QTest::newRow("department user: attachments") << "3" << "ekler2" << "GDNeklerFRM";
        // Department users with rights "3" still reach the attachments pane but not the edit or
        // delete frames.
        QTest::newRow("department user: no edit") << "3" << "dz1" << "";
        QTest::newRow("department user: no delete") << "3" << "sil2" << "";
        // Rights "1" keep a user to incoming documents, so the outgoing delete frame stays closed.
        QTest::newRow("incoming user: no outgoing delete") << "1" << "sil2" << "";
    }
    void recordMenuItemsOpenTheirFramesAndPanes()
    {
        QFETCH(QString, rights);
        QFETCH(QString, item);
        QFETCH(QString, opens);
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.writeLoginState(login(rights));
        main.show();
        // For example, "ekler1" gives Incoming and "sil2" gives Outgoing.
        const Direction d = item.endsWith('1') ? Direction::Incoming : Direction::Outgoing;
        QVERIFY(overlaysShown(main).isEmpty()); // all hidden when the window loads
        child<QAction>(main, item)->trigger();
        QCOMPARE(overlaysShown(main), opens.isEmpty() ? QStringList{} : QStringList{opens});
        // Only the two attachments panes have names starting with G (GLNeklerFRM, GDNeklerFRM);
        // the password frames and VadeFRM do not.
        if (opens.startsWith("G")) // the pane locks its list
            QVERIFY(!listPanel(main, d)->grid()->isEnabled());
    }

    void aPreviewLeftOpenActivatesTheWindowWhenItCloses()
    {
        kv::test::AppFixture f;
        kv::test::StandIn stand;
        f.ctx.extensions().previewRegister = [&](const kv::core::RegisterRequest&, QWidget* parent) {
            return stand.make(parent);
        };
        MainWindow main(f.ctx);
        main.writeLoginState(login("0"));
        main.show();
        kv::test::click(&main, "MyButton6"); // today's incoming documents
        kv::test::click(&main, "MyButton9"); // their register
        QPointer<QWidget> preview = stand.last;
        QVERIFY(preview && preview->isVisible());
        // Beside the program's windows: not modal, and not the main window's child.
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->parentWidget(), nullptr);
        // While it is open nothing is read again: a document saved meanwhile does not show yet.
        QVERIFY(f.t->append("evrgelen", doc(2011, 5, {})).ok());
        QCoreApplication::processEvents();
        // Pending events run and the incoming list is still empty: the row appended meanwhile is
        // not read while the preview is open.
        QCOMPARE(numbers(listPanel(main, Direction::Incoming)), QList<int>{});
        preview->close();
        // Closing the preview activates the main window, which re-reads and shows row 5; the poll
        // waits for that.
        QTRY_COMPARE(numbers(listPanel(main, Direction::Incoming)), QList<int>{5});
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
