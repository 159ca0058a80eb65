// The report layer and the three stored layouts: paging with header and footer on every page and
// "N / M" at the foot, rows in order across page breaks, rows that grow to show their whole text,
// the font size of the data fields, dates and numbers that are never cut, the title, the label's
// items on the label page with its Code 93 barcode (decoded back from the drawn image), and the
// PDF's text.
#include "report/barcode.h"
#include "report/labellayout.h"
#include "report/paint.h"
#include "report/registerlayouts.h"
#include "report/run.h"
#include "support/smalldisk.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::report;
using kv::core::Direction;
using kv::core::LabelValues;

Q_DECLARE_METATYPE(Direction)

namespace {

// How a label's text is drawn in its box.
enum class Fit {
    Whole,   // at its size
    Cut,     // free text: at its size, cut off at the box's edges
    Smaller, // a number, a date or a time: as large as fits
};

// Rows given as texts, all of one document template unless a test changes a cell.
class FakeRows : public RowSource {
public:
    FakeRows(Direction d, int count)
    {
        fields = {QStringLiteral("SiraNo"), QStringLiteral("GirisTarih"), QStringLiteral("DosyaNo"), QStringLiteral("Eki"),
                  d == Direction::Incoming ? QStringLiteral("NeredenGeldigi") : QStringLiteral("NereyeGittigi"),
                  QStringLiteral("Ozu"), QStringLiteral("BelgeTarihi"), QStringLiteral("No"),
                  QStringLiteral("NereyeAitOldugu"), QStringLiteral("Muamele"), QStringLiteral("xxx")};
        for (int i = 0; i < count; ++i)
            rows.push_back({QString::number(i + 1), QStringLiteral("05.03.2011"), QStringLiteral("RESMİ"), QStringLiteral(" "),
                            QStringLiteral("VALİLİK"), QStringLiteral("konu %1").arg(i + 1), QStringLiteral("01.03.2011"),
                            QStringLiteral("B.%1").arg(i + 1), QStringLiteral("YAZI İŞLERİ"), QStringLiteral(" "),
                            QStringLiteral("201103050%1").arg(i + 1)});
    }
    int rowCount() const override { return int(rows.size()); }
    int column(const QString& field) const override
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString text(int row, int column) const override { return rows.at(size_t(row)).at(column); }

    QStringList fields;
    std::vector<QStringList> rows;
};

std::shared_ptr<FakeRows> fakeRows(Direction d, int count) { return std::make_shared<FakeRows>(d, count); }

Run registerRun(Direction d, std::shared_ptr<FakeRows> rows, int fontSize = 6)
{
    return Run(filledRegisterLayout(d, QStringLiteral("KURUM"), QStringLiteral("ALT BAŞLIK"), fontSize), std::move(rows));
}

// The drawn items of a page named `name` (fills left out unless asked for).
QList<Drawn> named(const Page& page, const QString& name, Drawn::Kind kind = Drawn::Text)
{
    QList<Drawn> out;
    for (const Drawn& d : page)
        if (d.name == name && d.kind == kind)
            out << d;
    return out;
}

QString textOf(const Page& page, const QString& name)
{
    const auto items = named(page, name);
    return items.isEmpty() ? QStringLiteral("<none>") : items.first().text;
}

// Rows per page of a register with one-line rows.
int rowsPerPage(Direction d)
{
    const Layout l = registerLayout(d);
    const int available = l.paperTwips().height() - l.margins.top() - l.margins.bottom() - l.pageHeader.height -
                          l.pageFooter.height;
    return available / l.detail.height;
}

QString detailFieldName(Direction d, int column)
{
    static const char* in[] = {"glnField1", "glnField2", "glnField3", "glnField4", "glnField5", "glnField6",
                               "glnField7", "glnField8", "glnField9", nullptr, "glnField13"};
    static const char* out[] = {"gdnField1", "gdnField2", "gdnField3", "gdnField4", "gdnField5", "gdnField6",
                                "gdnField7", "gdnField8", "gdnField9", "gdnField10", "gdnField13"};
    const char* n = d == Direction::Incoming ? in[column] : out[column];
    return n ? QLatin1String(n) : QString();
}

// A page painted onto an image at `dpi`.
QImage render(const Run& run, int page, int dpi)
{
    const QSize paper = run.paperTwips();
    QImage img(int(paper.width() * dpi / 1440.0), int(paper.height() * dpi / 1440.0), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    twipsTransform(p);
    paintPage(p, run.page(page));
    p.end();
    return img;
}

QString tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        qWarning("%s is missing (scripts/setup installs it)", name);
    return path;
}

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a text: what is between its blanks and line breaks.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n\\x{2028}]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The lines a drawn text shows.
QStringList linesOf(const Drawn& d) { return d.wrap ? d.lines : QStringList{d.text}; }

// The paper less the layout's margins: where a run may draw.
QRectF printable(const Run& run)
{
    const Layout& l = run.layout();
    return QRectF(QPointF(l.margins.left(), l.margins.top()),
                  QPointF(run.paperTwips().width() - l.margins.right(), run.paperTwips().height() - l.margins.bottom()));
}

bool inside(const QRectF& area, const QRectF& r)
{
    return r.left() >= area.left() - 0.5 && r.right() <= area.right() + 0.5 && r.top() >= area.top() - 0.5 &&
           r.bottom() <= area.bottom() + 0.5;
}

// A subject of numbered words, at least `length` characters long.
QString longSubject(int length)
{
    QString out;
    for (int i = 1; out.size() < length; ++i)
        out += QStringLiteral("söz%1 ").arg(i, 4, 10, QLatin1Char('0'));
    return out.trimmed();
}

// The widest in the font of `fm` of the numbers `first` to `last`, each written with `digits`
// digits (leading zeros kept).
QString widestNumber(const QFontMetricsF& fm, int first, int last, int digits)
{
    QString widest;
    for (int n = first; n <= last; ++n) {
        const QString text = QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
        if (widest.isEmpty() || fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// The widest date (dd.mm.yyyy) of this century in the font of `fm`: its widest day, month and year.
QString widestDate(const QFontMetricsF& fm)
{
    return widestNumber(fm, 1, 31, 2) + QLatin1Char('.') + widestNumber(fm, 1, 12, 2) + QLatin1Char('.') +
           widestNumber(fm, 2000, 2099, 4);
}

// The font a drawn text would take one step (a twentieth of a point, the finest size drawn) larger.
FontSpec larger(FontSpec font)
{
    font.points += 1.0 / kTwipsPerPoint;
    return font;
}

LabelValues sampleLabel(Direction d)
{
    LabelValues v;
    v.direction = d;
    v.institution = QStringLiteral("ÖRNEK BELEDİYESİ");
    v.counterparty = QStringLiteral("ANKARA VALİLİĞİ");
    v.sequenceNo = QStringLiteral("27");
    v.entryDate = QStringLiteral("05.03.2011");
    v.entryTime = QStringLiteral("10:20:30");
    v.summary = QStringLiteral("İhale sonuç raporu");
    v.department = QStringLiteral("YAZI İŞLERİ");
    v.attachments = QStringLiteral("2 SAYFA");
    v.kind = QStringLiteral("RESMİ YAZI");
    v.barcode = QStringLiteral("0503201127");
    v.documentLine = QStringLiteral("B.01 - 01.03.2011");
    return v;
}

} // namespace

Q_DECLARE_METATYPE(Fit)

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void threePages_data();
    void threePages();
    void rowsKeepTheirOrderAcrossPages();
    void emptyRunHasOnePageOfHeadings();
    void fontSizeAppliesToDataFieldsOnly_data();
    void fontSizeAppliesToDataFieldsOnly();
    void fontSizeText_data();
    void fontSizeText();
    void titleAndHeadings_data();
    void titleAndHeadings();
    void rowsGrowToShowTheirText_data();
    void rowsGrowToShowTheirText();
    void paintedHeadingsAndLines();
    void wordsStayWhole_data();
    void wordsStayWhole();
    void tallRowContinuesOnTheNextPages_data();
    void tallRowContinuesOnTheNextPages();
    void fixedFormValuesNeverPrintCut_data();
    void fixedFormValuesNeverPrintCut();

    void labelItemsLieOnThePage_data();
    void labelItemsLieOnThePage();
    void labelValues();
    void labelTextsStayOnOneLine_data();
    void labelTextsStayOnOneLine();
    void code93CheckCharacters();
    void code93RefusesWhatItCannotEncode();
    void labelBarcodeDecodes();

    void pdfHoldsTheTurkishTitle();
    void pdfPaperSizes();
    void pdfKeepsDatesAndWordsWhole_data();
    void pdfKeepsDatesAndWordsWhole();
    void pdfDatesLieWithinTheirColumns_data();
    void pdfDatesLieWithinTheirColumns();
    void pdfOntoAFullDisk_data();
    void pdfOntoAFullDisk();
};

// ---- registers ----------------------------------------------------------------------------------

void TestReport::threePages_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("count");
    QTest::newRow("gelen") << Direction::Incoming << "glnField11" << "glnField12";
    QTest::newRow("giden") << Direction::Outgoing << "gdnField11" << "gdnField12";
}

void TestReport::threePages()
{
    QFETCH(Direction, direction);
    QFETCH(QString, number);
    QFETCH(QString, count);
    const int perPage = rowsPerPage(direction);
    QVERIFY(perPage > 20);
    const Run run = registerRun(direction, fakeRows(direction, 2 * perPage + 1));
    QCOMPARE(run.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Page page = run.page(i);
        // Header and footer on every page: title, subtitle, headings; number, "/", count.
        QCOMPARE(textOf(page, QStringLiteral("Label1")), QStringLiteral("KURUM - ") + registerTitleText(direction));
        QCOMPARE(textOf(page, QStringLiteral("Label14")), QStringLiteral("ALT BAŞLIK"));
        QCOMPARE(textOf(page, QStringLiteral("Label2")), QStringLiteral("Sıra No"));
        QCOMPARE(textOf(page, number), QString::number(i + 1));
        QCOMPARE(textOf(page, QStringLiteral("Label15")), QStringLiteral("/"));
        QCOMPARE(textOf(page, count), QStringLiteral("3"));
        // The footer stands at the foot of the page, below every row.
        const Drawn foot = named(page, number).first();
        const Layout& l = run.layout();
        QCOMPARE(foot.rect.top(), double(l.paperTwips().height() - l.margins.bottom() - l.pageFooter.height));
        for (const Drawn& d : page)
            if (d.row >= 0)
                QVERIFY2(d.rect.bottom() <= foot.rect.top(), qPrintable(d.name));
    }
    QCOMPARE(run.rowsOn(0), perPage);
    QCOMPARE(run.rowsOn(2), 1);
}

void TestReport::rowsKeepTheirOrderAcrossPages()
{
    const Direction d = Direction::Incoming;
    const int perPage = rowsPerPage(d);
    const Run run = registerRun(d, fakeRows(d, 2 * perPage + 5));
    QStringList numbers;
    double lastTop = -1;
    for (int p = 0; p < run.pageCount(); ++p) {
        lastTop = -1;
        for (const Drawn& item : named(run.page(p), QStringLiteral("glnField1"))) {
            QVERIFY(item.rect.top() > lastTop); // down the page
            lastTop = item.rect.top();
            numbers << item.text;
        }
    }
    QStringList expected;
    for (int i = 1; i <= 2 * perPage + 5; ++i)
        expected << QString::number(i);
    QCOMPARE(numbers, expected);
}

void TestReport::emptyRunHasOnePageOfHeadings()
{
    const Run run = registerRun(Direction::Outgoing, fakeRows(Direction::Outgoing, 0));
    QCOMPARE(run.pageCount(), 1);
    const Page page = run.page(0);
    QCOMPARE(textOf(page, QStringLiteral("Label13")), QStringLiteral("İlgi"));
    QCOMPARE(textOf(page, QStringLiteral("gdnField11")), QStringLiteral("1"));
    QCOMPARE(textOf(page, QStringLiteral("gdnField12")), QStringLiteral("1"));
    QVERIFY(named(page, QStringLiteral("gdnField1")).isEmpty());
}

void TestReport::fontSizeAppliesToDataFieldsOnly_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::newRow("gelen") << Direction::Incoming;
    QTest::newRow("giden") << Direction::Outgoing;
}

void TestReport::fontSizeAppliesToDataFieldsOnly()
{
    QFETCH(Direction, direction);
    const Run run = registerRun(direction, fakeRows(direction, 3), 10);
    const Page page = run.page(0);
    int fields = 0;
    for (const Drawn& d : page) {
        if (d.kind != Drawn::Text)
            continue;
        const bool dataField = d.name.contains(QLatin1String("Field"));
        if (dataField) {
            ++fields;
            QCOMPARE(run.layout().item(d.name)->font.points, 10.0);
            // Drawn at that size, but for a date or number too wide for its box at it (in these rows
            // the archive number, and the outgoing entry date): that is drawn as large as fits.
            const FontSpec chosen{d.font.family, 10.0, d.font.bold};
            if (d.wrap || d.clip || QFontMetricsF(drawingFont(chosen)).horizontalAdvance(d.text) <= d.rect.width())
                QCOMPARE(d.font.points, 10.0);
            else
                QVERIFY2(d.font.points < 10.0 && QFontMetricsF(drawingFont(d.font)).horizontalAdvance(d.text) <= d.rect.width(),
                         qPrintable(d.name));
        } else if (d.name == QLatin1String("Label1")) {
            QCOMPARE(d.font.points, 12.0);
        } else if (d.name == QLatin1String("Label14")) {
            QCOMPARE(d.font.points, 8.5);
        } else if (d.name == QLatin1String("Label15")) {
            QCOMPARE(d.font.points, 7.0);
        } else {
            QCOMPARE(d.font.points, 6.0); // headings
            QVERIFY(d.font.bold);
        }
    }
    // Every data field of three rows, the page number and the page count.
    const int perRow = direction == Direction::Incoming ? 10 : 11;
    QCOMPARE(fields, 3 * perRow + 2);
}

void TestReport::fontSizeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("10") << "10" << 10;
    QTest::newRow("blanks") << " 8 " << 8;
    QTest::newRow("typed 14") << "14" << 14;
    QTest::newRow("empty") << "" << 6;
    QTest::newRow("letters") << "abc" << 6;
    QTest::newRow("fraction") << "7.5" << 6;
    QTest::newRow("zero") << "0" << 6;
    QTest::newRow("huge") << "1000" << 6;
}

void TestReport::fontSizeText()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    QCOMPARE(registerFontSize(text), points);
    QCOMPARE(registerFontSize(points), points);
}

void TestReport::titleAndHeadings_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("institution");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("headings");
    const QStringList in = {"Sıra No", "Tarih", "Cinsi", "Eki", "Nereden Geldiği", "Konusu / Özeti", "Belge Tarihi",
                            "Sayı No", "Nereye Ait Olduğu", "Arşiv No"};
    const QStringList out = {"Sıra No", "Tarih", "Cinsi", "Eki", "Nereye Gittiği", "Konusu / Özeti", "Belge Tarihi",
                             "Sayı No", "Nereye Ait Olduğu", "İlgi", "Arşiv No"};
    QTest::newRow("gelen") << Direction::Incoming << "ÖRNEK BELEDİYESİ" << "ÖRNEK BELEDİYESİ -  GELEN EVRAK DEFTERİ"
                           << "GELEN EVRAKLAR" << in;
    QTest::newRow("giden") << Direction::Outgoing << "ÖRNEK BELEDİYESİ" << "ÖRNEK BELEDİYESİ -  GİDEN EVRAK DEFTERİ"
                           << "GİDEN EVRAKLAR" << out;
    QTest::newRow("no institution") << Direction::Incoming << "" << " -  GELEN EVRAK DEFTERİ" << "GELEN EVRAKLAR" << in;
}

void TestReport::titleAndHeadings()
{
    QFETCH(Direction, direction);
    QFETCH(QString, institution);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QStringList, headings);
    const Run run(filledRegisterLayout(direction, institution, QStringLiteral("x"), 6), fakeRows(direction, 1));
    QCOMPARE(run.layout().caption, caption);
    QCOMPARE(run.paperTwips(), QSize(16838, 11906));
    const Page page = run.page(0);
    QCOMPARE(textOf(page, QStringLiteral("Label1")), title);
    // The headings left to right, each on silver.
    QList<Drawn> shown;
    for (const Drawn& d : page)
        if (d.kind == Drawn::Text && d.row < 0 && d.font.points == 6.0 && d.font.bold)
            shown << d;
    std::sort(shown.begin(), shown.end(), [](const Drawn& a, const Drawn& b) { return a.rect.left() < b.rect.left(); });
    QStringList texts;
    for (const Drawn& d : shown) {
        texts << d.text;
        QCOMPARE(named(page, d.name, Drawn::Fill).first().colour, QColor(0xC0, 0xC0, 0xC0));
    }
    QCOMPARE(texts, headings);
}

void TestReport::rowsGrowToShowTheirText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("minLines");
    QTest::newRow("three institutions") << 4 << "ANKARA VALİLİĞİ\r\nİZMİR VALİLİĞİ\r\nBURSA VALİLİĞİ" << 6 << 3;
    QTest::newRow("two departments") << 8 << "YAZI İŞLERİ\nMALİ HİZMETLER" << 6 << 2;
    QTest::newRow("long subject") << 5 << QString(QStringLiteral("uzun bir konu metni ")).repeated(12) << 6 << 3;
    QTest::newRow("large font") << 0 << "12345" << 10 << 1;
}

void TestReport::rowsGrowToShowTheirText()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, fontSize);
    QFETCH(int, minLines);
    const Direction d = Direction::Incoming;
    auto rows = fakeRows(d, 3);
    rows->rows[1][column] = text;
    const Run run = registerRun(d, rows, fontSize);
    const Layout& l = run.layout();
    const int grown = run.rowHeight(1);
    QVERIFY2(grown > l.detail.height, qPrintable(QString::number(grown)));
    const Page page = run.page(0);
    const QString name = detailFieldName(d, column);
    Drawn cell;
    for (const Drawn& item : named(page, name))
        if (item.row == 1)
            cell = item;
    // The box holds every line of the text at its font: nothing is cut off.
    const QFontMetricsF fm(drawingFont(cell.font));
    QVERIFY(cell.rect.height() >= minLines * fm.height() - 1);
    const QStringList lines = wrapLines(cell.text, fm, cell.rect.width());
    QVERIFY(cell.rect.height() >= lines.size() * fm.height() - 1);
    QVERIFY(lines.size() >= minLines);
    // The next row starts below the grown one, the row's line at the foot of its band.
    double top1 = 0;
    double top2 = 0;
    for (const Drawn& item : named(page, QStringLiteral("glnField1"))) {
        if (item.row == 1)
            top1 = item.rect.top();
        if (item.row == 2)
            top2 = item.rect.top();
    }
    QCOMPARE(top2 - top1, double(grown));
    for (const Drawn& item : named(page, QStringLiteral("Line2"), Drawn::Line))
        if (item.row == 1)
            QCOMPARE(item.line.y1(), top1 + grown - (l.detail.height - 222));
    // Rows that fit keep the detail's height.
    QCOMPARE(run.rowHeight(0), fontSize == 10 ? grown : l.detail.height);
}

void TestReport::paintedHeadingsAndLines()
{
    const Run run = registerRun(Direction::Incoming, fakeRows(Direction::Incoming, 2));
    const QImage img = render(run, 0, 144); // 10 twips a pixel
    const Layout& l = run.layout();
    auto at = [&](double x, double y) { return img.pixelColor(int(x / 10), int(y / 10)); };
    // The middle of a heading's box, away from its text: silver.
    const QRect heading = l.item(QStringLiteral("Label11"))->rect;
    QCOMPARE(at(l.margins.left() + heading.left() + 40, l.margins.top() + heading.top() + 20), QColor(0xC0, 0xC0, 0xC0));
    // The first row's closing line, silver across the page.
    const double lineY = l.margins.top() + l.pageHeader.height + 222;
    const QColor line = at(l.margins.left() + 8000, lineY);
    QCOMPARE(line, QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(at(l.margins.left() + 8000, lineY + 40), QColor(Qt::white));
}

void TestReport::wordsStayWhole_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontSize");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const char* dn = d == Direction::Incoming ? "gelen" : "giden";
        for (int size : {6, 10}) {
            QTest::addRow("%s %d attachments", dn, size) << d << 3 << "2 SAYFA" << size;
            QTest::addRow("%s %d entry date", dn, size) << d << 1 << "01.11.2026" << size;
            QTest::addRow("%s %d document date", dn, size) << d << 6 << "01.11.2026" << size;
        }
        QTest::addRow("%s number with dashes and slashes", dn) << d << 7 << "B.08.0.ABC-010.03/1234-5678" << 6;
        QTest::addRow("%s a word wider than its box", dn) << d << 7 << QString(60, QLatin1Char('9')) << 6;
        QTest::addRow("%s joined places", dn) << d << 4 << "İSTANBUL/KADIKÖY-ÜSKÜDAR-BEŞİKTAŞ ANKARA/ÇANKAYA" << 6;
    }
}

void TestReport::wordsStayWhole()
{
    // Lines break only at blanks: a date, a number or a word keeps its characters together, even
    // when it is wider than its box (a word of free text is then cut off at the box's edges, not
    // wrapped; a date is drawn smaller, see fixedFormValuesNeverPrintCut).
    QFETCH(Direction, direction);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, fontSize);
    auto rows = fakeRows(direction, 3);
    rows->rows[1][column] = text;
    const Run run = registerRun(direction, rows, fontSize);
    const Layout& l = run.layout();
    const QString name = detailFieldName(direction, column);
    const Item* item = l.item(name);
    QVERIFY(item);
    Drawn cell;
    for (const Drawn& d : named(run.page(0), name))
        if (d.row == 1)
            cell = d;
    QCOMPARE(cell.text, text);
    const QStringList lines = linesOf(cell);
    QCOMPARE(wordsOf(lines.join(QLatin1Char(' '))), wordsOf(text));
    // The box keeps its column; what does not fit across it is cut off at its edges.
    QCOMPARE(cell.rect.left(), double(l.margins.left() + item->rect.left()));
    QCOMPARE(cell.rect.width(), double(item->rect.width()));
    const QFontMetricsF fm(drawingFont(cell.font));
    bool wider = false;
    for (const QString& line : lines) {
        if (fm.horizontalAdvance(line) > cell.rect.width()) {
            wider = true;
            QCOMPARE(wordsOf(line).size(), 1); // only a single word overflows
        }
    }
    QCOMPARE(cell.clip, wider);
    // Every line has its room in the row.
    QVERIFY(cell.rect.height() >= lines.size() * fm.height() - 1);
    QVERIFY(run.rowHeight(1) >= cell.rect.height());
}

void TestReport::tallRowContinuesOnTheNextPages_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("before"); // rows above the tall one
    // Long enough to be higher than a page in the narrower fonts too.
    QTest::newRow("gelen 6, 4000 characters") << Direction::Incoming << 6 << 4000 << 5;
    QTest::newRow("gelen 10, 2000 characters") << Direction::Incoming << 10 << 2000 << 5;
    QTest::newRow("giden 6, first row") << Direction::Outgoing << 6 << 4000 << 0;
    QTest::newRow("giden 6, three pages long") << Direction::Outgoing << 6 << 8000 << 20;
    QTest::newRow("giden 3, 12000 characters") << Direction::Outgoing << 3 << 12000 << 5;
}

void TestReport::tallRowContinuesOnTheNextPages()
{
    QFETCH(Direction, direction);
    QFETCH(int, fontSize);
    QFETCH(int, length);
    QFETCH(int, before);
    const QString subject = longSubject(length);
    auto rows = fakeRows(direction, before + 3);
    rows->rows[size_t(before)][5] = subject;
    const Run run = registerRun(direction, rows, fontSize);
    const Layout& l = run.layout();
    const QRectF area = printable(run);
    const QString subjectField = detailFieldName(direction, 5);
    const QString numberField = detailFieldName(direction, 0);
    const QString pageField = direction == Direction::Incoming ? QStringLiteral("glnField11") : QStringLiteral("gdnField11");
    const double detailTop = l.margins.top() + l.pageHeader.height;
    const double footerTop = l.paperTwips().height() - l.margins.bottom() - l.pageFooter.height;
    QVERIFY2(run.rowHeight(before) > footerTop - detailTop, "the row is higher than a page's room for rows");
    QVERIFY(run.pageCount() >= 2);
    QStringList printed;
    QStringList numbers;
    for (int p = 0; p < run.pageCount(); ++p) {
        const Page page = run.page(p);
        // Header and footer as on every page.
        QCOMPARE(textOf(page, QStringLiteral("Label1")), QStringLiteral("KURUM - ") + registerTitleText(direction));
        QCOMPARE(textOf(page, pageField), QString::number(p + 1));
        for (const Drawn& d : page) {
            QVERIFY2(inside(area, d.rect), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(d.name)));
            if (d.row < 0)
                continue;
            // Rows stay between the page header and the footer.
            QVERIFY2(d.rect.top() >= detailTop - 0.5 && d.rect.bottom() <= footerTop + 0.5, qPrintable(d.name));
            if (d.kind == Drawn::Text && d.name == subjectField && d.row == before)
                printed << linesOf(d);
            if (d.kind == Drawn::Text && d.name == numberField)
                numbers << d.text;
        }
    }
    // Every word of the subject, in order, once.
    QCOMPARE(wordsOf(printed.join(QLatin1Char(' '))), wordsOf(subject));
    // The rows before and after it, each once.
    QStringList expected;
    for (int i = 1; i <= before + 3; ++i)
        expected << QString::number(i);
    QCOMPARE(numbers, expected);
}

void TestReport::fixedFormValuesNeverPrintCut_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("fontSize");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing})
        for (int size = 3; size <= 10; ++size)
            QTest::addRow("%s %d", d == Direction::Incoming ? "gelen" : "giden", size) << d << size;
}

void TestReport::fixedFormValuesNeverPrintCut()
{
    // Dates, sequence, archive and page numbers print whole at every font size: one wider than its
    // box is drawn at the largest size that fits it, in the box, the row as high as it would be
    // anyway. A single word of free text keeps the chosen size and is cut off at the box's edges.
    QFETCH(Direction, direction);
    QFETCH(int, fontSize);
    const FontSpec chosen{QStringLiteral("Tahoma"), double(fontSize), false};
    const QFontMetricsF chosenFm(drawingFont(chosen));
    const QString date = widestDate(chosenFm);
    const QString number = widestNumber(chosenFm, 1, 9, 1).repeated(5);
    const QString archive = QString(date).remove(QLatin1Char('.')) + number;
    const QString word = QStringLiteral("B.08.0.ABC-010.03/1234-5678");
    constexpr int kRows = 3;
    auto rows = fakeRows(direction, kRows);
    auto shortRows = fakeRows(direction, kRows);
    for (int r = 0; r < kRows; ++r) {
        QStringList& row = rows->rows[size_t(r)];
        row[0] = number;
        row[1] = date;
        row[6] = date;
        row[7] = word;
        row[10] = archive;
        QStringList& plain = shortRows->rows[size_t(r)];
        plain[0] = plain[1] = plain[6] = plain[10] = QStringLiteral("1");
    }
    const Run run = registerRun(direction, rows, fontSize);
    const Run shortRun = registerRun(direction, shortRows, fontSize);
    const Layout& l = run.layout();
    const Page page = run.page(0);
    // Each value with the text it must show whole: the row's columns, the page number and count.
    const QList<std::pair<QString, QString>> fixed = {
        {detailFieldName(direction, 0), number},
        {detailFieldName(direction, 1), date},
        {detailFieldName(direction, 6), date},
        {detailFieldName(direction, 10), archive},
        {direction == Direction::Incoming ? QStringLiteral("glnField11") : QStringLiteral("gdnField11"), QStringLiteral("1")},
        {direction == Direction::Incoming ? QStringLiteral("glnField12") : QStringLiteral("gdnField12"), QStringLiteral("1")},
    };
    for (const auto& [name, text] : fixed) {
        const Item* item = l.item(name);
        QVERIFY(item);
        const QList<Drawn> drawn = named(page, name);
        QCOMPARE(drawn.size(), item->kind == ItemKind::Field ? kRows : 1);
        for (const Drawn& d : drawn) {
            const QString where = QStringLiteral("%1 row %2: \"%3\" at %4 pt in %5 twips")
                                      .arg(name)
                                      .arg(d.row)
                                      .arg(d.text)
                                      .arg(d.font.points)
                                      .arg(d.rect.width());
            QCOMPARE(d.text, text);
            QVERIFY(!d.wrap);
            QVERIFY2(!d.clip, qPrintable(where));
            // In its own box, at most as large as chosen, and whole across it.
            QCOMPARE(d.rect.left(), double(l.margins.left() + item->rect.left()));
            QCOMPARE(d.rect.width(), double(item->rect.width()));
            QVERIFY2(QFontMetricsF(drawingFont(d.font)).horizontalAdvance(d.text) <= d.rect.width(), qPrintable(where));
            QVERIFY2(d.font.points <= fontSize, qPrintable(where));
            const bool fitsAsChosen = chosenFm.horizontalAdvance(text) <= item->rect.width();
            if (fitsAsChosen) {
                QCOMPARE(d.font.points, double(fontSize));
            } else {
                // Smaller only as far as it must be.
                QVERIFY2(QFontMetricsF(drawingFont(larger(d.font))).horizontalAdvance(d.text) > d.rect.width(),
                         qPrintable(where));
            }
            QCOMPARE(d.font.family, chosen.family);
            QCOMPARE(d.font.bold, chosen.bold);
        }
    }
    // The rows are as high as rows of short values.
    for (int r = 0; r < kRows; ++r)
        QCOMPARE(run.rowHeight(r), shortRun.rowHeight(r));
    // Free text: the number of the document keeps the chosen size, cut off where it is wider.
    for (const Drawn& d : named(page, detailFieldName(direction, 7))) {
        QCOMPARE(d.text, word);
        QCOMPARE(d.font.points, double(fontSize));
        QCOMPARE(d.clip, chosenFm.horizontalAdvance(word) > d.rect.width());
    }
}

// ---- the label ----------------------------------------------------------------------------------

void TestReport::labelItemsLieOnThePage_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::newRow("gelen") << Direction::Incoming;
    QTest::newRow("giden") << Direction::Outgoing;
}

void TestReport::labelItemsLieOnThePage()
{
    QFETCH(Direction, direction);
    const Run run(filledLabelLayout(sampleLabel(direction)), nullptr);
    QCOMPARE(run.pageCount(), 1);
    QCOMPARE(run.paperTwips(), QSize(3440, 1600));
    const QRectF paper(0, 0, 3440, 1600);
    const Page page = run.page(0);
    QVERIFY(page.size() > 15);
    for (const Drawn& d : page)
        QVERIFY2(paper.contains(d.rect), qPrintable(QStringLiteral("%1 %2,%3 %4x%5").arg(d.name).arg(d.rect.left()).arg(d.rect.top()).arg(d.rect.width()).arg(d.rect.height())));
    // The block stays centred across the label.
    double left = 1e9;
    double right = 0;
    for (const Drawn& d : page) {
        left = std::min(left, d.rect.left());
        right = std::max(right, d.rect.right());
    }
    QVERIFY(std::abs(left - (3440 - right)) <= 2);
}

void TestReport::labelValues()
{
    for (const Direction d : {Direction::Incoming, Direction::Outgoing}) {
        const Page page = Run(filledLabelLayout(sampleLabel(d)), nullptr).page(0);
        QCOMPARE(textOf(page, QStringLiteral("Label4")), QStringLiteral("ÖRNEK BELEDİYESİ"));
        QCOMPARE(textOf(page, QStringLiteral("musterilabel")), QStringLiteral("ANKARA VALİLİĞİ"));
        QCOMPARE(textOf(page, QStringLiteral("adreslabel")), QStringLiteral("27"));
        QCOMPARE(textOf(page, QStringLiteral("gtarihlabel")), QStringLiteral("05.03.2011"));
        QCOMPARE(textOf(page, QStringLiteral("saatlabel")), QStringLiteral("10:20:30"));
        QCOMPARE(textOf(page, QStringLiteral("ozulabel")), QStringLiteral("İhale sonuç raporu"));
        QCOMPARE(textOf(page, QStringLiteral("aitlabel")), QStringLiteral("YAZI İŞLERİ"));
        QCOMPARE(textOf(page, QStringLiteral("ekilabel")), QStringLiteral("2 SAYFA"));
        QCOMPARE(textOf(page, QStringLiteral("cinsilabel")), QStringLiteral("RESMİ YAZI"));
        QCOMPARE(textOf(page, QStringLiteral("Label5")), QStringLiteral("S.NO:"));
        QCOMPARE(textOf(page, QStringLiteral("barkodlabel")), QStringLiteral("0503201127")); // text beneath the bars
        // The institution strip and the direction box: white on black.
        const Drawn strip = named(page, QStringLiteral("Label8")).first();
        QCOMPARE(strip.text, d == Direction::Incoming ? QStringLiteral("GELEN") : QStringLiteral("GİDEN"));
        QCOMPARE(strip.colour, QColor(Qt::white));
        QCOMPARE(named(page, QStringLiteral("Label8"), Drawn::Fill).first().colour, QColor(Qt::black));
        // The document line on incoming labels only.
        QCOMPARE(named(page, QStringLiteral("glnlabel")).size(), d == Direction::Incoming ? 1 : 0);
        if (d == Direction::Incoming)
            QCOMPARE(textOf(page, QStringLiteral("glnlabel")), QStringLiteral("B.01 - 01.03.2011"));
        // The barcode's text lies beneath its bars.
        const Drawn bars = named(page, QStringLiteral("barkodlabel"), Drawn::Bars).first();
        const Drawn text = named(page, QStringLiteral("barkodlabel")).first();
        QVERIFY(text.rect.top() >= bars.rect.bottom() - 0.5);
        QCOMPARE(text.font.family, QStringLiteral("Tahoma"));
        QCOMPARE(text.font.points, 8.5);
    }
    // Empty values print as empty values beside their captions.
    LabelValues empty;
    const Page page = Run(filledLabelLayout(empty), nullptr).page(0);
    QCOMPARE(textOf(page, QStringLiteral("adreslabel")), QString());
    QCOMPARE(textOf(page, QStringLiteral("Label7")), QStringLiteral("CİNSİ:"));
    QVERIFY(!named(page, QStringLiteral("barkodlabel"), Drawn::Bars).first().barcode.ok);
}

void TestReport::labelTextsStayOnOneLine_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Fit>("drawn");
    QTest::addColumn<QString>("text");
    QTest::newRow("attachments") << "ekilabel" << Fit::Whole << "2 SAYFA";
    QTest::newRow("long counterparty") << "musterilabel" << Fit::Cut
                                       << "T.C. İSTANBUL BÜYÜKŞEHİR BELEDİYESİ İMAR VE ŞEHİRCİLİK DAİRE BAŞKANLIĞI";
    QTest::newRow("long word") << "ekilabel" << Fit::Cut << "EK-1/EK-2/EK-3/EK-4";
    QTest::newRow("long number") << "adreslabel" << Fit::Smaller << "123456789012";
    QTest::newRow("entry date") << "gtarihlabel" << Fit::Whole << "01.11.2026";
    QTest::newRow("entry time") << "saatlabel" << Fit::Whole << "23:58:08";
}

void TestReport::labelTextsStayOnOneLine()
{
    // A label's boxes hold one line, never wrapped and never drawn beyond the box: free text wider
    // than its box is cut off at the box's edges; a number, a date or a time is drawn as large as
    // fits the box instead.
    QFETCH(QString, item);
    QFETCH(Fit, drawn);
    QFETCH(QString, text);
    Layout layout = filledLabelLayout(sampleLabel(Direction::Incoming));
    QVERIFY(layout.setText(item, text));
    const Run run(layout, nullptr);
    const Drawn d = named(run.page(0), item).first();
    QCOMPARE(d.text, text);
    QVERIFY(!d.wrap);
    QCOMPARE(d.rect, QRectF(layout.item(item)->rect));
    const double stored = layout.item(item)->font.points;
    const double width = QFontMetricsF(drawingFont(d.font)).horizontalAdvance(text);
    QCOMPARE(d.clip, drawn == Fit::Cut);
    QCOMPARE(d.clip, width > d.rect.width());
    if (drawn == Fit::Smaller) {
        QVERIFY(d.font.points < stored);
        QVERIFY(QFontMetricsF(drawingFont(larger(d.font))).horizontalAdvance(text) > d.rect.width());
    } else {
        QCOMPARE(d.font.points, stored);
    }
    // Painted: nothing just right of the box (the gap before the next item).
    const QImage img = render(run, 0, 288); // 5 twips a pixel
    const int right = int(std::ceil(d.rect.right() / 5.0)) + 1;
    for (int x = right; x < std::min(img.width(), right + 6); ++x)
        for (int y = int(d.rect.top() / 5.0); y < int(d.rect.bottom() / 5.0); ++y)
            QVERIFY2(img.pixelColor(x, y) == QColor(Qt::white), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestReport::code93CheckCharacters()
{
    const Barcode b = encodeCode93(QStringLiteral("0503201127"));
    QVERIFY(b.ok);
    QCOMPARE(b.checkCharacters, QStringLiteral("2P"));
    // Start, ten characters, two check characters, stop (nine modules each) and the closing bar.
    QCOMPARE(b.modules, 9 + 10 * 9 + 2 * 9 + 9 + 1);
    QCOMPARE(b.bars.front().start, 0);
    QCOMPARE(b.bars.back().start + b.bars.back().width, b.modules);
}

void TestReport::code93RefusesWhatItCannotEncode()
{
    QVERIFY(!encodeCode93(QString()).ok);
    QVERIFY(!encodeCode93(QStringLiteral("ÇAĞ")).ok);
    QVERIFY(encodeCode93(QStringLiteral("SIRA-12/3")).ok);
}

void TestReport::labelBarcodeDecodes()
{
    const QString zbarimg = tool("zbarimg");
    QVERIFY(!zbarimg.isEmpty());
    QTemporaryDir dir;
    for (const QString& code : {QStringLiteral("0503201127"), QStringLiteral("3112201012345")}) {
        LabelValues v = sampleLabel(Direction::Incoming);
        v.barcode = code;
        const Run run(filledLabelLayout(v), nullptr);
        for (int dpi : {300, 600}) {
            const QString file = dir.filePath(QStringLiteral("label-%1-%2.png").arg(code).arg(dpi));
            QVERIFY(render(run, 0, dpi).save(file));
            const QString decoded = runTool(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file}).trimmed();
            QCOMPARE(decoded, code);
        }
    }
}

// ---- PDF ----------------------------------------------------------------------------------------

void TestReport::pdfHoldsTheTurkishTitle()
{
    const QString pdftotext = tool("pdftotext");
    QVERIFY(!pdftotext.isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defter.pdf"));
    const Direction d = Direction::Outgoing;
    auto rows = fakeRows(d, rowsPerPage(d) + 2);
    rows->rows[0][4] = QStringLiteral("İSTANBUL ÇAĞLAYAN ADLİYESİ");
    const Run run(filledRegisterLayout(d, QStringLiteral("ÖRNEK BELEDİYESİ"), QStringLiteral("05.03.2011 Tarihli Toplam 2 Kayıt Listelendi..."), 6),
                  rows);
    QString error;
    QVERIFY2(writePdf(run, file, &error), qPrintable(error));
    const QString raw = runTool(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QCOMPARE(raw.count(QChar(0x0C)), 2); // two pages
    // The text extractor keeps words, not the exact blanks between them.
    const QString text = raw.simplified();
    QVERIFY2(text.contains(QStringLiteral("ÖRNEK BELEDİYESİ - GİDEN EVRAK DEFTERİ")), qPrintable(raw.left(400)));
    QVERIFY(text.contains(QStringLiteral("05.03.2011 Tarihli Toplam 2 Kayıt Listelendi...")));
    QVERIFY(text.contains(QStringLiteral("İSTANBUL ÇAĞLAYAN ADLİYESİ")));
    QVERIFY(text.contains(QStringLiteral("Nereye Gittiği")));
    // A file that cannot be written is reported, not taken for written.
    QVERIFY(!writePdf(run, dir.filePath(QStringLiteral("yok/defter.pdf")), &error));
    QVERIFY(!error.isEmpty());
}

void TestReport::pdfPaperSizes()
{
    const QString pdfinfo = tool("pdfinfo");
    QVERIFY(!pdfinfo.isEmpty());
    QTemporaryDir dir;
    const QString reg = dir.filePath(QStringLiteral("r.pdf"));
    const QString label = dir.filePath(QStringLiteral("l.pdf"));
    QVERIFY(writePdf(registerRun(Direction::Incoming, fakeRows(Direction::Incoming, 1)), reg));
    QVERIFY(writePdf(Run(filledLabelLayout(sampleLabel(Direction::Outgoing)), nullptr), label));
    // A4 across (842 × 595 points) and the label, 172 × 80 points.
    QVERIFY2(runTool(pdfinfo, {reg}).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))),
             qPrintable(runTool(pdfinfo, {reg})));
    QVERIFY2(runTool(pdfinfo, {label}).contains(QRegularExpression(QStringLiteral("Page size:\\s+172 x 80 pts"))),
             qPrintable(runTool(pdfinfo, {label})));
}

void TestReport::pdfKeepsDatesAndWordsWhole_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("fontSize");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing})
        for (int size : {6, 10})
            QTest::addRow("%s %d", d == Direction::Incoming ? "gelen" : "giden", size) << d << size;
}

void TestReport::pdfKeepsDatesAndWordsWhole()
{
    QFETCH(Direction, direction);
    QFETCH(int, fontSize);
    const QString pdftotext = tool("pdftotext");
    QVERIFY(!pdftotext.isEmpty());
    constexpr int kRows = 4;
    auto rows = fakeRows(direction, kRows);
    for (QStringList& row : rows->rows) {
        row[1] = QStringLiteral("01.11.2026");
        row[3] = QStringLiteral("2 SAYFA");
        row[6] = QStringLiteral("30.10.2026");
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defter.pdf"));
    QVERIFY(writePdf(registerRun(direction, rows, fontSize), file));
    const QString text = runTool(pdftotext, {file, QStringLiteral("-")});
    QCOMPARE(text.count(QStringLiteral("01.11.2026")), kRows);
    QCOMPARE(text.count(QStringLiteral("30.10.2026")), kRows);
    QCOMPARE(text.count(QStringLiteral("SAYFA")), kRows);
}

void TestReport::pdfDatesLieWithinTheirColumns_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("fontSize");
    for (const Direction d : {Direction::Incoming, Direction::Outgoing})
        for (int size : {6, 8, 10})
            QTest::addRow("%s %d", d == Direction::Incoming ? "gelen" : "giden", size) << d << size;
}

void TestReport::pdfDatesLieWithinTheirColumns()
{
    // The PDF's text holds a clipped date whole; where its characters stand shows whether it fits:
    // every date ends within its column.
    QFETCH(Direction, direction);
    QFETCH(int, fontSize);
    const QString pdftotext = tool("pdftotext");
    QVERIFY(!pdftotext.isEmpty());
    constexpr int kRows = 3;
    const QString entry = QStringLiteral("01.11.2026");
    const QString document = QStringLiteral("30.10.2026");
    auto rows = fakeRows(direction, kRows);
    for (QStringList& row : rows->rows) {
        row[1] = entry;
        row[6] = document;
    }
    const Run run = registerRun(direction, rows, fontSize);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defter.pdf"));
    QVERIFY(writePdf(run, file));
    const QString boxes = runTool(pdftotext, {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Each column's left and right edges, in points.
    const Layout& l = run.layout();
    auto column = [&](int index) {
        const QRect r = l.item(detailFieldName(direction, index))->rect;
        return std::pair<double, double>((l.margins.left() + r.left()) / 20.0, (l.margins.left() + r.right() + 1) / 20.0);
    };
    const QHash<QString, std::pair<double, double>> columns = {{entry, column(1)}, {document, column(6)}};
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    int dates = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(3);
        if (!columns.contains(text))
            continue;
        ++dates;
        const auto [left, right] = columns.value(text);
        const double xMin = m.captured(1).toDouble();
        const double xMax = m.captured(2).toDouble();
        QVERIFY2(xMin >= left - 0.05 && xMax <= right + 0.05,
                 qPrintable(QStringLiteral("%1 from %2 to %3 pt, its column from %4 to %5 pt")
                                .arg(text)
                                .arg(xMin)
                                .arg(xMax)
                                .arg(left)
                                .arg(right)));
    }
    QCOMPARE(dates, 2 * kRows);
}

void TestReport::pdfOntoAFullDisk_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("replacing a file") << true;
    QTest::newRow("a new file") << false;
}

void TestReport::pdfOntoAFullDisk()
{
    QFETCH(bool, replacing);
    kv::test::SmallDisk disk(12);
    if (!disk.ok())
        QSKIP("A small file system cannot be mounted here (needs root).");
    const Run run = registerRun(Direction::Incoming, fakeRows(Direction::Incoming, 40));
    // The register needs more room than the disk has left.
    QTemporaryDir roomy;
    QVERIFY(writePdf(run, roomy.filePath(QStringLiteral("a.pdf"))));
    QVERIFY(QFileInfo(roomy.filePath(QStringLiteral("a.pdf"))).size() > 8 * 1024);

    const QString other = replacing ? QStringLiteral("defter.pdf") : QStringLiteral("dolu");
    const QByteArray old(4096, 'x');
    QVERIFY(disk.put(other, old));
    QString error;
    QVERIFY(!writePdf(run, disk.filePath(QStringLiteral("defter.pdf")), &error));
    QCOMPARE(error, QStringLiteral("Diskte yeterli boş yer yok."));
    // The old file as it was, nothing half-written beside it.
    QCOMPARE(disk.entries(), QStringList{other});
    QCOMPARE(disk.contents(other), old);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
