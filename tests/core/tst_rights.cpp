// Rights codes and the state they leave on the main window's named controls (no widgets).
#include "core/rights.h"

#include <QtTest>

using kv::core::ControlRights;

namespace {

const QStringList kCodes = {"0", "1", "2", "3", "7", "01", "", " 1"};

} // namespace

class TestRights : public QObject {
    Q_OBJECT
private slots:
    void storedState()
    {
        const ControlRights r;
        for (const QString& n : kv::core::rightsControlNames())
            QVERIFY2(r.enabled(n), qPrintable(n));
        QVERIFY(!r.visible("kapat2"));
        QVERIFY(!r.visible("BtnDokuman"));
        QVERIFY(r.visible("MyButton4"));
    }

    void unknownCodesAreFull_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* c : {"7", "01", "", " 1", "1 ", "00", "３"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void unknownCodesAreFull()
    {
        QFETCH(QString, code);
        QCOMPARE(kv::core::rightsSetFor(code), kv::core::RightsSet::Full);
        const ControlRights full = ControlRights::forCode("0");
        const ControlRights r = ControlRights::forCode(code);
        for (const QString& n : kv::core::rightsControlNames()) {
            QCOMPARE(r.enabled(n), full.enabled(n));
            QCOMPARE(r.visible(n), full.visible(n));
        }
        QCOMPARE(r.selectedTab(), 0);
    }

    // The state each set leaves on the stored state: the close buttons are swapped for the read-only
    // user, and the tab the set selects is the one it leaves usable.
    void resultingState_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("closeWithBackup");
        QTest::addColumn<bool>("closeWithout");
        QTest::addColumn<bool>("incomingTab");
        QTest::addColumn<bool>("outgoingTab");
        QTest::addColumn<int>("selectedTab");
        QTest::newRow("0") << "0" << true << false << true << true << 0;
        QTest::newRow("1") << "1" << true << false << true << false << 0;
        QTest::newRow("2") << "2" << true << false << false << true << 1;
        QTest::newRow("3") << "3" << false << true << true << true << 0;
    }
    void resultingState()
    {
        QFETCH(QString, code);
        const ControlRights r = ControlRights::forCode(code);
        QTEST(r.visible("MyButton4"), "closeWithBackup");
        QTEST(r.visible("kapat2"), "closeWithout");
        QTEST(r.usable(kv::core::kTabIncoming), "incomingTab");
        QTEST(r.usable(kv::core::kTabOutgoing), "outgoingTab");
        QTEST(r.selectedTab(), "selectedTab");
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
