#include "ui/stripes.h"

#include "rounding.h"
#include "ui/geometry.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

#include <cmath>

namespace kv::ui {

namespace {

// Gives every row of a list the band height; otherwise draws as the standard delegate.
class BandHeightDelegate : public QStyledItemDelegate {
public:
    explicit BandHeightDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    int height = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(height);
        return s;
    }
};

// The list's background: bands one row high, the first colour then the second, down the whole
// viewport, below the last row and in an empty list as well. They are painted under the rows
// (which draw no background of their own, except the selected row) and move with them when the
// list scrolls, so that row 1, 3, 5, ... lies on the first colour and row 2, 4, 6, ... on the
// second.
class BandBackground : public QObject {
public:
    BandBackground(QAbstractItemView* list) : QObject(list->viewport()), m_list(list)
    {
        setObjectName(QStringLiteral("stripeBands"));
        list->viewport()->installEventFilter(this);
    }
    QColor upper, lower;
    int rowPixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == m_list->viewport())
            paint();
        return false; // the list paints its rows over the bands
    }

private:
    // Where the first row's band starts: the top of the first row, wherever scrolling put it.
    int firstBandTop() const
    {
        const QAbstractItemModel* model = m_list->model();
        if (!model || model->rowCount() == 0 || model->columnCount() == 0)
            return 0;
        if (auto* table = qobject_cast<QTableView*>(m_list))
            return table->rowViewportPosition(0);
        return m_list->visualRect(model->index(0, 0)).top();
    }

    void paint()
    {
        QWidget* viewport = m_list->viewport();
        QPainter p(viewport);
        const int h = rowPixels;
        const int width = viewport->width();
        const int height = viewport->height();
        // The band index of the viewport's top edge (row 0 is the band starting at firstBandTop).
        const int top = firstBandTop();
        int k = int(std::floor(double(0 - top) / h));
        for (int y = top + k * h; y < height; y += h, ++k)
            p.fillRect(0, y, width, h, k % 2 == 0 ? upper : lower);
    }

    QAbstractItemView* m_list;
};

BandBackground* bandsOf(QAbstractItemView* list)
{
    return list->viewport()->findChild<BandBackground*>(QStringLiteral("stripeBands"), Qt::FindDirectChildrenOnly);
}

void clearBands(QAbstractItemView* list)
{
    delete bandsOf(list);
    list->setAlternatingRowColors(false);
    list->viewport()->update();
}

} // namespace

QFont stripeFont(const QFont& font, double sizeIncrement)
{
    QFont f = font;
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // Points are kept with four decimals.
    f.setPointSizeF(std::round((size + sizeIncrement) * 10000.0) / 10000.0);
    return f;
}

int stripeRowTwips(const QFont& font, double sizeIncrement)
{
    const QFontMetricsF fm(stripeFont(font, sizeIncrement));
    return kv::kit::roundHalfEvenInt(fm.lineSpacing() * kTwipsPerPixel + kTwipsPerPixel);
}

void SetRowColors(QAbstractItemView* list, kv::kit::OleColor colour1, kv::kit::OleColor colour2, double sizeIncrement)
{
    if (!list)
        return;
    auto* tree = qobject_cast<QTreeView*>(list);
    auto* table = qobject_cast<QTableView*>(list);
    const QColor upper = kv::kit::oleToColor(colour1);
    const QColor lower = kv::kit::oleToColor(colour2);
    const int rowPixels = px(stripeRowTwips(list->font(), sizeIncrement));
    if ((!tree && !table) || !upper.isValid() || !lower.isValid() || rowPixels <= 0) {
        clearBands(list);
        return;
    }
    // Rows of the band height, so that the bands and the rows line up.
    if (table) {
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(rowPixels);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    } else {
        auto* delegate = dynamic_cast<BandHeightDelegate*>(tree->itemDelegate());
        if (!delegate) {
            delegate = new BandHeightDelegate(tree);
            tree->setItemDelegate(delegate);
        }
        delegate->height = rowPixels;
        tree->setUniformRowHeights(true);
        tree->doItemsLayout();
    }
    // The rows draw no background of their own: the bands behind them show.
    list->setAlternatingRowColors(false);
    BandBackground* bands = bandsOf(list);
    if (!bands)
        bands = new BandBackground(list);
    bands->upper = upper;
    bands->lower = lower;
    bands->rowPixels = rowPixels;
    list->viewport()->update();
}

} // namespace kv::ui
