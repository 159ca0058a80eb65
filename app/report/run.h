#pragma once
// One run of a layout over rows: the pages it makes and what is drawn on each.
//
// Making a run measures every row once to find the page breaks (a row is as high as the detail
// section, or higher when a growing field needs more room), so that the page count is known before
// the first page is drawn. A row that does not fit below the rows already on a page goes on the
// next page; a row higher than a whole page starts where it is and continues on the following
// pages, its texts split between their lines, so that every line of it is printed. The pages
// themselves are composed only when asked for, one at a time: nothing of a page is kept after it
// has been drawn.
//
// A composed page is a list of drawn items in twips from the paper's top-left corner: texts with
// their font, alignment and colours, filled boxes, lines and barcode bars. Painting it (paint.h)
// needs nothing else, and tests read it directly.
#include "report/barcode.h"
#include "report/layout.h"

#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

namespace kv::report {

// The rows of a run, as texts, read by column.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // The column that holds `field` (names compared without regard to case); -1 when none does.
    virtual int column(const QString& field) const = 0;
    virtual QString text(int row, int column) const = 0;
};

struct Drawn {
    enum Kind { Text, Fill, Line, Bars };
    Kind kind = Text;
    QString name;  // the layout item it comes from
    int row = -1;  // detail items: the row they show
    QRectF rect;   // Text: the box the text is placed in; Fill: the box; Bars: the symbol's box
    QLineF line;   // Line
    QString text;
    FontSpec font; // a value of a fixed form too wide for its box at the item's size: the size that fits
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Text: drawn as `lines`, one under the other, `lineHeight` apart (a text wrapped to the box's
    // width, or the part of it on this page); otherwise `text` is drawn on one line.
    bool wrap = false;
    QStringList lines;
    double lineHeight = 0;
    bool clip = false; // Text: wider than its box, cut off at the box's left and right edges
    QColor colour;     // text, line or fill colour
    int lineWidth = 0; // Line, twips
    Barcode barcode;   // Bars: drawn across `rect` with the quiet zones inside it
};

using Page = std::vector<Drawn>;

class Run {
public:
    // `rows` may be null: then the run has no detail rows (a label), and one page. The source must
    // outlive the run.
    Run(Layout layout, std::shared_ptr<const RowSource> rows);
    // The run keeps pointers into its own layout: it moves, it is not copied.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    Run(Run&&) = default;
    Run& operator=(Run&&) = default;

    const Layout& layout() const { return m_layout; }
    QSize paperTwips() const { return m_paper; }
    int pageCount() const { return int(m_pageStart.size()); }
    int rowCount() const { return m_rows ? m_rows->rowCount() : 0; }
    // The rows it prints (null for a label).
    const RowSource* rows() const { return m_rows.get(); }
    // The rows on a page, whole or in part: [first, first + count).
    int firstRow(int page) const;
    int rowsOn(int page) const;
    // The height of a row's detail band, twips.
    int rowHeight(int row) const { return m_rowHeight.at(size_t(row)); }

    // Everything drawn on page `index` (from 0), in drawing order.
    Page page(int index) const;

private:
    struct FieldSlot {
        const Item* item;
        int column;
    };
    // Where a page begins: a row, and how far into that row (twips; 0 unless the row began on an
    // earlier page).
    struct PageStart {
        int row = 0;
        int offset = 0;
    };
    // How a text sits in an item's box.
    struct CellText {
        int height = 0;     // twips the box needs: the item's height, or more for a growing field
        bool wrap = false;  // `lines` hold the text broken at blanks
        bool clip = false;  // a word or line wider than the box
        double lineHeight = 0;
        QStringList lines;
        double points = 0; // > 0: a fixed-form value drawn at this size, smaller than the item's
    };
    void paginate();
    CellText cellText(const Item& item, const QString& text) const;
    double textWidth(const FontSpec& font, const QString& text) const;
    // The size at which `item` draws `text` on one line within `width` twips: the item's own size
    // where the text fits, or where it is free text (which is cut off instead); otherwise, for a
    // value of a fixed form, the largest size at which it fits.
    double fittedPoints(const Item& item, const QString& text, double width) const;
    // The top of the first of a wrapped text's lines, twips within the section.
    static double linesTop(const Item& item, const CellText& cell);
    QString fieldText(const Item& item, int row) const;
    // The offset (twips into `row`, after `from`, at most `limit`) at which the row can be broken
    // without cutting a line of text; `from` when not even one line fits.
    int breakWithin(int row, int from, int limit) const;
    // Adds a section's items with the section's top at `top`. For a detail row, only what lies
    // within [from, to) of the row (twips from its top) is added: the part of the row on this page.
    void addSection(Page& page, const Section& section, int top, int row, int grow, int pageIndex, int from = 0,
                    int to = -1) const;
    void addItem(Page& page, const Item& item, QRectF rect, const QString& text, int row, const CellText& cell) const;

    Layout m_layout;
    std::shared_ptr<const RowSource> m_rows;
    QSize m_paper;
    std::vector<FieldSlot> m_fields; // detail fields with their columns
    std::vector<int> m_rowHeight;
    std::vector<PageStart> m_pageStart;
    int m_detailTop = 0;
    int m_detailBottom = 0;
    struct Metrics;
    const Metrics& metricsOf(const FontSpec& spec) const;
    // Metrics of the run's fonts, and the measured widths of texts per font (the same texts come
    // back row after row).
    mutable QHash<QString, std::shared_ptr<Metrics>> m_metrics;
    mutable QHash<QString, QHash<QString, double>> m_widths;
};

} // namespace kv::report
