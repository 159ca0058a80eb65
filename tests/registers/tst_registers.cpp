#include <QtTest>
class TestRegisters : public QObject { Q_OBJECT };
QTEST_MAIN(TestRegisters)
#include "tst_registers.moc"
