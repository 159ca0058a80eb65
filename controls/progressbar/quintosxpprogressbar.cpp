/*
 * Draws a progress bar widget in one of several styles, picked by m_scrolling, and keeps the
 * stored layout through a PropertyBag. Every property setter that changes the look calls
 * DrawProgressBar. That call paints a whole frame through m_hdc, a painter valid only while
 * paintFrame runs, into the back buffer m_buffer when one exists, or straight onto the widget
 * during a paint event. A frame on the buffer is copied to the screen during a paint event
 * (m_screen) or otherwise requested with update(). The displayed state is m_percent; setValue and
 * value() map it through Min and Max. An optional 10 ms timer advances it for AutoScroll.
 */
#include "quintosxpprogressbar.h"

#include "pixels.h"
#include "rounding.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

using kv::kit::OleColor;
using kv::kit::PropertyBag;
using kv::kit::roundHalfEven;

// The fixed text shown instead of the percentage in the Search style.
const QString QuintosXPProgressBar::WaitingText = QStringLiteral(" L\u00fctfen Bekleyiniz...");

namespace {

// A system colour reference (flag plus index), resolved to a plain colour through TranslateColor.
constexpr OleColor kHighlight = 0x8000000Du; // system colour COLOR_HIGHLIGHT
constexpr OleColor kWhite = 0xFFFFFFu;
constexpr OleColor kBlack = 0;
constexpr OleColor kSilver = 0xC0C0C0u;

// DrawEdge border kinds (the edge flags of the pixel primitives).
using kv::kit::BDR_RAISEDINNER;
using kv::kit::BDR_RAISEDOUTER;
using kv::kit::BDR_SUNKENINNER;
using kv::kit::BDR_SUNKENOUTER;
// Combined border kinds: 2 | 4 = 6 and 1 | 8 = 9.
constexpr int EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr int EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Rounds halves to even and clamps to the int range: 2.5 gives 2, and 1e12 gives INT32_MAX.
int rnd(double v)
{
    const long long r = roundHalfEven(v);
    return int(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

// Coordinates beyond this distance lie outside every drawing surface; lines and areas are cut
// there so that their sizes stay within int.
constexpr long long kFarAway = 1 << 20;
long long clampCoord(long long v) { return std::clamp(v, -kFarAway, kFarAway); }

// Expects a plain colour; a system colour reference must go through TranslateColor first.
QColor qcolor(OleColor plain) { return QColor(kv::kit::oleRed(plain), kv::kit::oleGreen(plain), kv::kit::oleBlue(plain)); }

OleColor sysColor(int index)
{
    const qint64 rgb = kv::kit::resolveOleColor(kv::kit::kSystemColorFlag | OleColor(index));
    return rgb < 0 ? 0 : OleColor(rgb);
}

// Accepts anything QVariant converts to a number (numbers, booleans, numeric text). The range
// INT32_MIN..UINT32_MAX lets a colour stored as a signed or unsigned 32-bit value load alike.
// Fractions are truncated towards zero, so 2.9 gives 2.
std::optional<qint64> toInteger(const QVariant& v)
{
    if (!v.isValid() || v.typeId() == QMetaType::QFont || v.typeId() == QMetaType::QImage)
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < double(INT32_MIN) || d > double(UINT32_MAX))
        return std::nullopt;
    return qint64(d);
}

} // namespace

QuintosXPProgressBar::QuintosXPProgressBar(QWidget* parent)
    : QWidget(parent)
{
    // The widget promises to paint its whole area, which every frame does with its background
    // fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = QFont();
    // The timer is created stopped; setAutoScroll and ReadProperties start it.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrAutoScroll"));
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &QuintosXPProgressBar::AutoScrollTick);
    // Creates the back buffer at the widget's current size; m_copy records whether one exists.
    setHdc();
    m_hWnd = this;
    m_max = 100;
    m_min = 0;
    m_percent = 0;
    m_orientation = ccOrientationHorizontal;
    m_scrolling = ccScrollingStandard;
    m_color = TranslateColor(kHighlight);
    // No paint event is running yet, so this paints the buffer if there is one and schedules an
    // update.
    DrawProgressBar();
}

QuintosXPProgressBar::~QuintosXPProgressBar() { FreeBackBuffer(); }

// --- Stored layout ----------------------------------------------------------------------------

void QuintosXPProgressBar::ReadProperties(const PropertyBag& bag)
{
    {
        const QVariant v = bag.read(QStringLiteral("AutoScroll"));
        // A missing AutoScroll is false; a stored font is rejected rather than converted.
        m_autoScroll = v.isValid() && v.typeId() != QMetaType::QFont && v.toBool();
    }
    {
        // Without a stored font the control keeps the font it was created with.
        const QVariant v = bag.read(QStringLiteral("Font"));
        if (v.typeId() == QMetaType::QFont)
            setTextFont(v.value<QFont>());
    }
    // The default 4 is used when nothing is stored; the stored number is cut to 16 bits.
    if (auto n = toInteger(bag.read(QStringLiteral("BrushStyle"), 4)))
        m_brushStyle = BrushStyle(qint16(*n));
    // The default is kHighlight as a signed 32-bit value, 0x8000000D becoming -2147483635.
    // toInteger accepts that negative value and quint32 restores the original bits.
    if (auto n = toInteger(bag.read(QStringLiteral("Color"), qint64(qint32(kHighlight)))))
        setColor(OleColor(quint32(*n)));
    {
        const QVariant v = bag.read(QStringLiteral("Image"));
        // A missing Image clears the picture; a stored value of another kind leaves the current
        // picture in place.
        if (!v.isValid())
            m_image = QImage();
        else if (v.typeId() == QMetaType::QImage)
            m_image = v.value<QImage>();
    }
    // Max and Min are read before Value, because setValue maps the value through the range that is
    // current at that moment.
    if (auto n = toInteger(bag.read(QStringLiteral("Max"), 100)))
        setMax(int(*n));
    if (auto n = toInteger(bag.read(QStringLiteral("Min"), 0)))
        setMin(int(*n));
    if (auto n = toInteger(bag.read(QStringLiteral("Orientation"), 0)))
        setOrientation(cOrientation(qint32(*n)));
    if (auto n = toInteger(bag.read(QStringLiteral("Scrolling"), 0)))
        setScrolling(cScrolling(qint32(*n)));
    {
        const QVariant v = bag.read(QStringLiteral("ShowText"), false);
        if (v.typeId() != QMetaType::QFont && v.typeId() != QMetaType::QImage)
            setShowText(v.toBool());
    }
    if (auto n = toInteger(bag.read(QStringLiteral("Value"), 0)))
        setValue(int(*n));
    // The timer starts only after every property is set, so the first tick sees the loaded state.
    if (m_autoScroll)
        m_timer->start();
}

void QuintosXPProgressBar::WriteProperties(PropertyBag& bag) const
{
    // Each default here matches the default read back in ReadProperties, so an unchanged property
    // stores nothing and loads as before.
    bag.write(QStringLiteral("AutoScroll"), m_autoScroll, false);
    // Written without a default, so the font is always stored.
    bag.write(QStringLiteral("Font"), m_font); // always written
    bag.write(QStringLiteral("BrushStyle"), int(m_brushStyle), 4);
    bag.write(QStringLiteral("Color"), qint32(m_color), qint32(kHighlight));
    bag.write(QStringLiteral("Image"), m_image, QImage());
    bag.write(QStringLiteral("Max"), m_max, 100);
    bag.write(QStringLiteral("Min"), m_min, 0);
    bag.write(QStringLiteral("Orientation"), int(m_orientation), 0);
    bag.write(QStringLiteral("Scrolling"), int(m_scrolling), 0);
    bag.write(QStringLiteral("ShowText"), m_showText, false);
    // The value (not the percentage), so that loading it through Value gives the same bar for
    // any Max; with Max 100 the two are the same number.
    bag.write(QStringLiteral("Value"), value(), 0);
}

// --- Properties -------------------------------------------------------------------------------

void QuintosXPProgressBar::setAutoScroll(bool on)
{
    m_autoScroll = on;
    notify("AutoScroll");
    // The timer starts or stops at once; ticks redraw the bar by themselves.
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

void QuintosXPProgressBar::setBrushStyle(BrushStyle style)
{
    m_brushStyle = style;
    // No redraw here; the next frame uses the new hatch.
    notify("BrushStyle");
}

void QuintosXPProgressBar::setColor(OleColor c)
{
    // The colour is resolved when set, so m_color always holds a plain colour.
    m_color = TranslateColor(c);
    notify("Color");
    DrawProgressBar();
}

void QuintosXPProgressBar::setTextFont(const QFont& font)
{
    m_font = font;
    notify("Font");
}

void QuintosXPProgressBar::setImage(const QImage& image)
{
    m_image = image;
    notify("Image");
    DrawProgressBar();
}

void QuintosXPProgressBar::setMin(int v)
{
    // m_percent is kept, so value() afterwards reports the same percentage of the new range.
    m_min = v;
    notify("Min");
}

void QuintosXPProgressBar::setMax(int v)
{
    m_max = v;
    notify("Max");
}

void QuintosXPProgressBar::setOrientation(cOrientation o)
{
    m_orientation = o;
    notify("Orientation");
    DrawProgressBar();
}

void QuintosXPProgressBar::setScrolling(cScrolling s)
{
    m_scrolling = s;
    notify("Scrolling");
    DrawProgressBar();
}

void QuintosXPProgressBar::setShowText(bool on)
{
    m_showText = on;
    notify("ShowText");
    DrawProgressBar();
}

bool QuintosXPProgressBar::setValue(int v)
{
    // The span and the hundredfold value are taken in 64 bits so that extreme Min and Max cannot
    // overflow.
    const qint64 span = qint64(m_max) - qint64(m_min);
    const qint64 scaled = (qint64(v) - qint64(m_min)) * 100;
    // A bar without a range, or a value whose hundredfold leaves 32 bits, cannot be mapped.
    if (span == 0 || scaled > INT32_MAX || scaled < INT32_MIN)
        return false;
    // Example: Min 0, Max 8 and value 1 give 100 / 8 = 12.5, rounded to 12. Min 0, Max 200 and
    // value 50 give 25. Values past Max are accepted here and cut to 100 by DrawProgressBar;
    // values below Min stay negative.
    const long long pct = roundHalfEven(double(scaled) / double(span));
    if (pct > INT32_MAX || pct < INT32_MIN)
        return false;
    m_percent = int(pct);
    notify("Value");
    DrawProgressBar();
    return true;
}

int QuintosXPProgressBar::value() const
{
    // Reverses setValue: 33 % of Min 0, Max 3 is 0.99, which rounds to 1.
    const double v = double(m_percent) / 100.0 * (double(m_max) - double(m_min));
    const long long r = roundHalfEven(v) + m_min;
    return int(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

void QuintosXPProgressBar::AutoScrollTick()
{
    // At 100 % the bar is first drawn empty, then advanced to 1, so the sweep restarts every 100
    // ticks.
    if (m_percent >= 100) {
        m_percent = 0;
        DrawProgressBar();
    }
    m_percent += 1;
    DrawProgressBar();
}

// --- Back buffer ------------------------------------------------------------------------------

QPaintDevice* QuintosXPProgressBar::hdc()
{
    // Falls back to the widget itself when there is no back buffer.
    if (m_buffer.isNull())
        return this;
    return &m_buffer;
}

void QuintosXPProgressBar::setHdc(QPaintDevice*)
{
    // The painter argument is not used; only the widget size matters.
    m_copy = EnsureBackBuffer(width(), height());
}

bool QuintosXPProgressBar::EnsureBackBuffer(int w, int h)
{
    if (!m_buffer.isNull()) {
        // The buffer only grows. A smaller widget keeps the larger buffer, and frames use just its
        // top-left part.
        if (h > m_buffer.height() || w > m_buffer.width())
            CreateBackBuffer(w, h);
    } else if (w > 0 && h > 0) {
        CreateBackBuffer(w, h);
    }
    return !m_buffer.isNull();
}

bool QuintosXPProgressBar::CreateBackBuffer(int w, int h)
{
    // The old buffer is freed first, so a failed allocation leaves no buffer at all.
    FreeBackBuffer();
    if (w <= 0 || h <= 0)
        return false;
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull())
        return false;
    img.fill(Qt::white);
    m_buffer = img;
    return true;
}

void QuintosXPProgressBar::FreeBackBuffer() { m_buffer = QImage(); }

void QuintosXPProgressBar::pDraw(QPainter* hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst, int yDst)
{
    if (!hdc || m_buffer.isNull())
        return;
    // A width or height below 1 means the whole buffer.
    const int w = WidthSrc < 1 ? m_buffer.width() : WidthSrc;
    const int h = HeightSrc < 1 ? m_buffer.height() : HeightSrc;
    hdc->drawImage(QPoint(xDst, yDst), m_buffer, QRect(xSrc, ySrc, w, h));
}

void QuintosXPProgressBar::resizeEvent(QResizeEvent*) { setHdc(); }

void QuintosXPProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // m_screen is valid only while this paint event runs; DrawProgressBar copies to it only then.
    m_screen = &p;
    DrawProgressBar();
    m_screen = nullptr;
}

// --- Drawing primitives -----------------------------------------------------------------------

OleColor QuintosXPProgressBar::TranslateColor(OleColor c)
{
    // Plain colours pass unchanged; a system colour that does not resolve becomes black.
    if (!kv::kit::isSystemColor(c))
        return c;
    const qint64 rgb = kv::kit::resolveOleColor(c);
    return rgb < 0 ? 0 : OleColor(rgb);
}

OleColor QuintosXPProgressBar::LightenColor(OleColor c, int k)
{
    // Moves each channel towards white, with k as the floor. For k 100, channel 0 gives 100, 255
    // gives 255, and 128 gives 100 + 19840 / 255 = 177.
    auto ch = [k](int v) { return std::min(255, k + ((255 - k) * v) / 255); };
    return kv::kit::rgbOle(ch(kv::kit::oleRed(c)), ch(kv::kit::oleGreen(c)), ch(kv::kit::oleBlue(c)));
}

OleColor QuintosXPProgressBar::BlendColors(OleColor c1, OleColor c2, int alpha)
{
    c1 = TranslateColor(c1);
    c2 = TranslateColor(c2);
    // alpha 255 gives c1 and alpha 0 gives c2. For example, channel 192 with black at alpha 200
    // gives 150.6, rounded to 151.
    auto mix = [alpha](int a, int b) {
        return int(std::clamp<long long>(
            roundHalfEven(double(255 - alpha) * b / 255.0 + double(alpha) * a / 255.0), 0, 255));
    };
    return kv::kit::rgbOle(mix(kv::kit::oleRed(c1), kv::kit::oleRed(c2)),
                           mix(kv::kit::oleGreen(c1), kv::kit::oleGreen(c2)),
                           mix(kv::kit::oleBlue(c1), kv::kit::oleBlue(c2)));
}

void QuintosXPProgressBar::DrawLine(int X, int Y, int Width, int Height, QPainter* cHdc, OleColor Color)
{
    if (!cHdc)
        return;
    const QColor c = qcolor(TranslateColor(Color));
    const int x2 = Width, y2 = Height;
    // Straight lines have their ends clamped to kFarAway so that the rectangle sizes paintLine
    // builds stay within int.
    if (Y == y2 || X == x2) {
        // Straight lines (all the styles draw): an end far outside any surface (a fill edge of a
        // percentage far below 0) is pulled in first, which changes no pixel that can be drawn.
        const long long a = clampCoord(X), b = clampCoord(Y), ea = clampCoord(x2), eb = clampCoord(y2);
        kv::kit::paintLine(*cHdc, int(a), int(b), int(ea), int(eb), c);
        return;
    }
    // Slanted lines are walked point by point with 64-bit error terms, so they are passed on as
    // they are.
    kv::kit::paintLine(*cHdc, X, Y, x2, y2, c);
}

void QuintosXPProgressBar::DrawGradient(OleColor& lEndColor, OleColor& lStartcolor, int X, int Y, int X2, int Y2,
                                        QPainter* hdc, bool bH)
{
    const OleColor endC = TranslateColor(lEndColor);
    const OleColor startC = TranslateColor(lStartcolor);
    const int n = bH ? X2 : Y2;
    // A negative count, such as from a percentage below 0, draws nothing.
    if (n < 0)
        return;
    const int er = kv::kit::oleRed(endC), eg = kv::kit::oleGreen(endC), eb = kv::kit::oleBlue(endC);
    // Zero steps: one line in the end colour (no step to compute).
    const float sr = n == 0 ? 0.0f : float(kv::kit::oleRed(startC) - er) / float(n);
    const float sg = n == 0 ? 0.0f : float(kv::kit::oleGreen(startC) - eg) / float(n);
    const float sb = n == 0 ? 0.0f : float(kv::kit::oleBlue(startC) - eb) / float(n);
    auto ch = [](int base, float step, int i) {
        return int(std::clamp<long long>(roundHalfEven(double(base) + double(step) * i), 0, 255));
    };
    for (int i = 0; i <= n; ++i) {
        const OleColor c = kv::kit::rgbOle(ch(er, sr, i), ch(eg, sg, i), ch(eb, sb, i));
        if (bH)
            DrawLine(X + i, Y, X + i, Y2, hdc, c);
        else
            DrawLine(X, Y + i, X2, Y + i, hdc, c);
    }
}

void QuintosXPProgressBar::FrameRectColor(const Box& r, OleColor c)
{
    if (!m_hdc || r.r <= r.l || r.b <= r.t)
        return;
    // The colour is only cut to 24 bits, not resolved, so callers pass plain colours.
    const QColor q = qcolor(c & 0xFFFFFFu);
    m_hdc->fillRect(r.l, r.t, r.r - r.l, 1, q);
    m_hdc->fillRect(r.l, r.b - 1, r.r - r.l, 1, q);
    m_hdc->fillRect(r.l, r.t, 1, r.b - r.t, q);
    m_hdc->fillRect(r.r - 1, r.t, 1, r.b - r.t, q);
}

void QuintosXPProgressBar::FillRectColor(const Box& r, OleColor c)
{
    if (!m_hdc || r.r <= r.l || r.b <= r.t)
        return;
    // Unlike the frame, the fill resolves system colours.
    m_hdc->fillRect(r.l, r.t, r.r - r.l, r.b - r.t, qcolor(TranslateColor(c)));
}

void QuintosXPProgressBar::setPixel(int x, int y, OleColor c)
{
    if (m_hdc)
        m_hdc->fillRect(x, y, 1, 1, qcolor(TranslateColor(c)));
}

// A 3-D border of one or two one-pixel rings in the system's 3-D colours: the outer ring on the
// rectangle's edge, the inner ring one pixel inside.
void QuintosXPProgressBar::drawEdge(const Box& box, int edge)
{
    if (!m_hdc)
        return;
    // The top row and left column stop one pixel short. The bottom row and right column are drawn
    // after them at full length, so the top-right and bottom-left corners take the bottom-right
    // colour.
    auto ring = [this](const Box& r, OleColor topLeft, OleColor bottomRight) {
        if (r.r <= r.l || r.b <= r.t)
            return;
        const QColor tl = qcolor(topLeft), br = qcolor(bottomRight);
        m_hdc->fillRect(r.l, r.t, std::max(0, r.r - r.l - 1), 1, tl);
        m_hdc->fillRect(r.l, r.t, 1, std::max(0, r.b - r.t - 1), tl);
        m_hdc->fillRect(r.l, r.b - 1, r.r - r.l, 1, br);
        m_hdc->fillRect(r.r - 1, r.t, 1, r.b - r.t, br);
    };
    using namespace kv::kit;
    // For each ring a raised flag wins over a sunken one when both are set.
    if (edge & BDR_RAISEDOUTER)
        ring(box, sysColor(COLOR_3DLIGHT), sysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        ring(box, sysColor(COLOR_BTNSHADOW), sysColor(COLOR_BTNHIGHLIGHT));
    const Box inner{box.l + 1, box.t + 1, box.r - 1, box.b - 1};
    if (edge & BDR_RAISEDINNER)
        ring(inner, sysColor(COLOR_BTNHIGHLIGHT), sysColor(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
        ring(inner, sysColor(COLOR_3DDKSHADOW), sysColor(COLOR_3DLIGHT));
}

// --- One frame --------------------------------------------------------------------------------

void QuintosXPProgressBar::DrawProgressBar()
{
    // Only the upper end is clamped; a percentage below 0 is kept and drawn by each style as it
    // comes.
    if (m_percent > 100)
        m_percent = 100;
    if (!m_buffer.isNull()) {
        QPainter p(&m_buffer);
        m_hdc = &p;
        paintFrame();
        m_hdc = nullptr;
        // With a paint event running, the buffer is copied at once; otherwise update() asks for a
        // paint event, and that event draws the frame again and copies it.
        if (m_copy) {
            if (m_screen)
                pDraw(m_screen, 0, 0, width(), height(), 0, 0);
            else
                update();
        }
    } else if (m_screen) {
        // No back buffer: draw straight onto the control.
        m_hdc = m_screen;
        paintFrame();
        m_hdc = nullptr;
    } else {
        // Neither a buffer nor a painter is available, so drawing waits for the next paint event.
        update();
    }
}

void QuintosXPProgressBar::paintFrame()
{
    QWidget* wnd = m_hWnd ? m_hWnd : this;
    // The drawing box is rebuilt for every frame, because the XP and Metallic paths shift its left
    // edge while drawing.
    m_draw = Box{0, 0, wnd->width(), wnd->height()};
    // The MediaPlayer style draws on black; every other style draws on white.
    FillRectColor(m_draw, m_scrolling == ccScrollingMediaPlayer ? kBlack : kWhite);
    switch (m_scrolling) {
    case ccScrollingOfficeXP:
        DrawStyleOfficeXP();
        break;
    case ccScrollingPastel:
        DrawStylePastel();
        break;
    case ccScrollingJavT:
        DrawStyleJavT();
        break;
    case ccScrollingMediaPlayer:
        DrawStyleMediaPlayer();
        break;
    case ccScrollingCustomBrush:
        DrawStyleCustomBrush();
        break;
    case ccScrollingPicture:
        DrawStylePicture();
        break;
    case ccScrollingMetallic:
        DrawStyleMetallic();
        break;
    // Standard, Smooth, Search and any unknown value take the XP path; only Standard draws the
    // chunk gaps.
    default:
        LayoutXPBar();
        DrawXPBar();
        if (m_scrolling == ccScrollingStandard)
            DrawXPChunks();
        DrawXPFrame();
        break;
    }
    // The text is drawn last so that it lies over every style's fill.
    DrawBarText();
}

void QuintosXPProgressBar::DrawStyleOfficeXP()
{
    const int W = m_draw.r, H = m_draw.b;
    FrameRectColor(m_draw, LightenColor(m_color, 100));
    // The fill ends at the percentage of the full width: W 200 at 50 % fills x 1..99.
    const int e = rnd(m_percent / 100.0 * W);
    FillRectColor(Box{1, 1, e, H - 1}, LightenColor(m_color, 180));
}

void QuintosXPProgressBar::DrawStylePastel()
{
    const int W = m_draw.r, H = m_draw.b;
    drawEdge(m_draw, EDGE_ETCHED);
    // The fill uses the width inside the etched edge, W - 4, as its count of gradient columns.
    const int n = rnd(m_percent / 100.0 * (W - 4));
    OleColor a = LightenColor(m_color, 140), b = LightenColor(m_color, 200);
    DrawGradient(a, b, 2, 2, n, H - 3, m_hdc, true);
}

void QuintosXPProgressBar::DrawStyleJavT()
{
    const int W = m_draw.r, H = m_draw.b;
    FrameRectColor(m_draw, LightenColor(m_color, 10));
    // The percentage is divided by 101, so 100 % of W 200 ends at 198, inside the frame.
    const int e = rnd(m_percent / 101.0 * W);
    OleColor c = m_color, light = LightenColor(m_color, 100), nearWhite = LightenColor(m_color, 250);
    // The track gradient goes first; the fill gradient, one pixel further in, covers it up to
    // column e.
    DrawGradient(c, light, 2, 2, W - 2, H - 5, m_hdc, false);
    DrawGradient(nearWhite, c, 3, 3, e, H - 6, m_hdc, false);
    // A separate line marks the end column of the fill.
    DrawLine(e, 2, e, H - 2, m_hdc, LightenColor(m_color, 25));
}

void QuintosXPProgressBar::DrawStyleMediaPlayer()
{
    const int W = m_draw.r, H = m_draw.b;
    FrameRectColor(m_draw, BlendColors(m_color, kBlack, 200));
    // The fill's gradient runs from black to a darkened, slightly lightened variant of the bar
    // colour.
    const int n = rnd(m_percent / 100.0 * (W - 5));
    OleColor black = kBlack, g = LightenColor(BlendColors(m_color, kBlack, 100), 10);
    DrawGradient(black, g, 2, 2, n, H - 2, m_hdc, true);
}

void QuintosXPProgressBar::DrawStyleCustomBrush()
{
    const int W = m_draw.r, H = m_draw.b;
    drawEdge(m_draw, EDGE_BUMP);
    const int e = rnd(m_percent / 101.0 * W);
    const Box area{2, 2, e, H - 2};
    // Nothing is drawn for a zero or negative fill width.
    if (!m_hdc || area.r <= area.l || area.b <= area.t)
        return;
    const QColor fg = qcolor(TranslateColor(m_color));
    const QColor bg = qcolor(LightenColor(m_color, 140));
    const int style = int(m_brushStyle);
    if (style == HS_SOLID) {
        m_hdc->fillRect(area.l, area.t, area.r - area.l, area.b - area.t, fg);
        return;
    }
    // Styles outside the hatch range other than solid fill nothing.
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS)
        return; // no such hatch: nothing is filled
    // An 8 x 8 hatch tile in the bar colour on the lighter background, aligned to the origin.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Within the 8x8 tile, h is the top row, v the left column, f the main diagonal and b
            // the other diagonal.
            const bool h = y == 0, v = x == 0, f = x == y, b = x + y == 7;
            bool on = false;
            switch (style) {
            case HS_HORIZONTAL: on = h; break;
            case HS_VERTICAL: on = v; break;
            case HS_FDIAGONAL: on = f; break;
            case HS_BDIAGONAL: on = b; break;
            case HS_CROSS: on = h || v; break;
            case HS_DIAGCROSS: on = f || b; break;
            }
            tile.setPixel(x, y, (on ? fg : bg).rgb());
        }
    m_hdc->save();
    // A brush origin at (0, 0) keeps the hatch fixed to the surface, so the pattern does not slide
    // as the fill grows.
    m_hdc->setBrushOrigin(0, 0);
    m_hdc->fillRect(QRect(area.l, area.t, area.r - area.l, area.b - area.t), QBrush(tile));
    m_hdc->restore();
}

void QuintosXPProgressBar::DrawStylePicture()
{
    const int W = m_draw.r, H = m_draw.b;
    drawEdge(m_draw, BDR_SUNKENOUTER);
    const int w = rnd(m_percent / 101.0 * W);
    if (m_image.isNull() || !m_hdc)
        return;
    // A zero-width or zero-height area has nothing to tile.
    if (w == 0 || H - 4 == 0)
        return;
    // A negative width (a percentage below 0) runs the area leftwards from its start.
    const QRect area = QRect(2, 2, int(clampCoord(w)), H - 4).normalized();
    m_hdc->save();
    m_hdc->setBrushOrigin(0, 0);
    // The picture is tiled from the surface origin across the fill area.
    m_hdc->fillRect(area, QBrush(m_image));
    m_hdc->restore();
}

void QuintosXPProgressBar::DrawStyleMetallic()
{
    const int W = m_draw.r, H = m_draw.b;
    // Half the inner height, halves to even: H 20 gives 8.5, rounded to 8, and H 21 gives 9.
    const int hh = rnd((H - 3) / 2.0);
    const int e = rnd(m_percent / 100.0 * (W - 4));
    OleColor white = kWhite, silver = kSilver;
    // Blending with alpha 255 keeps the first colour, so m is silver.
    OleColor m = BlendColors(kSilver, kBlack, 255);
    // The track is drawn first in two halves: white to silver above hh, then silver below. The
    // fill gradients then cover both halves up to e.
    DrawGradient(white, silver, 2, 2, W - 3, hh, m_hdc, false);
    DrawGradient(m, silver, 2, hh, W - 3, hh, m_hdc, false);
    OleColor a = LightenColor(m_color, 150), b = BlendColors(m_color, kBlack, 180);
    DrawGradient(a, b, 2, 2, e, hh, m_hdc, false);
    OleColor c = BlendColors(m_color, kBlack, 190), d = m_color;
    DrawGradient(c, d, 2, hh, e, hh, m_hdc, false);
    // DrawXPFrame starts by taking 3 off the left edge, so it is added here first to keep the box
    // unchanged.
    m_draw.l += 3;
    DrawXPFrame();
}

// --- The XP family (Standard, Smooth, Search) -------------------------------------------------

void QuintosXPProgressBar::LayoutXPBar()
{
    // Standard bars grow in whole chunks of 6 + 2 = 8 pixels; Smooth and Search grow in steps of
    // 2.
    m_chunk = m_scrolling == ccScrollingStandard ? 6 : 0;
    m_gap = 2;
    const int step = m_chunk + m_gap;
    // Undone by DrawXPFrame at the end of the XP path.
    m_draw.l += 3;
    m_bar = m_draw;
    const int W = m_draw.r, H = m_draw.b;
    // Dividing by 98 makes 98 % reach the far end; 100 % overshoots slightly.
    m_fraction = m_percent / 98.0; // the bar reaches the far end at 98 %
    if (m_fraction < 0)
        m_fraction = 0;
    if (m_orientation != ccOrientationVertical) {
        // The end is snapped down to the step grid counted from x 3. W 203 at 50 % gives m = 105,
        // and (105 - 3) % 8 = 6 brings it to 99 for Standard; Smooth keeps 105.
        const int m = rnd((W - 3) * m_fraction + 3);
        m_bar.r = std::max(3, m - ((m - 3) % step));
    } else {
        // A vertical bar grows upwards from the bottom, so its top follows the unfilled share. o -
        // H is never positive, so the negative remainder moves the top down onto the grid counted
        // from H. H 100 at 50 % gives 49, then 49 + 3 = 52.
        m_fraction = 1 - m_fraction;
        const int o = rnd(H * m_fraction);
        m_bar.t = std::min(H, o - ((o - H) % step));
    }
}

void QuintosXPProgressBar::DrawXPBar()
{
    const int W = m_draw.r, H = m_draw.b;
    const int p = m_percent;
    auto block = [this](int i, int x, int y, int x2, int y2, bool bH) {
        OleColor lighter = LightenColor(m_color, 220 - 40 * i);
        OleColor darker = LightenColor(m_color, 200 - 40 * i);
        DrawGradient(lighter, darker, x, y, x2, y2, m_hdc, bH);
    };
    OleColor light = LightenColor(m_color, 150), c = m_color;
    if (m_orientation != ccOrientationVertical) {
        // A short or empty horizontal bar is widened to a 12-pixel stub.
        if (m_bar.r <= 14)
            m_bar.r = 12; // even 0 % shows a short stub
        // Near the right edge the fill stops 4 pixels short so that it stays clear of the frame.
        const int r = m_bar.r + 4 > W ? m_bar.r - 4 : m_bar.r;
        if (m_scrolling == ccScrollingSearch) {
            for (int i = 0; i < 3; ++i) {
                // Search draws three 10-column blocks 12 pixels apart, each lighter than the last.
                // They trail behind the bar end by 0.45 pixel per missing percent.
                const int x = rnd((m_bar.r + 12 * i) - (100.0 - p) / 100.0 * 45);
                block(i, x, 3, 9, H - 2, true);
            }
            return;
        }
        // The top 7 rows fade from light to the bar colour and the bottom 7 rows back again, with
        // a solid band between.
        DrawGradient(light, c, 4, 3, r, 6, m_hdc, false);
        FillRectColor(Box{4, 8, r, H - 8}, m_color);
        DrawGradient(c, light, 4, H - 10, r, 6, m_hdc, false);
    } else {
        if (m_scrolling == ccScrollingSearch) {
            for (int i = 0; i < 3; ++i)
                block(i, W - 2, m_bar.t + 12 * i, 2, 9, false);
            return;
        }
        // Vertical bars mirror the horizontal look: 5 graded columns at each side around a solid
        // middle.
        DrawGradient(light, c, 4, m_bar.t, 4, H, m_hdc, true);
        FillRectColor(Box{9, m_bar.t, W - 8, H}, m_color);
        DrawGradient(c, light, W - 8, m_bar.t, 4, H, m_hdc, true);
    }
}

void QuintosXPProgressBar::DrawXPChunks()
{
    const int W = m_draw.r, H = m_draw.b;
    if (m_orientation != ccOrientationVertical) {
        // White 2-pixel columns at x 10, 18 and so on cut the fill into chunks; the frame drawn
        // afterwards covers their ends.
        for (int x = 9; x <= m_bar.r; x += 8)
            FillRectColor(Box{x + 1, 0, x + 3, H}, kWhite);
    } else {
        // The same 2-pixel gaps for vertical bars, counted upwards from the bottom.
        for (int y = H; y >= m_bar.t + 6; y -= 8)
            FillRectColor(Box{3, y - 2, W, y}, kWhite);
    }
}

void QuintosXPProgressBar::DrawXPFrame()
{
    // Restores the left edge moved by LayoutXPBar or DrawStyleMetallic.
    m_draw.l -= 3;
    const int W = m_draw.r, H = m_draw.b;
    // Grey lines along the top and left and light lines along the other sides give the frame its
    // inner bevel.
    DrawLine(2, 1, W - 2, 1, m_hdc, 0xBEBEBE);
    DrawLine(2, H - 2, W - 2, H - 2, m_hdc, 0xEFEFEF);
    DrawLine(1, 2, 1, H - 2, m_hdc, 0xBEBEBE);
    DrawLine(2, 2, 2, H - 2, m_hdc, 0xEFEFEF);
    DrawLine(2, 2, W - 2, 2, m_hdc, 0xEFEFEF);
    DrawLine(W - 2, 2, W - 2, H - 2, m_hdc, 0xEFEFEF);
    // The outer frame is a plain grey, so the translation leaves it unchanged.
    FrameRectColor(m_draw, TranslateColor(0x686868));
    // Corner pixels round the border off against the white background.
    setPixel(0, 0, 0xFFFFFF);
    setPixel(0, 1, 0xA6ABAC);
    setPixel(0, 2, 0x7D7E7F);
    setPixel(1, 0, 0xA7ABAC);
    setPixel(1, 1, 0x777777);
    setPixel(2, 0, 0x7D7E7F);
    setPixel(2, 2, 0xBEBEBE);
    setPixel(0, H - 1, 0xFFFFFF);
    setPixel(1, H - 1, 0xA6ABAC);
    setPixel(2, H - 1, 0x7D7E7F);
    setPixel(0, H - 3, 0x7D7E7F);
    setPixel(0, H - 2, 0xA7ABAC);
    setPixel(1, H - 2, 0x777777);
    setPixel(W - 1, 0, 0xFFFFFF);
    setPixel(W - 1, 1, 0xBEBEBE);
    setPixel(W - 1, 2, 0x7D7E7F);
    setPixel(W - 2, 2, 0xBEBEBE);
    setPixel(W - 2, 1, 0x686868);
    setPixel(W - 1, H - 1, 0xFFFFFF);
    setPixel(W - 1, H - 2, 0xBEBEBE);
    setPixel(W - 1, H - 3, 0x7D7E7F);
    setPixel(W - 2, H - 2, 0x777777);
    setPixel(W - 2, H - 1, 0xBEBEBE);
    setPixel(W - 3, H - 1, 0x7D7E7F);
}

// --- Text -------------------------------------------------------------------------------------

QString QuintosXPProgressBar::barText() const
{
    // The Search style shows the fixed waiting text instead of a percentage.
    if (m_scrolling == ccScrollingSearch)
        return WaitingText;
    return QString::number(m_percent) + QStringLiteral(" %");
}

void QuintosXPProgressBar::DrawBarText()
{
    const QString text = barText();
    if (!m_showText || !m_hdc)
        return;
    // These two styles draw the text twice: once in the normal colour, then again in a contrasting
    // colour over the filled part.
    const bool twoTone = m_scrolling == ccScrollingMediaPlayer || m_scrolling == ccScrollingMetallic;
    m_hdc->save();
    m_hdc->setFont(m_font);
    m_hdc->setPen(qcolor(TranslateColor(m_scrolling == ccScrollingMediaPlayer ? kSilver : kBlack)));
    CentreTextRect(text);
    // f is where the fill ends in pixels. When it passes the text's right edge, the first pass is
    // skipped, since the second pass covers all of the text.
    const double f = m_percent / 100.0 * m_draw.r;
    if (!(twoTone && f > m_text.r)) {
        const QFontMetrics fm(m_font, m_hdc->device());
        m_hdc->setClipRect(QRect(m_text.l, m_text.t, m_text.r - m_text.l, m_text.b - m_text.t));
        // The text's top edge plus the font ascent gives the baseline.
        m_hdc->drawText(QPoint(m_text.l, m_text.t + fm.ascent()), text);
    }
    m_hdc->restore();
    if (twoTone)
        DrawBarTextOverFill(text);
}

void QuintosXPProgressBar::CentreTextRect(const QString& text)
{
    const QFontMetrics fm(m_font, m_hdc->device());
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    // Centred and rounded halves to even: W 200 and text width 51 give 74.5, rounded to 74.
    m_text.l = rnd(m_draw.r / 2.0 - w / 2.0);
    m_text.t = rnd(m_draw.b / 2.0 - h / 2.0);
    m_text.r = m_text.l + w;
    m_text.b = m_text.t + h;
}

void QuintosXPProgressBar::DrawBarTextOverFill(const QString& text)
{
    const double f = m_percent / 100.0 * m_draw.r;
    if (f < m_text.l)
        return; // the fill does not reach the text
    const OleColor colour = m_scrolling == ccScrollingMediaPlayer ? LightenColor(m_color, 80) : kWhite;
    // This gives the same left edge as CentreTextRect, since r - l is still the text width.
    m_text.l = rnd(m_draw.r / 2.0 - (m_text.r - m_text.l) / 2.0);
    // The clip ends at the fill edge, so only the part of the text over the fill takes the
    // contrasting colour.
    m_text.r = rnd(f);
    if (m_text.r <= m_text.l)
        return;
    m_hdc->save();
    m_hdc->setFont(m_font);
    m_hdc->setPen(qcolor(TranslateColor(colour)));
    const QFontMetrics fm(m_font, m_hdc->device());
    m_hdc->setClipRect(QRect(m_text.l, m_text.t, m_text.r - m_text.l, m_text.b - m_text.t));
    m_hdc->drawText(QPoint(m_text.l, m_text.t + fm.ascent()), text);
    m_hdc->restore();
}
