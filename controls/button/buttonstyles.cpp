// The painters of the fourteen button styles.
#include "buttonimpl.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

using namespace kv::kit;

namespace {

// RGB, S, M and rnd are one-line forwarders that keep the many colour and rounding expressions in
// the painters short; S passes a colour and a signed amount to shiftColor, and M passes two
// colours to mixColors.
constexpr Rgb RGB(int r, int g, int b) { return rgbValue(r, g, b); }
constexpr Rgb kWhite = RGB(255, 255, 255);
constexpr Rgb kBlack = RGB(0, 0, 0);
inline Rgb S(Rgb c, float a) { return shiftColor(c, a); }
inline Rgb M(Rgb a, Rgb b) { return mixColors(a, b); }
// Ties round to the even neighbour, so rnd(11.5) is 12 but rnd(10.5) is 10. Half-height splits
// therefore do not always round up when H is odd.
inline int rnd(double v) { return roundHalfEvenInt(v); }
// Looks up a platform system colour by index, such as COLOR_BTNTEXT or COLOR_GRAYTEXT, for
// painters that must follow the desktop palette instead of m_BackColor.
Rgb sys(int index)
{
    // OR-ing kSystemColorFlag into the index makes the value a system colour reference rather than
    // a literal RGB, so resolveOleColor reads the current system palette.
    const qint64 c = resolveOleColor(kSystemColorFlag | OleColor(index));
    // A negative result from the resolver is turned into -1 instead of being passed through, so
    // callers get a single failure value whatever negative code the resolver returned.
    return c < 0 ? -1 : c;
}

} // namespace

// Short names for the primitives on the surface.
#define GRAD(x, y, w, h, a, b) paintGradient(m_Surface, (x), (y), (w), (h), (a), (b), gdVertical)
// HGRAD differs from GRAD only in direction: its colours blend from left to right, where GRAD
// blends from top to bottom. The side shading strips in the painters use HGRAD.
#define HGRAD(x, y, w, h, a, b) paintGradient(m_Surface, (x), (y), (w), (h), (a), (b), gdHorizontal)
#define OUTLINE(x, y, w, h, c) drawRectOutline(m_Surface, (x), (y), (w), (h), (c))
#define LINE(x1, y1, x2, y2, c) drawColorLine(m_Surface, (x1), (y1), (x2), (y2), (c))
// Unlike the other primitives, FILL takes right and bottom edges rather than a width and height,
// which is why PaintOutlook2007 passes left plus width.
#define FILL(l, t, r, b, c) fillSolidRect(m_Surface, (l), (t), (r), (b), (c))
#define EDGE(l, t, r, b, f) drawEdge(m_Surface, (l), (t), (r), (b), (f))

// Each painter first calls RefreshSize so that PixelWidth and PixelHeight match the current widget
// before any coordinate is computed. It then paints the face, then the caption and picture, then
// the frame lines, so the frame sits on top of anything the caption overlaps.
void Button::PaintVistaAero(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // A disabled button ignores st entirely and returns early, so no hover, pressed or focus
    // drawing happens.
    if (!m_Enabled) {
        SetButtonRegion();
        FILL(0, 0, W, H, S(base, 0.03f));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, S(base, -0.25f));
        OUTLINE(1, 1, W - 2, H - 2, S(base, 0.25f));
        DrawCornerPixels(S(base, -0.03f));
        return;
    }
    // hh splits the face into upper and lower halves, and ht and hb are the heights of the side
    // strips. With H = 23: hh = rnd(11.5) = 12, ht = rnd(9.5) = 10, hb = rnd(10.5) = 10.
    const int hh = rnd(H / 2.0), ht = rnd(H / 2.0 - 2), hb = rnd(H / 2.0 - 1);
    switch (st) {
    case eStateNormal:
        SetButtonRegion();
        // SetButtonRegion is only called for the normal state. Hover and pressed repaints keep
        // whatever region the last normal paint set.
        GRAD(1, 1, W - 1, H, S(base, 0.05f), base);
        GRAD(1, hh, W - 2, H - 2, S(base, -0.02f), S(base, -0.15f));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, RGB(112, 112, 112));
        OUTLINE(1, 1, W - 2, H - 2, kWhite);
        break;
    case eStateOver:
        GRAD(1, 1, W - 2, hh, RGB(228, 247, 255), RGB(218, 243, 255));
        GRAD(1, hh, W - 2, H - 2, RGB(193, 233, 255), RGB(174, 225, 253));
        HGRAD(1, 3, 5, ht, RGB(205, 238, 255), RGB(228, 247, 255));
        HGRAD(1, hh, 5, hb, RGB(143, 214, 250), S(RGB(172, 225, 253), 0.01f));
        HGRAD(W - 6, 3, 5, ht, RGB(228, 247, 255), RGB(205, 238, 255));
        HGRAD(W - 6, hh, 5, hb, S(RGB(172, 225, 253), 0.01f), RGB(143, 214, 250));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, RGB(50, 117, 167));
        OUTLINE(1, 1, W - 2, H - 2, kWhite);
        break;
    case eStateDown:
        // The start and end colours are equal, so each of these gradients paints a solid band; the
        // two bands give the pressed face a flat two-tone look.
        GRAD(1, 1, W - 1, H, RGB(194, 228, 246), RGB(194, 228, 246));
        GRAD(1, hh, W - 2, H - 2, RGB(154, 210, 240), RGB(154, 210, 240));
        OUTLINE(0, 0, W, H, RGB(29, 65, 92));
        LINE(1, 1, W - 1, 1, RGB(113, 156, 179));
        LINE(1, 2, W - 1, 2, RGB(169, 198, 214));
        LINE(1, 3, W - 1, 3, RGB(185, 217, 236));
        LINE(1, 1, 1, rnd(H / 2.0 - 1), RGB(115, 176, 207));
        HGRAD(1, 3, 5, ht, S(RGB(145, 200, 230), 0.02f), S(RGB(194, 228, 246), -0.01f));
        HGRAD(1, hh, 5, hb, S(RGB(78, 171, 220), 0.02f), S(RGB(154, 210, 240), -0.01f));
        HGRAD(W - 6, 3, 5, ht, S(RGB(194, 228, 246), -0.01f), S(RGB(145, 200, 230), 0.02f));
        HGRAD(W - 6, hh, 5, hb, S(RGB(154, 210, 240), -0.01f), S(RGB(78, 171, 220), 0.02f));
        DrawCaptionAndPicture();
        break;
    }
    if (ParentActive) {
        // This tests the stored ButtonState, not the st argument. The focus and default frame is
        // drawn only when that member says normal, and it replaces the normal frame drawn above.
        if ((HasFocus || DisplayAsDefault) && ButtonState == eStateNormal) {
            OUTLINE(0, 0, W, H, RGB(50, 117, 167));
            OUTLINE(1, 1, W - 2, H - 2, RGB(72, 216, 251));
        }
        if (m_ShowFocusRect && HasFocus)
            drawFocusRect(m_Surface, 2, 2, W - 2, H - 2);
    }
    // The corner pixels get the same colour in every enabled state, after all frame lines, so they
    // overwrite the outline's corners.
    DrawCornerPixels(RGB(95, 150, 190));
}

void Button::PaintOutlook2007(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // The face is split at about 37% of the height. a is the upper band height and lowerH is the
    // rest, rounded on its own. With H = 24: a = rnd(8.89) = 9 and lowerH = rnd(15.11) = 15, which
    // together fill 24 rows.
    const int a = rnd(H / 2.7);
    const int lowerH = rnd(H - H / 2.7);
    const Rgb edge = S(base, -0.34f);
    // bands paints the upper and lower gradients with one colour pair each. It is reused so that
    // every state keeps the same split line.
    const auto bands = [&](Rgb u1, Rgb u2, Rgb l1, Rgb l2) {
        GRAD(0, 0, W, a, u1, u2);
        GRAD(0, a, W, lowerH, l1, l2);
    };
    // A checked button takes this branch whatever st is. When the mouse is over it, a second set
    // of bands and an outline are painted over the first, so only the hover colours stay visible.
    if (IsChecked()) {
        bands(RGB(255, 217, 169), RGB(255, 192, 111), RGB(255, 171, 63), RGB(255, 225, 117));
        OUTLINE(0, 0, W, H, edge);
        if (IsMouseOver) {
            bands(RGB(255, 193, 88), RGB(255, 175, 81), RGB(255, 143, 70), RGB(255, 211, 95));
            OUTLINE(0, 0, W, H, edge);
        }
        DrawCaptionAndPicture();
        return;
    }
    switch (st) {
    case eStateNormal:
        // The full ButtonRect is filled with the base colour before the bands. This covers any
        // part of ButtonRect that the bands at (0, 0, W, H) do not reach.
        FILL(ButtonRect.left(), ButtonRect.top(), ButtonRect.left() + ButtonRect.width(),
             ButtonRect.top() + ButtonRect.height(), base);
        bands(M(S(base, 0.09f), kWhite), M(S(base, 0.07f), base), base, S(base, 0.03f));
        break;
    case eStateOver:
        bands(RGB(255, 255, 225), RGB(255, 234, 172), RGB(255, 215, 103), RGB(255, 228, 153));
        break;
    case eStateDown:
        bands(RGB(255, 193, 88), RGB(255, 175, 81), RGB(255, 143, 70), RGB(255, 211, 95));
        break;
    }
    DrawCaptionAndPicture();
    OUTLINE(0, 0, W, H, edge);
}

void Button::PaintOffice2003(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // ButtonRect is reset to the whole surface on every paint, before any state branch, so later
    // caption placement uses the full size.
    ButtonRect = QRect(0, 0, W, H);
    const Rgb navy = RGB(0, 0, 128);
    if (IsChecked()) {
        if (IsMouseOver)
            GRAD(0, 0, W, H, RGB(254, 145, 78), RGB(255, 211, 142));
        else
            GRAD(0, 0, W, H, RGB(255, 213, 140), RGB(255, 173, 85));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, navy);
        return;
    }
    switch (st) {
    case eStateNormal: {
        SetButtonRegion();
        // The normal face is two gradients that meet at hh. With H = 23, hh = rnd(11.5) = 12 and
        // the lower band height is rnd(12.5) = 12.
        const int hh = rnd(H / 2.0);
        GRAD(0, 0, W, hh, M(kWhite, S(base, 0.08f)), base);
        GRAD(0, hh, W, rnd(H / 2.0 + 1), base, S(base, -0.15f));
        break;
    }
    case eStateOver:
        GRAD(0, 0, W, H, RGB(255, 244, 204), RGB(255, 208, 145));
        break;
    case eStateDown:
        GRAD(0, 0, W, H, RGB(254, 145, 78), RGB(255, 211, 142));
        break;
    }
    DrawCaptionAndPicture();
    // A normal, unchecked button has no frame; only hover and pressed states get the outline.
    if (st != eStateNormal)
        OUTLINE(0, 0, W, H, navy);
}

void Button::PaintClassic(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // m_ButtonStyle chooses among the standard, flat, flat-hover and 3D-hover looks. The same
    // bevels are picked by this value in the disabled, normal, hover and pressed cases below.
    const int style = m_ButtonStyle;
    // Disabled buttons of the hover-only styles get no edge at all, only the caption. That keeps
    // them flat until hovered, just like the enabled normal state.
    if (!m_Enabled) {
        if (style == eStandard)
            EDGE(0, 0, W, H, EDGE_RAISED);
        else if (style == eFlat)
            EDGE(0, 0, W, H, BDR_RAISEDINNER);
        DrawCaptionAndPicture();
        return;
    }
    if (IsChecked()) {
        FILL(0, 0, W, H, S(base, 0.02f));
        DrawCaptionAndPicture();
        // A checked flat-hover button stays flat: the face and caption are painted, but no sunken
        // edge or focus outline.
        if (style == eFlatHover)
            return;
        EDGE(0, 0, W, H, EDGE_SUNKEN);
        if (style == eStandard && m_ShowFocusRect && HasFocus)
            OUTLINE(4, 4, W - 7, H - 7, sys(COLOR_APPWORKSPACE));
        return;
    }
    if (st == eStateNormal)
        SetButtonRegion();
    FILL(0, 0, W, H, base);
    DrawCaptionAndPicture();
    switch (st) {
    case eStateNormal:
        if (style == eStandard)
            EDGE(0, 0, W, H, EDGE_RAISED);
        else if (style == eFlat)
            EDGE(0, 0, W, H, BDR_RAISEDINNER);
        break;
    case eStateOver:
        if (style == eStandard || style == e3DHover)
            EDGE(0, 0, W, H, EDGE_RAISED);
        else
            EDGE(0, 0, W, H, BDR_RAISEDINNER);
        break;
    case eStateDown:
        if (style == eStandard) {
            OUTLINE(1, 1, W - 2, H - 2, RGB(172, 168, 153));
            OUTLINE(0, 0, W, H, kBlack);
        } else if (style == e3DHover) {
            EDGE(0, 0, W, H, EDGE_SUNKEN);
        } else {
            OUTLINE(0, 0, W, H, kWhite);
            OUTLINE(0, 0, W + 1, H + 1, sys(COLOR_GRAYTEXT));
        }
        break;
    }
    // The focus or default decoration is added after the state bevel. The extra edge and black
    // outlines go only on standard buttons that are not pressed, so a pressed button keeps its
    // pressed frame.
    if (HasFocus || DisplayAsDefault) {
        // The host always runs the button in user mode.
        if (m_ShowFocusRect && ParentActive) {
            // The focus rectangle sits one pixel further in for the raised styles, because their
            // edge is two pixels thick rather than one.
            if (style == eStandard || style == e3DHover)
                drawFocusRect(m_Surface, 4, 4, W - 4, H - 4);
            else
                drawFocusRect(m_Surface, 3, 3, W - 3, H - 3);
        }
        if (style == eStandard && st != eStateDown) {
            EDGE(0, 0, W - 1, H - 1, EDGE_RAISED);
            OUTLINE(0, 0, W - 1, H - 1, sys(COLOR_APPWORKSPACE));
            OUTLINE(0, 0, W, H, kBlack);
        }
    }
}

void Button::PaintXPToolbar(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // The text colour is chosen from st as passed in, before the checked-and-pressed override
    // below. It is white only for an actual pressed state, and the checked branch sets it back to
    // the system text colour.
    m_ForeColor = quint32(st == eStateDown ? kWhite : sys(COLOR_BTNTEXT));
    // A checked button that is being pressed is drawn with the pressed look rather than the
    // checked look.
    if (IsChecked() && IsMouseDown)
        st = eStateDown;
    if (IsChecked() && st != eStateDown) {
        FILL(0, 0, W, H, RGB(254, 254, 254));
        m_ForeColor = quint32(sys(COLOR_BTNTEXT));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, RGB(122, 152, 175));
        DrawCornerPixels(S(RGB(160, 179, 193), -0.2f));
        // The hover state on a checked button adds the same kind of bottom and right shading lines
        // as an unchecked hover, painted over the near-white face.
        if (st == eStateOver) {
            LINE(W - 2, 2, W - 2, H - 2, RGB(242, 240, 237));
            LINE(2, H - 2, W - 2, H - 2, RGB(228, 222, 216));
            LINE(1, H - 3, W - 1, H - 3, RGB(239, 236, 232));
            LINE(1, H - 4, W - 1, H - 4, RGB(250, 249, 248));
        }
        return;
    }
    switch (st) {
    case eStateNormal:
        SetButtonRegion();
        FILL(0, 0, W, H, base);
        DrawCaptionAndPicture();
        break;
    case eStateOver:
        GRAD(0, 0, W, rnd(H / 2.0), RGB(254, 254, 253), RGB(244, 244, 238));
        GRAD(0, rnd(H / 2.0), W, rnd(H / 2.0), RGB(244, 244, 238), RGB(241, 241, 234));
        DrawCaptionAndPicture();
        LINE(W - 2, 2, W - 2, H - 2, RGB(234, 231, 224));
        LINE(W - 3, 2, W - 3, H - 2, RGB(240, 240, 234));
        LINE(0, H - 4, W, H - 4, RGB(238, 237, 229));
        LINE(0, H - 3, W, H - 3, RGB(228, 225, 214));
        LINE(0, H - 2, W, H - 2, RGB(215, 210, 198));
        OUTLINE(0, 0, W, H, RGB(206, 206, 195));
        DrawCornerPixels(S(RGB(212, 212, 201), -0.05f));
        break;
    case eStateDown:
        FILL(0, 0, W, H, RGB(229, 228, 221));
        DrawCaptionAndPicture();
        LINE(1, 1, W - 2, 1, S(RGB(220, 218, 209), -0.02f));
        LINE(1, 2, W - 2, 2, S(RGB(227, 225, 218), -0.02f));
        LINE(1, H - 3, W - 2, H - 3, S(RGB(230, 229, 222), 0.02f));
        LINE(1, H - 2, W - 2, H - 2, S(RGB(235, 234, 229), 0.02f));
        OUTLINE(0, 0, W, H, RGB(157, 157, 146));
        DrawCornerPixels(S(RGB(181, 180, 171), -0.2f));
        break;
    }
}

void Button::PaintWindowsXP(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    ButtonRect = QRect(0, 0, W, H);
    // m_ColorScheme selects between the silver and the other schemes for the face gradients and
    // the pressed look. Olive green only changes the focus ring and frame colours further down.
    const bool silver = m_ColorScheme == ecsSilver;
    if (!m_Enabled) {
        SetButtonRegion();
        FILL(0, 0, W, H, M(sys(COLOR_BTNFACE), S(base, 0.1f)));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, S(base, -0.1f));
        DrawCornerPixels(S(base, -0.1f));
        return;
    }
    // face paints the scheme's background and then the caption. It is shared by the normal and
    // hover states so both place the caption over the same gradient.
    const auto face = [&] {
        if (silver) {
            GRAD(0, 0, W, rnd(H / 2.0), S(base, 0.22f), base);
            GRAD(0, rnd(H / 2.0), W, rnd(H / 2.0), S(base, -0.01f), S(base, -0.15f));
        } else {
            GRAD(0, 0, W, H, S(base, 0.07f), base);
            GRAD(0, 0, W, 4, S(base, 0.1f), S(base, 0.08f));
        }
        DrawCaptionAndPicture();
    };
    // The eight lines of the hot frame and the focus ring, in drawing order.
    const auto ring = [&](Rgb c1, Rgb c2, Rgb c3, Rgb c4, Rgb c5, Rgb c6) {
        LINE(1, 2, W - 2, 2, c1);
        LINE(1, 1, W - 2, 1, c2);
        LINE(1, 1, 1, H - 2, c3);
        LINE(W - 2, 2, W - 2, H - 2, c3);
        LINE(2, 2, 2, H - 3, c4);
        LINE(W - 3, 3, W - 3, H - 3, c4);
        LINE(2, H - 3, W - 2, H - 3, c5);
        LINE(2, H - 2, W - 2, H - 2, c6);
    };
    switch (st) {
    case eStateNormal:
        SetButtonRegion();
        face();
        if (silver) {
            LINE(W - 2, 2, W - 2, H - 2, kWhite);
            LINE(1, 1, 1, H - 2, kWhite);
        } else {
            LINE(1, H - 2, W - 2, H - 2, S(base, -0.09f));
            LINE(1, H - 3, W - 2, H - 3, S(base, -0.05f));
            LINE(1, H - 4, W - 2, H - 4, S(base, -0.01f));
            LINE(W - 2, 2, W - 2, H - 2, S(base, -0.08f));
            LINE(1, 1, 1, H - 2, M(kWhite, base));
        }
        break;
    case eStateOver:
        face();
        ring(RGB(253, 216, 137), RGB(255, 240, 207), RGB(249, 189, 73), RGB(252, 210, 122), RGB(248, 179, 48),
             RGB(229, 151, 0));
        break;
    case eStateDown:
        if (silver) {
            GRAD(0, 0, W, H - 6, S(base, -0.2f), S(base, 0.05f));
            // In the silver pressed state, the bottom six rows get their own gradient that ends in
            // white.
            GRAD(0, H - 6, W, H - 1, S(base, 0.08f), kWhite);
            DrawCaptionAndPicture();
            OUTLINE(1, 1, W - 2, H - 2, kWhite);
        } else {
            FILL(0, 0, W, H, S(base, -0.05f));
            DrawCaptionAndPicture();
            LINE(1, 1, W - 2, 1, S(base, -0.16f));
            LINE(1, 2, W - 2, 2, S(base, -0.1f));
            LINE(1, H - 2, W - 2, H - 2, S(base, 0.01f));
            LINE(1, 1, 1, H - 2, S(base, -0.16f));
            LINE(2, 2, 2, H - 2, S(base, -0.1f));
            LINE(W - 2, 2, W - 2, H - 2, S(base, 0.04f));
        }
        break;
    }
    // The focus ring is only drawn over a normal button, so hover and pressed states keep their
    // own frame. Which colours are used depends on the colour scheme.
    if (st == eStateNormal && ParentActive && (HasFocus || DisplayAsDefault)) {
        if (m_ColorScheme == ecsOliveGreen)
            ring(RGB(194, 209, 143), RGB(177, 203, 128), RGB(160, 200, 104), RGB(160, 200, 104), RGB(160, 200, 104),
                 RGB(168, 167, 102));
        else if (silver)
            ring(RGB(188, 212, 246), RGB(206, 231, 255), RGB(142, 175, 230), kWhite, RGB(137, 173, 228),
                 RGB(105, 130, 238));
        else
            ring(RGB(188, 212, 246), RGB(206, 231, 255), RGB(142, 175, 230), RGB(184, 209, 244), RGB(137, 173, 228),
                 RGB(105, 130, 238));
    }
    if (ParentActive && m_ShowFocusRect && (HasFocus || DisplayAsDefault))
        drawFocusRect(m_Surface, 2, 2, W - 2, H - 2);
    // The outer frame and corner pixels are drawn last in every enabled state, so they cover the
    // edge of any ring or gradient.
    const Rgb f = m_ColorScheme == ecsOliveGreen ? RGB(55, 98, 6) : RGB(0, 60, 116);
    OUTLINE(0, 0, W, H, f);
    DrawCornerPixels(S(f, 0.3f));
}

void Button::PaintOfficeXP(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // Black is only kept when m_ColorScheme matches none of the four listed cases. The custom
    // scheme takes both colours from m_BackColor.
    Rgb face = kBlack, border = kBlack;
    switch (m_ColorScheme) {
    case ecsBlue: face = RGB(193, 210, 238); border = RGB(49, 106, 197); break;
    case ecsOliveGreen: face = RGB(212, 214, 186); border = RGB(147, 160, 112); break;
    case ecsSilver: face = RGB(224, 223, 227); border = RGB(178, 180, 191); break;
    case ecsCustom: face = base; border = S(base, -0.12f); break;
    }
    // Checked buttons ignore st. On hover a lighter fill and the outline repaint the whole surface
    // over the checked fill.
    if (IsChecked()) {
        FILL(0, 0, W, H, S(face, -0.05f));
        OUTLINE(0, 0, W, H, border);
        if (IsMouseOver) {
            FILL(0, 0, W, H, S(face, -0.01f));
            OUTLINE(0, 0, W, H, border);
        }
        DrawCaptionAndPicture();
        return;
    }
    switch (st) {
    // The normal state uses the base colour, not the scheme face colour, so an idle button blends
    // into its background; the outline likewise appears only for hover and pressed.
    case eStateNormal: FILL(0, 0, W, H, base); break;
    case eStateOver: FILL(0, 0, W, H, S(face, 0.03f)); break;
    case eStateDown: FILL(0, 0, W, H, S(face, -0.08f)); break;
    }
    DrawCaptionAndPicture();
    if (st != eStateNormal)
        OUTLINE(0, 0, W, H, border);
}

void Button::PaintVistaToolbar(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    if (!m_Enabled) {
        FILL(0, 0, W, H, base);
        DrawCaptionAndPicture();
        DrawCornerPixels(base);
        return;
    }
    switch (st) {
    case eStateNormal:
        SetButtonRegion();
        FILL(0, 0, W, H, base);
        DrawCaptionAndPicture();
        break;
    case eStateOver:
        GRAD(1, 1, W - 2, H - 2, RGB(241, 249, 253), RGB(208, 236, 248));
        // The lower gradient starts at about 59% of the height and uses one colour twice, so the
        // bottom part is solid. With H = 24 it starts at rnd(14.12) = 14.
        GRAD(1, rnd(H / 1.7), W - 2, H - 2, RGB(208, 236, 248), RGB(208, 236, 248));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, RGB(97, 158, 202));
        OUTLINE(1, 1, W - 2, H - 2, kWhite);
        DrawCornerPixels(S(RGB(97, 158, 202), 0.3f));
        break;
    case eStateDown:
        GRAD(1, 1, W - 2, H - 2, RGB(176, 222, 241), RGB(219, 241, 249));
        DrawCaptionAndPicture();
        OUTLINE(0, 0, W, H, RGB(97, 158, 202));
        OUTLINE(1, 1, W - 2, H - 2, kWhite);
        DrawCornerPixels(S(RGB(97, 158, 202), 0.3f));
        break;
    }
}

void Button::PaintInstallShield(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // A disabled button is painted exactly like a normal one; no separate disabled look exists
    // here.
    if (!m_Enabled)
        st = eStateNormal;
    // Only the normal state resets the window region and ButtonRect. The pressed state reuses the
    // values from the last normal paint.
    if (st == eStateNormal) {
        SetButtonRegion();
        ButtonRect = QRect(0, 0, W, H);
    }
    if (st == eStateDown) {
        GRAD(0, 0, W, rnd(H / 2.0), kWhite, S(base, -0.1f));
        GRAD(0, rnd(H / 2.0), W, H, S(base, -0.1f), S(base, -0.05f));
        DrawCaptionAndPicture();
        OUTLINE(1, 1, W - 2, H, kWhite);
        OUTLINE(0, 0, W, H, S(base, -0.23f));
        LINE(2, H - 1, W - 2, H - 1, S(base, -0.4f));
    } else {
        GRAD(0, 0, W, rnd(H / 2.0), kWhite, base);
        GRAD(0, rnd(H / 2.0), W, H, base, base);
        DrawCaptionAndPicture();
        OUTLINE(1, 1, W - 2, H, kWhite);
        OUTLINE(0, 0, W, H, S(base, -0.2f));
        LINE(2, H - 1, W - 2, H - 1, S(base, -0.25f));
    }
    DrawCornerPixels(S(base, 0.05f));
    if (ParentActive && m_ShowFocusRect && (HasFocus || DisplayAsDefault))
        drawFocusRect(m_Surface, 3, 3, W - 3, H - 3);
}

void Button::PaintGel(enumButtonStates st)
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const Rgb base = Resolve(m_BackColor);
    // Every branch sets all six colours, and one shared sequence below paints them, so the states
    // differ only in colour, never in layout.
    Rgb fill, a, b, c, outline, corners;
    if (!m_Enabled) {
        fill = base;
        a = S(M(base, kWhite), 0.05f);
        b = S(base, -0.02f);
        c = M(kWhite, S(base, 0.08f));
        outline = S(base, -0.2f);
        corners = S(base, -0.23f);
    } else {
        fill = S(base, -0.03f);
        corners = S(base, -0.36f);
        switch (st) {
        case eStateOver:
            a = S(M(base, kWhite), 0.15f);
            b = S(base, -0.05f);
            c = M(kWhite, S(base, 0.2f));
            outline = S(base, -0.28f);
            break;
        case eStateDown:
            a = S(M(base, kWhite), 0.1f);
            b = S(base, -0.08f);
            c = M(kWhite, S(base, 0.05f));
            outline = S(base, -0.36f);
            break;
        // The default case covers eStateNormal and any other value, and is the only enabled path
        // that resets the window region.
        default:
            SetButtonRegion();
            a = S(M(base, kWhite), 0.1f);
            b = S(base, -0.05f);
            c = M(kWhite, S(base, 0.1f));
            outline = S(base, -0.33f);
            break;
        }
    }
    FILL(0, 0, W, H, fill);
    GRAD(0, 0, W, 5, a, base);
    GRAD(0, 6, W, H - 1, b, c);
    DrawCaptionAndPicture();
    OUTLINE(0, 0, W, H, outline);
    DrawCornerPixels(corners);
}

void Button::PaintWindowsTheme(enumButtonStates st)
{
    RefreshSize();
    // The system button-face colour reference is stored as the surface background, presumably so
    // that what shows behind the native bevel follows the desktop palette.
    m_SurfaceBackColor = kSystemColorFlag | COLOR_BTNFACE;
    // The platform style draws the push-button face; it gives no window outline, so the window
    // keeps its full rectangle.
    if (!mask().isEmpty())
        clearMask();
    QStyleOptionButton opt;
    // initFrom copies the widget's live hover, focus and pressed flags. The next line clears them
    // so the drawn state comes only from st and the button's own flags.
    opt.initFrom(this);
    opt.rect = QRect(0, 0, PixelWidth, PixelHeight);
    opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_On);
    if (m_Enabled) {
        opt.state |= QStyle::State_Enabled;
        if (st == eStateOver)
            opt.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        else if (st == eStateDown)
            opt.state |= QStyle::State_Sunken;
        else
            opt.state |= QStyle::State_Raised;
        // DefaultButton is only requested in the normal state, matching the other painters, which
        // show focus or default decoration on an idle button only.
        if (st == eStateNormal && (HasFocus || DisplayAsDefault) && ParentActive)
            opt.features |= QStyleOptionButton::DefaultButton;
    } else {
        opt.state &= ~QStyle::State_Enabled;
    }
    {
        // The painter lives in its own block, so its session on m_Surface ends before
        // DrawCaptionAndPicture draws. A paint device accepts only one active QPainter at a time.
        QPainter p(&m_Surface);
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    }
    DrawCaptionAndPicture();
}
