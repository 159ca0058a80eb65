/*
 * Builds a gradient picture by working out one colour per index along the gradient and then
 * copying that array onto every scan line. Rgb mode blends and rounds each channel on its own. Hsl
 * mode converts both end colours with hsl.h, blends the three components, and converts each blend
 * back to bytes.
 */
#include "gradientpicture.h"

#include "hsl.h"
#include "rounding.h"

#include <algorithm>
#include <vector>

namespace kv::kit {

namespace {

int lerpChannel(int c1, int c2, double t)
{
    // The blend starts at c2 when t is 0 and reaches c1 when t is 1, rounded half to even. For
    // example, c1 = 255, c2 = 0 and t = 0.5 gives 127.5, which rounds to 128.
    const long long v = roundHalfEven(double(c2) + t * double(c1 - c2));
    return int(std::clamp<long long>(v, 0, 255));
}

} // namespace

QImage makeGradientPicture(int width, int height, bool horizontal, OleColor first, OleColor second,
                           int mode)
{
    if (width < 1 || height < 1)
        return {};
    QImage img(width, height, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    img.fill(qRgb(0, 0, 0));

    const RgbBytes c1 = splitColor(first);
    const RgbBytes c2 = splitColor(second);
    const int n = horizontal ? width : height;

    // One colour per index along the gradient, then copied across.
    std::vector<QRgb> colours(size_t(n), qRgb(0, 0, 0));
    if (mode == int(GradientMode::Rgb) || mode == int(GradientMode::Hsl)) {
        const Hsl h1 = rgbToHsl(c1.r, c1.g, c1.b);
        const Hsl h2 = rgbToHsl(c2.r, c2.g, c2.b);
        for (int k = 0; k < n; ++k) {
            // t is 1 at the first index and 0 at the last; a single index is the first colour.
            const double t = n == 1 ? 1.0 : double(n - 1 - k) / double(n - 1);
            if (mode == int(GradientMode::Rgb)) {
                colours[size_t(k)] =
                    qRgb(lerpChannel(c1.r, c2.r, t), lerpChannel(c1.g, c2.g, t), lerpChannel(c1.b, c2.b, t));
            } else {
                const float tf = float(t);
                // The hue is not wrapped, so blending hue 0 (red) with hue 4 (blue) passes through
                // 2 (green) instead of magenta.
                const Hsl mix{h2.h + tf * (h1.h - h2.h), h2.s + tf * (h1.s - h2.s), h2.l + tf * (h1.l - h2.l)};
                const RgbBytes c = hslToRgb(mix);
                colours[size_t(k)] = qRgb(c.r, c.g, c.b);
            }
        }
    }

    for (int y = 0; y < height; ++y) {
        // Format_RGB32 keeps one QRgb per pixel, so a scan line is a QRgb array of width entries.
        // Horizontal mode copies all n == width colours into the line; vertical mode fills the
        // line with the colour at index y.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (horizontal)
            std::copy(colours.begin(), colours.end(), line);
        else
            std::fill(line, line + width, colours[size_t(y)]);
    }
    return img;
}

} // namespace kv::kit
