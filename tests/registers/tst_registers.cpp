// The register windows (their checks, messages, lists, count line, preview buttons and activation),
// the register preview (what it prints, its pages drawn as they come into sight, PDF), and the
// barcode label printed from an entry window.
#include "core/dates.h"
#include "data/listsource.h"
#include "data/registers.h"
#include "data/settings.h"
#include "registers/openers.h"
#include "registers/printing.h"
#include "registers/registerwindow.h"
#include "registers/reportpreview.h"
#include "registration/entrywindow.h"
#include "report/paint.h"
#include "report/registerlayouts.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/otherapplication.h"
#include "support/smalldisk.h"
#include "ui/childwindows.h"
#include "ui/geometry.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

using namespace kv::registers;
using kv::core::Direction;
using kv::core::MsgButtons;
using kv::core::MsgIcon;

// Needed so Direction can be a column of the data-driven tests below.
Q_DECLARE_METATYPE(Direction)

namespace {

using kv::test::child;
using kv::test::flushDeletes;

// The four tabs, and each tab's list, "Listele" and "Önizleme Yap" by the names the window gives them.
enum Tab { DayTab, SequenceTab, RangeTab, MonthTab };
// All three arrays are indexed by Tab, so their order must follow DayTab, SequenceTab, RangeTab,
// MonthTab. The list names do not follow tab order: the "Tarih" tab's list is ListView2, and
// "Tarih Aralığı" uses ListView1.
const char* const kLists[] = {"ListView2", "ListView3", "ListView1", "ListView4"};
const char* const kListButtons[] = {"cmdCRep1", "vrbutton2", "MyButton4", "vrbutton4"};
const char* const kPreviewButtons[] = {"cmdPrint", "vrbutton1", "MyButton1", "vrbutton3"};

// Looks up the tab's list by its object name through child.
QTreeView* listOf(RegisterWindow* w, Tab tab) { return child<QTreeView>(w, QLatin1String(kLists[tab])); }
// Reports whether the tab's "Önizleme Yap" button is enabled.
bool previewEnabled(RegisterWindow* w, Tab tab) { return kv::test::buttonEnabled(w, QLatin1String(kPreviewButtons[tab])); }

// One fixture document: its period, its number, its entry date and its department.
struct Doc {
    int yil;
    int siraNo;
    QDate entry;
    const char* department;
};

// The fixed clock's today is 05.03.2011.
const Doc kDocs[] = {
    {2011, 9, {2011, 3, 5}, "YAZI İŞLERİ"},
    {2011, 10, {2011, 3, 4}, "MALİ HİZMETLER"},
    {2011, 5, {2011, 3, 6}, "YAZI İŞLERİ"},
    {2010, 5, {2011, 3, 5}, "YAZI İŞLERİ"},
    {2011, 11, {2011, 3, 5}, "ÖZEL KALEM"},
    {2011, 2, {2011, 3, 7}, "YAZI İŞLERİ"},
};

// AppFixture plus the institution name "kurumismi" and the same six documents in both directions.
// Each document date is set three days before its entry date, so entry 05.03.2011 gives
// 02.03.2011. The counterparty differs by direction so a list can show which table it read.
struct Fixture : kv::test::AppFixture {
    Fixture()
    {
        // The institution name read at loading heads every printed register, and several tests
        // check that text.
        QVERIFY(kv::data::setSetting(db(), QStringLiteral("kurumismi"), QStringLiteral("ÖRNEK BELEDİYESİ")).ok());
        for (const Direction d : {Direction::Incoming, Direction::Outgoing})
            for (const Doc& doc : kDocs)
                QVERIFY(kv::test::insertDocument(
                            db(), d, doc.yil, doc.siraNo,
                            {{QStringLiteral("GirisTarih"), kv::core::isoDate(doc.entry)},
                             {QStringLiteral("GirisTarih2"), kv::core::dateKey(doc.entry)},
                             {QStringLiteral("BelgeTarihi"), kv::core::isoDate(doc.entry.addDays(-3))},
                             {QStringLiteral("Ay"), doc.entry.month()},
                             {QStringLiteral("NereyeAitOldugu"), QString::fromUtf8(doc.department)},
                             {kv::core::directionTable(d).counterpartyFieldName(),
                              d == Direction::Incoming ? QStringLiteral("GELDİĞİ YER") : QStringLiteral("GİTTİĞİ YER")},
                             {QStringLiteral("xxx"), kv::core::archiveNumber(kv::core::dateText(doc.entry), doc.siraNo)}}) > 0);
    }
};

// Opens a window preset to period "2011" and the given department. WA_DeleteOnClose makes closing
// delete it, once deferred deletes run in flushDeletes.
RegisterWindow* openWindow(Fixture& f, Direction d, const QString& department = {})
{
    RegisterWindow* w = RegisterWindow::preset(f.ctx, d, QStringLiteral("2011"), department);
    // Without this attribute a closed window would stay alive, and RegisterWindow::instance would
    // keep returning it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The texts of a list's column, top to bottom.
QStringList column(QTreeView* list, int c = 0)
{
    QStringList out;
    QAbstractItemModel* m = list->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Reads the horizontal header texts of the list's model, left to right.
QStringList headings(QTreeView* list)
{
    QStringList out;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        out << list->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Makes the tab current first and then clicks its "Listele", so the check and the list apply to
// that tab.
void listTab(RegisterWindow* w, Tab tab)
{
    child<QTabWidget>(w, "XTab1")->setCurrentIndex(tab);
    kv::test::click(w, QLatin1String(kListButtons[tab]));
}

// Fills a tab's inputs with a selection that finds documents of the fixture.
void selectSomething(RegisterWindow* w, Tab tab)
{
    switch (tab) {
    case Tab::DayTab:
        child<QDateEdit>(w, "ilk2")->setDate(QDate(2011, 3, 5));
        break;
    case Tab::SequenceTab:
        child<QLineEdit>(w, "Text9")->setText(QStringLiteral("9"));
        child<QLineEdit>(w, "Text10")->setText(QStringLiteral("10"));
        break;
    case Tab::RangeTab:
        child<QDateEdit>(w, "ilk1")->setDate(QDate(2011, 3, 4));
        child<QDateEdit>(w, "son1")->setDate(QDate(2011, 3, 6));
        break;
    case Tab::MonthTab:
        child<QComboBox>(w, "cboMonth")->setCurrentIndex(2);
        child<QLineEdit>(w, "txtYear2")->setText(QStringLiteral("2011"));
        break;
    }
}

// Fills a tab's inputs with a selection that finds nothing.
void selectNothing(RegisterWindow* w, Tab tab)
{
    switch (tab) {
    case Tab::DayTab:
        child<QDateEdit>(w, "ilk2")->setDate(QDate(2011, 3, 1));
        break;
    case Tab::SequenceTab:
        child<QLineEdit>(w, "Text9")->setText(QStringLiteral("100"));
        child<QLineEdit>(w, "Text10")->setText(QStringLiteral("200"));
        break;
    case Tab::RangeTab:
        child<QDateEdit>(w, "ilk1")->setDate(QDate(2011, 2, 1));
        child<QDateEdit>(w, "son1")->setDate(QDate(2011, 2, 2));
        break;
    case Tab::MonthTab:
        child<QComboBox>(w, "cboMonth")->setCurrentIndex(0);
        child<QLineEdit>(w, "txtYear2")->setText(QStringLiteral("abcd"));
        break;
    }
}

// QStandardPaths::findExecutable returns an empty string when the program is not on the search
// path.
QString tool(const char* name) { return QStandardPaths::findExecutable(QLatin1String(name)); }

// The print previews open on the screen.
QList<ReportPreview*> openPreviews()
{
    QList<ReportPreview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible())
            out << p;
    return out;
}

// The title and subtitle the tab's preview prints ("Önizleme Yap"); the preview is closed again.
std::pair<QString, QString> printedHeading(RegisterWindow* w, Tab tab)
{
    kv::test::click(w, QLatin1String(kPreviewButtons[tab]));
    const QList<ReportPreview*> previews = openPreviews();
    if (previews.size() != 1)
        return {};
    std::pair<QString, QString> heading;
    for (const kv::report::Drawn& d : previews.first()->run().page(0)) {
        if (d.name == QLatin1String("Label1"))
            heading.first = d.text;
        if (d.name == QLatin1String("Label14"))
            heading.second = d.text;
    }
    previews.first()->close();
    flushDeletes();
    return heading;
}

// Runs pdftotext with -layout and "-" so the text arrives on standard output, waiting up to 60
// seconds. simplified() folds line breaks and runs of blanks, so a search does not depend on the
// page layout.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(tool("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// Tests of the register window, the register preview and the barcode label. Each test builds its
// own Fixture, so no state carries over between them.
class TestRegisters : public QObject {
    Q_OBJECT
private slots:
    // Deletes the windows closed during the test before the next test opens its own.
    void cleanup() { flushDeletes(); }

    void loadState_data();
    void loadState();
    void inputChecks_data();
    void inputChecks();
    void listSteps_data();
    void listSteps();
    void listingTwiceAndOtherTabs();
    void departmentUser();
    void multiLineCells();
    void previewGetsTheListedSelection_data();
    void previewGetsTheListedSelection();
    void previewIsTheRegisterWindowsOwn();
    void activation();
    void comingBack_data();
    void comingBack();
    void openerWritesAgainAndKeepsLists();
    void resizeKeepsWhatCannotApply();
    void namesAndTabOrder();

    void previewOfARegister();
    void previewDrawsOnlyPagesInSight();
    void failedStatementOpensNoPreview();
    void previewOutcomeAndActivation_data();
    void previewOutcomeAndActivation();
    void previewOutlivesItsRegisterWindow();
    void pdfGoesToTheFileTheDialogNamed_data();
    void pdfGoesToTheFileTheDialogNamed();
    void pdfOntoAFullDiskKeepsTheOldFile();
    void waitCursorEndsWithTheWork();
    void labelFromEntryWindow();
    void labelDocumentLine();
};

// ---- the window ---------------------------------------------------------------------------------

void TestRegisters::loadState_data()
{
    // Each direction has its own window name, caption and counterparty heading.
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("counterparty");
    QTest::newRow("Form8") << Direction::Incoming << "Form8" << "GELEN EVRAK RAPORLARI" << "Nereden Geldiği";
    QTest::newRow("Form9") << Direction::Outgoing << "Form9" << "GİDEN EVRAK RAPORLARI" << "Nereye Gittiği";
}

// Checks the freshly opened window before any list: its name, caption, size, tabs and inputs with
// their defaults, the buttons, the empty lists and the widget placement.
void TestRegisters::loadState()
{
    QFETCH(Direction, direction);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, counterparty);
    Fixture f;
    RegisterWindow* w = openWindow(f, direction);
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), caption);
    // The stored size is given in layout units, which kv::ui::pxSize converts to pixels.
    QCOMPARE(w->size(), kv::ui::pxSize(15855, 9195));
    QCOMPARE(child<QTabWidget>(w, "XTab1")->count(), 4);
    QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(0), QStringLiteral(" Tarih "));
    QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(1), QStringLiteral(" Sıra Numarası "));
    QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(2), QStringLiteral(" Tarih Aralığı "));
    QCOMPARE(child<QTabWidget>(w, "XTab1")->tabText(3), QStringLiteral(" Ay "));
    // The window opens on the "Tarih" tab.
    QCOMPARE(child<QTabWidget>(w, "XTab1")->currentIndex(), 0);
    // The font size starts at 6 and offers 3 to 10.
    QCOMPARE(child<QComboBox>(w, "TextSize")->currentText(), QStringLiteral("6"));
    QStringList sizes;
    for (int i = 0; i < child<QComboBox>(w, "TextSize")->count(); ++i)
        sizes << child<QComboBox>(w, "TextSize")->itemText(i);
    QCOMPARE(sizes, QStringList({"3", "4", "5", "6", "7", "8", "9", "10"}));
    QCOMPARE(child<QComboBox>(w, "cboMonth")->count(), 12);
    QCOMPARE(child<QComboBox>(w, "cboMonth")->itemText(0), QStringLiteral("Ocak"));
    QCOMPARE(child<QComboBox>(w, "cboMonth")->itemText(11), QStringLiteral("Aralık"));
    // No month is chosen at first, and the combo shows the "Aylar" placeholder instead.
    QCOMPARE(child<QComboBox>(w, "cboMonth")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(w, "cboMonth")->placeholderText(), QStringLiteral("Aylar"));
    QVERIFY(!child<QComboBox>(w, "cboMonth")->isEditable());
    // The year box takes the period passed to preset.
    QCOMPARE(child<QLineEdit>(w, "txtYear2")->text(), QStringLiteral("2011"));
    for (QDateEdit* d : {child<QDateEdit>(w, "ilk1"), child<QDateEdit>(w, "son1"), child<QDateEdit>(w, "ilk2")}) {
        // All three pickers start at the fixed clock's today, 05.03.2011.
        QCOMPARE(d->date(), QDate(2011, 3, 5));
        QCOMPARE(d->text(), QStringLiteral("05.03.2011"));
        QVERIFY(d->calendarPopup());
        QCOMPARE(d->minimumDate(), QDate(2009, 1, 1));
    }
    QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QString());
    // The count line starts at zero and cannot be edited.
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), QStringLiteral("Toplam 0 Kayıt Listelendi..."));
    QVERIFY(child<QLineEdit>(w, "ceksayi7")->isReadOnly());
    for (int t = 0; t < 4; ++t) {
        for (const char* name : {kListButtons[t], kPreviewButtons[t]}) {
            QCOMPARE(kv::test::buttonBackColor(w, QLatin1String(name)), 0xE3E3E3u);
            QVERIFY(!kv::test::buttonPicture(w, QLatin1String(name)).isNull());
        }
        QCOMPARE(kv::test::button(w, QLatin1String(kListButtons[t]))->Caption(), QStringLiteral("Listele"));
        QCOMPARE(kv::test::button(w, QLatin1String(kPreviewButtons[t]))->Caption(), QStringLiteral("Önizleme Yap"));
        // No preview button is enabled until its own tab lists something.
        QVERIFY(!previewEnabled(w, Tab(t)));
        QTreeView* list = listOf(w, Tab(t));
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(headings(list), QStringList({"Sıra No", "Giriş Tarihi", "Cinsi", "Eki", counterparty, "Konusu / Özeti",
                                              "Belge Tarihi", "Sayı No", "Nereye Ait Olduğu", "İlgi", "Arşiv No"}));
        // The counterparty column, the fifth, has its own width.
        QCOMPARE(list->columnWidth(4), kv::ui::px(4500));
    }
    // Each list sits on its own tab page, which confirms the order of kLists.
    QCOMPARE(child<QTreeView>(w, "ListView2")->parentWidget(), child<QTabWidget>(w, "XTab1")->widget(0));
    QCOMPARE(child<QTreeView>(w, "ListView3")->parentWidget(), child<QTabWidget>(w, "XTab1")->widget(1));
    QCOMPARE(child<QTreeView>(w, "ListView1")->parentWidget(), child<QTabWidget>(w, "XTab1")->widget(2));
    QCOMPARE(child<QTreeView>(w, "ListView4")->parentWidget(), child<QTabWidget>(w, "XTab1")->widget(3));
    // The font-size combo and the count line stand where the layout puts them, on every tab.
    QCOMPARE(child<QComboBox>(w, "TextSize")->geometry().topLeft(), QPoint(kv::ui::px(11400), kv::ui::px(840)));
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->geometry().left(), kv::ui::px(12120));
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->width(), kv::ui::px(3495));
    // The institution name read at loading heads the register.
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    QVERIFY(printedHeading(w, Tab::MonthTab).first.startsWith(QStringLiteral("ÖRNEK BELEDİYESİ - ")));
    // Opening, listing and printing showed no message.
    QVERIFY(f.s.prompter.shown.isEmpty());
}

// tab is an int index into Tab. For the other tabs start and end are empty. sameDates sets "son1"
// to "ilk1". A month of -1 means no month is chosen. Missing or malformed inputs are titled
// "Uyarı!", while the two ordering checks are titled with the window caption, and focus goes to
// the input named in "focus".
void TestRegisters::inputChecks_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("start");  // Text9, or "" for the other tabs
    QTest::addColumn<QString>("end");    // Text10
    QTest::addColumn<bool>("sameDates"); // "Tarih Aralığı"
    QTest::addColumn<int>("month");      // "Ay": index, -1 none
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    const QString caption = QStringLiteral("GELEN EVRAK RAPORLARI");
    QTest::newRow("no start") << 1 << "" << "10" << false << 0 << "" << "Uyarı!" << "Başlangıç Sıra Numarasını Yazın." << "Text9";
    QTest::newRow("no end") << 1 << "9" << "" << false << 0 << "" << "Uyarı!" << "Bitiş Sıra Numarasını Yazın." << "Text10";
    QTest::newRow("start not a number") << 1 << "abc" << "10" << false << 0 << ""
                                        << "Uyarı!" << "Başlangıç Sıra Numarası Bir Tam Sayı Olmalıdır." << "Text9";
    // Two blanks count as "not a whole number", not as a missing number.
    QTest::newRow("start blanks") << 1 << "  " << "10" << false << 0 << ""
                                  << "Uyarı!" << "Başlangıç Sıra Numarası Bir Tam Sayı Olmalıdır." << "Text9";
    QTest::newRow("end not whole") << 1 << "9" << "10.5" << false << 0 << ""
                                   << "Uyarı!" << "Bitiş Sıra Numarası Bir Tam Sayı Olmalıdır." << "Text10";
    QTest::newRow("start after end") << 1 << "10" << "9" << false << 0 << "" << caption
                                     << "Bitiş Sıra Numarası, Başlangıç Sıra Numarasından Büyük Olmalıdır. " << "Text10";
    QTest::newRow("same dates") << 2 << "" << "" << true << 0 << "" << caption
                                << "Başlangıç ve Bitiş Tarihleri Farklı Olmalıdır. " << "ilk1";
    QTest::newRow("no month") << 3 << "" << "" << false << -1 << "2011" << "Uyarı!" << "Ay Seçin." << "cboMonth";
    QTest::newRow("no year") << 3 << "" << "" << false << 2 << "" << "Uyarı!" << "Yılı Girin." << "txtYear2";
}

// Lists something on the tab first, then sets every tab's inputs and lists again. Exactly one
// warning appears, for the active tab's inputs only, and the earlier list, count line and preview
// button stay unchanged.
void TestRegisters::inputChecks()
{
    QFETCH(int, tab);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, sameDates);
    QFETCH(int, month);
    QFETCH(QString, year);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    // A list that found something first: a failed check changes none of it.
    selectSomething(w, Tab(tab));
    listTab(w, Tab(tab));
    const QStringList rows = column(listOf(w, Tab(tab)));
    const QString count = child<QLineEdit>(w, "ceksayi7")->text();
    QVERIFY(!rows.isEmpty());
    QVERIFY(previewEnabled(w, Tab(tab)));
    QVERIFY(f.s.prompter.shown.isEmpty());

    // The inputs of the tabs not under test are set too. With only one message expected, the check
    // must look at the active tab alone.
    child<QLineEdit>(w, "Text9")->setText(start);
    child<QLineEdit>(w, "Text10")->setText(end);
    if (sameDates)
        child<QDateEdit>(w, "son1")->setDate(child<QDateEdit>(w, "ilk1")->date());
    child<QComboBox>(w, "cboMonth")->setCurrentIndex(month);
    child<QLineEdit>(w, "txtYear2")->setText(year);
    listTab(w, Tab(tab));
    // Only this list step has shown a message, since the one before found documents without any.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].title, title);
    QCOMPARE(f.s.prompter.shown[0].text, text);
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Warning);
    QCOMPARE(f.s.prompter.shown[0].buttons, MsgButtons::Ok);
    // After the warning, focus sits on the input that failed. An empty name means no widget has
    // focus.
    QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
    QCOMPARE(column(listOf(w, Tab(tab))), rows);
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), count);
    QVERIFY(previewEnabled(w, Tab(tab)));
}

// "found" holds the numbers in list order. The "nothing found" text is the same for every tab
// except "Sıra Numarası".
void TestRegisters::listSteps_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("notFound");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const char* dir = d == Direction::Incoming ? "gelen" : "giden";
        // 05.03.2011 lists 5/2010, 9/2011 and 11/2011 by number, giving 5, 9, 11.
        QTest::addRow("%s Tarih", dir) << d << 0 << QStringList{"5", "9", "11"} << "Girilen Tarihte Kayıt Bulunamadı.";
        QTest::addRow("%s Sıra Numarası", dir) << d << 1 << QStringList{"9", "10"} << "Girilen Sıra Numaralarında Kayıt Bulunamadı.";
        // The range lists by entry date, then number: 10 (04.03), 5/2010, 9, 11 (05.03), then
        // 5/2011 (06.03).
        QTest::addRow("%s Tarih Aralığı", dir) << d << 2 << QStringList{"10", "5", "9", "11", "5"} << "Girilen Tarihte Kayıt Bulunamadı.";
        QTest::addRow("%s Ay", dir) << d << 3 << QStringList{"2", "5", "9", "10", "11"} << "Girilen Tarihte Kayıt Bulunamadı.";
    }
}

// Lists on one tab and checks the rows, the count line, the cell formats and the striping. It then
// lists nothing and checks the message, the empty list and the disabled button. The next tab's
// earlier list must survive both steps.
void TestRegisters::listSteps()
{
    QFETCH(Direction, direction);
    QFETCH(int, tab);
    QFETCH(QStringList, found);
    QFETCH(QString, notFound);
    Fixture f;
    RegisterWindow* w = openWindow(f, direction);
    // Another tab's preview button, enabled before: it keeps its state throughout.
    const Tab other = Tab((tab + 1) % 4);
    selectSomething(w, other);
    listTab(w, other);
    QVERIFY(previewEnabled(w, other));

    selectSomething(w, Tab(tab));
    listTab(w, Tab(tab));
    QTreeView* list = listOf(w, Tab(tab));
    QCOMPARE(column(list), found);
    // The count line gives the number of rows just listed, for example "Toplam 3 Kayıt
    // Listelendi..." on "Tarih".
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), QStringLiteral("Toplam %1 Kayıt Listelendi...").arg(found.size()));
    QVERIFY(previewEnabled(w, Tab(tab)));
    QVERIFY(f.s.prompter.shown.isEmpty());
    // The fifth column names the counterparty of the direction; dates as dd.mm.yyyy; the rows striped.
    QCOMPARE(column(list, 4).first(), direction == Direction::Incoming ? QStringLiteral("GELDİĞİ YER") : QStringLiteral("GİTTİĞİ YER"));
    QVERIFY(column(list, 1).first().contains(QRegularExpression(QStringLiteral("^\\d\\d\\.03\\.2011$"))));
    QVERIFY(column(list, 6).first().endsWith(QLatin1String(".03.2011")) || column(list, 6).first().endsWith(QLatin1String(".02.2011")));
    QVERIFY(list->model()->index(0, 0).data(Qt::DecorationRole).isValid());
    // White and pale green bands one row high, on through the space below the last row; looked at
    // at the right end of the short "Eki" column.
    const int rowPx = list->visualRect(list->model()->index(0, 0)).height();
    const QImage shot = list->viewport()->grab().toImage();
    // Column 3 is "Eki", and x lies three pixels inside its right edge, where a cell's text is not
    // expected to reach.
    const int x = list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3) - 3;
    // Each band is sampled at its vertical middle. Bands start white at row 0, and the count
    // includes two bands below the last row, so the stripes are checked in the empty space too.
    for (int band = 0; band < int(found.size()) + 2; ++band)
        QCOMPARE(shot.pixelColor(x, band * rowPx + rowPx / 2), band % 2 == 0 ? QColor(Qt::white) : QColor(211, 245, 177));

    // Nothing found: the message titled with the caption, an empty list, 0 and a disabled button.
    selectNothing(w, Tab(tab));
    listTab(w, Tab(tab));
    // The only message so far, since the earlier list found documents.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    // The "nothing found" warning is titled with the window caption, not "Uyarı!".
    QCOMPARE(f.s.prompter.shown[0].title, w->windowTitle());
    QCOMPARE(f.s.prompter.shown[0].text, notFound);
    QCOMPARE(f.s.prompter.shown[0].icon, MsgIcon::Warning);
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), QStringLiteral("Toplam 0 Kayıt Listelendi..."));
    QVERIFY(!previewEnabled(w, Tab(tab)));
    // Emptying one tab's list leaves the other tab's button and rows alone.
    QVERIFY(previewEnabled(w, other));
    QVERIFY(listOf(w, other)->model()->rowCount() > 0);
}

// Listing the same tab twice must replace its rows, not append them. Listing another tab must
// leave this one alone.
void TestRegisters::listingTwiceAndOtherTabs()
{
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    selectSomething(w, Tab::DayTab);
    listTab(w, Tab::DayTab);
    listTab(w, Tab::DayTab);
    QCOMPARE(column(child<QTreeView>(w, "ListView2")), QStringList({"5", "9", "11"}));
    // The subtitle counts three rows, so the second list did not double them.
    QCOMPARE(printedHeading(w, Tab::DayTab).second, QStringLiteral("05.03.2011 Tarihli Toplam 3 Kayıt Listelendi..."));
    // The "Tarih" tab lists a document of another period; the number tab does not.
    child<QLineEdit>(w, "Text9")->setText(QStringLiteral("5"));
    child<QLineEdit>(w, "Text10")->setText(QStringLiteral("5"));
    // 5 to 5 of period 2011 finds only 5/2011, entered 06.03.2011 in YAZI İŞLERİ. 5/2010, listed
    // on the day tab, stays out.
    listTab(w, Tab::SequenceTab);
    QCOMPARE(column(child<QTreeView>(w, "ListView3"), 8), QStringList({"YAZI İŞLERİ"}));
    QCOMPARE(column(child<QTreeView>(w, "ListView3"), 1), QStringList({"06.03.2011"}));
    // The day tab still holds its own rows after the number tab listed.
    QCOMPARE(column(child<QTreeView>(w, "ListView2")), QStringList({"5", "9", "11"}));
}

// A window opened for department "yazı" filters every tab, matching "YAZI İŞLERİ" without regard
// to Turkish case. Traced per tab: on 05.03 only 5/2010 and 9 are YAZI; of 9 and 10 only 9; the
// range gives 5/2010 and 9 (05.03), then 5/2011 (06.03); March 2011 gives 2, 5, 9.
void TestRegisters::departmentUser()
{
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Outgoing, QStringLiteral("yazı"));
    const QStringList expected[] = {{"5", "9"}, {"9"}, {"5", "9", "5"}, {"2", "5", "9"}};
    for (int t = 0; t < 4; ++t) {
        selectSomething(w, Tab(t));
        listTab(w, Tab(t));
        QCOMPARE(column(listOf(w, Tab(t))), expected[t]);
        // Column 8 is "Nereye Ait Olduğu", and every row shown must carry the matched department.
        for (const QString& dept : column(listOf(w, Tab(t)), 8))
            QCOMPARE(dept, QStringLiteral("YAZI İŞLERİ"));
    }
}

// Adds document 40 on 05.03.2011, whose counterparty has two lines. The day tab's default date is
// today, so listing needs no input, and number 40 sorts last.
void TestRegisters::multiLineCells()
{
    Fixture f;
    QVERIFY(kv::test::insertDocument(f.db(), Direction::Incoming, 2011, 40,
                                     {{QStringLiteral("GirisTarih"), QStringLiteral("2011-03-05")},
                                      {QStringLiteral("GirisTarih2"), QStringLiteral("20110305")},
                                      {QStringLiteral("NeredenGeldigi"), QStringLiteral("ANKARA VALİLİĞİ\r\nİZMİR VALİLİĞİ")}}) > 0);
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    listTab(w, Tab::DayTab);
    QCOMPARE(column(child<QTreeView>(w, "ListView2")), QStringList({"5", "9", "11", "40"}));
    const QModelIndex cell = child<QTreeView>(w, "ListView2")->model()->index(3, 4);
    // The list cell joins the lines with ", ".
    QCOMPARE(cell.data().toString(), QStringLiteral("ANKARA VALİLİĞİ, İZMİR VALİLİĞİ"));
    // The tooltip holds the stored text, line break included.
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("ANKARA VALİLİĞİ\r\nİZMİR VALİLİĞİ"));
    // A single-line cell has no tooltip at all.
    QVERIFY(!child<QTreeView>(w, "ListView2")->model()->index(0, 4).data(Qt::ToolTipRole).isValid());
}

// The subtitle gives the listed selection and its count. Only the "Tarih Aralığı" preview is
// modal, and for outgoing numbers the preview orders by entry date, so 10 (04.03) comes before 9
// (05.03).
void TestRegisters::previewGetsTheListedSelection_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QStringList>("printed");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const char* dir = d == Direction::Incoming ? "gelen" : "giden";
        QTest::addRow("%s Tarih", dir) << d << 0 << "05.03.2011 Tarihli Toplam 3 Kayıt Listelendi..." << false
                                       << QStringList{"5/2010", "9/2011", "11/2011"};
        QTest::addRow("%s Sıra Numarası", dir) << d << 1 << "9 ile 10 arası Toplam 2 Kayıt Listelendi..." << false
                                              << (d == Direction::Incoming ? QStringList{"9/2011", "10/2011"}
                                                                           : QStringList{"10/2011", "9/2011"});
        QTest::addRow("%s Tarih Aralığı", dir) << d << 2 << "04.03.2011 ile 06.03.2011 arası Toplam 5 Kayıt Listelendi..." << true
                                              << QStringList{"10/2011", "5/2010", "9/2011", "11/2011", "5/2011"};
        QTest::addRow("%s Ay", dir) << d << 3 << "Mart Ayının 2011 Yılı Toplam 5 Kayıt Listelendi..." << false
                                   << QStringList{"10/2011", "9/2011", "11/2011", "5/2011", "2/2011"};
    }
}

// Lists, then changes the inputs and the font size before previewing. The preview must print the
// selection stored at the list step, while the font size is taken at the click.
void TestRegisters::previewGetsTheListedSelection()
{
    QFETCH(Direction, direction);
    QFETCH(int, tab);
    QFETCH(QString, subtitle);
    QFETCH(bool, modal);
    QFETCH(QStringList, printed);
    Fixture f;
    RegisterWindow* w = openWindow(f, direction);
    selectSomething(w, Tab(tab));
    listTab(w, Tab(tab));
    // The inputs change after the list; the preview still prints what was listed.
    selectNothing(w, Tab(tab));
    w->activate();
    // 9 reaches the printed number field, which the loop below checks.
    child<QComboBox>(w, "TextSize")->setCurrentText(QStringLiteral("9"));
    kv::test::click(w, QLatin1String(kPreviewButtons[Tab(tab)]));
    const QList<ReportPreview*> previews = openPreviews();
    QCOMPARE(previews.size(), 1);
    ReportPreview* preview = previews.first();
    const kv::report::Run& run = preview->run();
    // Only the layout's name is compared, with the one filledRegisterLayout gives for this
    // direction.
    QCOMPARE(run.layout().name, kv::report::filledRegisterLayout(direction, {}, {}, 6).name);
    QCOMPARE(preview->isModal(), modal);
    const QString field = direction == Direction::Incoming ? QStringLiteral("glnField1") : QStringLiteral("gdnField1");
    QString title;
    QString shownSubtitle;
    // Page 0 gives the font of the number field, the title (Label1) and the subtitle (Label14).
    for (const kv::report::Drawn& d : run.page(0)) {
        if (d.name == field)
            QCOMPARE(d.font.points, 9.0);
        if (d.name == QLatin1String("Label1"))
            title = d.text;
        if (d.name == QLatin1String("Label14"))
            shownSubtitle = d.text;
    }
    QVERIFY2(title.startsWith(QStringLiteral("ÖRNEK BELEDİYESİ - ")), qPrintable(title));
    QCOMPARE(shownSubtitle, subtitle);
    // The rows the preview printed are read back as "SiraNo/Yil" in print order.
    const kv::report::RowSource* rows = run.rows();
    QVERIFY(rows);
    QStringList numbers;
    for (int i = 0; i < rows->rowCount(); ++i)
        numbers << QStringLiteral("%1/%2").arg(rows->text(i, rows->column(QStringLiteral("SiraNo"))),
                                               rows->text(i, rows->column(QStringLiteral("Yil"))));
    QCOMPARE(numbers, printed);
    // Closed and flushed so the preview does not outlive the Fixture.
    preview->close();
    flushDeletes();
}

void TestRegisters::previewIsTheRegisterWindowsOwn()
{
    // The register print is the register windows' own: a list that finds documents offers the
    // preview whatever the other subsystems have installed (here stand-ins, left unused).
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    // March 2011 has five documents of period 2011: 2, 5, 9, 10 and 11.
    QCOMPARE(child<QTreeView>(w, "ListView4")->model()->rowCount(), 5);
    QVERIFY(kv::test::buttonEnabled(w, "vrbutton3"));
    kv::test::click(w, "vrbutton3");
    QCOMPARE(openPreviews().size(), 1);
    // f.standIns.registers stays empty, so the preview came from the register window itself.
    QVERIFY(f.standIns.registers.isEmpty());
    openPreviews().first()->close();
    flushDeletes();
}

// Checks what activation does: coming back from the program's main window resets the three dates
// and rereads the institution, while a message box does not. A preview opened from the window
// brings the same reset once it has closed.
void TestRegisters::activation()
{
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    QWidget main;
    main.setWindowTitle(QStringLiteral("ana pencere"));
    // Switching away to this window and back counts as coming from another window of the program.
    kv::ui::ChildWindows::markProgramWindow(&main); // as the start sequence marks the main window
    main.show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    selectSomething(w, Tab::RangeTab);
    listTab(w, Tab::RangeTab);
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), QStringLiteral("Toplam 5 Kayıt Listelendi..."));
    // Both changes are checks on the next coming back: a reset date and a reread institution.
    child<QDateEdit>(w, "ilk2")->setDate(QDate(2011, 1, 1));
    QVERIFY(kv::data::setSetting(f.db(), QStringLiteral("kurumismi"), QStringLiteral("YENİ KURUM")).ok());

    // A message box that closes gives the focus back without activating the window.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Bilgi"), QStringLiteral("x"));
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.close();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // "ilk1" still holds 04.03.2011, set by selectSomething, so the box did not reset anything.
    QCOMPARE(child<QDateEdit>(w, "ilk1")->date(), QDate(2011, 3, 4));
    QCOMPARE(child<QDateEdit>(w, "ilk2")->date(), QDate(2011, 1, 1));

    // Back from the main window: the three dates show today and the institution is read again;
    // the list, the count line and the preview button stay as they were.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (QDateEdit* d : {child<QDateEdit>(w, "ilk1"), child<QDateEdit>(w, "son1"), child<QDateEdit>(w, "ilk2")})
        QCOMPARE(d->date(), QDate(2011, 3, 5));
    // Activation leaves the range list's five rows in place.
    QCOMPARE(child<QTreeView>(w, "ListView1")->model()->rowCount(), 5);
    QCOMPARE(child<QLineEdit>(w, "ceksayi7")->text(), QStringLiteral("Toplam 5 Kayıt Listelendi..."));
    QVERIFY(kv::test::buttonEnabled(w, "MyButton1"));

    // The preview it opened holds it (modal, the window goes on at once) and still prints the
    // listed range, not today.
    child<QDateEdit>(w, "ilk2")->setDate(QDate(2011, 1, 1));
    // The preview about to open must not take this newer name.
    QVERIFY(kv::data::setSetting(f.db(), QStringLiteral("kurumismi"), QStringLiteral("SON KURUM")).ok());
    kv::test::click(w, "MyButton1");
    QCOMPARE(openPreviews().size(), 1);
    ReportPreview* preview = openPreviews().first();
    QVERIFY(preview->isModal());
    // The preview holds the five listed rows, not a selection taken from the changed pickers.
    QCOMPARE(preview->run().rowCount(), 5);
    // Headed by the institution read when the user came back, not by the one of the moment.
    QString title;
    for (const kv::report::Drawn& d : preview->run().page(0))
        if (d.name == QLatin1String("Label1"))
            title = d.text;
    // The title carries "YENİ KURUM", read when the user came back from the main window, not "SON
    // KURUM", which is stored now.
    QVERIFY2(title.startsWith(QStringLiteral("YENİ KURUM - ")), qPrintable(title));
    // The dates stay as chosen while the modal preview is open.
    QCOMPARE(child<QDateEdit>(w, "ilk2")->date(), QDate(2011, 1, 1));
    // Back from it: activated again, once its closing has ended.
    preview->close();
    // The reset comes only after the preview's close has been handled, so it is waited for.
    QTRY_COMPARE(child<QDateEdit>(w, "ilk2")->date(), QDate(2011, 3, 5));
    QCOMPARE(child<QTreeView>(w, "ListView1")->model()->rowCount(), 5);
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    // The reactivation after the preview reread the institution, so the next preview prints "SON
    // KURUM".
    QVERIFY(printedHeading(w, Tab::MonthTab).first.startsWith(QStringLiteral("SON KURUM - ")));
}

// The five ways of coming back, and whether each one activates the window; only the main window
// does.
void TestRegisters::comingBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("activated");
    QTest::newRow("main window") << "main" << true;
    QTest::newRow("another application") << "other" << false;
    QTest::newRow("main window, then another application") << "main, other" << false;
    QTest::newRow("message box") << "box" << false;
    QTest::newRow("restored while in another application") << "restored" << false;
}

void TestRegisters::comingBack()
{
    // Only a switch from another open window of the program activates the window again; the user
    // has already been to the main window and back once.
    QFETCH(QString, from);
    QFETCH(bool, activated);
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    QWidget main;
    main.setWindowTitle(QStringLiteral("ana pencere"));
    kv::ui::ChildWindows::markProgramWindow(&main); // as the start sequence marks the main window
    main.show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The pickers in the order ilk1, son1, ilk2. dates() and setDates() use this same order.
    const QList<QDateEdit*> pickers{child<QDateEdit>(w, "ilk1"), child<QDateEdit>(w, "son1"), child<QDateEdit>(w, "ilk2")};
    auto dates = [&] {
        QList<QDate> out;
        for (QDateEdit* d : pickers)
            out << d->date();
        return out;
    };
    auto setDates = [&](const QList<QDate>& to) {
        for (int i = 0; i < pickers.size(); ++i)
            pickers[i]->setDate(to[i]);
    };
    // The three pickers at the fixed clock's today.
    const QList<QDate> today(3, QDate(2011, 3, 5));
    // Three dates that differ from today, so a reset is visible on each picker.
    const QList<QDate> chosen{QDate(2011, 3, 1), QDate(2011, 3, 4), QDate(2011, 1, 1)};
    // One round trip through the main window must already reset the dates.
    setDates(chosen);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(dates(), today);

    setDates(chosen);
    // Whether the institution is reread shows up later, in the printed heading.
    QVERIFY(kv::data::setSetting(f.db(), QStringLiteral("kurumismi"), QStringLiteral("YENİ KURUM")).ok());
    kv::test::OtherApplication other;
    if (from == "main") {
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    } else if (from.endsWith("other")) {
        if (from.startsWith("main")) {
            main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&main));
        }
        QVERIFY(other.activate());
        QVERIFY(other.backTo(w));
    } else if (from == "box") {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Bilgi"), QStringLiteral("x"));
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    } else {
        // Minimised, then restored from the task bar while another program was active.
        w->showMinimized();
        QVERIFY(other.activate());
        w->showNormal();
        QVERIFY(other.backTo(w));
    }
    // When not activated, the chosen dates are kept exactly.
    QCOMPARE(dates(), activated ? today : chosen);
    // The list step still lists what the pickers show.
    listTab(w, Tab::DayTab);
    // Without activation "ilk2" still holds 01.01.2011, which has no documents, so the day list
    // stays empty.
    QCOMPARE(column(child<QTreeView>(w, "ListView2")), activated ? QStringList({"5", "9", "11"}) : QStringList());
    // The register is headed by the institution read at the last activation.
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    // Without activation the heading keeps "ÖRNEK BELEDİYESİ", read at loading.
    QVERIFY(printedHeading(w, Tab::MonthTab)
                .first.startsWith(activated ? QStringLiteral("YENİ KURUM - ") : QStringLiteral("ÖRNEK BELEDİYESİ - ")));
}

// Opens the outgoing window through openRegisterWindow twice. The second call keeps the same
// instance, its lists and its number inputs, resets the dates and takes the new period and
// department. The incoming direction gets a window of its own, and closing calls the host's
// activation callback.
void TestRegisters::openerWritesAgainAndKeepsLists()
{
    Fixture f;
    QWidget owner;
    int activations = 0;
    // The callback counts each activation of the main window that the host asks for.
    kv::ui::ChildWindows host(&owner, [&] { ++activations; });
    openRegisterWindow(f.ctx, host, Direction::Outgoing, {.txtYear = QStringLiteral("2011")});
    RegisterWindow* w = RegisterWindow::instance(f.ctx, Direction::Outgoing);
    QVERIFY(w && w->isVisible());
    // A top-level window that does not block the rest of the program.
    QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!w->isModal());
    selectSomething(w, Tab::SequenceTab);
    listTab(w, Tab::SequenceTab);
    // A changed date, used to see whether reopening resets it.
    child<QDateEdit>(w, "ilk1")->setDate(QDate(2011, 2, 2));

    // The same direction again, now with period 2010 and department YAZI.
    openRegisterWindow(f.ctx, host, Direction::Outgoing, {.txtYear = QStringLiteral("2010"), .txtSube = QStringLiteral("YAZI")});
    QCOMPARE(RegisterWindow::instance(f.ctx, Direction::Outgoing), w);
    QCOMPARE(column(child<QTreeView>(w, "ListView3")), QStringList({"9", "10"}));
    QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QStringLiteral("9"));
    // Reopening resets the date to today but keeps the list and the typed number.
    QCOMPARE(child<QDateEdit>(w, "ilk1")->date(), QDate(2011, 3, 5));
    // The next list takes the new period and department.
    QVERIFY(kv::test::insertDocument(f.db(), Direction::Outgoing, 2010, 6,
                                     {{QStringLiteral("NereyeAitOldugu"), QStringLiteral("MALİ HİZMETLER")}}) > 0);
    child<QLineEdit>(w, "Text9")->setText(QStringLiteral("1"));
    child<QLineEdit>(w, "Text10")->setText(QStringLiteral("20"));
    listTab(w, Tab::SequenceTab);
    // 1 to 20 of period 2010 in YAZI finds only 5/2010. The new document 6 is left out by its
    // department.
    QCOMPARE(column(child<QTreeView>(w, "ListView3")), QStringList({"5"}));
    // The other direction is a window of its own.
    openRegisterWindow(f.ctx, host, Direction::Incoming, {.txtYear = QStringLiteral("2011")});
    QVERIFY(RegisterWindow::instance(f.ctx, Direction::Incoming) != nullptr);
    QVERIFY(RegisterWindow::instance(f.ctx, Direction::Incoming) != static_cast<RegisterWindow*>(w));

    // Closing discards the window and activates the main window.
    w->close();
    flushDeletes();
    // The instance lookup must not return the deleted window.
    QCOMPARE(RegisterWindow::instance(f.ctx, Direction::Outgoing), nullptr);
    // The callback runs after the close has ended, so it is waited for.
    QTRY_COMPARE(activations, 1);
}

// Checks that the lists follow the window's outer size, and that below the least height the lists
// keep their last height.
void TestRegisters::resizeKeepsWhatCannotApply()
{
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The lists follow the window's outer size; the window is let smaller than its stored size here
    // (no user can make it so) to reach a height that leaves the lists no room.
    w->setMinimumSize(0, 0);
    const QList<QTreeView*> lists{child<QTreeView>(w, "ListView1"), child<QTreeView>(w, "ListView2"),
                                  child<QTreeView>(w, "ListView3"), child<QTreeView>(w, "ListView4")};
    // A list is the outer size less 700 layout units across and 2200 down.
    auto listSize = [&](const QSize& outer) { return outer - QSize(kv::ui::px(700), kv::ui::px(2200)); };
    // 1200 × 700 pixels leaves the lists a positive size.
    w->resize(1200, 700);
    QTRY_COMPARE(w->size(), QSize(1200, 700));
    // The frame size is used because the lists follow the outer size, not the client area.
    const QSize applied = listSize(w->frameGeometry().size());
    for (QTreeView* l : lists)
        QTRY_COMPARE(l->size(), applied);
    // Below 2200 twips of height the lists keep their last height; the width still follows.
    w->resize(1100, kv::ui::px(2000) - (w->frameGeometry().height() - w->height()));
    QTRY_COMPARE(w->width(), 1100);
    for (QTreeView* l : lists)
        QTRY_COMPARE(l->size(), QSize(listSize(w->frameGeometry().size()).width(), applied.height()));
}

void TestRegisters::namesAndTabOrder()
{
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Every box is named after its caption as the caption reads (colon and blanks included), and
    // the caption is its buddy; the font size has a caption on every tab.
    const QList<QLabel*> labels = w->findChildren<QLabel*>();
    // Each box name paired with the caption exactly as it reads, blanks and colon included.
    const std::pair<const char*, const char*> captions[] = {
        {"ilk2", "TARİH SEÇİN : "}, {"Text9", "BAŞLANGIÇ NO:"}, {"Text10", "BİTİŞ NO:"},
        {"ilk1", "BAŞLANGIÇ :"}, {"son1", "BİTİŞ :"}, {"cboMonth", "AY SEÇİN :"},
        {"txtYear2", "YILI GİRİN :"}, {"TextSize", "YAZI BOYUTU :"}};
    for (const auto& [name, caption] : captions) {
        QWidget* box = child<QWidget>(w, QLatin1String(name));
        QCOMPARE(kv::test::accessibleName(box), QString::fromUtf8(caption));
        int captioned = 0;
        for (QLabel* l : labels)
            captioned += !l->isHidden() && l->buddy() == box && l->text() == QString::fromUtf8(caption);
        // "TextSize" has a caption on each of the four tabs, and every other box has exactly one.
        QCOMPARE(captioned, box == child<QWidget>(w, "TextSize") ? 4 : 1);
    }
    // unnamedBoxes must find no input without an accessible name.
    QCOMPARE(kv::test::unnamedBoxes(w), QStringList());
    QVERIFY(!child<QLineEdit>(w, "ceksayi7")->accessibleName().isEmpty());
    for (QTreeView* l : {child<QTreeView>(w, "ListView1"), child<QTreeView>(w, "ListView2"), child<QTreeView>(w, "ListView3"), child<QTreeView>(w, "ListView4")})
        QVERIFY(!l->accessibleName().isEmpty());
    // Tab order on "Sıra Numarası": the two numbers, "Listele", "Önizleme Yap" (once enabled), the
    // font size, the count line, the list.
    child<QTabWidget>(w, "XTab1")->setCurrentIndex(Tab::SequenceTab);
    // Listing first enables "Önizleme Yap" (vrbutton1), so it can take part in the tab order.
    selectSomething(w, Tab::SequenceTab);
    listTab(w, Tab::SequenceTab);
    child<QLineEdit>(w, "Text9")->setFocus();
    QStringList order;
    // Records the focused widget's name, then presses Tab, seven times from "Text9".
    for (int i = 0; i < 7; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"Text9", "Text10", "vrbutton2", "vrbutton1", "TextSize", "ceksayi7", "ListView3"}));
}

// ---- the preview --------------------------------------------------------------------------------

void TestRegisters::previewOfARegister()
{
    Fixture f;
    // The register extensions are installed so the preview is opened as it would be in the
    // program.
    kv::registers::installExtensions(f.ctx);
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    child<QComboBox>(w, "TextSize")->setCurrentText(QStringLiteral("10"));
    kv::test::click(w, "vrbutton3");
    // The preview is looked up among the context's windows by its name.
    auto* preview = f.ctx.windows().find<ReportPreview>(QStringLiteral("ActiveReport3"));
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The "Ay" preview does not block the register window.
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowTitle(), QStringLiteral("GELEN EVRAKLAR"));
    const kv::report::Page page = preview->run().page(0);
    QStringList numbers;
    QString title;
    QString subtitle;
    for (const kv::report::Drawn& d : page) {
        if (d.name == QLatin1String("glnField1")) {
            numbers << d.text;
            QCOMPARE(d.font.points, 10.0);
        }
        // Row 0 is document 10, entered 04.03.2011, the earliest in March.
        if (d.name == QLatin1String("glnField2") && d.row == 0)
            QCOMPARE(d.text, QStringLiteral("04.03.2011"));
        if (d.name == QLatin1String("Label1"))
            title = d.text;
        if (d.name == QLatin1String("Label14"))
            subtitle = d.text;
    }
    // Print order is by entry date, then number: 10 (04.03), 9 and 11 (05.03), 5 (06.03), 2
    // (07.03).
    QCOMPARE(numbers, QStringList({"10", "9", "11", "5", "2"}));
    // The institution name, " - ", then a heading that starts with a blank, so two blanks stand
    // between them.
    QCOMPARE(title, QStringLiteral("ÖRNEK BELEDİYESİ -  GELEN EVRAK DEFTERİ"));
    QCOMPARE(subtitle, QStringLiteral("Mart Ayının 2011 Yılı Toplam 5 Kayıt Listelendi..."));
    // All five rows fit on one page.
    QCOMPARE(child<QLabel>(preview, "pageCountLabel")->text(), QStringLiteral(" / 1 "));
    // Every button of the preview is named and reachable by keyboard.
    for (QAction* a : {child<QAction>(preview, "printAction"), child<QAction>(preview, "pdfAction"), child<QAction>(preview, "firstAction"), child<QAction>(preview, "nextAction"),
                       child<QAction>(preview, "fitWidthAction"), child<QAction>(preview, "zoomInAction"), child<QAction>(preview, "closeAction")}) {
        QWidget* button = child<QToolBar>(preview, "toolBar")->widgetForAction(a);
        QVERIFY(button);
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!a->text().isEmpty());
    }

    // "PDF Olarak Kaydet": the file chosen, every page in it.
    QTemporaryDir dir;
    // The file dialog's reply is queued without a suffix. The file written is "defter.pdf", as
    // pdfGoesToTheFileTheDialogNamed checks.
    f.s.files.replies.enqueue(dir.filePath(QStringLiteral("defter")));
    child<QAction>(preview, "pdfAction")->trigger();
    const QString file = dir.filePath(QStringLiteral("defter.pdf"));
    QVERIFY(QFile::exists(file));
    QVERIFY(pdfText(file).contains(QStringLiteral("GELEN EVRAK DEFTERİ")));
    // A second preview of the same register replaces the first.
    kv::test::click(w, "vrbutton3");
    // The replaced preview is deleted first, so only the new one is counted.
    flushDeletes();
    QCOMPARE(openPreviews().size(), 1);
    // Closing it activates the register window again.
    child<QDateEdit>(w, "ilk1")->setDate(QDate(2011, 1, 1));
    f.ctx.windows().find(QStringLiteral("ActiveReport3"))->close();
    QTRY_COMPARE(child<QDateEdit>(w, "ilk1")->date(), QDate(2011, 3, 5));
    // The whole run showed no message.
    QVERIFY(f.s.prompter.shown.isEmpty());
}

// Builds a register of 800 outgoing documents of May 2012 and checks that the preview composes
// only the pages the view shows, on the first page and after jumping to the last one.
void TestRegisters::previewDrawsOnlyPagesInSight()
{
    Fixture f;
    for (int i = 1; i <= 800; ++i)
        QVERIFY(kv::test::insertDocument(f.db(), Direction::Outgoing, 2012, i,
                                         {{QStringLiteral("GirisTarih"), QStringLiteral("2012-05-02")},
                                          {QStringLiteral("GirisTarih2"), QStringLiteral("20120502")},
                                          {QStringLiteral("Ay"), 5}}) > 0);
    // The request is built directly, with no register window, from the preview statement of the
    // "Ay" selection.
    kv::core::RegisterRequest r;
    r.direction = Direction::Outgoing;
    kv::data::RegisterSelection s;
    s.tab = kv::data::RegisterTab::Month;
    s.month = 5;
    s.year = 2012;
    r.statement = kv::data::registerPreviewStatement(Direction::Outgoing, s);
    r.subtitle = QStringLiteral("Mayıs Ayının 2012 Yılı Toplam 800 Kayıt Listelendi...");
    QWidget parent;
    ReportPreview* preview = PreviewRegister(f.ctx, r, &parent);
    QVERIFY(preview);
    // openBeside shows the preview next to its parent.
    f.ctx.children(&parent).openBeside(preview);
    const int pages = preview->run().pageCount();
    QVERIFY(pages > 20);
    QCOMPARE(child<QLabel>(preview, "pageCountLabel")->text(), QStringLiteral(" / %1 ").arg(pages));
    // grab() forces the view to paint. At most three pages composed means the others were left
    // undrawn.
    child<PageView>(preview, "pageView")->viewport()->grab();
    QVERIFY(child<PageView>(preview, "pageView")->composedPages() <= 3);
    child<QAction>(preview, "lastAction")->trigger();
    child<PageView>(preview, "pageView")->viewport()->grab();
    QCOMPARE(child<QSpinBox>(preview, "pageBox")->value(), pages);
    // After jumping to the last page, at most six pages have been composed in all.
    QVERIFY(child<PageView>(preview, "pageView")->composedPages() <= 6);
    QVERIFY(!child<QAction>(preview, "nextAction")->isEnabled());
    // The page box counts from 1 and currentPage from 0, so 2 shows page index 1.
    child<QSpinBox>(preview, "pageBox")->setValue(2);
    QCOMPARE(child<PageView>(preview, "pageView")->currentPage(), 1);
    // The last page: its rows, the number and the count at its foot.
    const kv::report::Page last = preview->run().page(pages - 1);
    QString number;
    QString count;
    for (const kv::report::Drawn& d : last) {
        if (d.name == QLatin1String("gdnField11"))
            number = d.text;
        if (d.name == QLatin1String("gdnField12"))
            count = d.text;
    }
    QCOMPARE(number, QString::number(pages));
    QCOMPARE(count, QString::number(pages));
    preview->close();
}

// A statement naming an unknown column must open no preview, whether called directly or through
// the installed extension. Each try shows its own "Hata" message.
void TestRegisters::failedStatementOpensNoPreview()
{
    Fixture f;
    kv::registers::installExtensions(f.ctx);
    kv::core::RegisterRequest r;
    // The statement text with one bound value, 1, for its single placeholder.
    r.statement = {QStringLiteral("SELECT * FROM evrgelen WHERE nosuchfield = ?"), {1}};
    QWidget parent;
    QCOMPARE(PreviewRegister(f.ctx, r, &parent), nullptr);
    QCOMPARE(f.ctx.extensions().previewRegister(r, &parent), nullptr);
    QVERIFY(openPreviews().isEmpty());
    QCOMPARE(f.s.prompter.shown.size(), 2); // once for each of the two tries
    QCOMPARE(f.s.prompter.shown[0].title, QStringLiteral("Hata"));
    QCOMPARE(f.s.prompter.shown[1].title, QStringLiteral("Hata"));
}

// The three ways a preview click can end. The test looks at whether the window's dates are reset
// afterwards.
void TestRegisters::previewOutcomeAndActivation_data()
{
    QTest::addColumn<QString>("outcome");
    // The statement failed: the error was shown, nothing opened, nothing to come back from.
    QTest::newRow("failed") << "failed";
    // A modal preview ("Tarih Aralığı"): the window is activated when it closes.
    QTest::newRow("modal") << "modal";
    // A modeless one ("Tarih"): the same.
    QTest::newRow("open") << "open";
}

// Lists, sets "ilk2" to 01.02.2011 and clicks preview. A failure must leave the date as chosen. An
// open preview leaves it until it closes, after which both pickers show today.
void TestRegisters::previewOutcomeAndActivation()
{
    QFETCH(QString, outcome);
    Fixture f;
    RegisterWindow* w = openWindow(f, Direction::Incoming);
    // Only "Tarih Aralığı" opens a modal preview, so "modal" uses it and the other outcomes use
    // "Tarih".
    const Tab tab = outcome == QLatin1String("modal") ? Tab::RangeTab : Tab::DayTab;
    selectSomething(w, tab);
    listTab(w, tab);
    QVERIFY(previewEnabled(w, tab));
    const QDate chosen(2011, 2, 1);
    child<QDateEdit>(w, "ilk2")->setDate(chosen);
    if (outcome == QLatin1String("failed")) // the listed statement no longer runs
        QVERIFY(f.db().exec({QStringLiteral("ALTER TABLE evrgelen RENAME TO evrgelen_eski"), {}}).ok());
    kv::test::click(w, QLatin1String(kPreviewButtons[tab]));
    // Lets queued work after the click run before the outcome is checked.
    QCoreApplication::processEvents();
    const QDate today(2011, 3, 5);
    if (outcome == QLatin1String("failed")) {
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        QVERIFY(openPreviews().isEmpty());
        // A short wait gives a late activation time to happen. The date must still be the chosen
        // one.
        QTest::qWait(20);
        QCOMPARE(child<QDateEdit>(w, "ilk2")->date(), chosen);
        return;
    }
    QCOMPARE(openPreviews().size(), 1);
    QPointer<ReportPreview> opened = openPreviews().first();
    QCOMPARE(opened->isModal(), outcome == QLatin1String("modal"));
    // The dates are not reset while the preview is open.
    QCOMPARE(child<QDateEdit>(w, "ilk2")->date(), chosen); // still open
    opened->close();
    // Both pickers return to today once the close has been handled.
    QTRY_COMPARE(child<QDateEdit>(w, "ilk2")->date(), today);
    QCOMPARE(child<QDateEdit>(w, "ilk1")->date(), today);
}

// Closing the register window must leave its preview open with its rows. Closing the preview then
// deletes it and removes its window name.
void TestRegisters::previewOutlivesItsRegisterWindow()
{
    Fixture f;
    kv::registers::installExtensions(f.ctx);
    RegisterWindow* w = openWindow(f, Direction::Outgoing);
    selectSomething(w, Tab::MonthTab);
    listTab(w, Tab::MonthTab);
    kv::test::click(w, "vrbutton3");
    QCOMPARE(openPreviews().size(), 1);
    // QPointer turns null when the preview is deleted, which the end of the test relies on.
    QPointer<ReportPreview> preview = openPreviews().first();
    // The user closes the register window and goes on with the preview.
    w->close();
    flushDeletes();
    QCOMPARE(RegisterWindow::instance(f.ctx, Direction::Outgoing), nullptr);
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The preview still holds the five March rows after its register window is gone.
    QCOMPARE(preview->run().rowCount(), 5);
    preview->close();
    flushDeletes();
    QVERIFY(!preview);
    // No window of that name remains registered.
    QCOMPARE(f.ctx.windows().find(QStringLiteral("ActiveReport2")), nullptr);
}

void TestRegisters::pdfGoesToTheFileTheDialogNamed_data()
{
    // The dialog adds the suffix to a name typed without one (and asks before replacing that file);
    // the preview writes exactly the file the dialog returned.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "defter" << "defter.pdf";
    QTest::newRow("pdf") << "defter.pdf" << "defter.pdf";
    QTest::newRow("capitals") << "DEFTER.PDF" << "DEFTER.PDF";
    QTest::newRow("another suffix") << "defter.2011" << "defter.2011";
}

// Saves a label preview as PDF under the name the dialog returns. It checks that "pdf" was offered
// as the default suffix and that the folder holds exactly the expected file.
void TestRegisters::pdfGoesToTheFileTheDialogNamed()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    kv::test::AppFixture f;
    QTemporaryDir dir;
    ReportPreview preview(f.ctx, labelRun(kv::core::LabelValues{}));
    f.s.files.replies.enqueue(dir.filePath(typed));
    child<QAction>(preview, "pdfAction")->trigger();
    QCOMPARE(f.s.files.defaultSuffixes, QStringList{QStringLiteral("pdf")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(f.s.prompter.shown.isEmpty());
}

void TestRegisters::pdfOntoAFullDiskKeepsTheOldFile()
{
    // A file system of a fixed small size. Without the rights to mount it, the test is skipped.
    kv::test::SmallDisk disk(12);
    if (!disk.ok())
        QSKIP("A small file system cannot be mounted here (needs root).");
    Fixture f;
    kv::data::RegisterSelection s;
    s.tab = kv::data::RegisterTab::Month;
    s.month = 3;
    s.year = 2011;
    kv::core::RegisterRequest r;
    r.statement = kv::data::registerPreviewStatement(Direction::Incoming, s);
    // A preview of the incoming March register, built without any window.
    ReportPreview preview(f.ctx, registerRun(f.db(), r));
    // The register needs more room than the disk has left beside the old file.
    QTemporaryDir roomy;
    // Writing the same run to an ordinary folder shows the PDF is over 8 KiB.
    QVERIFY(kv::report::writePdf(preview.run(), roomy.filePath(QStringLiteral("a.pdf"))));
    QVERIFY(QFileInfo(roomy.filePath(QStringLiteral("a.pdf"))).size() > 8 * 1024);

    // 4096 bytes of "x" already stand in defter.pdf on the small disk.
    const QByteArray old(4096, 'x');
    QVERIFY(disk.put(QStringLiteral("defter.pdf"), old));
    f.s.files.replies.enqueue(disk.filePath(QStringLiteral("defter.pdf")));
    child<QAction>(preview, "pdfAction")->trigger();
    // One "Hata" message that names the lack of space and says the existing file was left as it
    // was.
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
    QVERIFY2(f.s.prompter.lastText().contains(QStringLiteral("Diskte yeterli boş yer yok.")), qPrintable(f.s.prompter.lastText()));
    QVERIFY(f.s.prompter.lastText().contains(QStringLiteral("Var olan dosya değiştirilmedi.")));
    // The old file's content is unchanged.
    QCOMPARE(disk.contents(QStringLiteral("defter.pdf")), old);
    // The failed write left no other file beside it.
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("defter.pdf")});
}

// Reading a register and writing a PDF show the wait cursor; whichever way they end, the cursor is
// the user's again.
void TestRegisters::waitCursorEndsWithTheWork()
{
    // One good and one failing request for a preview, then one good and one failing PDF write,
    // with no override cursor left after any of them.
    Fixture f;
    kv::data::RegisterSelection s;
    s.tab = kv::data::RegisterTab::Month;
    s.month = 3;
    s.year = 2011;
    kv::core::RegisterRequest good;
    good.statement = kv::data::registerPreviewStatement(Direction::Incoming, s);
    kv::core::RegisterRequest bad;
    bad.statement = {QStringLiteral("SELECT * FROM evrgelen WHERE nosuchfield = ?"), {1}};
    QWidget parent;
    // No override cursor is set before any work starts.
    QVERIFY(!QApplication::overrideCursor());
    ReportPreview* preview = PreviewRegister(f.ctx, good, &parent);
    QVERIFY(preview);
    QVERIFY(!QApplication::overrideCursor());
    // The failing statement shows "Hata" and still leaves no override cursor.
    QCOMPARE(PreviewRegister(f.ctx, bad, &parent), nullptr);
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
    QVERIFY(!QApplication::overrideCursor());

    f.ctx.children(&parent).openBeside(preview);
    QTemporaryDir dir;
    f.s.files.replies.enqueue(dir.filePath(QStringLiteral("defter.pdf")));
    child<QAction>(preview, "pdfAction")->trigger();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("defter.pdf"))));
    QVERIFY(!QApplication::overrideCursor());
    const int messages = int(f.s.prompter.shown.size());
    // The path lies in a folder that does not exist, so the write fails with a message.
    f.s.files.replies.enqueue(dir.filePath(QStringLiteral("yok/defter.pdf"))); // a folder that is not there
    child<QAction>(preview, "pdfAction")->trigger();
    QCOMPARE(int(f.s.prompter.shown.size()), messages + 1);
    QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
    QVERIFY(!QApplication::overrideCursor());
    preview->close();
}

// Prints the label from an unsaved incoming entry. The last number stored is 26, so the number
// proposed is 27.
void TestRegisters::labelFromEntryWindow()
{
    Fixture f;
    QVERIFY(kv::data::setLastSequenceNumber(f.db(), Direction::Incoming, 26).ok());
    kv::registers::installExtensions(f.ctx);
    // An incoming entry window for user "ADMIN" and period "2011".
    auto* entry = kv::registration::EntryWindow::preset(f.ctx, Direction::Incoming, QStringLiteral("ADMIN"), QStringLiteral("2011"));
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    QVERIFY(kv::test::buttonEnabled(entry, "yazdir"));
    // Text4 takes the counterparty, Text7 the document number and ilk2s the document date.
    child<kv::ui::MultiLineBox>(entry, "Text4")->setText(QStringLiteral("ANKARA VALİLİĞİ"));
    child<QLineEdit>(entry, "Text7")->setText(QStringLiteral("B.01"));
    child<QDateEdit>(entry, "ilk2s")->setDate(QDate(2011, 3, 1));
    // Not saved: the label shows the proposed number and the barcode made from the entry date.
    QMap<QString, QString> shown;
    kv::test::click(entry, "yazdir");
    // The label preview is modal and belongs to the entry window, so it becomes the active modal
    // widget.
    auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
    QVERIFY(preview);
    QVERIFY(preview->isModal());
    QCOMPARE(preview->parentWidget(), entry);
    // Collects the texts drawn on page 0 by element name, with the window title under "title".
    for (const kv::report::Drawn& d : preview->run().page(0))
        if (d.kind == kv::report::Drawn::Text)
            shown.insert(d.name, d.text);
    shown.insert(QStringLiteral("title"), preview->windowTitle());
    preview->close();
    QCOMPARE(shown.value(QStringLiteral("title")), QStringLiteral("DEFTER VE EVRAK BARKOD"));
    QCOMPARE(shown.value(QStringLiteral("adreslabel")), QStringLiteral("27"));
    // The barcode is the entry date's digits followed by the proposed number: 05032011 then 27.
    QCOMPARE(shown.value(QStringLiteral("barkodlabel")), QStringLiteral("0503201127"));
    QCOMPARE(shown.value(QStringLiteral("musterilabel")), QStringLiteral("ANKARA VALİLİĞİ"));
    // The document number, " - ", then the document date.
    QCOMPARE(shown.value(QStringLiteral("glnlabel")), QStringLiteral("B.01 - 01.03.2011"));
    QCOMPARE(shown.value(QStringLiteral("Label8")), QStringLiteral("GELEN"));
    QCOMPARE(shown.value(QStringLiteral("gtarihlabel")), QStringLiteral("05.03.2011"));
    QCOMPARE(shown.value(QStringLiteral("Label4")), QStringLiteral("ÖRNEK BELEDİYESİ")); // read when the window loaded
    flushDeletes();
    // After closing and deferred deletion, no window of that name remains.
    QCOMPARE(f.ctx.windows().find(QStringLiteral("ActiveReport4")), nullptr);
}

// A document line passed in LabelValues is printed exactly as given.
void TestRegisters::labelDocumentLine()
{
    // The line as the printing window wrote it: the main window's lists write the date, "-" and
    // the number.
    kv::core::LabelValues r;
    r.documentLine = QStringLiteral("01.03.2011-B.01");
    const kv::report::Page page = labelRun(r)->page(0);
    QString shown;
    for (const kv::report::Drawn& d : page)
        if (d.name == QLatin1String("glnlabel"))
            shown = d.text;
    QCOMPARE(shown, QStringLiteral("01.03.2011-B.01"));
}

QTEST_MAIN(TestRegisters)
#include "tst_registers.moc"
