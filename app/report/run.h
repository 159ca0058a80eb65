#pragma once
// One run of a layout over rows: the pages it makes and what is drawn on each.
//
// Making a run measures every row once to find the page breaks (a row is as high as the detail
// section, or higher when a growing field needs more room), so that the page count is known before
// the first page is drawn. The pages themselves are composed only when asked for, one at a time:
// nothing of a page is kept after it has been drawn.
//
// A composed page is a list of drawn items in twips from the paper's top-left corner: texts with
// their font, alignment and colours, filled boxes, lines and barcode bars. Painting it (paint.h)
// needs nothing else, and tests read it directly.
#include "report/barcode.h"
#include "report/layout.h"

#include <QHash>
#include <QLineF>
#include <QRectF>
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
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false; // Text: wrapped to the box's width (lines broken at words, or anywhere)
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
    // The rows on a page: [first, first + count).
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
    void paginate();
    // How high the text needs its box to be (twips): the item's own height when it fits on one
    // line; otherwise the height of its lines wrapped to the item's width. `wrap` tells whether
    // the text must be wrapped.
    int neededHeight(const Item& item, const QString& text, bool* wrap) const;
    void addSection(Page& page, const Section& section, int top, int row, int grow, int pageIndex) const;
    void addItem(Page& page, const Item& item, QRectF rect, const QString& text, int row, bool wrap) const;

    Layout m_layout;
    std::shared_ptr<const RowSource> m_rows;
    QSize m_paper;
    std::vector<FieldSlot> m_fields; // detail fields with their columns
    std::vector<int> m_rowHeight;
    std::vector<int> m_pageStart; // first row of each page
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
