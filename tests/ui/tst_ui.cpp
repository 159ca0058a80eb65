// What every window builds on: the striped rows of the report-style lists, the window registry and
// the child-window bookkeeping.
#include "support/fixture.h"
#include "support/otherapplication.h"
#include "ui/childwindows.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/keypreview.h"
#include "ui/placement.h"
#include "ui/qtservices.h"
#include "ui/stripes.h"
#include "ui/windowregistry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVBoxLayout>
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
        QCoreApplication::processEvents();
        QCOMPARE(activations, 0); // still open
        child->close();
        QTRY_COMPARE(activations, 1);
        QCOMPARE(afters, 1);
        // A window it did not open activates nothing.
        QDialog other;
        other.show();
        other.close();
        QTest::qWait(20);
        QCOMPARE(activations, 1);
        // A window opened beside it leaves the owner: it is not the owner's child and outlives it.
        // Once the owner has forgotten its windows (it is going), closing it runs nothing.
        QPointer<QDialog> beside = new QDialog(&owner);
        QCOMPARE(children.openBeside(beside, [&] { ++afters; }), beside.data());
        QCOMPARE(beside->parentWidget(), nullptr);
        QVERIFY(beside->isVisible());
        QVERIFY(!beside->isModal());
        children.forgetAll();
        beside->close();
        QTRY_VERIFY(!beside);
        QTest::qWait(20);
        QCOMPARE(activations, 1);
        QCOMPARE(afters, 1);
    }

    // The windows the user goes through, in order, and how often coming back to `w` counted as a
    // return from another window of the program. At the start the program window `other` is active.
    void returnsCountOnlySwitchesBetweenProgramWindows_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("returns");
        QTest::newRow("shown by the program") << QStringList{"w"} << 0;
        QTest::newRow("from a program window") << QStringList{"w", "other", "w", "other", "w"} << 2;
        QTest::newRow("from a Qt dialog") << QStringList{"w", "dialog", "w"} << 0;
        QTest::newRow("from a program window that closed") << QStringList{"w", "closing", "w"} << 0;
        QTest::newRow("from another application") << QStringList{"w", "other", "w", "application", "w"} << 1;
        QTest::newRow("from another application, via a program window")
            << QStringList{"w", "other", "application", "w"} << 0;
        QTest::newRow("from a program window after another application")
            << QStringList{"w", "application", "other", "w"} << 1;
    }
    void returnsCountOnlySwitchesBetweenProgramWindows()
    {
        QFETCH(QStringList, path);
        QFETCH(int, returns);
        auto activate = [](QWidget* window) {
            window->show();
            window->activateWindow();
            return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
        };
        QWidget w;
        kv::ui::ChildWindows::markProgramWindow(&w);
        int counted = 0;
        new kv::ui::ReturnWatch(&w, [&] { ++counted; });
        QWidget other;
        kv::ui::ChildWindows::markProgramWindow(&other);
        QVERIFY(activate(&other));
        kv::test::OtherApplication application;
        QDialog dialog;
        for (const QString& step : path) {
            if (step == "w") {
                QVERIFY(activate(&w));
            } else if (step == "other") {
                QVERIFY(activate(&other));
            } else if (step == "dialog") {
                QVERIFY(activate(&dialog));
            } else if (step == "closing") {
                QWidget closing;
                kv::ui::ChildWindows::markProgramWindow(&closing);
                QVERIFY(activate(&closing));
                closing.close();
            } else {
                QVERIFY(application.activate());
            }
        }
        QCOMPARE(counted, returns);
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

    // The key preview with each of its switches, on a window of three boxes (the last disabled).
    void keyPreview_data()
    {
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusAfter"); // empty: the window is closed
        QTest::addColumn<QString>("enterSaw");
        QTest::addColumn<QString>("firstText");
        const int none = Qt::NoModifier;
        QTest::newRow("Enter moves on") << "" << "first" << int(Qt::Key_Return) << none << "second" << "" << "";
        QTest::newRow("keypad Enter moves on") << "" << "first" << int(Qt::Key_Enter) << none << "second" << "" << "";
        QTest::newRow("Enter skips a disabled box") << "" << "second" << int(Qt::Key_Return) << none << "first" << "" << "";
        QTest::newRow("Ctrl+Enter left to the box") << "" << "first" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "first" << "" << "";
        QTest::newRow("Esc closes") << "" << "second" << int(Qt::Key_Escape) << none << "" << "" << "";
        QTest::newRow("Alt+Esc left to the box") << "" << "second" << int(Qt::Key_Escape) << int(Qt::AltModifier) << "second" << "" << "";
        QTest::newRow("window's own Enter") << "enter" << "second" << int(Qt::Key_Return) << none << "second" << "second" << "";
        QTest::newRow("Esc ignored") << "ignore" << "first" << int(Qt::Key_Escape) << none << "first" << "" << "";
        QTest::newRow("refused character") << "refuse" << "first" << int(Qt::Key_Apostrophe) << none << "first" << "" << "";
        QTest::newRow("other characters typed") << "refuse" << "first" << int(Qt::Key_A) << none << "first" << "" << "a";
        QTest::newRow("uncovered box keeps Enter") << "only second" << "first" << int(Qt::Key_Return) << none << "first" << "" << "";
        QTest::newRow("covered box") << "only second" << "second" << int(Qt::Key_Return) << none << "second" << "second" << "";
        QTest::newRow("modified Enter when asked") << "only second" << "second" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "second" << "second" << "";
    }
    void keyPreview()
    {
        QFETCH(QString, switches);
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusAfter);
        QFETCH(QString, enterSaw);
        QFETCH(QString, firstText);
        QDialog w;
        auto* layout = new QVBoxLayout(&w);
        for (const char* name : {"first", "second", "third"}) {
            auto* e = new QLineEdit(&w);
            e->setObjectName(QLatin1String(name));
            layout->addWidget(e);
        }
        w.findChild<QLineEdit*>("third")->setEnabled(false);
        QString saw;
        kv::ui::KeyPreview preview;
        if (switches == "enter" || switches == "only second")
            preview.enter = [&](QObject* control) { saw = control->objectName(); };
        if (switches == "ignore" || switches == "only second")
            preview.escape = kv::ui::KeyPreview::Escape::Ignored;
        if (switches == "refuse")
            preview.refused = QStringLiteral("'");
        if (switches == "only second") {
            preview.controls = {w.findChild<QLineEdit*>("second")};
            preview.plainKeysOnly = false;
        }
        kv::ui::installKeyPreview(&w, preview);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* target = w.findChild<QLineEdit*>(box);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.isVisible(), !focusAfter.isEmpty());
        if (!focusAfter.isEmpty())
            QCOMPARE(w.focusWidget()->objectName(), focusAfter);
        QCOMPARE(saw, enterSaw);
        QCOMPARE(w.findChild<QLineEdit*>("first")->text(), firstText);
    }

    // Esc that reaches a window whose preview ignores it does not close it, from a box the
    // preview does not cover either.
    void ignoredEscapeNeverClosesTheWindow()
    {
        QDialog w;
        auto* layout = new QVBoxLayout(&w);
        auto* covered = new QLineEdit(&w);
        auto* other = new QLineEdit(&w);
        layout->addWidget(covered);
        layout->addWidget(other);
        kv::ui::installKeyPreview(&w, {.escape = kv::ui::KeyPreview::Escape::Ignored, .controls = {covered}});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (QLineEdit* e : {covered, other}) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Escape);
            QVERIFY(w.isVisible());
        }
        // Enter in the box the preview does not cover stays the window's own (its default button).
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), other);
    }

    // A box is named for screen readers by its label's text as it stands, colon included, wherever
    // the label stands and whatever the box is.
    void labelsNameTheirBoxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sameParent");
        QTest::newRow("text box, label beside it") << "line" << true;
        QTest::newRow("text box, label elsewhere") << "line" << false;
        QTest::newRow("list, label beside it") << "list" << true;
        QTest::newRow("list, label elsewhere") << "list" << false;
    }
    void labelsNameTheirBoxes()
    {
        QFETCH(QString, kind);
        QFETCH(bool, sameParent);
        QWidget w;
        auto* panel = new QWidget(&w);
        QWidget* box = kind == "line" ? static_cast<QWidget*>(new QLineEdit(panel)) : new QListWidget(panel);
        QLabel* label = kv::ui::labelFor(sameParent ? panel : &w, QStringLiteral("Şifre :"), box);
        QCOMPARE(label->text(), QStringLiteral("Şifre :"));
        QCOMPARE(label->parentWidget(), sameParent ? panel : &w);
        QCOMPARE(label->buddy(), box);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Şifre :"));
    }

    // A window opens centred each time the program shows it, however it was moved meanwhile.
    void windowsOpenCentred()
    {
        QWidget w;
        w.resize(300, 200);
        kv::ui::openCentred(&w);
        kv::ui::openCentred(&w); // a second call changes nothing
        for (int shown = 0; shown < 2; ++shown) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QPoint off = w.frameGeometry().center() - w.screen()->availableGeometry().center();
            QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
            w.hide();
            w.move(w.pos() + QPoint(37, 11));
        }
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
