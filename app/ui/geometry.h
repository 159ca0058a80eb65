#pragma once
// Sizes and positions of the windows' layouts are kept in twips, as the stored layouts give them:
// 15 twips make one pixel at 96 dpi; fractions round half to even.
#include "rounding.h"

#include <QPoint>
#include <QSize>

namespace kv::ui {

inline constexpr int kTwipsPerPixel = 15;

inline int px(double twips) { return kv::kit::roundHalfEvenInt(twips / kTwipsPerPixel); }
inline QSize pxSize(double widthTwips, double heightTwips) { return {px(widthTwips), px(heightTwips)}; }

} // namespace kv::ui
