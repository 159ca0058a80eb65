// The main window together with its lists and the windows it opens.
#include "data/listsource.h"
#include "data/lookups.h"
#include "support/controls.h"
#include "support/fixture.h"
#include "support/standin.h"
#include "support/windowfixtures.h"
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "registration/entrywindow.h"
#include "ui/controls.h"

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
    return kv::test::loginState(rights, QStringLiteral("AHMET"), department);
}

QVariantMap doc(int yil, int sira, const QString& dept)
{
    return {{"Yil", yil}, {"SiraNo", sira}, {"NereyeAitOldugu", dept}, {"GirisTarih", "2011-03-05"}};
}

QList<int> numbers(DocumentListPanel* p)
{
    p->list()->fetchAll();
    QList<int> out;
    for (int i = 0; i < p->list()->rowCount(); ++i)
        out << p->list()->valueAt(i, "SiraNo").toInt();
    return out;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void listsFollowTheLogin_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QList<int>>("incoming");
        QTest::newRow("all departments") << "" << QList<int>{1, 2, 3};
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
        QVERIFY(kv::data::addLookupEntry(*t, kv::data::Lookup::Institutions, "VALİLİK").ok());

        MainWindow main(f.ctx);
        main.activate(); // before the login: nothing is listed
        QCOMPARE(listPanel(main, Direction::Incoming)->list()->rowCount(), 0);

        main.writeLoginState(login("0", department));
        main.activate();
        QCOMPARE(numbers(listPanel(main, Direction::Incoming)), incoming);
        QCOMPARE(numbers(listPanel(main, Direction::Outgoing)), QList<int>{7});
        // The institution list holds each institution once, however often the window is activated.
        main.activate();
        QCOMPARE(child<QComboBox>(main, "xpCombo3")->count(), 1);
        QCOMPARE(child<QComboBox>(main, "xpCombo4")->findText("VALİLİK"), 0);
    }

    void recordMenuItemsReachTheMainWindow()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.writeLoginState(login("0"));
        QSignalSpy spy(&main, &MainWindow::recordActionRequested);
        listPanel(main, Direction::Outgoing)->menuAction("sil2")->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).value<Direction>(), Direction::Outgoing);
        QCOMPARE(spy.first().at(1).value<RecordAction>(), RecordAction::Delete);

        // A read-only user's menu items do nothing, however they are reached.
        MainWindow readOnly(f.ctx);
        readOnly.writeLoginState(login("3"));
        QSignalSpy none(&readOnly, &MainWindow::recordActionRequested);
        listPanel(readOnly, Direction::Incoming)->menuAction("dz1")->trigger();
        QCOMPARE(none.size(), 0);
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
        main.activate();
        kv::ui::clickButton(child<QWidget>(main, button));
        auto* w = kv::test::entryWindow(f.ctx, direction);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(child<QLineEdit>(w, "Text11")->text(), QString("AHMET"));
        QCOMPARE(child<QComboBox>(w, "txtYear")->currentText(), QString("2011"));
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("1"));

        kv::test::fillRequired(w);
        svc.prompter.answers.enqueue(kv::core::MsgAnswer::Yes); // register another
        kv::test::click(w, "kaydet");
        // The main window's list of that direction shows the new document at once.
        QCOMPARE(numbers(listPanel(main, direction)), QList<int>{1});
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString("2"));

        QSignalSpy activations(&main, &MainWindow::reloadLists);
        w->close();
        QTRY_COMPARE(activations.size(), 1); // closing the window re-reads the lists
        QTRY_VERIFY(!kv::test::entryWindow(f.ctx, direction));
    }

    void entryButtonsRespectTheRights()
    {
        kv::test::AppFixture f;
        MainWindow main(f.ctx);
        main.writeLoginState(login("2")); // outgoing documents only
        main.openIncomingEntry();
        QVERIFY(!kv::test::entryWindow(f.ctx, Direction::Incoming));
    }

    void recordMenuItemsOpenTheirFramesAndPanes_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("opens");
        QTest::newRow("attachments, incoming") << "0" << "ekler1" << "GLNeklerFRM";
        QTest::newRow("attachments, outgoing") << "0" << "ekler2" << "GDNeklerFRM";
        QTest::newRow("edit, incoming") << "0" << "dz1" << "Frame3";
        QTest::newRow("delete, incoming") << "0" << "sil1" << "Frame2";
        QTest::newRow("edit, outgoing") << "0" << "dz2" << "Frame4";
        QTest::newRow("delete, outgoing") << "0" << "sil2" << "Frame1";
        QTest::newRow("department user: attachments") << "3" << "ekler2" << "GDNeklerFRM";
        QTest::newRow("department user: no edit") << "3" << "dz1" << "";
        QTest::newRow("department user: no delete") << "3" << "sil2" << "";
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
        main.activate();
        const Direction d = item.endsWith('1') ? Direction::Incoming : Direction::Outgoing;
        const QStringList overlays{"GLNeklerFRM", "GDNeklerFRM", "Frame1", "Frame2", "Frame3", "Frame4", "VadeFRM"};
        auto shown = [&] {
            QStringList out;
            for (const QString& name : overlays)
                if (auto* w = main.findChild<QWidget*>(name); w && !w->isHidden())
                    out << name;
            return out;
        };
        QVERIFY(shown().isEmpty()); // all hidden when the window loads
        listPanel(main, d)->menuAction(item)->trigger();
        QCOMPARE(shown(), opens.isEmpty() ? QStringList{} : QStringList{opens});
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
        main.activate();
        kv::ui::clickButton(kv::test::child<QWidget>(main, "MyButton6")); // today's incoming documents
        QSignalSpy activations(&main, &MainWindow::reloadLists);
        kv::ui::clickButton(kv::test::child<QWidget>(main, "MyButton9")); // their register
        QPointer<QWidget> preview = stand.last;
        QVERIFY(preview && preview->isVisible());
        // Beside the program's windows: not modal, and not the main window's child.
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->parentWidget(), nullptr);
        QCOMPARE(activations.size(), 0); // still open
        preview->close();
        QTRY_COMPARE(activations.size(), 1);
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
