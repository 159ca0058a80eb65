#include "core/dates.h"
#include "core/paths.h"
#include "core/turkish.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

using namespace kv::core;

class TestCore : public QObject {
    Q_OBJECT
private slots:
    void documentNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("archive");
        QTest::newRow("05.03.2011 / 27") << "05.03.2011" << qint64(27) << "20110305" << "0503201127" << "2011030527";
        QTest::newRow("31.12.2026 / 1") << "31.12.2026" << qint64(1) << "20261231" << "311220261" << "202612311";
        QTest::newRow("01.01.2020 / 12345") << "01.01.2020" << qint64(12345) << "20200101" << "0101202012345"
                                            << "2020010112345";
    }
    void documentNumbers()
    {
        QFETCH(QString, entry);
        QFETCH(qint64, sequence);
        QFETCH(QString, key);
        QFETCH(QString, barcode);
        QFETCH(QString, archive);
        QCOMPARE(dateKey(entry), key);
        QCOMPARE(dateKey(parseDateText(entry)), key);
        QCOMPARE(barcodeText(entry, sequence), barcode);
        QCOMPARE(archiveNumber(entry, sequence), archive);
        QCOMPARE(dateText(parseDateText(entry)), entry);
    }

    void dateTexts()
    {
        QCOMPARE(displayDate("2011-03-05"), QString("05.03.2011"));
        QCOMPARE(displayDate(""), QString());
        QCOMPARE(monthOf("05.03.2011"), QString("03"));
        QVERIFY(!parseDateText("31.02.2011").isValid());
        QVERIFY(!parseDateText("abc").isValid());
        QCOMPARE(dateKey(QString("5.3")), QString("5.")); // short text: no crash
        QCOMPARE(turkishWeekday(QDate(2011, 3, 5)), QString("Cumartesi"));
    }

    void folding_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL" << true;
        QTest::newRow("ılık") << "ılık" << "ILIK" << true;
        QTest::newRow("I is not i") << "ISPARTA" << "isparta" << false;
        QTest::newRow("çiğdem") << "ÇİĞDEM" << "çiğdem" << true;
        QTest::newRow("şöğüç") << "ŞÖĞÜÇ" << "şöğüç" << true;
    }
    void folding()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(equalsIgnoringCase(a, b), equal);
    }

    void upperCasing_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL";
        QTest::newRow("ılık") << "ılık" << "ILIK";
        QTest::newRow("çiğdem") << "çiğdem" << "ÇİĞDEM";
        QTest::newRow("straße keeps ß") << "straße" << "STRAßE";
        QTest::newRow("empty") << "" << "";
    }
    void upperCasing()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(turkishUpperCase(in), out);
    }

    void dataFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir home, program;
        qputenv("KALVESTA_HOME", home.path().toUtf8());
        QCOMPARE(kv::core::databasePath(program.path()), home.filePath("evraklar.dll"));
        QCOMPARE(kv::core::docsFolder(program.path()), home.filePath("docs"));

        qunsetenv("KALVESTA_HOME");
        // Without a database beside the program: the per-user data folder.
        QVERIFY(kv::core::dataFolder(program.path()).endsWith("/Kalvesta"));
        QVERIFY(kv::core::dataFolder(program.path()) != program.path());
        // A portable install keeps its database beside the program.
        QFile f(program.filePath("evraklar.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(kv::core::dataFolder(program.path()), program.path());
    }
};

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
