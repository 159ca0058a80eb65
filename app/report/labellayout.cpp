/*
 * Builds the single stored barcode label from fixed positions and fills a copy of it for one
 * document. The helpers give the text items a shared font and styling and move each stored
 * rectangle left by kLabelShift. filledLabelLayout then reaches every item by name through
 * Layout::setText, so the names used here and there must match. A misspelt name makes setText
 * return false, and the filling code ignores that result.
 */
#include "report/labellayout.h"

namespace kv::report {

namespace {

// Text items: 5.5 pt bold Arial, black, vertically centred.
Item text(const char* name, QRect stored, const char* caption = "", HAlign align = HAlign::Left)
{
    Item i;
    i.name = QLatin1String(name);
    i.kind = ItemKind::Label;
    // Only x moves and y stays as stored. For example, a stored left edge of 1024 lands at 101
    // twips.
    i.rect = stored.translated(-kLabelShift, 0);
    i.text = QString::fromUtf8(caption);
    i.font = {QStringLiteral("Arial"), 5.5, true};
    i.align = align;
    i.valign = VAlign::Centre;
    return i;
}

// The institution strip and the direction box: 7 pt bold, white on black, centred.
Item inverse(const char* name, QRect stored, const char* caption)
{
    // Starts from a centred text item, then overrides the size and colours, so the shift and
    // vertical centring still apply.
    Item i = text(name, stored, caption, HAlign::Centre);
    i.font = {QStringLiteral("Arial"), 7, true};
    i.foreground = Qt::white;
    i.background = Qt::black;
    return i;
}

// A filled value of a fixed form (a number, a date, a time): never cut, drawn smaller where it is
// wider than its box.
Item fixedText(const char* name, QRect stored)
{
    // Marking fixedForm is the only difference from a plain text item; the painter then shrinks
    // the value instead of cutting it.
    Item i = text(name, stored);
    i.fixedForm = true;
    return i;
}

} // namespace

Layout labelLayout()
{
    Layout l;
    l.name = QStringLiteral("ActiveReport4");
    l.caption = QStringLiteral("DEFTER VE EVRAK BARKOD");
    // 3440 × 1600 twips = 172 × 80 points.
    l.pageSize = QPageSize(QSizeF(172, 80), QPageSize::Point, QStringLiteral("Etiket"), QPageSize::ExactMatch);
    l.orientation = QPageLayout::Portrait;
    l.margins = QMargins(0, 0, 0, 0);
    l.bodyWidth = 4260;
    l.pageHeader.height = 1380;
    // The barcode is built by hand because it is the only item of its kind. It gets the same left
    // shift as the text items, and its text beneath the bars uses Tahoma 8.5 rather than the Arial
    // of the other items.
    Item barcode;
    barcode.name = QStringLiteral("barkodlabel");
    barcode.kind = ItemKind::Barcode;
    barcode.rect = QRect(1024, 1048, 2652, 326).translated(-kLabelShift, 0);
    barcode.font = {QStringLiteral("Tahoma"), 8.5, false};
    barcode.fixedForm = true; // the text beneath the bars
    // The document line is hidden in the stored label; only filledLabelLayout turns it on, and
    // only for incoming documents.
    Item documentLine = text("glnlabel", {3109, 842, 1134, 189});
    documentLine.visible = false;
    l.pageHeader.items = {
        text("musterilabel", {1024, 155, 3219, 190}, "NEREDEN GELDİĞİ"),
        fixedText("adreslabel", {1481, 326, 476, 189}),
        text("ozulabel", {1481, 498, 2762, 189}),
        text("aitlabel", {1024, 670, 3219, 189}, "NEREYE AİT OLDUĞU"),
        text("ekilabel", {1353, 842, 549, 189}),
        text("Label1", {1024, 842, 366, 189}, "EKİ:"),
        text("Label2", {1024, 498, 457, 189}, "KONU:"),
        documentLine,
        inverse("Label4", {1024, 0, 3219, 172}, "KURUM İSMİ"),
        text("Label5", {1024, 326, 457, 189}, "S.NO:"),
        text("cinsilabel", {2304, 842, 805, 189}),
        text("Label6", {2012, 326, 1079, 189}, "GİRİŞ TARİH-SAAT:"),
        fixedText("gtarihlabel", {3054, 326, 658, 189}),
        text("Label7", {1957, 842, 420, 189}, "CİNSİ:"),
        barcode,
        inverse("Label8", {3676, 1048, 585, 326}, "GELEN"),
        fixedText("saatlabel", {3749, 326, 494, 189}),
    };
    return l;
}

Layout filledLabelLayout(const kv::core::LabelValues& v)
{
    Layout l = labelLayout();
    // Only Direction::Incoming counts as incoming. Every other value gets GİDEN in the direction
    // box and keeps the document line hidden.
    const bool incoming = v.direction == kv::core::Direction::Incoming;
    l.setText(QStringLiteral("Label4"), v.institution);
    l.setText(QStringLiteral("musterilabel"), v.counterparty);
    l.setText(QStringLiteral("adreslabel"), v.sequenceNo);
    l.setText(QStringLiteral("gtarihlabel"), v.entryDate);
    l.setText(QStringLiteral("saatlabel"), v.entryTime);
    l.setText(QStringLiteral("ozulabel"), v.summary);
    l.setText(QStringLiteral("aitlabel"), v.department);
    l.setText(QStringLiteral("ekilabel"), v.attachments);
    l.setText(QStringLiteral("cinsilabel"), v.kind);
    l.setText(QStringLiteral("barkodlabel"), v.barcode);
    // The direction box is always overwritten, so its stored caption only shows in an unfilled
    // label.
    l.setText(QStringLiteral("Label8"), incoming ? QStringLiteral("GELEN") : QStringLiteral("GİDEN"));
    if (incoming) {
        l.setText(QStringLiteral("glnlabel"), v.documentLine);
        l.setVisible(QStringLiteral("glnlabel"), true);
    }
    return l;
}

} // namespace kv::report
