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

    void stepOrder()
    {
        // The department set hides the close-with-backup button before it shows the other one.
        const auto steps = kv::core::rightsSteps("3");
        QCOMPARE(steps.size(), 8);
        QCOMPARE(steps.at(3).kind, kv::core::RightsStep::Hide);
        QCOMPARE(steps.at(3).controls, QStringList{"MyButton4"});
        QCOMPARE(steps.at(4).kind, kv::core::RightsStep::Show);
        QCOMPARE(steps.at(4).controls, QStringList{"kapat2"});
        // The full set selects the incoming tab before it enables it.
        const auto full = kv::core::rightsSteps("0");
        QCOMPARE(full.at(3).kind, kv::core::RightsStep::Select);
        QCOMPARE(full.at(6).controls, QStringList{kv::core::kTabIncoming});
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
