#pragma once
// Pixel primitives of the owner-drawn controls. They work on a QImage surface in the RGB32 format
// (one 0xffRRGGBB value per pixel) and take colours as COLORREF-style values: red in the low byte,
// then green, then blue (the resolved form of an OLE colour). Every operation clips to the image:
// nothing is ever written outside it. Rectangles are given as left, top, right, bottom with the
// right and bottom edges exclusive.
#include <QImage>
#include <QtGlobal>

#include <cstdlib>

class QColor;
class QPainter;

namespace kv::kit {

// A resolved colour (0x00BBGGRR); -1 stands for "no colour" where an operation allows it.
using Rgb = qint64;

constexpr Rgb rgbValue(int r, int g, int b) { return Rgb(r & 0xFF) | (Rgb(g & 0xFF) << 8) | (Rgb(b & 0xFF) << 16); }
constexpr int rgbRed(Rgb c) { return int(c & 0xFF); }
constexpr int rgbGreen(Rgb c) { return int((c >> 8) & 0xFF); }
constexpr int rgbBlue(Rgb c) { return int((c >> 16) & 0xFF); }

// Surface pixel <-> colour value.
constexpr QRgb toQRgb(Rgb c) { return 0xFF000000u | (QRgb(rgbRed(c)) << 16) | (QRgb(rgbGreen(c)) << 8) | QRgb(rgbBlue(c)); }
constexpr Rgb fromQRgb(QRgb p) { return rgbValue(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)); }

// Byte effect tables: lighter = min(255, v * 293 / 255), darker = v * 217 / 255 (integer division).
int lighterByte(int v);
int darkerByte(int v);

// Per-channel average, halves to the even neighbour.
Rgb mixColors(Rgb a, Rgb b);
// Per channel: channel + amount * 255 rounded half to even; clamped to 255 for a positive amount,
// to 0 otherwise. The amount is a single-precision fraction widened exactly to double.
Rgb shiftColor(Rgb c, float amount);

// Reads one pixel (-1 outside the image).
Rgb pixelAt(const QImage& img, int x, int y);
void setPixel(QImage& img, int x, int y, Rgb c);

// Visits the points of the line from (x1, y1) towards (x2, y2) in order, calling fn(x, y) for
// each; the end point itself is not visited (nothing at all when the two points are the same).
// Bresenham's walk, with the error term kept in 64 bits so that far-apart points cannot overflow.
template <typename Fn>
void forEachLinePoint(int x1, int y1, int x2, int y2, Fn&& fn)
{
    const long long dx = std::llabs((long long)x2 - x1), dy = -std::llabs((long long)y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        fn(x, y);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A one-pixel line from (x1, y1) towards (x2, y2); the end point itself is not drawn.
void drawColorLine(QImage& img, int x1, int y1, int x2, int y2, Rgb c);
// The same line drawn through a painter in colour c: a level or upright line as one one-pixel-wide
// rectangle, any other line point by point.
void paintLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c);
// A one-pixel frame inside the rectangle (x, y, x + w, y + h); nothing for an empty rectangle.
void drawRectOutline(QImage& img, int x, int y, int w, int h, Rgb c);
// Fills (left, top, right, bottom); nothing for an empty rectangle.
void fillSolidRect(QImage& img, int left, int top, int right, int bottom, Rgb c);

enum GradientDirection { gdHorizontal = 0, gdVertical = 1, gdDownwardDiagonal = 2, gdUpwardDiagonal = 3 };
// Two-colour linear gradient over (x, y, w, h): colour1 at the left (horizontal), top (vertical),
// top-left (downward diagonal) or bottom-left (upward diagonal) edge. Colours are cut to 24 bits.
void paintGradient(QImage& img, int x, int y, int w, int h, Rgb c1, Rgb c2, int direction);

// Three-dimensional edges of the classic look, in system colours (resolved through the system
// colour table of olecolor.h). Edge flags: raised outer 1, sunken outer 2, raised inner 4, sunken
// inner 8; every side of the rectangle is drawn.
enum EdgeFlags { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
                 EDGE_RAISED = 5, EDGE_SUNKEN = 10 };
void drawEdge(QImage& img, int left, int top, int right, int bottom, int edge);

// Dotted focus frame: inverts every other pixel of the one-pixel frame of the rectangle (those
// whose x + y is even). Drawing it twice restores the surface.
void drawFocusRect(QImage& img, int left, int top, int right, int bottom);

// Picture blitting.
enum PictureEffect { epeNone = 0, epeLighter = 1, epeDarker = 2 };
struct BlitOptions {
    int effect = epeNone;  // PictureEffect applied to the source channels
    bool grey = false;     // draw the picture in grey
    int opacity = 255;     // 0 (nothing) .. 255 (replace)
};
// Blends channel d with source s at weight f: f = 255 replaces, f = 0 keeps, otherwise
// (d * (255 - f) + s * f) / 256 (integer division; the divisor is 256 on purpose).
int blendChannel(int d, int s, int f);
// Grey level of a colour: round(round(R * 0.30) + G * 0.59 + B * 0.11), halves to even.
int greyLevel(int r, int g, int b);

// Draws the opaque picture `src` (its top-left w x h part) at (x, y). A source pixel whose colour
// value equals `maskColor` is transparent (-1 or a system colour value matches nothing). When
// `silhouette` is not -1 the picture is drawn flat in that colour.
void blendPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, qint64 maskColor, Rgb silhouette,
                  const BlitOptions& opt);
// Draws a picture with per-pixel alpha at (x, y); the weight of a pixel is alpha * opacity / 255.
void blendAlphaPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, Rgb silhouette,
                       const BlitOptions& opt);

} // namespace kv::kit
