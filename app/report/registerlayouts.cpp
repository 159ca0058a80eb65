/*
 * Builds the two register layouts, one per direction, from fixed positions in twips, and fills a
 * copy of one with its titles and a field font size. Helpers give each kind of item its styling.
 * common sets the page and footer height, and footer places the page number, a slash and the page
 * count. filledRegisterLayout finds the title and subtitle by the names Label1 and Label14, so
 * title() and subtitle() must keep creating those names.
 */
#include "report/registerlayouts.h"

#include "core/numbers.h"

namespace kv::report {

using kv::core::Direction;

namespace {

// Silver is shared by the heading backgrounds and the row separator lines.
const QColor kSilver(0xC0, 0xC0, 0xC0);

Item label(const char* name, QRect rect, const QString& text, FontSpec font, HAlign align = HAlign::Left)
{
    Item i;
    i.name = QLatin1String(name);
    i.kind = ItemKind::Label;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.align = align;
    return i;
}

// Column headings: 6 pt bold, black, centred both ways on silver.
Item heading(const char* name, QRect rect, const char* text)
{
    // Headings get a fixed 6 pt font; setFieldFontSize changes only fields and page numbers, so
    // headings keep this size whatever size is chosen.
    Item i = label(name, rect, QString::fromUtf8(text), {QStringLiteral("Tahoma"), 6, true}, HAlign::Centre);
    i.valign = VAlign::Centre;
    i.background = kSilver;
    return i;
}

// Data fields: black on white, vertically centred; a row grows when a field's text needs more
// room than the field has (several lines, a long text, a large font).
Item field(const char* name, QRect rect, const char* column)
{
    Item i;
    i.name = QLatin1String(name);
    i.kind = ItemKind::Field;
    i.rect = rect;
    i.field = QLatin1String(column);
    // Every field starts at the default size; filledRegisterLayout may later replace it through
    // setFieldFontSize.
    i.font = {QStringLiteral("Tahoma"), kDefaultRegisterFontSize, false};
    i.valign = VAlign::Centre;
    i.canGrow = true;
    return i;
}

// A data field that holds a date or a number of a fixed form: never cut, drawn smaller where it is
// wider than its box.
Item fixedField(const char* name, QRect rect, const char* column)
{
    Item i = field(name, rect, column);
    i.fixedForm = true;
    return i;
}

Item line(const char* name, QPoint from, QPoint to)
{
    Item i;
    i.name = QLatin1String(name);
    i.kind = ItemKind::Line;
    i.line = QLine(from, to);
    // The rect is the line's normalized bounding box. For example, (0, 222) to (16117, 222) gives
    // a rect 16118 wide and 1 high.
    i.rect = QRect(from, to).normalized();
    i.foreground = kSilver;
    return i;
}

// The page number and the page count: numbers, never cut.
Item pageField(const char* name, ItemKind kind, QRect rect, HAlign align)
{
    Item i;
    i.name = QLatin1String(name);
    i.kind = kind;
    i.rect = rect;
    i.font = {QStringLiteral("Tahoma"), kDefaultRegisterFontSize, false};
    i.align = align;
    // fixedForm lets a long page count shrink to fit its box instead of being cut.
    i.fixedForm = true;
    return i;
}

void common(Layout& l)
{
    l.pageSize = QPageSize(QPageSize::A4);
    l.orientation = QPageLayout::Landscape;
    // Left, right, top, bottom: the widest body (16200 twips) fits across the page beside them.
    l.margins = QMargins(300, 360, 360, 720);
    l.pageFooter.height = 360;
}

void footer(Layout& l, const char* number, const char* count, HAlign numberAlign)
{
    // The number box ends at 14924, where the slash begins, and the slash ends at 15120, where the
    // count begins, so the three read as one group. The caller picks only the number's alignment.
    l.pageFooter.items = {
        pageField(number, ItemKind::PageNumber, {13942, 0, 982, 262}, numberAlign),
        label("Label15", {14924, 0, 196, 262}, QStringLiteral("/"), {QStringLiteral("Tahoma"), 7, true}, HAlign::Centre),
        pageField(count, ItemKind::PageCount, {15120, 0, 982, 262}, HAlign::Left),
    };
}

Item title(QRect rect)
{
    // The title starts empty; filledRegisterLayout gives it the institution and direction text.
    return label("Label1", rect, {}, {QStringLiteral("Tahoma"), 12, true}, HAlign::Centre);
}

Item subtitle(QRect rect)
{
    return label("Label14", rect, {}, {QStringLiteral("Tahoma"), 8.5, true}, HAlign::Centre);
}

Layout incoming()
{
    Layout l;
    common(l);
    l.name = QStringLiteral("ActiveReport3");
    l.caption = QStringLiteral("GELEN EVRAKLAR");
    l.bodyWidth = 16170;
    l.pageHeader.height = 1008;
    l.pageHeader.items = {
        title({0, 0, 15987, 340}),
        subtitle({0, 397, 16044, 283}),
        heading("Label2", {0, 756, 749, 223}, "Sıra No"),
        heading("Label5", {806, 749, 1095, 230}, "Tarih"),
        heading("Label12", {1958, 749, 864, 230}, "Cinsi"),
        heading("Label7", {2880, 749, 346, 230}, "Eki"),
        heading("Label9", {3283, 749, 3514, 230}, "Nereden Geldiği"),
        heading("Label10", {6863, 734, 2924, 233}, "Konusu / Özeti"),
        heading("Label6", {9847, 734, 1104, 233}, "Belge Tarihi"),
        heading("Label8", {10981, 734, 745, 233}, "Sayı No"),
        heading("Label11", {11786, 734, 3372, 233}, "Nereye Ait Olduğu"),
        heading("Label16", {15188, 734, 955, 233}, "Arşiv No"),
    };
    // This is a row's height before any field grows; canGrow fields may make a row taller than
    // this.
    l.detail.height = 255;
    l.detail.items = {
        fixedField("glnField1", {0, 0, 749, 230}, "SiraNo"),
        fixedField("glnField2", {806, 0, 1095, 230}, "GirisTarih"),
        field("glnField3", {1958, 0, 864, 230}, "DosyaNo"),
        field("glnField4", {2880, 0, 346, 230}, "Eki"),
        field("glnField5", {3283, 0, 3514, 230}, "NeredenGeldigi"),
        field("glnField6", {6863, 0, 2924, 233}, "Ozu"),
        fixedField("glnField7", {9847, 0, 1074, 233}, "BelgeTarihi"),
        field("glnField8", {10951, 0, 805, 233}, "No"),
        field("glnField9", {11786, 0, 3342, 233}, "NereyeAitOldugu"),
        fixedField("glnField13", {15158, 0, 955, 233}, "xxx"),
        line("Line2", {0, 222}, {16117, 222}),
    };
    // Incoming registers align the page number right, against the slash; outgoing ones align it
    // left.
    footer(l, "glnField11", "glnField12", HAlign::Right);
    return l;
}

Layout outgoing()
{
    Layout l;
    common(l);
    l.name = QStringLiteral("ActiveReport2");
    l.caption = QStringLiteral("GİDEN EVRAKLAR");
    l.bodyWidth = 16200;
    l.pageHeader.height = 960;
    l.pageHeader.items = {
        title({0, 0, 15874, 283}),
        subtitle({0, 397, 15931, 283}),
        heading("Label2", {0, 737, 638, 220}, "Sıra No"),
        heading("Label5", {709, 744, 708, 213}, "Tarih"),
        heading("Label12", {1474, 737, 850, 227}, "Cinsi"),
        heading("Label7", {2381, 737, 397, 227}, "Eki"),
        heading("Label9", {2835, 734, 2894, 233}, "Nereye Gittiği"),
        heading("Label10", {5759, 734, 2834, 233}, "Konusu / Özeti"),
        heading("Label6", {8623, 734, 806, 233}, "Belge Tarihi"),
        heading("Label8", {9459, 734, 626, 233}, "Sayı No"),
        heading("Label11", {10115, 734, 2895, 233}, "Nereye Ait Olduğu"),
        heading("Label13", {13039, 734, 2089, 233}, "İlgi"),
        heading("Label16", {15188, 734, 955, 233}, "Arşiv No"),
    };
    l.detail.height = 270;
    l.detail.items = {
        fixedField("gdnField1", {0, 0, 673, 248}, "SiraNo"),
        fixedField("gdnField2", {709, 0, 708, 213}, "GirisTarih"),
        field("gdnField3", {1474, 0, 850, 227}, "DosyaNo"),
        field("gdnField4", {2381, 0, 397, 227}, "Eki"),
        field("gdnField5", {2835, 0, 2894, 227}, "NereyeGittigi"),
        field("gdnField6", {5759, 0, 2834, 233}, "Ozu"),
        fixedField("gdnField7", {8623, 0, 806, 233}, "BelgeTarihi"),
        field("gdnField8", {9459, 0, 626, 233}, "No"),
        field("gdnField9", {10115, 0, 2895, 233}, "NereyeAitOldugu"),
        field("gdnField10", {13039, 0, 2089, 233}, "Muamele"),
        fixedField("gdnField13", {15188, 0, 955, 233}, "xxx"),
        line("Line2", {0, 267}, {16143, 267}),
    };
    // The page-number names differ from the incoming layout's, but both are page fields and so
    // both get setFieldFontSize.
    footer(l, "gdnField11", "gdnField12", HAlign::Left);
    return l;
}

} // namespace

// Any direction other than Incoming gets the outgoing layout.
Layout registerLayout(Direction d) { return d == Direction::Incoming ? incoming() : outgoing(); }

QString registerTitleText(Direction d)
{
    // Both texts begin with a blank, so registerTitle puts two blanks after the dash: "X -  GELEN
    // EVRAK DEFTERİ".
    return d == Direction::Incoming ? QStringLiteral(" GELEN EVRAK DEFTERİ") : QStringLiteral(" GİDEN EVRAK DEFTERİ");
}

QString registerTitle(Direction d, const QString& institution)
{
    return institution + QStringLiteral(" - ") + registerTitleText(d);
}

// Sizes outside 1 to 72 fall back to the default: 0 or 100 give kDefaultRegisterFontSize, while 12
// stays 12.
int registerFontSize(int points) { return points >= 1 && points <= 72 ? points : kDefaultRegisterFontSize; }

int registerFontSize(const QString& text)
{
    // Text that signedNumber does not read gives the default; a number it returns goes through the
    // same range check, so a negative one also gives the default.
    const std::optional<int> n = kv::core::signedNumber(text);
    return n ? registerFontSize(*n) : kDefaultRegisterFontSize;
}

Layout filledRegisterLayout(Direction d, const QString& institution, const QString& subtitle, int fontSize)
{
    Layout l = registerLayout(d);
    // The subtitle is set as given, while the title is built from the institution and direction.
    l.setText(QStringLiteral("Label14"), subtitle);
    l.setText(QStringLiteral("Label1"), registerTitle(d, institution));
    // The size is checked again here, so a caller passing 0 still gets the default size.
    l.setFieldFontSize(registerFontSize(fontSize));
    return l;
}

} // namespace kv::report
