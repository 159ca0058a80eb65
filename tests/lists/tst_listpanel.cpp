// The main window's document list panel: columns, dates, sort and refresh buttons, their pictures
// and tips, the focus colour, the field chooser and its boxes, double-click and the record menu.
#include "documentlistpanel.h"
#include "lists/listfixtures.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/fixture.h"
#include "support/grids.h"
#include "ui/geometry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QtTest>

using namespace kv::data;
using namespace kv::test::lists;
using kv::app::DocumentListPanel;
using kv::test::child;

namespace {

// The grid's columns as the stored layouts give them: heading, field shown and width in twips.
struct Column {
    const char* heading;
    const char* field;
    int twips;
};
const std::vector<Column>& columnsOf(Direction d)
{
    static const std::vector<Column> incoming = {
        {"Sıra No", "SiraNo", 870},
        {"Giriş Tarihi", "GirisTarih", 1230},
        {"Giriş Saati", "x", 960},
        {"Cinsi", "DosyaNo", 1125},
        {"Eki", "Eki", 780},
        {"Nereden Geldiği", "NeredenGeldigi", 3660},
        {"Konusu / Özeti", "Ozu", 3480},
        {"Belge Tarihi", "BelgeTarihi", 1410},
        {"Sayı No", "No", 1230},
        {"Nereye Ait Olduğu", "NereyeAitOldugu", 2400},
        {"İlgi", "Muamele", 4515},
        {"Evrak Vadesi", "Vade", 1230},
        {"Vade Günü", "VadeGunu", 1140},
        {"Arşiv No", "xxx", 1440},
    };
    static const std::vector<Column> outgoing = {
        {"Sıra No", "SiraNo", 870},
        {"Giriş Tarihi", "GirisTarih", 1230},
        {"Giriş Saati", "x", 960},
        {"Cinsi", "DosyaNo", 1140},
        {"Eki", "Eki", 780},
        {"Nereye Gittiği", "NereyeGittigi", 3660},
        {"Konusu / Özeti", "Ozu", 3480},
        {"Belge Tarihi", "BelgeTarihi", 1410},
        {"Sayı No", "No", 1230},
        {"Nereye Ait Olduğu", "NereyeAitOldugu", 2400},
        {"İlgi", "Muamele", 3120},
        {"Arşiv No", "xxx", 1320},
    };
    return d == Direction::Incoming ? incoming : outgoing;
}

// The grid's cell of `row` in the column that shows `field`.
QModelIndex cellOf(DocumentListPanel& p, int row, const char* field)
{
    for (const Column& c : columnsOf(p.direction()))
        if (QLatin1String(c.field) == QLatin1String(field))
            return kv::test::cellOf(p.grid(), row, QString::fromUtf8(c.heading));
    qFatal("no column shows %s", field);
    return {};
}

// The field chooser of the search row (xpCombo2 incoming, xpCombo1 outgoing).
QComboBox* chooser(DocumentListPanel& p)
{
    return child<QComboBox>(p, p.direction() == Direction::Incoming ? "xpCombo2" : "xpCombo1");
}

// The search row's institution list (xpCombo3 incoming, xpCombo4 outgoing).
QComboBox* institutions(DocumentListPanel& p)
{
    return child<QComboBox>(p, p.direction() == Direction::Incoming ? "xpCombo3" : "xpCombo4");
}

QLineEdit* box(DocumentListPanel& p, const char* name) { return child<QLineEdit>(p, name); }

// The sequence number of the list's current row.
QString currentSiraNo(DocumentListPanel& p) { return p.currentValue("SiraNo").toString(); }

// The rows "incoming" and "outgoing" of a table with the column "direction".
void directionRows()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("incoming") << int(Direction::Incoming);
    QTest::newRow("outgoing") << int(Direction::Outgoing);
}

// The search row's control of each item of the field chooser, in the items' order: the text
// boxes (arat...) and the institution list (xpCombo...).
QStringList searchControls(Direction d)
{
    return d == Direction::Incoming ? QStringList{"arat4", "arat5", "arat6", "arat7", "xpCombo3", "arat8", "arat11"}
                                    : QStringList{"arat1", "arat2", "arat3", "arat9", "xpCombo4", "arat10", "arat12"};
}

// The text boxes of the search row.
QStringList searchBoxes(Direction d)
{
    QStringList boxes = searchControls(d);
    boxes.removeAt(4);
    return boxes;
}

// The panel of a direction, shown with the default list of the search register's 2011.
struct ShownPanel {
    kv::test::AppFixture f;
    DocumentListPanel p;
    explicit ShownPanel(Direction d) : p(f.ctx, d)
    {
        fillSearchRegister(f.t);
        p.resize(900, 400);
        p.show();
        p.setLogin("2011", "");
        p.loadDefault();
    }
};

} // namespace

class ListPanelTest : public QObject {
    Q_OBJECT
private slots:
    void panelColumnsAndDates()
    {
        kv::test::AppFixture f;
        TestDatabase& t = f.t;
        add(t, Direction::Incoming, 2011, 1, {{"GirisTarih", "2011-03-05"}, {"Ozu", "uzun bir konu metni"}});
        DocumentListPanel p(f.ctx, Direction::Incoming);
        p.setLogin("2011", "");
        p.loadDefault();
        // The grid's model holds exactly the shown columns, in their order, under their headings.
        QHeaderView* h = p.grid()->horizontalHeader();
        QAbstractItemModel* shown = p.grid()->model();
        const auto& cols = columnsOf(Direction::Incoming);
        QCOMPARE(int(cols.size()), 14);
        QCOMPARE(shown->columnCount(), 14);
        QVERIFY(p.list()->columnCount() > 14); // the list itself holds every field
        for (int v = 0; v < 14; ++v) {
            QCOMPARE(h->logicalIndex(v), v);
            QVERIFY(!h->isSectionHidden(v));
            QCOMPARE(shown->headerData(v, Qt::Horizontal).toString(), QString::fromUtf8(cols[size_t(v)].heading));
            QCOMPARE(h->sectionSize(v), kv::ui::px(cols[size_t(v)].twips));
            QCOMPARE(shown->data(shown->index(0, v)), p.list()->data(p.list()->index(0, p.list()->fieldIndex(cols[size_t(v)].field))));
        }
        QCOMPARE(shown->data(cellOf(p, 0, "Ozu")).toString(), QString("uzun bir konu metni"));
        QCOMPARE(shown->data(cellOf(p, 0, "GirisTarih")).toString(), QString("05.03.2011"));
        QCOMPARE(p.list()->data(p.list()->index(0, p.list()->fieldIndex("GirisTarih"))).toString(), QString("05.03.2011"));
        DocumentListPanel out(f.ctx, Direction::Outgoing);
        QAbstractItemModel* outShown = out.grid()->model();
        QCOMPARE(outShown->columnCount(), 12);
        for (int v = 0; v < 12; ++v) {
            QCOMPARE(outShown->headerData(v, Qt::Horizontal).toString(), QString::fromUtf8(columnsOf(Direction::Outgoing)[size_t(v)].heading));
            QCOMPARE(out.grid()->horizontalHeader()->sectionSize(v), kv::ui::px(columnsOf(Direction::Outgoing)[size_t(v)].twips));
        }
    }

    // Screen readers and automation see the grid's columns as the user sees them: the shown
    // columns in their order, under their headings; and the search row's boxes under their names.
    void gridAndSearchRowForScreenReaders_data()
    {
        directionRows();
    }
    void gridAndSearchRowForScreenReaders()
    {
        QFETCH(int, direction);
        const Direction d = Direction(direction);
        ShownPanel shown(d);
        DocumentListPanel& p = shown.p;
        QVERIFY(QTest::qWaitForWindowExposed(&p));

        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(p.grid());
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        const auto& cols = columnsOf(d);
        QCOMPARE(table->columnCount(), int(cols.size()));
        QCOMPARE(table->rowCount(), p.list()->rowCount());
        // The children: the corner, the column headings in order, then per row its selector and cells.
        QCOMPARE(grid->childCount(), (table->rowCount() + 1) * (table->columnCount() + 1));
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString heading = QString::fromUtf8(cols[size_t(c)].heading);
            QCOMPARE(table->columnDescription(c), heading);
            QAccessibleInterface* header = grid->child(1 + c);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->text(QAccessible::Name), heading);
        }
        // A row: its number on the selector, then its shown values.
        QAccessibleInterface* firstCell = table->cellAt(0, 0);
        QCOMPARE(firstCell->role(), QAccessible::Cell);
        QCOMPARE(firstCell->text(QAccessible::Name), QStringLiteral("1"));
        QCOMPARE(table->cellAt(2, 6)->text(QAccessible::Name), QStringLiteral("%50 İNDİRİM")); // "Konusu / Özeti"
        QCOMPARE(table->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("15.03.2011"));
        QAccessibleInterface* selector = grid->child(table->columnCount() + 1);
        QCOMPARE(selector->role(), QAccessible::RowHeader);
        QCOMPARE(selector->text(QAccessible::Name), QStringLiteral("1"));
        // Reading the rows leaves the list to read the rest on its own.
        QVERIFY(table->rowCount() < 64 || p.list()->canFetchMore());

        // The search row.
        QCOMPARE(kv::test::unnamedBoxes(&p), QStringList());
        QCOMPARE(kv::test::accessibleName(chooser(p)), QStringLiteral("Arama :"));
        for (int i = 0; i < int(searchItems(d).size()); ++i) {
            const SearchItem& item = searchItems(d)[size_t(i)];
            QWidget* box = kv::test::child<QWidget>(p, searchControls(d)[i]);
            QCOMPARE(box == institutions(p), item.institutionList);
            QCOMPARE(kv::test::accessibleName(box), item.caption);
        }
    }

    // Every column heading shows whole at its stored width, in the headings' font, also while a row
    // is selected: the text stops short of the edges of the space the style gives a heading (its
    // section less the header margin on each side), where a cut text would touch them.
    void headingsShowWhole_data()
    {
        directionRows();
    }
    void headingsShowWhole()
    {
        QFETCH(int, direction);
        const Direction d = Direction(direction);
        ShownPanel shown(d);
        DocumentListPanel& p = shown.p;
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.grid()->selectRow(0);
        QHeaderView* header = p.grid()->horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const auto& cols = columnsOf(d);
        for (int c = 0; c < int(cols.size()); ++c) {
            p.grid()->scrollTo(p.grid()->model()->index(0, c));
            QCoreApplication::processEvents();
            const QImage shot = header->viewport()->grab().toImage();
            const int left = header->sectionViewportPosition(c);
            const int right = left + header->sectionSize(c) - 1;
            QVERIFY(left >= 0 && right < shot.width());
            int first = -1, last = -1;
            for (int x = left + 1; x < right; ++x)
                for (int y = 2; y < shot.height() - 2; ++y)
                    if (qGray(shot.pixel(x, y)) < 100) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
            const QString heading = QString::fromUtf8(cols[size_t(c)].heading);
            QVERIFY2(first > left + margin && last < right - margin,
                     qPrintable(QStringLiteral("%1: ink %2..%3 in %4..%5").arg(heading).arg(first).arg(last).arg(left).arg(right)));
        }
    }

    // The grid's columns read nothing of their own: a load reads the first screen of rows, also when
    // screen readers walk the grid, and the rest follows as the list reads it.
    void shownColumnsReadAsTheListReads()
    {
        kv::test::AppFixture f;
        fillNumbers(f.t, 1000);
        DocumentListPanel p(f.ctx, Direction::Incoming);
        p.setLogin("2011", "");
        p.loadDefault(SortOrder::Descending);
        QAbstractItemModel* shown = p.grid()->model();
        QCOMPARE(p.list()->rowCount(), ListSource::kFirstBatch);
        QCOMPARE(shown->rowCount(), ListSource::kFirstBatch);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(p.grid())->tableInterface();
        QCOMPARE(table->rowCount(), ListSource::kFirstBatch);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1000"));
        QCOMPARE(p.list()->rowCount(), ListSource::kFirstBatch);
        QVERIFY(shown->canFetchMore(QModelIndex()));
        shown->fetchMore(QModelIndex());
        QCOMPARE(shown->rowCount(), ListSource::kFirstBatch + ListSource::kBatch);
        QTRY_COMPARE(shown->rowCount(), 1000); // the rest while idle
        QCOMPARE(shown->data(shown->index(999, 0)).toString(), QStringLiteral("1"));
    }

    // The record selector marks the current row with a triangle and shows no numbers.
    void recordSelectorMarksCurrentRow()
    {
        kv::test::AppFixture f;
        fillSearchRegister(f.t);
        DocumentListPanel p(f.ctx, Direction::Incoming);
        p.resize(900, 400);
        p.show();
        p.setLogin("2011", "");
        p.loadDefault();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QHeaderView* selector = p.grid()->verticalHeader();
        QCOMPARE(selector->width(), 14);
        QVERIFY(!p.grid()->model()->headerData(0, Qt::Vertical).isValid());
        const QColor mark = selector->palette().color(QPalette::ButtonText);
        const auto marked = [&](int row) {
            const QImage shot = selector->grab().toImage();
            const int y = selector->sectionViewportPosition(row) + selector->sectionSize(row) / 2;
            int dark = 0;
            for (int x = 0; x < shot.width(); ++x)
                dark += shot.pixelColor(x, y) == mark;
            return dark;
        };
        // The point row of the triangle is five pixels wide, its tip one pixel.
        QCOMPARE(marked(0), 5);
        QCOMPARE(marked(1), 0);
        QCOMPARE(marked(3), 0);
        p.grid()->setCurrentIndex(cellOf(p, 3, "Ozu"));
        QCOMPARE(marked(0), 0);
        QCOMPARE(marked(3), 5);
    }

    // The right button pops the record menu up on every part of the grid, the current row staying.
    void recordMenuOnEveryPartOfTheGrid_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("rows") << "rows";
        QTest::newRow("headings") << "headings";
        QTest::newRow("record selectors") << "selectors";
        QTest::newRow("corner") << "corner";
    }
    void recordMenuOnEveryPartOfTheGrid()
    {
        QFETCH(QString, part);
        kv::test::AppFixture f;
        fillSearchRegister(f.t);
        DocumentListPanel p(f.ctx, Direction::Outgoing);
        p.resize(900, 400);
        p.show();
        p.setLogin("2011", "");
        p.loadDefault();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTableView* g = p.grid();
        g->setCurrentIndex(cellOf(p, 2, "SiraNo"));
        QWidget* target = g->viewport();
        QPoint at = g->visualRect(cellOf(p, 0, "Ozu")).center();
        if (part == "headings") {
            target = g->horizontalHeader()->viewport();
            at = QPoint(g->horizontalHeader()->sectionViewportPosition(1) + 5, 5);
        } else if (part == "selectors") {
            target = g->verticalHeader()->viewport();
            at = QPoint(5, g->verticalHeader()->sectionViewportPosition(0) + 5);
        } else if (part == "corner") {
            target = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(target);
            at = QPoint(2, 2);
        }
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QVERIFY(p.recordMenu()->isVisible());
        p.recordMenu()->hide();
        QCOMPARE(p.currentRow(), 2);
        QCOMPARE(g->selectionModel()->selectedRows().size(), 1);
        // The left button there does not pop it up.
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QVERIFY(!p.recordMenu()->isVisible());
    }

    void sortButtonsAndRefresh()
    {
        kv::test::AppFixture f;
        TestDatabase& t = f.t;
        fillSearchRegister(t);
        DocumentListPanel out(f.ctx, Direction::Outgoing);
        out.show();
        out.setLogin("2011", "");
        out.loadDefault();
        kv::test::click(&out, "azBTN2"); // the descending button: highest first
        QCOMPARE(currentSiraNo(out), QString("200"));
        kv::test::click(&out, "zaBTN2");
        QCOMPARE(currentSiraNo(out), QString("1"));

        // A search stays in force over a refresh and picks up new rows; a sort shows the whole period.
        QLineEdit* arat1 = box(out, "arat1");
        kv::test::choose(chooser(out), "ÖZETİ");
        QVERIFY(arat1->isVisible());
        arat1->setText("İNDİRİM");
        QCOMPARE(numbers(*out.list()), QList<int>{3});
        add(t, Direction::Outgoing, 2011, 30, {{"Ozu", "ikinci indirim"}});
        kv::test::click(&out, "gdn_evrk_ref");
        QCOMPARE(numbers(*out.list()), (QList<int>{3, 30}));
        kv::test::click(&out, "azBTN2");
        QCOMPARE(out.list()->rowCount(), 30);
        QCOMPARE(arat1->text(), QString("İNDİRİM"));
        // Emptying the box gives the ascending default list.
        arat1->setText("");
        QCOMPARE(currentSiraNo(out), QString("1"));
    }

    void buttonsShowPicturesAndTips_data()
    {
        directionRows();
    }
    void buttonsShowPicturesAndTips()
    {
        QFETCH(int, direction);
        kv::test::AppFixture f;
        DocumentListPanel p(f.ctx, Direction(direction));
        const bool in = Direction(direction) == Direction::Incoming;
        // Incoming: azBTN1 ascending, zaBTN1 descending; outgoing: zaBTN2 ascending, azBTN2 descending.
        const QString ascending = in ? "azBTN1" : "zaBTN2";
        const QString descending = in ? "zaBTN1" : "azBTN2";
        const QString refresh = in ? "gln_evrk_ref" : "gdn_evrk_ref";
        QCOMPARE(kv::test::buttonToolTip(&p, ascending), QString("İlk Kayıttan > Son Kayıt'a Sıralama Yap"));
        QCOMPARE(kv::test::buttonToolTip(&p, descending), QString("Son Kayıttan > İlk Kayıt'a Sıralama Yap"));
        QCOMPARE(kv::test::buttonToolTip(&p, refresh), QString("Kayıtları Yenile"));
        QList<QImage> pictures;
        for (const QString& name : {ascending, descending, refresh}) {
            QVERIFY(kv::test::button(&p, name)->Caption().isEmpty());
            const QImage img = kv::test::buttonPicture(&p, name);
            QCOMPARE(img.size(), QSize(16, 16));
            int opaque = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    opaque += qAlpha(img.pixel(x, y)) > 0;
            QVERIFY(opaque > 20 && opaque < 200);
            QVERIFY(!pictures.contains(img));
            pictures << img;
        }
        // The descending button stands left of the ascending one.
        p.resize(1000, 300);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(kv::test::button(&p, descending)->x() < kv::test::button(&p, ascending)->x());
    }

    void focusColour()
    {
        kv::test::AppFixture f;
        DocumentListPanel p(f.ctx, Direction::Incoming);
        p.resize(1000, 300);
        p.show();
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QLineEdit* arat6 = box(p, "arat6");
        arat6->setFocus();
        QTRY_VERIFY(arat6->hasFocus());
        const QImage focused = arat6->grab().toImage();
        // Light yellow (OLE &H80FFFF) inside the box, away from the border and the text.
        QCOMPARE(focused.pixelColor(focused.width() - 6, focused.height() / 2), QColor(255, 255, 128));
        chooser(p)->setFocus();
        QTRY_VERIFY(!arat6->hasFocus());
        const QImage unfocused = arat6->grab().toImage();
        QVERIFY(unfocused.pixelColor(unfocused.width() - 6, unfocused.height() / 2) != QColor(255, 255, 128));
    }

    // Each item of the field chooser shows its own control and only that one; the boxes hold their
    // stored texts until the first choice empties them.
    void chooserShowsTheItemsControl_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("storedTexts");
        QTest::newRow("incoming") << int(Direction::Incoming)
                                  << QStringList{"ÖZETİ", "sira", "tarih", "BELGE TARİHİ", "NEREDEN GELDİĞİ", "BARKOD"};
        QTest::newRow("outgoing") << int(Direction::Outgoing)
                                  << QStringList{"ÖZETİ", "sıra", "tarih", "BELGE TARİHİ", "NEREYE GİTTİĞİ", "BARKOD"};
    }
    void chooserShowsTheItemsControl()
    {
        QFETCH(int, direction);
        QFETCH(QStringList, storedTexts);
        const Direction d = Direction(direction);
        kv::test::AppFixture f;
        DocumentListPanel p(f.ctx, d);
        QStringList texts;
        for (const QString& b : searchBoxes(d))
            texts << kv::test::child<QLineEdit>(p, b)->text();
        QCOMPARE(texts, storedTexts);
        const QStringList controls = searchControls(d);
        for (int i = 0; i < int(searchItems(d).size()); ++i) {
            kv::test::choose(chooser(p), searchItems(d)[size_t(i)].caption);
            for (int c = 0; c < controls.size(); ++c)
                QVERIFY2(kv::test::child<QWidget>(p, controls[c])->isHidden() == (c != i),
                         qPrintable(searchItems(d)[size_t(i)].caption + " / " + controls[c]));
        }
    }

    void chooserEmptiesBoxesAndShowsControls()
    {
        kv::test::AppFixture f;
        TestDatabase& t = f.t;
        fillSearchRegister(t);
        DocumentListPanel in(f.ctx, Direction::Incoming);
        in.setLogin("2011", "");
        QCOMPARE(chooser(in)->currentText(), QString("GİRİŞ TARİHİ"));
        QCOMPARE(box(in, "arat5")->text(), QString("sira"));
        QVERIFY(!box(in, "arat6")->isHidden());
        QVERIFY(box(in, "arat5")->isHidden());
        QVERIFY(institutions(in)->isHidden());
        QCOMPARE(in.list()->rowCount(), 0);

        kv::test::choose(chooser(in), "SIRA NO");
        for (const QString& b : searchBoxes(Direction::Incoming))
            QVERIFY2(child<QLineEdit>(in, b)->text().isEmpty(), qPrintable(b));
        QVERIFY(!box(in, "arat5")->isHidden());
        QVERIFY(box(in, "arat6")->isHidden());
        QCOMPARE(in.list()->rowCount(), 29); // emptied boxes brought the default list

        box(in, "arat5")->setText("2");
        QCOMPARE(numbers(*in.list()), (QList<int>{2, 20, 21, 22, 23, 24, 25, 200}));
        kv::test::choose(chooser(in), "SIRA NO"); // the same item again empties its box
        QCOMPARE(box(in, "arat5")->text(), QString());
        QCOMPARE(in.list()->rowCount(), 29);

        kv::test::choose(chooser(in), "NEREDEN GELDİĞİ (A)");
        QVERIFY(!institutions(in)->isHidden());
        for (const QString& b : searchBoxes(Direction::Incoming))
            QVERIFY(child<QLineEdit>(in, b)->isHidden());
        in.setInstitutions({"ANKARA VALİLİĞİ", "İZMİR VALİLİĞİ", "KURUM X"});
        QCOMPARE(institutions(in)->currentText(), QString());
        kv::test::choose(institutions(in), "İZMİR VALİLİĞİ");
        QCOMPARE(numbers(*in.list()), QList<int>{4});
        in.setInstitutions({"ANKARA VALİLİĞİ", "İZMİR VALİLİĞİ"}); // refilled on activation: each once
        QCOMPARE(institutions(in)->count(), 2);
        QCOMPARE(institutions(in)->currentText(), QString("İZMİR VALİLİĞİ"));
        QCOMPARE(numbers(*in.list()), QList<int>{4}); // refilling does not search again
    }

    void doubleClickAndRecordMenu()
    {
        kv::test::AppFixture f;
        TestDatabase& t = f.t;
        auto& services = f.s;
        fillSearchRegister(t);
        DocumentListPanel in(f.ctx, Direction::Incoming);
        in.resize(900, 500);
        in.show();
        in.setLogin("2011", "");
        in.loadDefault();
        QVERIFY(QTest::qWaitForWindowExposed(&in));

        // Double-click a "Konusu / Özeti" cell: its whole text in "Kayıt Bilgisi".
        QTableView* g = in.grid();
        const QModelIndex cell = cellOf(in, 2, "Ozu");
        g->scrollTo(cell);
        const QPoint c = g->visualRect(cell).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, c);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, c);
        QCOMPARE(services.prompter.shown.size(), 1);
        QCOMPARE(services.prompter.lastTitle(), QString("Kayıt Bilgisi"));
        QCOMPARE(services.prompter.lastText(), QString("%50 İNDİRİM"));
        QCOMPARE(services.prompter.shown.last().icon, kv::core::MsgIcon::None);
        QCOMPARE(in.currentRow(), 2);

        // The right button on another row pops the menu up and keeps the current row.
        const QModelIndex other = cellOf(in, 0, "Ozu");
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->visualRect(other).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->visualRect(other).center());
        QVERIFY(in.recordMenu()->isVisible());
        QCOMPARE(in.currentRow(), 2);
        QCOMPARE(currentSiraNo(in), QString("3"));
        QCOMPARE(in.currentValue("barkod").toString(), QString("150320113"));
        in.recordMenu()->hide();
        // Middle button: no menu.
        QTest::mouseClick(g->viewport(), Qt::MiddleButton, {}, g->visualRect(other).center());
        QVERIFY(!in.recordMenu()->isVisible());

        QStringList captions;
        for (QAction* a : in.recordMenu()->actions())
            captions << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(captions, (QStringList{"Evrak Eklerini Göster", "-", "Barkod Yazdır", "-", "Kaydını Düzene", "Kaydını Sil"}));
        QSignalSpy spy(&in, &DocumentListPanel::menuItemTriggered);
        child<QAction>(in, "sil1")->trigger();
        child<QAction>(in, "dby")->trigger();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QString("sil1"));
        QCOMPARE(spy.at(1).at(0).toString(), QString("dby"));

        // An empty list still pops the menu up.
        in.load(searchStatement(Direction::Incoming, searchItems(Direction::Incoming)[0], "bulunmaz", in.login()));
        QCOMPARE(in.list()->rowCount(), 0);
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(in.recordMenu()->isVisible());
        in.recordMenu()->hide();

        // "Seçilen Evrakın" pops the same menu up, the current row staying where it is.
        in.grid()->setCurrentIndex(cellOf(in, 0, "SiraNo"));
        in.loadDefault();
        in.grid()->setCurrentIndex(cellOf(in, 4, "SiraNo"));
        QCOMPARE(kv::test::button(&in, "MyButton15")->Caption(), QString("Seçilen Evrakın"));
        QCOMPARE(kv::test::button(&in, "MyButton15")->size(), QSize(113, 25));
        kv::test::click(&in, "MyButton15");
        QVERIFY(in.recordMenu()->isVisible());
        QCOMPARE(in.currentRow(), 4);
        in.recordMenu()->hide();

        DocumentListPanel out(f.ctx, Direction::Outgoing);
        QCOMPARE(kv::test::button(&out, "MyButton10")->Caption(), QString("Seçilen Evrakın"));
        QCOMPARE(child<QAction>(out, "dz2")->text(), QString("Kaydını Düzenle"));
    }
};

QTEST_MAIN(ListPanelTest)
#include "tst_listpanel.moc"
