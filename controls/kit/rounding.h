#pragma once
// Rounding used by every drawing and layout formula: to the nearest whole number, halves to the
// even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
#include <cfenv>
#include <cmath>

namespace kv::kit {

inline long long roundHalfEven(double v)
{
    // std::nearbyint follows the current rounding mode, which is to-nearest-even by default; set
    // it explicitly so that a host that changed the mode cannot change our results.
    const int saved = std::fegetround();
    if (saved != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    if (saved != FE_TONEAREST)
        std::fesetround(saved);
    return static_cast<long long>(r);
}

inline int roundHalfEvenInt(double v) { return static_cast<int>(roundHalfEven(v)); }

} // namespace kv::kit
