#pragma once
// A report layout: the paper, its margins and three sections (page header, detail, page footer),
// each a band of items placed in twips (1/1440 inch) from the section's top-left corner. The page
// header is printed at the top of every page, the detail once per row in the rows' order and the
// page footer at the foot of every page.
//
// Items are labels (fixed or filled-in text), data fields (a column of the row), the page number
// and the page count of the run, lines and barcodes. A layout is a plain value: the printing
// window takes a copy of the stored layout, fills it and hands it to a run.
#include <QColor>
#include <QFont>
#include <QLine>
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace kv::report {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre };

struct FontSpec {
    QString family = QStringLiteral("Tahoma"); // the stored family; see drawingFont()
    double points = 8;
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

// The font an item is measured and drawn in. Its pixel size is given in twips, so that measuring
// needs no device and a painter scaled from twips to the device draws it at its size in points.
// Where the stored family is missing it draws in the family's stand-in (kv::kit::familiesFor):
// Tahoma in DejaVu Sans Condensed, Arial in Liberation Sans.
QFont drawingFont(const FontSpec& spec);

enum class ItemKind {
    Label,      // `text`
    Field,      // the row's value of `field`
    PageNumber, // the number of the page, from 1
    PageCount,  // the number of pages of the run
    Line,       // from `line.p1()` to `line.p2()`
    Barcode,    // `text` as Code 93 bars, the text itself beneath in `font`
};

struct Item {
    QString name;
    ItemKind kind = ItemKind::Label;
    QRect rect;    // twips within the section
    QLine line;    // Line items
    QString text;  // Label caption, Barcode text
    QString field; // Field: the column it shows
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    QColor foreground = Qt::black;
    QColor background; // invalid: transparent
    int lineWidth = 15; // Line items, twips (one pixel at 96 dpi)
    bool visible = true;
    // Field: the row grows so that the whole text shows, wrapped to the field's width, instead of
    // being cut off at the field's height.
    bool canGrow = false;
    // The item holds a value of a fixed form (a date, a time, a sequence, archive or page number)
    // rather than free text. Such a value without a blank is never cut: where it is wider than the
    // box at the item's size, it is drawn at the largest size that fits the box (the box and the
    // row keep their heights). Free text breaks only at blanks; a word wider than its box is cut off
    // at the box's edges.
    bool fixedForm = false;
};

struct Section {
    QString name;
    int height = 0; // twips
    std::vector<Item> items;
};

struct Layout {
    QString name;    // "ActiveReport3"
    QString caption; // title of the preview window
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMargins margins; // twips
    int bodyWidth = 0; // twips
    Section pageHeader{QStringLiteral("PageHeader")};
    Section detail{QStringLiteral("Detail")};
    Section pageFooter{QStringLiteral("PageFooter")};

    // The paper as printed (orientation applied), in twips.
    QSize paperTwips() const;
    QPageLayout pageLayout() const; // the paper with no margins: the run places everything itself

    // The item of that name in any section; null when there is none.
    Item* item(const QString& name);
    const Item* item(const QString& name) const;
    // Sets a label's (or barcode's) text; false when the layout has no such item.
    bool setText(const QString& name, const QString& text);
    bool setVisible(const QString& name, bool visible);
    // Font size of every data field, the page number and the page count included.
    void setFieldFontSize(double points);
};

} // namespace kv::report
