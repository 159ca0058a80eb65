#pragma once
// The two printed registers, A4 landscape: the incoming register (ActiveReport3, "GELEN
// EVRAKLAR") and the outgoing register (ActiveReport2, "GİDEN EVRAKLAR"). The page header holds the
// title (Label1), the subtitle (Label14) and the column headings; the detail one line per document;
// the page footer the page number, "/" and the page count.
#include "core/direction.h"
#include "report/layout.h"

namespace kv::report {

// The stored layout of a direction's register.
Layout registerLayout(kv::core::Direction d);

// " GELEN EVRAK DEFTERİ" / " GİDEN EVRAK DEFTERİ", each with its leading blank.
QString registerTitleText(kv::core::Direction d);
// The title line: the institution, " - ", then the direction's title text.
QString registerTitle(kv::core::Direction d, const QString& institution);

// The font size of the data fields: a whole number of points from 1 to 72; anything else gives the
// default, 6.
inline constexpr int kDefaultRegisterFontSize = 6;
int registerFontSize(int points);
// The same from the text of a font-size box (blanks around the number allowed).
int registerFontSize(const QString& text);

// Fills a copy of the stored layout: title, subtitle and the data fields' font size.
Layout filledRegisterLayout(kv::core::Direction d, const QString& institution, const QString& subtitle, int fontSize);

} // namespace kv::report
