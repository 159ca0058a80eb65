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

// The font size of the data fields from the text of a font-size box: a whole number of points from
// 1 to 72 (blanks around it allowed); anything else gives the default, 6.
double registerFontSize(const QString& text);
inline constexpr double kDefaultRegisterFontSize = 6;

// Fills a copy of the stored layout: title, subtitle and the data fields' font size.
Layout filledRegisterLayout(kv::core::Direction d, const QString& institution, const QString& subtitle,
                            const QString& fontSize);

} // namespace kv::report
