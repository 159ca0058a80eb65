/*
 * Provides colour arithmetic and pixel drawing on 32-bit QImage surfaces: lines, frames, fills,
 * gradients, classic 3-D edges, dotted focus frames and picture blending. Drawing code writes
 * straight into scan lines through row(), after checking each point with inside() or cutting a
 * rectangle with clip(). Both blending entry points run blitLoop with a per-pixel lambda. Inside
 * that lambda a SourceMapper replaces the source channels (silhouette, grey or lighter/darker
 * effect) before blendChannel mixes them into the destination. Edge colours are looked up through
 * sysColor each time an edge is drawn.
 */
#include "pixels.h"

#include "olecolor.h"
#include "rounding.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kv::kit {

// Integer scaling with a cap: 200 gives 58600 / 255 = 229; any v of 222 or more reaches the 255
// cap.
int lighterByte(int v) { return std::min(255, (v * 293) / 255); }
// Never exceeds 217 for bytes in 0..255: 255 gives 217, 100 gives 21700 / 255 = 85.
int darkerByte(int v) { return (v * 217) / 255; }

Rgb mixColors(Rgb a, Rgb b)
{
    // A halfway average goes to the even neighbour: 1 and 2 give 1.5, which becomes 2; 0 and 1
    // give 0.5, which becomes 0.
    const auto avg = [](int x, int y) { return roundHalfEvenInt((x + y) / 2.0); };
    return rgbValue(avg(rgbRed(a), rgbRed(b)), avg(rgbGreen(a), rgbGreen(b)), avg(rgbBlue(a), rgbBlue(b)));
}

Rgb shiftColor(Rgb c, float amount)
{
    // The fraction is turned into a channel offset once and shared by all three channels. For
    // example, amount -0.5 gives delta -127.5.
    const double delta = double(amount) * 255.0;
    const auto one = [&](int ch) {
        const int v = roundHalfEvenInt(ch + delta);
        // Only the side the shift moves towards is clamped. With amount -0.5, channel 200 becomes
        // 72.5, rounded to 72, while channel 100 becomes -27.5, rounded to -28 and clamped to 0.
        return amount > 0 ? std::min(v, 255) : std::max(v, 0);
    };
    return rgbValue(one(rgbRed(c)), one(rgbGreen(c)), one(rgbBlue(c)));
}

namespace {

bool inside(const QImage& img, int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height(); }

// Reinterprets a scan line as QRgb values, so the image must hold 32 bits per pixel as the RGB32
// surface does; the non-const scanLine gives a writable row.
QRgb* row(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }

// Clips (left, top, right, bottom) to the image; false when nothing is left.
bool clip(const QImage& img, int& l, int& t, int& r, int& b)
{
    // Right and bottom are exclusive. A rectangle (-5, 2, 10, 4) on an 8-pixel-wide image becomes
    // (0, 2, 8, 4).
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, img.width());
    b = std::min(b, img.height());
    return l < r && t < b;
}

Rgb sysColor(int index)
{
    // An index that does not resolve (negative result) is drawn as black (0).
    const qint64 c = resolveOleColor(kSystemColorFlag | OleColor(index));
    return c < 0 ? 0 : c;
}

} // namespace

Rgb pixelAt(const QImage& img, int x, int y)
{
    // -1 lies outside 0..0xFFFFFF, so callers can tell "outside" apart from any real colour.
    if (!inside(img, x, y))
        return -1;
    // The alpha byte of the pixel is dropped; only the 24-bit colour comes back.
    return fromQRgb(img.pixel(x, y));
}

void setPixel(QImage& img, int x, int y, Rgb c)
{
    // Points off the image are ignored, which lets the line and frame helpers run past the edges.
    if (inside(img, x, y))
        row(img, y)[x] = toQRgb(c);
}

void drawColorLine(QImage& img, int x1, int y1, int x2, int y2, Rgb c)
{
    forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { setPixel(img, x, y, c); });
}

void paintLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    // A level or upright line becomes one rectangle covering the same pixels the point walk would
    // visit: the start is included and the end is left out. Going right covers x1..x2-1; going
    // left covers x2+1..x1. Identical points draw nothing.
    if (y1 == y2) {
        if (x2 > x1)
            p.fillRect(x1, y1, x2 - x1, 1, c);
        else if (x2 < x1)
            p.fillRect(x2 + 1, y1, x1 - x2, 1, c);
        return;
    }
    if (x1 == x2) {
        // Here y1 != y2 is already known, so the else branch is the upward case, covering
        // y2+1..y1.
        if (y2 > y1)
            p.fillRect(x1, y1, 1, y2 - y1, c);
        else
            p.fillRect(x1, y2 + 1, 1, y1 - y2, c);
        return;
    }
    // Slanted lines are drawn point by point along the Bresenham walk, one 1x1 rectangle per
    // point.
    forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { p.fillRect(x, y, 1, 1, c); });
}

void drawRectOutline(QImage& img, int x, int y, int w, int h, Rgb c)
{
    if (w <= 0 || h <= 0)
        return;
    // r and b are the last column and row (inclusive). With w == 1 the left and right edges are
    // the same column and are simply drawn twice.
    const int r = x + w - 1, b = y + h - 1;
    for (int i = x; i <= r; ++i) {
        setPixel(img, i, y, c);
        setPixel(img, i, b, c);
    }
    for (int j = y; j <= b; ++j) {
        setPixel(img, x, j, c);
        setPixel(img, r, j, c);
    }
}

void fillSolidRect(QImage& img, int left, int top, int right, int bottom, Rgb c)
{
    if (!clip(img, left, top, right, bottom))
        return;
    const QRgb p = toQRgb(c);
    // Each clipped row is filled with one precomputed pixel value.
    for (int y = top; y < bottom; ++y)
        std::fill(row(img, y) + left, row(img, y) + right, p);
}

void paintGradient(QImage& img, int x, int y, int w, int h, Rgb c1, Rgb c2, int direction)
{
    if (w < 1 || h < 1)
        return;
    // Bits above the 24-bit colour are cut off, so a value such as -1 becomes white 0xFFFFFF.
    c1 &= 0xFFFFFF;
    c2 &= 0xFFFFFF;
    const int r1 = rgbRed(c1), g1 = rgbGreen(c1), b1 = rgbBlue(c1);
    const int r2 = rgbRed(c2), g2 = rgbGreen(c2), b2 = rgbBlue(c2);
    // n is the largest index any pixel of the gradient can produce. The horizontal index runs
    // 0..w-1 and the vertical 0..h-1. Both diagonals reach w-1 + h-1 = w+h-2, so table[n] is the
    // second colour.
    int n = 0;
    switch (direction) {
    case gdHorizontal: n = w - 1; break;
    case gdVertical: n = h - 1; break;
    default: n = w + h - 2; break;
    }
    std::vector<QRgb> table(size_t(n) + 1);
    if (n > 0) {
        // Each entry steps in proportion from the first colour, truncating towards zero. For red 0
        // to 255 with n = 2 the entries are 0, 127, 255. For 255 to 0 with n = 2 the middle entry
        // is 255 + (-255) / 2 = 128.
        for (int i = 0; i <= n; ++i) {
            // Integer division truncating towards zero, as C++ does.
            table[size_t(i)] = toQRgb(rgbValue(r1 + (i * (r2 - r1)) / n, g1 + (i * (g2 - g1)) / n,
                                               b1 + (i * (b2 - b1)) / n));
        }
    } else {
        // n is 0 only for a single-pixel span. Each colour is halved before adding, so 255 and 255
        // give 127 + 127 = 254.
        table[0] = toQRgb(rgbValue(r1 / 2 + r2 / 2, g1 / 2 + g2 / 2, b1 / 2 + b2 / 2));
    }
    // The table is built from the full rectangle before clipping, so clipping changes which pixels
    // are written but not their colours.
    int l = x, t = y, r = x + w, b = y + h;
    if (!clip(img, l, t, r, b))
        return;
    for (int py = t; py < b; ++py) {
        QRgb* line = row(img, py);
        // Offsets are measured from the gradient's own origin (x, y), not from the clipped start,
        // so a partly hidden gradient keeps its colours in place.
        const int ry = py - y;  // row counted from the top of the gradient
        for (int px = l; px < r; ++px) {
            const int cx = px - x;
            int idx = 0;
            switch (direction) {
            case gdHorizontal: idx = cx; break;
            case gdVertical: idx = ry; break;
            case gdDownwardDiagonal: idx = cx + ry; break;
            // The row index is mirrored, so index 0 is at the bottom-left corner and the last
            // index at the top-right.
            case gdUpwardDiagonal: idx = cx + (h - 1 - ry); break;
            default: idx = cx + ry; break;
            }
            line[px] = table[size_t(idx)];
        }
    }
}

void drawEdge(QImage& img, int left, int top, int right, int bottom, int edge)
{
    // Colour indexes by edge & 0xF (-1: that border is not drawn).
    static const int ltInner[16] = {-1, -1, -1, -1, -1, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, -1,
                                    -1, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, -1, -1, -1, -1, -1};
    static const int ltOuter[16] = {-1, COLOR_3DLIGHT, COLOR_BTNSHADOW, -1,
                                    COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW, -1,
                                    COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW, -1,
                                    -1, COLOR_3DLIGHT, COLOR_BTNSHADOW, -1};
    static const int rbInner[16] = {-1, -1, -1, -1, -1, COLOR_BTNSHADOW, COLOR_BTNSHADOW, -1,
                                    -1, COLOR_3DLIGHT, COLOR_3DLIGHT, -1, -1, -1, -1, -1};
    static const int rbOuter[16] = {-1, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, -1,
                                    COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, -1,
                                    COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, -1,
                                    -1, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, -1};
    // Only the four border flags are used. Inner colours exist just for 5, 6, 9 and 10, where one
    // outer and one inner flag are set. A lone inner flag (4 or 8) is drawn on the outer ring by
    // the outer tables, and both flags of the same ring set together draw nothing for that ring.
    const int i = edge & 0xF;
    // Draws the top row x l..r-1 and the left column y t..b-1; each end point is excluded by
    // drawColorLine.
    const auto lt = [&](int l, int t, int r, int b, int idx) {
        if (idx < 0)
            return;
        const Rgb c = sysColor(idx);
        drawColorLine(img, l, t, r, t, c);
        drawColorLine(img, l, t, l, b, c);
    };
    // Draws the bottom row b-1 and the right column r-1, so the right and bottom edges stay
    // exclusive.
    const auto rb = [&](int l, int t, int r, int b, int idx) {
        if (idx < 0)
            return;
        const Rgb c = sysColor(idx);
        drawColorLine(img, l, b - 1, r, b - 1, c);
        drawColorLine(img, r - 1, t, r - 1, b, c);
    };
    // The top-left part is drawn before the bottom-right part, so the top-right and bottom-left
    // corner pixels end up in the bottom-right colour. The inner ring sits one pixel inside the
    // outer one.
    lt(left, top, right, bottom, ltOuter[i]);
    rb(left, top, right, bottom, rbOuter[i]);
    lt(left + 1, top + 1, right - 1, bottom - 1, ltInner[i]);
    rb(left + 1, top + 1, right - 1, bottom - 1, rbInner[i]);
}

void drawFocusRect(QImage& img, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const auto flip = [&](int x, int y) {
        // Parity uses absolute coordinates, so the dots line up with the surface rather than the
        // rectangle. XOR with 0x00FFFFFF inverts the colour and keeps the alpha byte, so a second
        // call undoes the first.
        if (inside(img, x, y) && ((x + y) & 1) == 0)
            row(img, y)[x] ^= 0x00FFFFFFu;
    };
    for (int x = left; x < right; ++x) {
        flip(x, top);
        // For a one-row rectangle the bottom row is the top row; flipping it again would cancel
        // the dots.
        if (bottom - 1 != top)
            flip(x, bottom - 1);
    }
    // Side columns skip the top and bottom rows already flipped above.
    for (int y = top + 1; y < bottom - 1; ++y) {
        flip(left, y);
        if (right - 1 != left)
            flip(right - 1, y);
    }
}

int blendChannel(int d, int s, int f)
{
    if (f >= 255)
        return s;
    if (f <= 0)
        return d;
    // Example: d 0, s 255, f 128 gives 32640 / 256 = 127.
    return (d * (255 - f) + s * f) / 256;
}

int greyLevel(int r, int g, int b)
{
    // Red is rounded on its own before the green and blue parts are added, and the sum is rounded
    // again, both halves to even.
    const long long r0 = roundHalfEven(r * 0.30);
    return int(roundHalfEven(double(r0) + g * 0.59 + b * 0.11));
}

namespace {

// The source value of one channel after silhouette, grey or effect.
struct SourceMapper {
    // -1 means no silhouette; any other value replaces every source channel with this colour.
    Rgb silhouette;
    // Held by reference, so a mapper must not outlive the options it was built from; both blend
    // functions build one per call.
    const BlitOptions& opt;
    void map(int& r, int& g, int& b) const
    {
        // Only one replacement applies, in this order of precedence: silhouette, then grey, then
        // the lighter/darker effect.
        if (silhouette != -1) {
            r = rgbRed(silhouette);
            g = rgbGreen(silhouette);
            b = rgbBlue(silhouette);
        } else if (opt.grey) {
            r = g = b = greyLevel(r, g, b);
        } else if (opt.effect == epeLighter) {
            r = lighterByte(r);
            g = lighterByte(g);
            b = lighterByte(b);
        } else if (opt.effect == epeDarker) {
            r = darkerByte(r);
            g = darkerByte(g);
            b = darkerByte(b);
        }
    }
};

template <typename PixelFn>
void blitLoop(QImage& dst, int x, int y, int w, int h, const QImage& src, PixelFn fn)
{
    if (w <= 0 || h <= 0 || src.isNull() || dst.isNull())
        return;
    // Reading the source as ARGB32 gives every pixel as one QRgb with its alpha, whatever format
    // the picture was stored in.
    const QImage s = src.format() == QImage::Format_ARGB32 ? src : src.convertToFormat(QImage::Format_ARGB32);
    // Only pixels inside both the destination and the source image are visited.
    const int cw = std::min(w, s.width()), ch = std::min(h, s.height());
    for (int sy = 0; sy < ch; ++sy) {
        const int dy = y + sy;
        // Rows and columns that fall off the destination are skipped one by one, so a picture may
        // start at a negative position.
        if (dy < 0 || dy >= dst.height())
            continue;
        const QRgb* sl = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
        QRgb* dl = row(dst, dy);
        for (int sx = 0; sx < cw; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width())
                continue;
            dl[dx] = fn(dl[dx], sl[sx]);
        }
    }
}

} // namespace

void blendPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, qint64 maskColor, Rgb silhouette,
                  const BlitOptions& opt)
{
    const SourceMapper mapper{silhouette, opt};
    // The opacity is passed on unclamped; blendChannel itself treats 255 and above as replace and
    // 0 and below as keep.
    const int f = opt.opacity;
    blitLoop(dst, x, y, w, h, src, [&](QRgb d, QRgb s) -> QRgb {
        int r = qRed(s), g = qGreen(s), b = qBlue(s);
        // The mask test uses the raw source colour before any silhouette or effect, so a masked
        // pixel stays transparent whatever the mapping.
        if (qint64(rgbValue(r, g, b)) == maskColor)
            return d;
        mapper.map(r, g, b);
        return qRgb(blendChannel(qRed(d), r, f), blendChannel(qGreen(d), g, f), blendChannel(qBlue(d), b, f));
    });
}

void blendAlphaPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, Rgb silhouette,
                       const BlitOptions& opt)
{
    const SourceMapper mapper{silhouette, opt};
    const int f = std::clamp(opt.opacity, 0, 255);
    blitLoop(dst, x, y, w, h, src, [&](QRgb d, QRgb s) -> QRgb {
        // The pixel's alpha is scaled by the opacity. Alpha 255 at opacity 128 gives 128; alpha 1
        // at opacity 128 gives 0, and the pixel is skipped.
        const int wgt = (qAlpha(s) * f) / 255;
        if (wgt == 0)
            return d;
        int r = qRed(s), g = qGreen(s), b = qBlue(s);
        mapper.map(r, g, b);
        return qRgb(blendChannel(qRed(d), r, wgt), blendChannel(qGreen(d), g, wgt), blendChannel(qBlue(d), b, wgt));
    });
}

} // namespace kv::kit
