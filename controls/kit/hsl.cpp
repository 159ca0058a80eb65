/*
 * Converts between 0..255 channels and HSL with the hue in sextants. rgbToHsl scales the channels
 * to 0..1 and chooses the hue formula by which channel is largest. hslToRgb chooses one of six
 * linear pieces by hue range and turns each channel back into a byte through toByte.
 */
#include "hsl.h"

#include "rounding.h"

#include <algorithm>

namespace kv::kit {

RgbBytes splitColor(OleColor colour) { return {oleRed(colour), oleGreen(colour), oleBlue(colour)}; }

float maxOf3(float a, float b, float c)
{
    if (a > b)
        return a > c ? a : c;
    return c > b ? c : b;
}

float minOf3(float a, float b, float c)
{
    if (a < b)
        return a < c ? a : c;
    return c < b ? c : b;
}

Hsl rgbToHsl(int r8, int g8, int b8)
{
    const float r = float(r8) / 255.0f;
    const float g = float(g8) / 255.0f;
    const float b = float(b8) / 255.0f;
    const float max = maxOf3(r, g, b);
    const float min = minOf3(r, g, b);
    Hsl out;
    out.l = (max + min) / 2.0f;
    if (max == min)
        return out; // grey: hue and saturation 0
    const float d = max - min;
    // For example, (255, 0, 0) gives max 1, min 0 and l 0.5, so s = 1 / 1 = 1.
    out.s = out.l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
    // When red is largest and blue exceeds green, the hue is negative. For example, (255, 0, 128)
    // gives d = 1 and h ≈ -0.502.
    if (r == max)
        out.h = (g - b) / d;
    else if (g == max)
        out.h = 2.0f + (b - r) / d;
    else
        out.h = 4.0f + (r - g) / d;
    return out;
}

namespace {

int toByte(float channel)
{
    // The clamp catches channels pushed outside 0..1 by out-of-range input. For example, a hue of
    // 7 with span 1 gives r = m1 + 3, which is kept at 255.
    const long long v = roundHalfEven(double(channel * 255.0f));
    return int(std::clamp<long long>(v, 0, 255));
}

} // namespace

RgbBytes hslToRgb(const Hsl& hsl)
{
    const float h = hsl.h;
    const float s = hsl.s;
    const float l = hsl.l;
    float r, g, b;
    if (s == 0.0f) {
        r = g = b = l;
    } else {
        // m1 becomes the smallest channel and m2 the largest. For example, l = 0.5 and s = 1 give
        // m1 = 0 and m2 = 1.
        const float m1 = l <= 0.5f ? l * (1.0f - s) : l - s * (1.0f - l);
        const float m2 = 2.0f * l - m1;
        const float span = m2 - m1;
        // Below hue 0, blue rises as the hue falls. For example, h = -0.5 gives b = m1 + 0.5·span,
        // which mirrors the magenta-to-red range that rgbToHsl produces.
        if (h < 0.0f) {
            r = m2;
            g = m1;
            b = m1 - h * span;
        } else if (h < 1.0f) {
            r = m2;
            g = m1 + h * span;
            b = m1;
        } else if (h < 2.0f) {
            r = m1 - (h - 2.0f) * span;
            g = m2;
            b = m1;
        } else if (h < 3.0f) {
            r = m1;
            g = m2;
            b = m1 + (h - 2.0f) * span;
        } else if (h < 4.0f) {
            r = m1;
            g = m1 - (h - 4.0f) * span;
            b = m2;
        } else {
            r = m1 + (h - 4.0f) * span;
            g = m1;
            b = m2;
        }
    }
    return {toByte(r), toByte(g), toByte(b)};
}

} // namespace kv::kit
