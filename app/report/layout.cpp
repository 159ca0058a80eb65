/*
 * Converts stored font specs into drawing fonts and implements the Layout lookups. Paper size is
 * computed in twips from the page size's own units. Items are found by name across the three
 * sections, and the text, visibility and font setters all go through that one search.
 */
#include "report/layout.h"

#include "faces.h"

#include <cmath>

namespace kv::report {

QFont drawingFont(const FontSpec& spec)
{
    QFont f;
    f.setFamilies(kv::kit::familiesFor(spec.family));
    // The pixel size holds twips: 8 pt gives 160. The floor of 1 keeps a tiny size from rounding
    // to zero.
    f.setPixelSize(std::max(1, int(std::nearbyint(spec.points * kTwipsPerPoint))));
    f.setBold(spec.bold);
    // Outlines as designed: the same widths on the screen, the printer and in a PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSize Layout::paperTwips() const
{
    const QSizeF def = pageSize.definitionSize();
    double perUnit = kTwipsPerPoint;
    QSizeF size = def;
    // Millimetres, inches and points convert directly; any other unit falls back to Qt's size in
    // points at 20 twips each. For example, A4 in millimetres, 210 × 297, gives 11906 × 16838.
    switch (pageSize.definitionUnits()) {
    case QPageSize::Millimeter:
        perUnit = kTwipsPerInch / 25.4;
        break;
    case QPageSize::Inch:
        perUnit = kTwipsPerInch;
        break;
    case QPageSize::Point:
        break;
    default:
        size = pageSize.size(QPageSize::Point);
        break;
    }
    const int w = int(std::nearbyint(size.width() * perUnit));
    const int h = int(std::nearbyint(size.height() * perUnit));
    // Landscape puts the longer side across however the size was defined; portrait keeps the
    // defined order.
    return orientation == QPageLayout::Landscape ? QSize(std::max(w, h), std::min(w, h)) : QSize(w, h);
}

QPageLayout Layout::pageLayout() const { return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)); }

Item* Layout::item(const QString& name)
{
    // Sections are searched header, detail, footer, so with duplicate names the first match wins.
    for (Section* s : {&pageHeader, &detail, &pageFooter})
        for (Item& i : s->items)
            if (i.name == name)
                return &i;
    return nullptr;
}

// The const overload reuses the non-const search, which only reads.
const Item* Layout::item(const QString& name) const { return const_cast<Layout*>(this)->item(name); }

bool Layout::setText(const QString& name, const QString& text)
{
    Item* i = item(name);
    if (!i)
        return false;
    i->text = text;
    return true;
}

bool Layout::setVisible(const QString& name, bool visible)
{
    Item* i = item(name);
    if (!i)
        return false;
    i->visible = visible;
    return true;
}

void Layout::setFieldFontSize(double points)
{
    for (Section* s : {&pageHeader, &detail, &pageFooter})
        for (Item& i : s->items)
            if (i.kind == ItemKind::Field || i.kind == ItemKind::PageNumber || i.kind == ItemKind::PageCount)
                i.font.points = points;
}

} // namespace kv::report
