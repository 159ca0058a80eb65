// What every window builds on: the striped rows of the report-style lists, the window registry and
// the child-window bookkeeping.
#include "support/fixture.h"
#include "ui/childwindows.h"
#include "ui/geometry.h"
#include "ui/qtservices.h"
#include "ui/stripes.h"
#include "ui/windowregistry.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

namespace {

QTreeWidget* reportList(int rows, double pointSize = 9.75)
{
    auto* list = new QTreeWidget;
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(pointSize);
    list->setFont(f);
    for (int i = 0; i < rows; ++i)
        list->addTopLevelItem(new QTreeWidgetItem({QString::number(i + 1), QStringLiteral("satır")}));
    list->resize(300, 400);
    return list;
}

// The colour of the list's viewport at height `y`, right of any text.
QColor colourAt(QTreeWidget* list, int y)
{
    const QImage shot = list->viewport()->grab().toImage();
    return shot.pixelColor(list->viewport()->width() - 3, y);
}

// The colour of the list's viewport in the middle of visible row `row`, right of any text.
QColor rowColour(QTreeWidget* list, int row)
{
    return colourAt(list, list->visualItemRect(list->topLevelItem(row)).center().y());
}

const QColor kWhite(255, 255, 255);
const QColor kPaleGreen(211, 245, 177);

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void stripeFontAndRowHeight()
    {
        // A face with leading: the band is a full line high, leading included, plus one pixel.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(9.75);
        QCOMPARE(kv::ui::stripeFont(f, 0.1).pointSizeF(), 9.85);
        const QFontMetricsF big(kv::ui::stripeFont(f, 0.1));
        QVERIFY(big.leading() > 0);
        const int expected = int(std::nearbyint(big.lineSpacing() * 15 + 15));
        QCOMPARE(kv::ui::stripeRowTwips(f, 0.1), expected);
        QVERIFY(expected > int(std::nearbyint(big.height() * 15 + 15)));
        QFont larger = f;
        larger.setPointSizeF(14);
        QVERIFY(kv::ui::stripeRowTwips(larger, 0.1) > kv::ui::stripeRowTwips(f, 0.1));
    }

    void bandsAlternateWhiteAndPaleGreen()
    {
        std::unique_ptr<QTreeWidget> list(reportList(6));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        kv::ui::SetRowColors(list.get());
        const int rowPx = kv::ui::px(kv::ui::stripeRowTwips(list->font(), 0.1));
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(list->visualItemRect(list->topLevelItem(r)).height(), rowPx);
            QCOMPARE(rowColour(list.get(), r), r % 2 == 0 ? kWhite : kPaleGreen);
        }
        // A second call gives the same picture.
        kv::ui::SetRowColors(list.get());
        QCOMPARE(rowColour(list.get(), 1), kPaleGreen);
        QCOMPARE(rowColour(list.get(), 2), kWhite);
    }

    // The bands fill the list, not only its rows: below the last row, and in a list without rows,
    // the pattern goes on down to the bottom, band k (from 0) in the middle of its height in the
    // first colour when k is even.
    void bandsFillTheListBelowTheRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty list") << 0;
        QTest::newRow("three rows") << 3;
    }
    void bandsFillTheListBelowTheRows()
    {
        QFETCH(int, rows);
        std::unique_ptr<QTreeWidget> list(reportList(rows));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        kv::ui::SetRowColors(list.get());
        const int rowPx = kv::ui::px(kv::ui::stripeRowTwips(list->font(), 0.1));
        const int bands = list->viewport()->height() / rowPx;
        QVERIFY(bands > rows + 4);
        for (int k = rows; k < bands; ++k)
            QCOMPARE(colourAt(list.get(), k * rowPx + rowPx / 2), k % 2 == 0 ? kWhite : kPaleGreen);
    }

    // Scrolled by one row, the second row (pale green) is at the top, and the bands keep to the
    // rows.
    void bandsMoveWithTheRows()
    {
        std::unique_ptr<QTreeWidget> list(reportList(60));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        kv::ui::SetRowColors(list.get());
        list->scrollToItem(list->topLevelItem(1), QAbstractItemView::PositionAtTop);
        QTRY_COMPARE(list->visualItemRect(list->topLevelItem(1)).top(), 0);
        for (int r = 1; r < 6; ++r)
            QCOMPARE(rowColour(list.get(), r), r % 2 == 0 ? kWhite : kPaleGreen);
    }

    void largerFontGivesHigherBands()
    {
        std::unique_ptr<QTreeWidget> small(reportList(2, 8));
        std::unique_ptr<QTreeWidget> large(reportList(2, 16));
        kv::ui::SetRowColors(small.get());
        kv::ui::SetRowColors(large.get());
        small->show();
        large->show();
        QVERIFY(large->visualItemRect(large->topLevelItem(0)).height() >
                small->visualItemRect(small->topLevelItem(0)).height());
    }

    void notAReportListGetsNoBands()
    {
        QStandardItemModel model(3, 1);
        QListView icons;
        icons.setModel(&model);
        icons.setAlternatingRowColors(true);
        kv::ui::SetRowColors(&icons);
        QVERIFY(!icons.alternatingRowColors());
    }

    void registryKeepsOneWindowPerName()
    {
        kv::ui::WindowRegistry registry;
        int made = 0;
        auto make = [&] {
            ++made;
            return new QDialog;
        };
        QDialog* a = registry.load<QDialog>(QStringLiteral("Form2"), make);
        QCOMPARE(registry.load<QDialog>(QStringLiteral("Form2"), make), a);
        QCOMPARE(made, 1);
        QVERIFY(registry.find(QStringLiteral("Form3")) == nullptr);
        delete a; // a destroyed window is forgotten
        QVERIFY(registry.find(QStringLiteral("Form2")) == nullptr);
        QDialog* b = registry.load<QDialog>(QStringLiteral("Form2"), make);
        QVERIFY(b);
        QCOMPARE(made, 2);
        QDialog stranger;
        registry.forget(&stranger); // not the one registered: kept
        QCOMPARE(registry.find(QStringLiteral("Form2")), b);
        // A closed window forgotten before it goes: the next opening loads anew, and the old one
        // going later leaves the new one registered.
        registry.forget(b);
        QVERIFY(registry.find(QStringLiteral("Form2")) == nullptr);
        QDialog* c = registry.load<QDialog>(QStringLiteral("Form2"), make);
        QCOMPARE(made, 3);
        delete b;
        QCOMPARE(registry.find(QStringLiteral("Form2")), c);
        QPointer<QDialog> watch = c;
        registry.closeAll();
        QVERIFY(!watch);
        QCOMPARE(registry.count(), 0);
    }

    void childWindowsActivateTheirOwnerOnceEachClose()
    {
        QWidget owner;
        int activations = 0;
        int afters = 0;
        kv::ui::ChildWindows children(&owner, [&] { ++activations; });
        auto* child = new QDialog(&owner);
        children.openModal(child, [&] { ++afters; });
        QVERIFY(child->isModal());
        QVERIFY(children.watching(child));
        child->close();
        QTRY_COMPARE(activations, 1);
        QCOMPARE(afters, 1);
        // A window it did not open activates nothing.
        QDialog other;
        other.show();
        other.close();
        QTest::qWait(20);
        QCOMPARE(activations, 1);
        // A window handed over outlives its opener's parent.
        QPointer<QDialog> handed = new QDialog(&owner);
        kv::ui::ChildWindows::handOver(handed);
        QVERIFY(handed->parentWidget() == nullptr);
        QVERIFY(handed->isVisible());
        handed->close();
        QTRY_VERIFY(!handed);
    }

    void theContextFindsTheWindowsAnOwnerOpened()
    {
        kv::test::AppFixture f;
        // An owner that activates itself: its own ChildWindows shows what it opens.
        QWidget owner;
        int activations = 0;
        kv::ui::ChildWindows own(&owner, [&] { ++activations; });
        QCOMPARE(&f.ctx.children(&owner), &own);
        QPointer<QWidget> modal = f.ctx.children(&owner).openModal(new QWidget(&owner, Qt::Window));
        QVERIFY(modal->isVisible() && modal->isModal());
        modal->close();
        QTRY_COMPARE(activations, 1);
        QTRY_VERIFY(!modal);

        // Beside it: not modal, not its child, watched; it outlives the owner.
        QPointer<QWidget> beside = f.ctx.children(&owner).openBeside(new QWidget(&owner, Qt::Window));
        QVERIFY(beside->isVisible() && !beside->isModal());
        QCOMPARE(beside->parentWidget(), nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(activations, 1);
        beside->close();
        QTRY_COMPARE(activations, 2);
        QTRY_VERIFY(!beside);
        {
            QWidget going;
            QPointer<QWidget> left = f.ctx.children(&going).openBeside(new QWidget(&going, Qt::Window));
            QVERIFY(left);
            beside = left;
        }
        QVERIFY(beside && beside->isVisible());
        beside->close();
        QTRY_VERIFY(!beside);

        // Any other owner gets one without activation, made once; its after-close steps run.
        QWidget plain;
        kv::ui::ChildWindows& made = f.ctx.children(&plain);
        QCOMPARE(&f.ctx.children(&plain), &made);
        QVERIFY(&made != &f.ctx.children(nullptr));
        int afters = 0;
        QPointer<QWidget> picked = made.openModal(new QWidget(&plain, Qt::Window), [&] { ++afters; });
        picked->close();
        QTRY_COMPARE(afters, 1);
        // Nothing opened: nothing runs.
        QCOMPARE(made.openModal(nullptr, [&] { ++afters; }), nullptr);
        QTest::qWait(20);
        QCOMPARE(afters, 1);
        QCOMPARE(activations, 2);
    }

    void saveDialogAddsTheSuffixBeforeAskingToReplace_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("new file") << false << false << true;
        QTest::newRow("existing file, replaced") << true << true << true;
        QTest::newRow("existing file, kept") << true << false << false;
    }

    void saveDialogAddsTheSuffixBeforeAskingToReplace()
    {
        // The user types "defter" where "defter.pdf" exists: the dialog asks about "defter.pdf".
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        if (exists) {
            QFile old(dir.filePath(QStringLiteral("defter.pdf")));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QString question;
        bool typed = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    question = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                    return;
                }
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (typed) {
                dialog->reject(); // asked again after "No": the user gives up
                return;
            }
            typed = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("defter"));
            // Pressed outside this timer's call, so that the timer answers the question it brings.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        });
        user.start();
        kv::ui::QtFileChooser files;
        const QString path = files.saveFile(QStringLiteral("PDF Olarak Kaydet"), QStringLiteral("PDF Dosyası (*.pdf)"),
                                            dir.filePath(QStringLiteral("rapor.pdf")), QStringLiteral("pdf"));
        user.stop();
        QCOMPARE(path, chosen ? dir.filePath(QStringLiteral("defter.pdf")) : QString());
        QCOMPARE(question.contains(QStringLiteral("defter.pdf")), exists);
    }

    void contextReportsEngineErrorsOnce()
    {
        kv::test::AppFixture f;
        QVERIFY(f.db().exec({QStringLiteral("SELECT * FROM yok"), {}}).isEngine());
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        QVERIFY(f.db().append(QStringLiteral("ozetler"), {{"ozet", "A"}}).ok());
        QVERIFY(f.db().append(QStringLiteral("ozetler"), {{"ozet", "a"}}).isDuplicate());
        QCOMPARE(f.s.prompter.shown.size(), 1); // a duplicate is the window's to tell
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
