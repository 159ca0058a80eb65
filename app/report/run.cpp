/*
 * Pages a layout over rows. The constructor collects the visible detail fields with their source
 * columns and fixes the detail band's top and bottom. paginate() then measures every row once,
 * recording each row's height and the (row, offset) where each page begins. page() later builds
 * one page from those starts: the page header, then each whole row or row slice, then the page
 * footer, all through addSection and addItem. cellText decides whether a text stays on one line,
 * shrinks, is clipped or wraps, and breakWithin uses the same decision so that page breaks fall
 * between text lines. Metrics and text widths are cached per font key in mutable hashes, which the
 * const methods fill.
 */
#include "report/run.h"

#include "report/paint.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kv::report {

namespace {

QString fontKey(const FontSpec& f)
{
    // Example key "Arial/6/b". Specs that agree on family, points and bold share one key, and so
    // one metrics entry and one width cache.
    return f.family + QLatin1Char('/') + QString::number(f.points) + (f.bold ? QLatin1String("/b") : QLatin1String(""));
}

} // namespace

// Fonts and their metrics, made once per font of a run.
struct Run::Metrics {
    QFont font;
    QFontMetricsF fm;
    explicit Metrics(const FontSpec& spec) : font(drawingFont(spec)), fm(font) {}
};

// Each key's Metrics is built on first request and then kept. It is held through a shared_ptr, so
// the returned reference stays valid when later inserts rehash the table.
const Run::Metrics& Run::metricsOf(const FontSpec& spec) const
{
    const QString key = fontKey(spec);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<Metrics>(spec));
    return **it;
}

namespace {

// Rounds up to whole twips. The 1e-6 keeps floating error from adding a twip: 120.0000001 gives
// 120, not 121.
int ceilTwips(double v) { return int(std::ceil(v - 1e-6)); }

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool hasBlank(const QString& text) { return text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t')); }

} // namespace

Run::Run(Layout layout, std::shared_ptr<const RowSource> rows)
    : m_layout(std::move(layout)), m_rows(std::move(rows)), m_paper(m_layout.paperTwips())
{
    // m_layout is already moved in at this point, so these item pointers point into the run's own
    // layout. With null rows every column is -1.
    for (const Item& i : m_layout.detail.items)
        if (i.kind == ItemKind::Field && i.visible)
            m_fields.push_back({&i, m_rows ? m_rows->column(i.field) : -1});
    m_detailTop = m_layout.margins.top() + m_layout.pageHeader.height;
    // Example: paper height 11906, margins 500 top and bottom, header 1500, footer 400. The band
    // runs from 2000 to 11006, which leaves 9006 twips for rows.
    m_detailBottom = m_paper.height() - m_layout.margins.bottom() - m_layout.pageFooter.height;
    paginate();
}

double Run::textWidth(const FontSpec& font, const QString& text) const
{
    auto& widths = m_widths[fontKey(font)];
    auto it = widths.constFind(text);
    if (it == widths.constEnd())
        it = widths.insert(text, metricsOf(font).fm.horizontalAdvance(text));
    return *it;
}

double Run::fittedPoints(const Item& item, const QString& text, double width) const
{
    const double points = item.font.points;
    // Example trace: size 120 twips, full width 1500, box width 1000.
    const int size = int(std::nearbyint(points * kTwipsPerPoint)); // as drawingFont() draws it
    const double full = textWidth(item.font, text);
    // The item's size is kept when the text fits or is free text. It is also kept for text with
    // blanks or breaks, a width of zero or less, or a size too small to step down.
    if (full <= width || !item.fixedForm || hasBlank(text) || hasLineBreak(text) || width <= 0 || size <= 1)
        return points;
    // Fonts are drawn in whole twips. A text's width grows with the size almost in proportion: the
    // proportional size is within a step or two of the largest that fits.
    FontSpec font = item.font;
    auto fits = [&](int twips) {
        font.points = double(twips) / kTwipsPerPoint;
        return textWidth(font, text) <= width;
    };
    // The proportional guess is floor(120*1000/1500) = 80. It is clamped to 1..size-1, so the
    // result is always smaller than the item's size.
    int fitted = std::clamp(int(std::floor(size * width / full)), 1, size - 1);
    // Steps down until the text fits, then up while the next size still fits. This ends on the
    // largest size below `size` that fits, or on 1.
    while (fitted > 1 && !fits(fitted))
        --fitted;
    while (fitted + 1 < size && fits(fitted + 1))
        ++fitted;
    return double(fitted) / kTwipsPerPoint;
}

Run::CellText Run::cellText(const Item& item, const QString& text) const
{
    CellText c;
    c.height = item.rect.height();
    // Empty text keeps the item's height and a lineHeight of 0.
    if (text.isEmpty())
        return c;
    const Metrics& m = metricsOf(item.font);
    c.lineHeight = m.fm.height();
    const double width = item.rect.width();
    const bool breaks = hasLineBreak(text);
    if (!item.canGrow || (!breaks && !hasBlank(text))) {
        // One line: a box that does not grow, or a single word, which is never split. A value of a
        // fixed form too wide for the box is drawn smaller; a word of free text is cut off.
        if (textWidth(item.font, text) > width) {
            const double points = fittedPoints(item, text, width);
            // A size below the item's own means the text was shrunk. Otherwise it is free text, or
            // no smaller size was tried, and it is cut off.
            if (points < item.font.points)
                c.points = points;
            else
                c.clip = true;
        }
        // A growing box is at least one line high.
        if (item.canGrow)
            c.height = std::max(c.height, ceilTwips(c.lineHeight));
        return c;
    }
    // A text with blanks that already fits on one line needs no wrapping.
    if (!breaks && textWidth(item.font, text) <= width) {
        c.height = std::max(c.height, ceilTwips(c.lineHeight));
        return c;
    }
    double widest = 0;
    c.wrap = true;
    c.lines = wrapLines(text, m.fm, width, &widest);
    // Only a word longer than the box's width makes a wrapped line wider than the box.
    c.clip = widest > width;
    // Example: 3 lines at 180.4 give 541.2, rounded up to 542.
    c.height = std::max(c.height, ceilTwips(c.lines.size() * c.lineHeight));
    return c;
}

double Run::linesTop(const Item& item, const CellText& cell)
{
    const double lines = cell.lines.size() * cell.lineHeight;
    // Centred lines sit in the middle of the cell's height; otherwise they start at the item's
    // top.
    return item.rect.top() + (item.valign == VAlign::Centre ? std::max(0.0, (cell.height - lines) / 2) : 0.0);
}

QString Run::fieldText(const Item& item, int row) const
{
    // Header and footer pass row -1, which gives an empty text.
    const int column = m_rows && row >= 0 ? m_rows->column(item.field) : -1;
    return column >= 0 ? m_rows->text(row, column) : QString();
}

int Run::breakWithin(int row, int from, int limit) const
{
    // What must not be cut: every line of every field, every other item of the row.
    std::vector<std::pair<double, double>> boxes;
    // Lines move down by the row's growth, as addSection draws them; other boxes keep their layout
    // top.
    const int grow = m_rowHeight[size_t(row)] - m_layout.detail.height;
    for (const Item& item : m_layout.detail.items) {
        if (!item.visible)
            continue;
        if (item.kind == ItemKind::Line) {
            const double y = item.line.y1() + grow;
            boxes.emplace_back(y - item.lineWidth / 2.0, y + item.lineWidth / 2.0);
            continue;
        }
        if (item.kind != ItemKind::Field) {
            boxes.emplace_back(item.rect.top(), item.rect.top() + item.rect.height());
            continue;
        }
        const CellText c = cellText(item, fieldText(item, row));
        if (!c.wrap) {
            boxes.emplace_back(item.rect.top(), item.rect.top() + c.height);
            continue;
        }
        const double top = linesTop(item, c);
        // Each wrapped line is its own box, so a break may fall between two lines.
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            boxes.emplace_back(top + i * c.lineHeight, top + (i + 1) * c.lineHeight);
    }
    // The lowest place at or above `limit` that runs through no box.
    double at = limit;
    // While `at` lies strictly inside a box that starts at or below `from`, it moves up to that
    // box's top. Example: boxes [100,280) and [280,460) with limit 400 give 280. Boxes starting
    // above `from` began on an earlier page and are ignored.
    for (bool moved = true; moved && at > from;) {
        moved = false;
        for (const auto& [top, bottom] : boxes)
            if (top < at - 1e-6 && at < bottom - 1e-6 && top >= from) {
                at = top;
                moved = true;
            }
    }
    // Never below `from`. Returning `from` means not one line fits.
    return std::max(from, int(std::floor(at + 1e-6)));
}

void Run::paginate()
{
    const int rows = rowCount();
    m_rowHeight.assign(size_t(rows), m_layout.detail.height);
    m_pageStart.clear();
    // The first page always starts at {0,0}, so a run with no rows still has one page.
    m_pageStart.push_back({});
    const int available = m_detailBottom - m_detailTop;
    int used = 0;
    for (int r = 0; r < rows; ++r) {
        int grow = 0;
        for (const FieldSlot& f : m_fields) {
            if (!f.item->canGrow || f.column < 0)
                continue;
            // The growth is the largest extra height any growing field needs. Example: detail 300
            // and a 250-high box that needs 542 give grow 292 and a row height of 592.
            grow = std::max(grow, cellText(*f.item, m_rows->text(r, f.column)).height - f.item->rect.height());
        }
        const int h = m_layout.detail.height + grow;
        m_rowHeight[size_t(r)] = h;
        if (used + h <= available) {
            used += h;
            continue;
        }
        // A row that fits on a page of its own goes on the next page whole.
        if (used > 0 && h <= available) {
            m_pageStart.push_back({r, 0});
            used = h;
            continue;
        }
        // A row higher than a page begins in the room left and goes on over the next pages, broken
        // between the lines of its texts.
        int offset = 0;
        while (h - offset > available - used) {
            int at = breakWithin(r, offset, offset + available - used);
            if (at <= offset) {
                // `continue` retries the same offset on a fresh page, where used is 0.
                if (used > 0) { // not one line fits in the room left: begin on the next page
                    m_pageStart.push_back({r, offset});
                    used = 0;
                    continue;
                }
                // On an empty page with still no break, the row is cut at a whole page's height,
                // so the loop always advances.
                at = offset + available; // a line higher than a page: cut it
            }
            m_pageStart.push_back({r, at});
            used = 0;
            offset = at;
        }
        // The rest of the row goes on the current page.
        used += h - offset;
    }
}

int Run::firstRow(int page) const { return m_pageStart.at(size_t(page)).row; }

int Run::rowsOn(int page) const
{
    const PageStart& start = m_pageStart.at(size_t(page));
    if (page + 1 >= pageCount())
        return rowCount() - start.row;
    const PageStart& next = m_pageStart.at(size_t(page) + 1);
    // A next page that starts partway into a row means that row is also partly on this page, so it
    // is counted here too.
    return next.row - start.row + (next.offset > 0 ? 1 : 0);
}

void Run::addItem(Page& page, const Item& item, QRectF rect, const QString& text, int row, const CellText& cell) const
{
    // The fill is pushed before the item, so it is drawn beneath it.
    if (item.background.isValid()) {
        Drawn fill;
        fill.kind = Drawn::Fill;
        fill.name = item.name;
        fill.row = row;
        fill.rect = rect;
        fill.colour = item.background;
        page.push_back(std::move(fill));
    }
    Drawn d;
    d.name = item.name;
    d.row = row;
    d.rect = rect;
    d.font = item.font;
    d.align = item.align;
    d.valign = item.valign;
    d.colour = item.foreground;
    switch (item.kind) {
    case ItemKind::Barcode: {
        // The bars above, the barcode's text beneath them.
        const double textHeight = std::min(rect.height(), double(ceilTwips(metricsOf(item.font).fm.height())));
        Drawn bars = d;
        bars.kind = Drawn::Bars;
        bars.rect = QRectF(rect.left(), rect.top(), rect.width(), rect.height() - textHeight);
        bars.barcode = encodeCode93(text);
        bars.text = text;
        page.push_back(std::move(bars));
        d.kind = Drawn::Text;
        d.rect = QRectF(rect.left(), rect.bottom() - textHeight, rect.width(), textHeight);
        d.align = HAlign::Centre;
        d.text = text;
        d.font.points = fittedPoints(item, text, rect.width());
        d.clip = textWidth(d.font, text) > rect.width();
        page.push_back(std::move(d));
        return;
    }
    default:
        d.kind = Drawn::Text;
        d.text = text;
        // points 0 means the item's own size.
        if (cell.points > 0)
            d.font.points = cell.points;
        d.wrap = cell.wrap;
        d.lines = cell.lines;
        d.lineHeight = cell.lineHeight;
        d.clip = cell.clip;
        page.push_back(std::move(d));
        return;
    }
}

void Run::addSection(Page& page, const Section& section, int top, int row, int grow, int pageIndex, int from, int to) const
{
    const int left = m_layout.margins.left();
    // Only part of a detail row is on this page: [from, to) of the row.
    const bool part = to >= 0 && (from > 0 || to < section.height + grow);
    // When the slice reaches the row's foot, `within` has no upper bound. Items lying at or past
    // the foot still land on this last part.
    const bool last = to < 0 || to >= section.height + grow;
    auto within = [&](double y) { return y >= from - 1e-6 && (last || y < to - 1e-6); };
    for (const Item& item : section.items) {
        if (!item.visible)
            continue;
        if (item.kind == ItemKind::Line) {
            // Lines keep their distance from the foot of a grown row.
            const double dy = grow;
            if (part && !within(item.line.y1() + dy))
                continue;
            Drawn d;
            d.kind = Drawn::Line;
            d.name = item.name;
            d.row = row;
            d.line = QLineF(item.line.p1() + QPointF(left, top + dy), item.line.p2() + QPointF(left, top + dy));
            d.rect = QRectF(d.line.p1(), d.line.p2()).normalized();
            d.colour = item.foreground;
            d.lineWidth = item.lineWidth;
            page.push_back(std::move(d));
            continue;
        }
        QRectF rect = QRectF(item.rect).translated(left, top);
        QString text;
        switch (item.kind) {
        case ItemKind::Field:
            text = fieldText(item, row);
            break;
        case ItemKind::PageNumber:
            text = QString::number(pageIndex + 1);
            break;
        case ItemKind::PageCount:
            text = QString::number(pageCount());
            break;
        default:
            text = item.text;
            break;
        }
        // withLineSeparators() is applied first, then its line separators become spaces.
        if (!item.canGrow && item.kind != ItemKind::Barcode && hasLineBreak(text)) {
            // A box that does not grow shows its text on one line.
            text = withLineSeparators(text).replace(QChar::LineSeparator, QLatin1Char(' '));
        }
        // A barcode gets an empty CellText: addItem measures its text itself.
        CellText cell = item.kind == ItemKind::Barcode ? CellText{} : cellText(item, text);
        if (item.canGrow)
            rect.setHeight(cell.height);
        if (part) {
            if (!cell.wrap) {
                // A one-line item goes whole onto the page where its top lies.
                if (!within(item.rect.top()))
                    continue;
            } else {
                // The lines of the text that lie on this page.
                const double first = linesTop(item, cell);
                QStringList lines;
                double lineTop = -1;
                for (qsizetype i = 0; i < cell.lines.size(); ++i) {
                    const double y = first + i * cell.lineHeight;
                    if (!within(y))
                        continue;
                    if (lines.isEmpty())
                        lineTop = y;
                    lines << cell.lines.at(i);
                }
                if (lines.isEmpty())
                    continue;
                // The box covers only this page's lines. The piece is aligned to the top, because
                // it is already placed at its first line.
                rect = QRectF(rect.left(), top + lineTop, rect.width(), lines.size() * cell.lineHeight);
                cell.lines = lines;
                text = lines.join(QLatin1Char('\n'));
                Item piece = item;
                piece.valign = VAlign::Top;
                addItem(page, piece, rect, text, row, cell);
                continue;
            }
        }
        addItem(page, item, rect, text, row, cell);
    }
}

Page Run::page(int index) const
{
    Page out;
    if (index < 0 || index >= pageCount())
        return out;
    addSection(out, m_layout.pageHeader, m_layout.margins.top(), -1, 0, index);
    const PageStart start = m_pageStart[size_t(index)];
    // After the last page comes the end of the rows.
    const PageStart end = index + 1 < pageCount() ? m_pageStart[size_t(index) + 1] : PageStart{rowCount(), 0};
    int y = m_detailTop;
    // The row at the next page's start is included when that page starts partway into it.
    for (int r = start.row; r < rowCount() && (r < end.row || (r == end.row && end.offset > 0)); ++r) {
        const int h = m_rowHeight[size_t(r)];
        const int from = r == start.row ? start.offset : 0;
        const int to = r == end.row ? end.offset : h;
        // Placing the row's top at y - from puts offset `from` at y. Example: a continued row with
        // from 9006 is drawn from the band's top.
        addSection(out, m_layout.detail, y - from, r, h - m_layout.detail.height, index, from, to);
        y += to - from;
    }
    // The footer section's top is the band's bottom.
    addSection(out, m_layout.pageFooter, m_detailBottom, -1, 0, index);
    return out;
}

} // namespace kv::report
