#pragma once
// Colour channel splitting and conversion between RGB and HSL, as used by the gradient pictures.
//
// Hue is in sextant units: red 0, yellow 1, green 2, cyan 3, blue 4, magenta 5. Converting from RGB
// puts the hues between magenta and red at -1 up to 0, so produced hues lie in [-1, 5). Hues are
// never wrapped or normalised. Saturation and lightness run from 0 to 1.
#include "olecolor.h"

namespace kv::kit {

struct RgbBytes {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const RgbBytes&, const RgbBytes&) = default;
};

struct Hsl {
    float h = 0;
    float s = 0;
    float l = 0;
};

// The lowest byte as red, the second as green, the third as blue; the highest byte is ignored.
RgbBytes splitColor(OleColor colour);

// The largest and the smallest of three values (ties resolved as in the conversions below).
float maxOf3(float a, float b, float c);
float minOf3(float a, float b, float c);

// Channels 0..255 to HSL. A grey has hue 0 and saturation 0. Red wins a tie for the largest
// channel with green or blue, and green wins a tie with blue.
Hsl rgbToHsl(int r, int g, int b);
// HSL back to channel bytes, each rounded half to even and kept within 0..255.
RgbBytes hslToRgb(const Hsl& hsl);

} // namespace kv::kit
