#include "ui/stripes.h"

#include "rounding.h"
#include "ui/geometry.h"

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

void clearBands(QAbstractItemView* list)
{
    list->setAlternatingRowColors(false);
    list->setPalette(QPalette());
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
    return kv::kit::roundHalfEvenInt(fm.height() * kTwipsPerPixel + kTwipsPerPixel);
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
    QPalette p = list->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, upper);
        p.setColor(group, QPalette::AlternateBase, lower);
    }
    list->setPalette(p);
    list->setAlternatingRowColors(true);
    list->viewport()->update();
}

} // namespace kv::ui
