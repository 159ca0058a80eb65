// Rendering core of the button: repaint entry, window outline, caption and picture layout.
#include "buttonimpl.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

using namespace kv::kit;

namespace {
constexpr quint32 kSysGrayText = kSystemColorFlag | COLOR_GRAYTEXT;
constexpr Rgb kSilver = rgbValue(192, 192, 192);
// The same flags are used to measure and to draw the caption, so wrapping and size agree.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

Rgb Button::Resolve(quint32 ole) const { return resolveOleColor(ole); }

void Button::RefreshSize()
{
    PixelWidth = width();
    PixelHeight = height();
}

// Either a symbol or a separator makes a drop-down part, and caption and picture layout then keep
// room at the right.
bool Button::HasDropDownPart() const { return m_DropDownSymbol != ebsNone || m_DropDownSeparator; }

// Command buttons never count as checked, whatever m_Value holds.
bool Button::IsChecked() const { return m_Mode != ebmCommandButton && m_Value; }

bool Button::IsThemeActive()
{
    // Visual styles count as active unless the application runs the classic "windows" style.
    // The answer is kept for the life of the instance.
    if (!m_ThemeAsked) {
        m_ThemeAsked = true;
        m_ThemeActive = style() && style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
    }
    return m_ThemeActive;
}

void Button::PaintButton()
{
    // Nothing is drawn while m_Loading is set. Rendering into m_Surface happens at once; update()
    // only schedules the paint that copies it.
    if (m_Loading)
        return;
    RenderSurface();
    update();
}

void Button::paintEvent(QPaintEvent*)
{
    // Each paint event renders the surface again and copies it unscaled at 0,0.
    RenderSurface();
    QPainter p(this);
    p.drawImage(0, 0, m_Surface);
}

void Button::RenderSurface()
{
    // m_Painting stops re-entry, so a PaintButton call from inside a style painter returns at
    // once.
    if (m_Painting)
        return;
    m_Painting = true;
    RefreshSize();
    // A zero-sized widget still gets a 1 x 1 surface.
    const QSize size(std::max(PixelWidth, 1), std::max(PixelHeight, 1));
    if (m_Surface.size() != size)
        m_Surface = QImage(size, QImage::Format_RGB32);
    const Rgb clear = Resolve(m_SurfaceBackColor);
    // A negative resolved background fills the surface white.
    m_Surface.fill(toQRgb(clear < 0 ? 0xFFFFFF : clear));
    ButtonRect = QRect(0, 0, PixelWidth, PixelHeight);
    // A checked check box or option button is drawn pressed in every style except eStandard and
    // eXPToolbar; this also writes ButtonState itself.
    if (m_Mode != ebmCommandButton && m_ButtonStyle != eStandard && m_ButtonStyle != eXPToolbar && m_Value)
        ButtonState = eStateDown;
    switch (m_ButtonStyle) {
    case eStandard: case eFlat: case e3DHover: case eFlatHover: PaintClassic(ButtonState); break;
    case eWindowsXP: PaintWindowsXP(ButtonState); break;
    case eVistaAero: PaintVistaAero(ButtonState); break;
    case eOfficeXP: PaintOfficeXP(ButtonState); break;
    case eOffice2003: PaintOffice2003(ButtonState); break;
    case eXPToolbar: PaintXPToolbar(ButtonState); break;
    case eVistaToolbar: PaintVistaToolbar(ButtonState); break;
    case eOutlook2007: PaintOutlook2007(ButtonState); break;
    case eInstallShield: PaintInstallShield(ButtonState); break;
    case eGelButton: PaintGel(ButtonState); break;
    case eWindowsTheme:
        if (IsThemeActive()) {
            PaintWindowsTheme(ButtonState);
        } else {
            // Without visual styles the button becomes an eWindowsXP button for good.
            m_ButtonStyle = eWindowsXP;
            m_ColorScheme = ecsBlue;
            ApplySchemeColors();
            PaintWindowsXP(ButtonState);
        }
        break;
    default:
        break;
    }
    m_Painting = false;
}

void Button::SetButtonRegion()
{
    RefreshSize();
    const int w = PixelWidth, h = PixelHeight;
    QRegion region(0, 0, w, h);
    const auto cut = [&](int x, int y) { region -= QRegion(x, y, 1, 1); };
    // Pixels cut from the mask leave those corners transparent.
    switch (m_ButtonStyle) {
    case eWindowsXP: case eVistaAero: case eVistaToolbar: case eInstallShield:
        // Rounded corners of 3 x 3: one pixel off each corner.
        cut(0, 0); cut(w - 1, 0); cut(0, h - 1); cut(w - 1, h - 1);
        break;
    case eXPToolbar: case eGelButton:
        // Rounded corners of 4 x 4: three pixels off each corner.
        for (const QPoint& c : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            const int dx = c.x() == 0 ? 1 : -1, dy = c.y() == 0 ? 1 : -1;
            cut(c.x(), c.y()); cut(c.x() + dx, c.y()); cut(c.x(), c.y() + dy);
        }
        break;
    default:
        break;
    }
    // The mask is replaced only when the region differs from the current one.
    if (mask() != region)
        setMask(region);
}

// Colours the pixel one step diagonally in from each corner; on a 20 x 10 button these are (1,1),
// (1,8), (18,1) and (18,8).
void Button::DrawCornerPixels(Rgb colour)
{
    RefreshSize();
    const int w = PixelWidth, h = PixelHeight;
    setPixel(m_Surface, 1, 1, colour);
    setPixel(m_Surface, 1, h - 2, colour);
    setPixel(m_Surface, w - 2, 1, colour);
    setPixel(m_Surface, w - 2, h - 2, colour);
}

// The caption box (CapL..CapB) is placed first, then the picture box from it, then the symbol box.
// Drawing follows the order separator, picture, shadow, caption effects, caption and symbol, so
// later items cover earlier ones.
void Button::DrawCaptionAndPicture()
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    const bool dropDown = HasDropDownPart();

    // Picture for the state.
    if (ButtonState == eStateDown || IsChecked())
        CurrentPicture = !m_PictureDown.isNull() ? m_PictureDown : !m_PictureHot.isNull() ? m_PictureHot : m_PictureNormal;
    else if (ButtonState == eStateOver)
        CurrentPicture = !m_PictureHot.isNull() ? m_PictureHot : m_PictureNormal;
    else
        CurrentPicture = m_PictureNormal;
    PictureWidth = CurrentPicture.isNull() ? 0 : CurrentPicture.width();
    PictureHeight = CurrentPicture.isNull() ? 0 : CurrentPicture.height();

    // Measure the wrapped caption.
    int k = 8;
    if (dropDown)
        k = (m_PictureAlign == epRightEdge || m_PictureAlign == epRightOfCaption) ? 24 : 16;
    int r = 0, b = 0;
    if (!m_Caption.isEmpty()) {
        const QRect m = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(W - k, 0), H), kTextFlags, m_Caption);
        r = m.width();
        b = m.height();
    }
    int l = 0, t = 0;
    // The box starts at the origin with r and b as its measured size; offset moves all four edges
    // together.
    const auto offset = [&](int dx, int dy) { l += dx; r += dx; t += dy; b += dy; };
    switch (m_CaptionAlign) {
    case ecLeftAlign:
        offset(2, (H - b) / 2);
        break;
    case ecCenterAlign:
        // With W=100, a caption 40 wide and a picture 16 wide, l = (100-40+16)/2 = 38, so the
        // caption moves right by half the picture width from 30.
        offset((W - r + PictureWidth) / 2, (H - b) / 2);
        if (dropDown)
            offset(-8, 0);
        // When the picture sits above or below the caption, that half-width shift is taken back,
        // so l returns to 30 in the example.
        if (m_PictureAlign == epTopEdge || m_PictureAlign == epTopOfCaption || m_PictureAlign == epBottomEdge ||
            m_PictureAlign == epBottomOfCaption)
            offset(-(PictureWidth / 2), 0);
        break;
    case ecRightAlign:
        offset(W - r - 4, (H - b) / 2);
        break;
    default:
        break;
    }
    if (!m_PictureNormal.isNull()) {
        switch (m_PictureAlign) {
        case epLeftEdge: case epLeftOfCaption:
            // A left picture moves a non-centred caption so that it starts at PictureWidth + 4,
            // and shifts its right edge by the same PictureWidth + 4.
            if (m_CaptionAlign != ecCenterAlign && l < PictureWidth + 4) {
                l = PictureWidth + 4;
                r = r + PictureWidth + 4;
            }
            break;
        case epRightEdge: case epRightOfCaption:
            // A right picture clips the caption's right edge so that PictureWidth + 4 pixels stay
            // free, and moves l left by that amount.
            if (r > W - PictureWidth - 4) {
                r = W - PictureWidth - 4;
                l = l - PictureWidth - 4;
            }
            if (m_CaptionAlign == ecCenterAlign)
                offset(-12, 0);
            break;
        case epBackGround:
            if (m_CaptionAlign == ecCenterAlign)
                offset(-16, 0);
            break;
        case epTopEdge: case epTopOfCaption:
            offset(0, PictureHeight / 2);
            break;
        case epBottomEdge: case epBottomOfCaption:
            offset(0, -(PictureHeight / 2));
            break;
        default:
            break;
        }
    }
    if (m_CaptionAlign == ecRightAlign && dropDown)
        offset(-16, 0);
    // The Windows-theme style keeps the caption at least 4 pixels inside each edge.
    if (m_ButtonStyle == eWindowsTheme) {
        l = std::max(l, 4);
        t = std::max(t, 4);
        r = std::min(r, W - 4);
        b = std::min(b, H - 4);
    }
    CapL = l; CapT = t; CapR = r; CapB = b;
    CalcPictureRect();

    if (m_DropDownSymbol != ebsNone) {
        // On H = 21, SymT = round(3.5) = 4 and SymB = round(18.5) = 18 under half-even rounding.
        SymL = W - 15;
        SymT = roundHalfEvenInt(H / 2.0 - 7);
        SymR = W;
        SymB = roundHalfEvenInt(H / 2.0 + 8);
    }
    // The separator is drawn only when W - 8 lies right of the caption. Its two lines take a
    // darker and a lighter shade of the face pixel at (7,7), so they follow whatever the style
    // painted.
    if (m_DropDownSeparator && W - 8 > CapR) {
        const Rgb face = pixelAt(m_Surface, 7, 7);
        drawColorLine(m_Surface, W - 16, 3, W - 16, H - 3, shiftColor(face, -0.1f));
        drawColorLine(m_Surface, W - 15, 3, W - 15, H - 3, shiftColor(face, 0.1f));
    }
    const bool pressed = ButtonState == eStateDown;
    // For the styles listed, caption, picture and symbol move one pixel down and right when
    // pressed.
    switch (m_ButtonStyle) {
    case eStandard: case eFlat: case eOffice2003: case eXPToolbar: case eVistaToolbar: case eGelButton:
    case e3DHover: case eFlatHover:
        if (pressed) {
            CapL++; CapT++; CapR++; CapB++;
            PicL++; PicT++; PicR++; PicB++;
            SymL++; SymT++; SymR++; SymB++;
        }
        break;
    default:
        break;
    }
    const QRect pic(PicL, PicT, PicR - PicL, PicB - PicT);
    // Push-on-hover draws a silver silhouette in the picture's place and the picture itself 2
    // pixels up and left; the picture shadow is then skipped.
    if (m_PicturePushOnHover && ButtonState == eStateOver) {
        DrawButtonPicture(pic, kSilver);
        DrawButtonPicture(pic.translated(-2, -2), -1);
    } else {
        DrawButtonPicture(pic, -1);
    }
    if (m_PictureShadow && !(m_PicturePushOnHover && ButtonState == eStateOver))
        DrawPictureShadow();
    if (m_CaptionEffects != eseNone)
        DrawCaptionEffects();
    const QRect cap(CapL, CapT, CapR - CapL, CapB - CapT);
    if (m_Enabled)
        DrawCaptionText(cap, Resolve(ButtonState == eStateOver ? m_ForeColorHover : m_ForeColor), 0, 0);
    else
        DrawCaptionText(cap, Resolve(kSysGrayText), 0, 0);
    if (m_DropDownSymbol != ebsNone) {
        if (pressed) {
            // For these styles the symbol moves a second pixel when pressed, so it shifts 2 pixels
            // in all; eOffice2003 and eGelButton shift it only 1.
            switch (m_ButtonStyle) {
            case eStandard: case eFlat: case eXPToolbar: case eVistaToolbar: case e3DHover: case eFlatHover:
                SymL++; SymT++; SymR++; SymB++;
                break;
            default:
                break;
            }
        }
        DrawDropDownSymbol(m_DropDownSymbol);
    }
}

// Reads CapL..CapB, so it must run after the caption box is set. A caption of spaces only, or
// background alignment, centres the picture, 8 pixels left when there is a drop-down part.
void Button::CalcPictureRect()
{
    if (m_PictureNormal.isNull())
        return;
    const int W = PixelWidth, H = PixelHeight, pw = PictureWidth, ph = PictureHeight;
    const bool dropDown = HasDropDownPart();
    const bool caption = !m_Caption.trimmed().isEmpty() && m_PictureAlign != epBackGround;
    int l = 0, t = 0;
    if (!caption || m_PictureAlign == epBackGround) {
        l = (W - pw) / 2 - (dropDown ? 8 : 0);
        t = (H - ph) / 2;
    } else {
        switch (m_PictureAlign) {
        case epLeftEdge: l = 3; t = (H - ph) / 2; break;
        case epLeftOfCaption: l = CapL - pw - 4; t = (H - ph) / 2; break;
        case epRightEdge:
        case epRightOfCaption:
            l = m_PictureAlign == epRightEdge ? W - pw - 3 : CapR + 4;
            t = (H - ph) / 2;
            if (dropDown)
                l -= 16;
            // The right-side picture never starts left of CapR + 2.
            l = std::max(l, CapR + 2);
            break;
        case epTopEdge: l = (W - pw) / 2 - (dropDown ? 8 : 0); t = 4; break;
        case epTopOfCaption: l = (W - pw) / 2 - (dropDown ? 8 : 0); t = CapT - ph - 2; break;
        case epBottomEdge: l = (W - pw) / 2 - (dropDown ? 8 : 0); t = H - ph - 4; break;
        case epBottomOfCaption: l = (W - pw) / 2 - (dropDown ? 8 : 0); t = CapB + 2; break;
        default: break;
        }
    }
    PicL = l; PicT = t; PicR = l + pw; PicB = t + ph;
}

// silhouette is passed to the blend helpers; callers pass -1 for the picture itself and a colour
// for the shadow and lift copies.
void Button::DrawButtonPicture(const QRect& r, Rgb silhouette)
{
    if (CurrentPicture.isNull() || PictureWidth == 0 || PictureHeight == 0)
        return;
    const bool alpha = CurrentPicture.hasAlphaChannel();
    BlitOptions opt;
    opt.effect = ButtonState == eStateOver ? m_PictureEffectOnOver : ButtonState == eStateDown ? m_PictureEffectOnDown : epeNone;
    opt.grey = !m_Enabled && m_DisabledPictureMode == edpGrayed;
    int f = 0;
    // When the button is disabled, blended mode uses 52 and grayed mode three quarters of
    // m_PictureOpacity (80 gives 60). An opaque picture on hover takes m_PictureOpacityOnOver, and
    // any other disabled case stays 0.
    if (m_Enabled)
        f = ButtonState == eStateOver ? m_PictureOpacityOnOver : m_PictureOpacity;
    else if (!alpha && ButtonState == eStateOver)
        f = m_PictureOpacityOnOver;
    else if (m_DisabledPictureMode == edpBlended)
        f = 52;
    else if (m_DisabledPictureMode == edpGrayed)
        f = roundHalfEvenInt(m_PictureOpacity * 0.75);
    opt.opacity = f;
    // The mask colour is passed only when m_UseMaskColor is set; otherwise -1 goes in its place.
    if (alpha)
        blendAlphaPicture(m_Surface, r.left(), r.top(), PictureWidth, PictureHeight, CurrentPicture, silhouette, opt);
    else
        blendPicture(m_Surface, r.left(), r.top(), PictureWidth, PictureHeight, CurrentPicture,
                     m_UseMaskColor ? qint64(m_MaskColor) : qint64(-1), silhouette, opt);
}

void Button::DrawPictureShadow()
{
    // Two silhouettes in shades of grey mixed with the back colour are drawn, the lighter at +2,+2
    // and the darker at +1,+1, then the picture on top.
    const Rgb base = mixColors(rgbValue(128, 128, 128), Resolve(m_BackColor));
    const QRect pic(PicL, PicT, PicR - PicL, PicB - PicT);
    DrawButtonPicture(pic.translated(2, 2), shiftColor(base, 0.05f));
    DrawButtonPicture(pic.translated(1, 1), shiftColor(base, -0.1f));
    DrawButtonPicture(pic, -1);
}

void Button::DrawCaptionEffects()
{
    const Rgb base = Resolve(m_BackColor);
    const QRect cap(CapL, CapT, CapR - CapL, CapB - CapT);
    // Each effect draws extra copies of the caption at one-pixel offsets under a final copy;
    // outline and cover use all four diagonals.
    static const int four[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    switch (m_CaptionEffects) {
    case eseEmbossed: DrawCaptionText(cap, shiftColor(base, 0.14f), -1, -1); break;
    case eseEngraved: DrawCaptionText(cap, shiftColor(base, 0.14f), 1, 1); break;
    case eseShadowed: DrawCaptionText(cap, kSilver, 1, 1); break;
    case eseOutline:
        for (const auto& d : four)
            DrawCaptionText(cap, shiftColor(base, 0.1f), d[0], d[1]);
        break;
    case eseCover:
        for (const auto& d : four)
            DrawCaptionText(cap, shiftColor(base, -0.1f), d[0], d[1]);
        break;
    default:
        break;
    }
    // The final copy uses m_ForeColor even on hover; DrawCaptionAndPicture then draws the caption
    // once more in its own colour.
    DrawCaptionText(cap, m_Enabled ? Resolve(m_ForeColor) : Resolve(kSysGrayText), 0, 0);
}

void Button::DrawCaptionText(const QRect& r, Rgb colour, int dx, int dy)
{
    // The caption is centred across r and placed at r's top, shifted by dx and dy for effect
    // copies.
    if (m_Caption.isEmpty() || r.width() <= 0 || r.height() <= 0)
        return;
    QPainter p(&m_Surface);
    p.setFont(font());
    p.setLayoutDirection(m_RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const Rgb c = colour < 0 ? 0xFFFFFF : colour;
    p.setPen(QColor(rgbRed(c), rgbGreen(c), rgbBlue(c)));
    p.drawText(r.translated(dx, dy), Qt::AlignHCenter | Qt::AlignTop | kTextFlags, m_Caption);
}

void Button::DrawDropDownSymbol(int symbol)
{
    // The triangle glyphs of a 14-pixel symbol cell, drawn at the cell's top-left corner.
    const Rgb c = m_Enabled ? Resolve(m_ForeColor) : Resolve(kSysGrayText);
    const int x = SymL, y = SymT;
    switch (symbol) {
    case ebsArrowDown:
        for (int i = 0; i < 4; ++i)
            drawColorLine(m_Surface, x + 3 + i, y + 5 + i, x + 10 - i, y + 5 + i, c);
        break;
    case ebsArrowUp:
        for (int i = 0; i < 4; ++i)
            drawColorLine(m_Surface, x + 3 + i, y + 8 - i, x + 10 - i, y + 8 - i, c);
        break;
    case ebsArrowRight:
        for (int i = 0; i < 4; ++i)
            drawColorLine(m_Surface, x + 5 + i, y + 3 + i, x + 5 + i, y + 10 - i, c);
        break;
    default:
        break;
    }
}
