#pragma once
// Striped background of a report-style list: bands one row high, the first colour then the second,
// fill the whole list, so that rows 1, 3, 5, ... lie on the first colour and rows 2, 4, 6, ... on
// the second, and the space below the last row (an empty list too) shows the same pattern. The band
// and row height is the full line height of the list's font (leading included) enlarged by the
// size increment, plus one pixel; every list filler calls SetRowColors once after it has added its
// rows, and the bands keep the colours and height of that call until the next. A list that is not a
// report-style list (a tree or table view) gets no bands.
#include "olecolor.h"

#include <QFont>

class QAbstractItemView;

namespace kv::ui {

// What every list of the program passes: white and pale green, a tenth of a point.
inline constexpr kv::kit::OleColor kStripeColour1 = 0xFFFFFF;
inline constexpr kv::kit::OleColor kStripeColour2 = 0xB1F5D3; // red 211, green 245, blue 177
inline constexpr double kStripeSizeIncrement = 0.1;

// The font the bands are measured in: `font` at its size plus `sizeIncrement` points, the sum
// kept to four decimals (9.75 + 0.1 = 9.85).
QFont stripeFont(const QFont& font, double sizeIncrement);
// The height of one band in twips: a line of text in the stripe font (leading included) plus one
// pixel, to the nearest whole twip (halves to even).
int stripeRowTwips(const QFont& font, double sizeIncrement);

// Paints the bands behind `list`. Never fails loudly: a list it cannot paint is left without
// bands, its rows untouched.
void SetRowColors(QAbstractItemView* list, kv::kit::OleColor colour1, kv::kit::OleColor colour2, double sizeIncrement);
inline void SetRowColors(QAbstractItemView* list)
{
    SetRowColors(list, kStripeColour1, kStripeColour2, kStripeSizeIncrement);
}

} // namespace kv::ui
