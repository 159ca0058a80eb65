#include "report/run.h"

#include "report/paint.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace kv::report {

namespace {

QString fontKey(const FontSpec& f)
{
    return f.family + QLatin1Char('/') + QString::number(f.points) + (f.bold ? QLatin1String("/b") : QLatin1String(""));
}

} // namespace

// Fonts and their metrics, made once per font of a run.
struct Run::Metrics {
    QFont font;
    QFontMetricsF fm;
    explicit Metrics(const FontSpec& spec) : font(drawingFont(spec)), fm(font) {}
};

const Run::Metrics& Run::metricsOf(const FontSpec& spec) const
{
    const QString key = fontKey(spec);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<Metrics>(spec));
    return **it;
}

namespace {

int ceilTwips(double v) { return int(std::ceil(v - 1e-6)); }

} // namespace

Run::Run(Layout layout, std::shared_ptr<const RowSource> rows)
    : m_layout(std::move(layout)), m_rows(std::move(rows)), m_paper(m_layout.paperTwips())
{
    for (const Item& i : m_layout.detail.items)
        if (i.kind == ItemKind::Field && i.visible)
            m_fields.push_back({&i, m_rows ? m_rows->column(i.field) : -1});
    m_detailTop = m_layout.margins.top() + m_layout.pageHeader.height;
    m_detailBottom = m_paper.height() - m_layout.margins.bottom() - m_layout.pageFooter.height;
    paginate();
}

int Run::neededHeight(const Item& item, const QString& text, bool* wrap) const
{
    *wrap = false;
    const int own = item.rect.height();
    if (text.isEmpty() || !item.canGrow)
        return own;
    const Metrics& m = metricsOf(item.font);
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!breaks) {
        auto& widths = m_widths[fontKey(item.font)];
        auto it = widths.constFind(text);
        if (it == widths.constEnd())
            it = widths.insert(text, m.fm.horizontalAdvance(text));
        if (*it <= item.rect.width())
            return std::max(own, ceilTwips(m.fm.height()));
    }
    *wrap = true;
    QTextLayout layout;
    const double h = layoutWrapped(layout, text, item.font, item.rect.width(), item.align);
    return std::max(own, ceilTwips(h));
}

void Run::paginate()
{
    const int rows = rowCount();
    m_rowHeight.assign(size_t(rows), m_layout.detail.height);
    m_pageStart.clear();
    m_pageStart.push_back(0);
    const int available = m_detailBottom - m_detailTop;
    int used = 0;
    int onPage = 0;
    for (int r = 0; r < rows; ++r) {
        int grow = 0;
        for (const FieldSlot& f : m_fields) {
            if (!f.item->canGrow || f.column < 0)
                continue;
            bool wrap = false;
            const int need = neededHeight(*f.item, m_rows->text(r, f.column), &wrap);
            grow = std::max(grow, need - f.item->rect.height());
        }
        const int h = m_layout.detail.height + grow;
        m_rowHeight[size_t(r)] = h;
        // A row goes on the next page when it does not fit below the rows already placed; a row
        // higher than a whole page stands alone on its page.
        if (onPage > 0 && used + h > available) {
            m_pageStart.push_back(r);
            used = 0;
            onPage = 0;
        }
        used += h;
        ++onPage;
    }
}

int Run::firstRow(int page) const { return m_pageStart.at(size_t(page)); }

int Run::rowsOn(int page) const
{
    const int first = firstRow(page);
    const int next = page + 1 < pageCount() ? m_pageStart.at(size_t(page) + 1) : rowCount();
    return next - first;
}

void Run::addItem(Page& page, const Item& item, QRectF rect, const QString& text, int row, bool wrap) const
{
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
        page.push_back(std::move(d));
        return;
    }
    default:
        d.kind = Drawn::Text;
        d.text = text;
        d.wrap = wrap;
        page.push_back(std::move(d));
        return;
    }
}

void Run::addSection(Page& page, const Section& section, int top, int row, int grow, int pageIndex) const
{
    const int left = m_layout.margins.left();
    for (const Item& item : section.items) {
        if (!item.visible)
            continue;
        if (item.kind == ItemKind::Line) {
            // Lines keep their distance from the foot of a grown row.
            const double dy = grow;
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
        bool wrap = false;
        switch (item.kind) {
        case ItemKind::Field: {
            const int column = m_rows && row >= 0 ? m_rows->column(item.field) : -1;
            text = column >= 0 ? m_rows->text(row, column) : QString();
            if (item.canGrow)
                rect.setHeight(neededHeight(item, text, &wrap));
            break;
        }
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
        if (!wrap && item.kind != ItemKind::Barcode) {
            // A box that does not grow shows its text on one line.
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                text = withLineSeparators(text).replace(QChar::LineSeparator, QLatin1Char(' '));
        }
        addItem(page, item, rect, text, row, wrap);
    }
}

Page Run::page(int index) const
{
    Page out;
    if (index < 0 || index >= pageCount())
        return out;
    addSection(out, m_layout.pageHeader, m_layout.margins.top(), -1, 0, index);
    int y = m_detailTop;
    const int first = firstRow(index);
    const int count = rowsOn(index);
    for (int r = first; r < first + count; ++r) {
        const int h = m_rowHeight[size_t(r)];
        addSection(out, m_layout.detail, y, r, h - m_layout.detail.height, index);
        y += h;
    }
    addSection(out, m_layout.pageFooter, m_detailBottom, -1, 0, index);
    return out;
}

} // namespace kv::report
