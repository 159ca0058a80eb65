/*
 * Implements a collapsible frame widget with a header strip. FrameHeader is a child widget that
 * shows an image which RenderHeader builds from a gradient, the caption, an optional picture, a
 * pin glyph and expand chevrons. The frame paints its own body: background colour, an optional
 * cached gradient picture and a one-pixel border. Positions inside the drawing code are in twips
 * and are turned into pixels with px. The m_headerValid flag gates rendering, so every change
 * calls invalidateHeader before RenderHeader. Properties load from and save to a PropertyBag, and
 * each setter records the value, reports it through notify and redraws. Header clicks collapse,
 * expand or pin the frame, and a 10 ms timer polls the cursor to switch the header's highlight
 * colour.
 */
#include "frameprowlex.h"

#include "gradientpicture.h"
#include "pixels.h"
#include "rounding.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>

using kv::kit::OleColor;
using kv::kit::PropertyBag;
using kv::kit::readBool;
using kv::kit::rgbOle;
using kv::kit::roundHalfEven;
using kv::kit::toNumber;

namespace kv::frame {

// What screen readers learn of a frame: a group holding the controls placed on it, named by the
// caption of its header (a name the host gives the frame comes first).
class FrameAccessible : public QAccessibleWidget {
public:
    // The frame is exposed to assistive tools as a grouping element, so the controls placed on it
    // are presented as its members.
    explicit FrameAccessible(FrameProwlex* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        // The caption is used as the name only while no accessible name has been set on the
        // widget; any other text kind comes from the base class.
        const auto* frame = static_cast<const FrameProwlex*>(widget());
        if (t == QAccessible::Name && frame->accessibleName().isEmpty())
            return frame->caption();
        return QAccessibleWidget::text(t);
    }
};

// The header box: a child window that keeps the last rendered header image and repaints from it.
// It takes its own mouse input, so that a click on the header never reaches the frame's body.
class FrameHeader : public QWidget {
public:
    explicit FrameHeader(FrameProwlex* frame)
        : QWidget(frame), m_frame(frame)
    {
        // The header is created without a layout, so LayoutFrame places it by hand.
        setObjectName(QStringLiteral("picHeader"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true); // hover needs moves without a pressed button
    }

    // Replaced whole by RenderHeader; an empty image paints nothing over the opaque background.
    QImage image; // the persistent image

protected:
    void paintEvent(QPaintEvent*) override
    {
        // RenderHeader returns at once while the header is valid, so a plain repaint just copies
        // the cached image.
        m_frame->RenderHeader();
        QPainter p(this);
        if (!image.isNull())
            p.drawImage(0, 0, image);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Accepting the event keeps it from propagating to the frame, whose own handler would
        // otherwise report a body MouseDown.
        e->accept();
        if (e->button() == Qt::LeftButton) {
            m_pressed = true;
            m_afterDoubleClick = false;
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The second press of a double click is no click of its own: the header toggles once.
        e->accept();
        m_pressed = false;
        m_afterDoubleClick = true;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // A click needs a left press that began on the header, no double click in between, and a
        // release still inside the header; a press dragged off and released outside does nothing.
        const bool click = e->button() == Qt::LeftButton && m_pressed && !m_afterDoubleClick &&
                           rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton) {
            m_pressed = false;
            m_afterDoubleClick = false;
        }
        if (click)
            m_frame->HeaderClick();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        e->accept();
        // The x position is passed in twips because HeaderMouseMove measures its hot zones in
        // twips from the header's right edge.
        m_frame->HeaderMouseMove(e->position().toPoint().x() * FrameProwlex::TwipsPerPixel);
    }

private:
    FrameProwlex* m_frame;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};

} // namespace kv::frame

namespace {

constexpr int kTpp = FrameProwlex::TwipsPerPixel;
// Default for BackColor in both LoadFrame and SaveFrame.
constexpr OleColor kButtonFace = 0x8000000Fu;
constexpr OleColor kWhite = rgbOle(255, 255, 255);

// Key defaults of the stored layout.
constexpr OleColor kDefBorderColor = rgbOle(101, 147, 207);
constexpr OleColor kDefButtonColor = rgbOle(50, 97, 187);
constexpr OleColor kDefGradientBottom = rgbOle(165, 194, 235);
constexpr OleColor kDefHeaderGradientBottom = rgbOle(69, 115, 194);
constexpr OleColor kDefHeaderGradientTop = rgbOle(222, 233, 248);

// Field order matches both the initialisers below and the assignments in ApplyColorScheme.
struct Palette {
    OleColor buttonColor, buttonHighlightColor, borderColor, foreColor, gradientTop, gradientBottom,
        headerGradientTop, headerGradientBottom;
};

// Used whenever the frame is disabled, whatever the chosen colour scheme.
constexpr Palette kDisabledPalette{rgbOle(151, 151, 117), rgbOle(207, 207, 207), rgbOle(191, 167, 128),
                                   rgbOle(151, 151, 117), rgbOle(255, 255, 255), rgbOle(250, 250, 248),
                                   rgbOle(231, 231, 224), rgbOle(171, 171, 144)};
// Indexed by the xFrameStyles value; ApplyColorScheme ignores schemes outside 0..3.
constexpr std::array<Palette, 4> kPalettes{{
    // xpDefault
    {rgbOle(0, 0, 0), rgbOle(175, 175, 175), rgbOle(207, 207, 207), rgbOle(0, 0, 0), rgbOle(255, 255, 255),
     rgbOle(239, 239, 239), rgbOle(248, 248, 248), rgbOle(207, 207, 207)},
    // xpBlue
    {rgbOle(50, 97, 187), rgbOle(255, 255, 255), rgbOle(101, 147, 207), rgbOle(255, 255, 255),
     rgbOle(255, 255, 255), rgbOle(165, 194, 235), rgbOle(222, 233, 248), rgbOle(64, 110, 192)},
    // xpOliveGreen
    {rgbOle(100, 120, 68), rgbOle(155, 170, 116), rgbOle(155, 170, 116), rgbOle(100, 120, 68),
     rgbOle(255, 255, 255), rgbOle(236, 239, 227), rgbOle(236, 239, 227), rgbOle(162, 177, 121)},
    // xpSilver
    {rgbOle(102, 102, 126), rgbOle(168, 169, 187), rgbOle(168, 169, 187), rgbOle(102, 102, 126),
     rgbOle(255, 255, 255), rgbOle(236, 235, 242), rgbOle(240, 240, 245), rgbOle(198, 195, 215)},
}};

// Twips to whole pixels, divided by TwipsPerPixel and rounded by roundHalfEvenInt.
int px(double twips) { return kv::kit::roundHalfEvenInt(twips / kTpp); }

QColor drawColor(OleColor c)
{
    const QColor q = kv::kit::oleToColor(c);
    // A colour that cannot be converted is drawn black instead of being skipped.
    return q.isValid() ? q : QColor(0, 0, 0);
}

// The colour made of the low three bytes (a system colour is not resolved).
OleColor plainRgb(OleColor c) { return c & 0x00FFFFFFu; }

// A line given in twips of the surface being drawn.
void lineTwips(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    kv::kit::paintLine(p, px(x1), px(y1), px(x2), px(y2), c);
}

// Stored value readers: nothing when the key is missing (and has no default) or holds a value of
// another kind, so that the caller keeps the property's value.
std::optional<OleColor> readColor(const PropertyBag& bag, const char* key, OleColor def)
{
    // The default goes in as a signed 32-bit value, the same form colorValue writes. Values from
    // INT32_MIN up to UINT32_MAX are accepted and wrap into 32 bits; for example, a stored -1
    // becomes 0xFFFFFFFF. A non-number or an out-of-range value yields nothing.
    const auto n = toNumber(bag.read(QString::fromLatin1(key), qint64(qint32(def))));
    if (!n || *n < double(INT32_MIN) || *n > double(UINT32_MAX))
        return std::nullopt;
    return OleColor(quint32(qint64(*n)));
}

QVariant colorValue(OleColor c) { return qint32(c); } // stored as a signed 32-bit integer

} // namespace

FrameProwlex::FrameProwlex(QWidget* parent)
    : QWidget(parent)
{
    // The body paint fills the whole rectangle first, so Qt need not clear it. Mouse tracking
    // makes MouseMove fire without a pressed button.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    static std::once_flag once;
    // The accessibility factory is installed once per process however many frames are made. It
    // returns null for any other object, so other widgets fall through to other factories.
    std::call_once(once, [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* frame = qobject_cast<FrameProwlex*>(object);
            return frame ? new kv::frame::FrameAccessible(frame) : nullptr;
        });
    });
}

FrameProwlex::~FrameProwlex() = default;

QFont FrameProwlex::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void FrameProwlex::CreateChildControls()
{
    // Idempotent: most entry points call this first, so the header, the hover timer and the header
    // font exist before they are used.
    if (m_childrenCreated)
        return;
    m_childrenCreated = true;
    m_header = new kv::frame::FrameHeader(this);
    m_header->show();
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setObjectName(QStringLiteral("tmrMouseMove"));
    // The hover poll runs every 10 ms once HeaderMouseMove starts it.
    m_hoverTimer->setInterval(10);
    connect(m_hoverTimer, &QTimer::timeout, this, &FrameProwlex::HoverPoll);
    m_picture = QImage();
    // The header box starts with the host's font at 8 points.
    m_headerFont = ambientFont();
    m_headerFont.setPointSizeF(8);
}

void FrameProwlex::ApplyColorScheme()
{
    const Palette* pal = nullptr;
    // A disabled frame always takes the disabled palette. For a scheme outside the table, the
    // current colours stay and only the hover colour is reset to the button colour.
    if (!frameEnabled())
        pal = &kDisabledPalette;
    else if (m_colorScheme >= 0 && m_colorScheme < int(kPalettes.size()))
        pal = &kPalettes[size_t(m_colorScheme)];
    if (!pal) {
        m_hoverColor = m_buttonColor;
        return;
    }
    // All eight colours are overwritten, so any custom colour is lost on a scheme change.
    // LoadFrame applies the scheme before reading stored colours so that the stored ones win.
    m_buttonColor = pal->buttonColor;
    m_buttonHighlightColor = pal->buttonHighlightColor;
    m_borderColor = pal->borderColor;
    m_foreColor = pal->foreColor;
    m_gradientTop = pal->gradientTop;
    m_gradientBottom = pal->gradientBottom;
    m_headerGradientTop = pal->headerGradientTop;
    m_headerGradientBottom = pal->headerGradientBottom;
    m_hoverColor = pal->buttonColor;
}

void FrameProwlex::InitNewFrame()
{
    m_displayPicture = false;
    m_enableGradient = false;
    m_expanded = true;
    m_fontBold = m_fontItalic = m_fontStrikethru = m_fontUnderline = false;
    m_button = m_buttonPin = m_framePinned = false;
    m_headerValid = m_expandZoneHot = m_pinZoneHot = m_bodyGradientValid = false;
    m_fontSize = 8;
    // The child controls must exist before the header font size is set below.
    CreateChildControls();
    m_buttonHighlightColor = m_foreColor = m_gradientTop = kWhite;
    m_colorScheme = xpBlue;
    m_buttonColor = m_hoverColor = rgbOle(50, 97, 187);
    m_borderColor = rgbOle(101, 147, 207);
    m_gradientBottom = rgbOle(165, 194, 235);
    m_headerGradientBottom = rgbOle(64, 110, 192);
    m_headerGradientTop = rgbOle(222, 233, 248);
    // A new frame is captioned with its object name, the same default LoadFrame and SaveFrame use
    // for Caption.
    m_caption = objectName();
    m_headerFont.setPointSizeF(8);
    invalidateHeader();
    update();
}

void FrameProwlex::LoadFrame(const PropertyBag& bag)
{
    CreateChildControls();

    // ColorScheme defaults to 1. A value outside the int range keeps the current scheme; one
    // outside 0..3 is stored but paints with the current colours.
    if (const auto n = toNumber(bag.read(QStringLiteral("ColorScheme"), 1)))
        if (*n >= double(INT32_MIN) && *n <= double(INT32_MAX))
            m_colorScheme = xFrameStyles(qint32(*n));
    ApplyColorScheme();

    if (auto c = readColor(bag, "BackColor", kButtonFace))
        m_backColor = *c;
    if (auto c = readColor(bag, "BorderColor", kDefBorderColor))
        m_borderColor = *c;
    if (auto b = readBool(bag, "Button", false))
        m_button = *b;
    if (auto c = readColor(bag, "ButtonColor", kDefButtonColor))
        m_buttonColor = *c;
    if (auto c = readColor(bag, "ButtonHighlightColor", kWhite))
        m_buttonHighlightColor = *c;
    if (auto b = readBool(bag, "ButtonPin", false))
        m_buttonPin = *b;

    {
        const QVariant v = bag.read(QStringLiteral("Caption"), objectName());
        // Values of other types such as fonts or images are rejected even where QVariant could
        // convert them to a string; the caption then keeps its value.
        if (v.canConvert<QString>() && v.typeId() != QMetaType::QFont && v.typeId() != QMetaType::QImage)
            m_caption = v.toString();
    }
    if (auto b = readBool(bag, "DisplayPicture", false))
        m_displayPicture = *b;

    // A layout without "Enabled" loads a disabled frame; stored layouts rely on this.
    if (auto b = readBool(bag, "Enabled", false)) {
        QWidget::setEnabled(*b);
        if (!*b)
            ApplyColorScheme();
    }

    if (auto b = readBool(bag, "EnableGradient", false))
        m_enableGradient = *b;
    if (auto b = readBool(bag, "Expanded", true))
        m_expanded = *b;

    {
        // Size and style come from the separate Font* keys and are applied in RenderHeader.
        const QVariant v = bag.read(QStringLiteral("Font"), ambientFont());
        if (v.typeId() == QMetaType::QFont)
            m_headerFont.setFamily(v.value<QFont>().family()); // only the face name is taken
    }

    // The font attributes have no usable default: a missing key keeps the attribute's value.
    if (auto b = readBool(bag, "FontBold", {}))
        m_fontBold = *b;
    if (auto b = readBool(bag, "FontItalic", {}))
        m_fontItalic = *b;
    // A missing or non-numeric size keeps m_fontSize.
    if (auto n = toNumber(bag.read(QStringLiteral("FontSize"))))
        m_fontSize = *n;
    if (auto b = readBool(bag, "FontStrikeThru", {}))
        m_fontStrikethru = *b;
    if (auto b = readBool(bag, "FontUnderline", {}))
        m_fontUnderline = *b;

    if (auto c = readColor(bag, "ForeColor", kWhite))
        m_foreColor = *c;
    if (auto b = readBool(bag, "FramePinned", false))
        m_framePinned = *b;
    if (auto c = readColor(bag, "GradientBottom", kDefGradientBottom))
        m_gradientBottom = *c;
    if (auto c = readColor(bag, "GradientTop", kWhite))
        m_gradientTop = *c;
    if (auto c = readColor(bag, "HeaderGradientBottom", kDefHeaderGradientBottom))
        m_headerGradientBottom = *c;
    if (auto c = readColor(bag, "HeaderGradientTop", kDefHeaderGradientTop))
        m_headerGradientTop = *c;

    {
        const QVariant v = bag.read(QStringLiteral("Picture"));
        // A missing Picture key clears the picture; a value of another type keeps the current one.
        if (!v.isValid())
            m_picture = QImage();
        else if (v.typeId() == QMetaType::QImage)
            m_picture = v.value<QImage>();
    }

    // The cached body gradient is dropped so the next paint rebuilds it with the loaded colours
    // and size.
    m_bodyGradientValid = false;
    m_bodyPicture = QImage();
    LayoutFrame();
    update();
}

void FrameProwlex::SaveFrame(PropertyBag& bag) const
{
    // Each default here matches the default LoadFrame reads for that key, so a saved and reloaded
    // frame keeps its values.
    bag.write(QStringLiteral("BackColor"), colorValue(m_backColor), colorValue(kButtonFace));
    bag.write(QStringLiteral("BorderColor"), colorValue(m_borderColor), colorValue(kDefBorderColor));
    bag.write(QStringLiteral("Button"), m_button, false);
    bag.write(QStringLiteral("ButtonColor"), colorValue(m_buttonColor), colorValue(kDefButtonColor));
    bag.write(QStringLiteral("ButtonHighlightColor"), colorValue(m_buttonHighlightColor), colorValue(kWhite));
    bag.write(QStringLiteral("ButtonPin"), m_buttonPin, false);
    bag.write(QStringLiteral("ColorScheme"), qint32(m_colorScheme), qint32(1));
    bag.write(QStringLiteral("Caption"), m_caption, objectName());
    bag.write(QStringLiteral("DisplayPicture"), m_displayPicture, false);
    bag.write(QStringLiteral("Enabled"), frameEnabled(), false);
    bag.write(QStringLiteral("EnableGradient"), m_enableGradient, false);
    bag.write(QStringLiteral("Expanded"), m_expanded, true);
    // The font and its attributes are always written.
    bag.write(QStringLiteral("Font"), m_headerFont);
    // The attributes are taken from the header font, not from the m_font* fields, so they reflect
    // what was last rendered.
    bag.write(QStringLiteral("FontBold"), m_headerFont.bold());
    bag.write(QStringLiteral("ForeColor"), colorValue(m_foreColor), colorValue(kWhite));
    bag.write(QStringLiteral("FontItalic"), m_headerFont.italic());
    bag.write(QStringLiteral("FontSize"), float(m_headerFont.pointSizeF()));
    bag.write(QStringLiteral("FontStrikethru"), m_headerFont.strikeOut());
    bag.write(QStringLiteral("FontUnderline"), m_headerFont.underline());
    bag.write(QStringLiteral("FramePinned"), m_framePinned, false);
    bag.write(QStringLiteral("GradientBottom"), colorValue(m_gradientBottom), colorValue(kDefGradientBottom));
    bag.write(QStringLiteral("GradientTop"), colorValue(m_gradientTop), colorValue(kWhite));
    bag.write(QStringLiteral("HeaderGradientBottom"), colorValue(m_headerGradientBottom),
              colorValue(kDefHeaderGradientBottom));
    bag.write(QStringLiteral("HeaderGradientTop"), colorValue(m_headerGradientTop),
              colorValue(kDefHeaderGradientTop));
    bag.write(QStringLiteral("Picture"), m_picture, QImage());
}

// --- Layout and painting ----------------------------------------------------------------------

void FrameProwlex::invalidateHeader() { m_headerValid = false; }

// After this, paintBody builds a new gradient on the next paint if the gradient is enabled.
void FrameProwlex::dropBodyGradient()
{
    m_bodyGradientValid = false;
    m_bodyPicture = QImage();
}

// Repaints the body; the header is rendered again as well, so that a changed colour, caption or
// glyph switch shows at once.
void FrameProwlex::repaintFrame()
{
    // The header is rendered at once rather than on its next paint, so a property change shows
    // immediately.
    invalidateHeader();
    RenderHeader();
    update();
}

void FrameProwlex::LayoutFrame()
{
    CreateChildControls();
    // The header sits at (1,1), inside the one-pixel border, two pixels narrower than the frame;
    // its height is HeaderHeight twips cut to whole pixels by integer division.
    m_header->setGeometry(1, 1, qMax(0, width() - 2), HeaderHeight / kTpp);
    m_header->raise();
    invalidateHeader();
    RenderHeader();
    if (m_enableGradient)
        m_bodyGradientValid = false;
    const int h = heightTwips();
    // Any height other than the collapsed one is remembered as the expanded height; HeaderClick
    // and setExpanded restore it.
    if (h != CollapsedHeight)
        m_expandedHeight = h;
}

void FrameProwlex::resizeEvent(QResizeEvent*) { LayoutFrame(); }

void FrameProwlex::childEvent(QChildEvent* e)
{
    QWidget::childEvent(e);
    // A widget added after the header (Qt stacks it on top) or placed by a layout must never cover
    // the header: the header goes back to the front. A layout on the frame never manages the header,
    // so it keeps its place at the top whatever the layout does with the contained controls.
    if (m_header && e->child() != m_header && e->child()->isWidgetType() &&
        (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished))
        m_header->raise();
}

void FrameProwlex::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBody(p);
}

void FrameProwlex::paintBody(QPainter& p)
{
    CreateChildControls();
    // Clear to the background colour; the background picture (body gradient) stays.
    p.fillRect(rect(), drawColor(m_backColor));
    // The gradient picture is built only on demand and kept until dropBodyGradient or a layout
    // change invalidates it; a disabled gradient is never rebuilt here.
    if (m_enableGradient && !m_bodyGradientValid) {
        m_bodyGradientValid = true;
        m_bodyPicture = kv::kit::makeGradientPicture(px(widthTwips()), px(heightTwips()), false,
                                                     plainRgb(m_gradientTop), plainRgb(m_gradientBottom),
                                                     int(kv::kit::GradientMode::Rgb));
    }
    if (!m_bodyPicture.isNull())
        p.drawImage(0, 0, m_bodyPicture);

    const int w = widthTwips();
    const int h = heightTwips();
    const QColor border = drawColor(m_borderColor);
    lineTwips(p, 0, 0, w, 0, border);
    // The bottom and right edges are drawn one pixel (kTpp twips) in from the far edge, so they
    // stay inside the widget.
    lineTwips(p, 0, h - kTpp, w, h - kTpp, border);
    lineTwips(p, 0, 0, 0, h, border);
    lineTwips(p, w - kTpp, 0, w - kTpp, h, border);

    // Painting the body also brings the header image up to date if anything invalidated it.
    RenderHeader();
}

void FrameProwlex::RenderHeader()
{
    // Nothing is drawn while the header is valid or before CreateChildControls has run.
    if (m_headerValid || !m_header)
        return;

    const int wh = m_header->width() * kTpp;
    const int hh = m_header->height() * kTpp;
    QImage img = kv::kit::makeGradientPicture(px(wh), px(hh), false, plainRgb(m_headerGradientTop),
                                              plainRgb(m_headerGradientBottom), int(kv::kit::GradientMode::Rgb));

    // The stored attributes go back onto the header font on every render.
    m_headerFont.setBold(m_fontBold);
    m_headerFont.setItalic(m_fontItalic);
    // A size of zero is reset to 8 for later renders. Zero and negative sizes leave the font's
    // current size as it is.
    if (m_fontSize == 0)
        m_fontSize = 8; // this render keeps the font's current size
    else if (m_fontSize > 0)
        m_headerFont.setPointSizeF(m_fontSize);
    m_headerFont.setStrikeOut(m_fontStrikethru);
    m_headerFont.setUnderline(m_fontUnderline);

    if (!img.isNull()) {
        QPainter p(&img);
        // Text starts 75 twips in. With the picture shown, it starts after the picture's width
        // converted to twips; a null picture has width 0, so the offset stays 75.
        int textX = 75;
        if (m_displayPicture) {
            textX = m_picture.width() * kTpp + 75;
            if (!m_picture.isNull())
                p.drawImage(px(15), px(15), m_picture);
        }
        p.setFont(m_headerFont);
        const QFontMetrics fm(m_headerFont, &img);
        const int textHeight = fm.height() * kTpp;
        // The caption is centred vertically: for a header 450 twips high and text 300 twips high,
        // textY is 75, and the baseline lies one ascent below that point.
        const double textY = double(hh - textHeight) / 2.0;
        p.setPen(drawColor(m_foreColor));
        p.drawText(QPoint(px(textX), px(textY) + fm.ascent()), m_caption);

        if (m_buttonPin) {
            const QColor c = drawColor(m_pinZoneHot ? m_hoverColor : m_buttonColor);
            // x values are measured leftward from the header's right edge. Without the chevron
            // button the pin moves 180 twips to the right, into the chevron's place.
            const int o = m_button ? 0 : 180; // no chevron: the pin sits further right
            auto l = [&](int x1, int y1, int x2, int y2) { lineTwips(p, wh - x1 + o, y1, wh - x2 + o, y2, c); };
            // Two glyph shapes: one for the pinned state, one for the unpinned.
            if (m_framePinned) {
                l(390, 75, 330, 75);
                l(390, 75, 390, 150);
                l(345, 75, 345, 150);
                l(330, 75, 330, 150);
                l(415, 150, 280, 150);
                l(360, 150, 360, 210);
            } else {
                l(435, 135, 390, 135);
                l(390, 90, 390, 195);
                l(390, 105, 315, 105);
                l(390, 155, 315, 155);
                l(390, 170, 315, 170);
                l(315, 105, 315, 180);
            }
        }

        if (m_button) {
            const QColor c = drawColor(m_expandZoneHot ? m_hoverColor : m_buttonColor);
            // The chevrons point by the actual height against the remembered expanded height, not
            // by m_expanded.
            const bool expandedLook = heightTwips() == m_expandedHeight;
            auto seg = [&](int y, int x1, int x2) { lineTwips(p, wh - x1, y, wh - x2, y, c); };
            // Two stacked chevrons start at 75 and 135 twips. Each has four 15-twip rows:
            // narrowest at the top when expanded, narrowest at the bottom when collapsed.
            for (const int y0 : {75, 135}) {
                if (expandedLook) {
                    seg(y0, 195, 180);
                    seg(y0 + 15, 210, 165);
                    seg(y0 + 30, 225, 195);
                    seg(y0 + 30, 180, 150);
                    seg(y0 + 45, 240, 210);
                    seg(y0 + 45, 165, 135);
                } else {
                    seg(y0, 240, 210);
                    seg(y0, 165, 135);
                    seg(y0 + 15, 225, 195);
                    seg(y0 + 15, 180, 150);
                    seg(y0 + 30, 210, 165);
                    seg(y0 + 45, 195, 180);
                }
            }
        }

        lineTwips(p, 0, hh - 30, wh, hh - 30, drawColor(m_backColor));
    }

    m_header->image = img;
    m_header->raise();
    m_header->update();
    // Marked valid only after the image is stored, so later paints reuse it until the next
    // invalidateHeader.
    m_headerValid = true;
}

// --- Header input -----------------------------------------------------------------------------

void FrameProwlex::HeaderMouseMove(int x)
{
    const int wh = m_header->width() * kTpp;
    // The pin zone runs from 450 to 300 twips left of the header's right edge; everything else
    // counts as the expand zone.
    const bool inPin = x >= wh - 450 && x <= wh - 300;
    // If the expand zone is already hot and the cursor is still outside the pin zone, nothing
    // changes, so the header is not rendered again on every move.
    if (m_expandZoneHot && !inPin)
        return;
    if (m_button) {
        m_expandZoneHot = !inPin;
        m_pinZoneHot = inPin;
    } else {
        // Without the chevron button, the pin zone counts as hot wherever the cursor is on the
        // header.
        m_expandZoneHot = false;
        m_pinZoneHot = true;
    }
    if (!m_hoverTimer->isActive())
        m_hoverTimer->start();
    invalidateHeader();
    RenderHeader();
}

void FrameProwlex::HoverPoll()
{
    if (!m_header)
        return;
    // The highlight colour applies only while the cursor is directly over the header widget. The
    // header is rendered only when the colour actually changes, not on every tick.
    const bool over = QApplication::widgetAt(QCursor::pos()) == m_header;
    const OleColor wanted = over ? m_buttonHighlightColor : m_buttonColor;
    if (m_hoverColor != wanted) {
        m_hoverColor = wanted;
        invalidateHeader();
        RenderHeader();
    }
}

void FrameProwlex::setHeightTwips(int twips)
{
    // The height is set in twips, converted to pixels; the width stays.
    resize(width(), px(twips));
    // A hidden widget gets its resize event only when shown; lay out now all the same.
    if (!isVisible())
        LayoutFrame();
}

void FrameProwlex::HeaderClick()
{
    // The expand zone wins over the pin zone. A pinned frame keeps its height, but the header is
    // still rendered again.
    if (m_expandZoneHot && m_button) {
        if (!m_framePinned) {
            if (heightTwips() == m_expandedHeight) {
                setHeightTwips(CollapsedHeight);
                m_expanded = false;
            } else if (m_expandedHeight > 0) {
                // Without a remembered height there is nothing to expand to: the height stays.
                setHeightTwips(m_expandedHeight);
                m_expanded = true;
            }
        }
        invalidateHeader();
        RenderHeader();
    } else if (m_pinZoneHot && m_buttonPin) {
        m_framePinned = !m_framePinned;
        invalidateHeader();
        RenderHeader();
    }
    // Expanded is notified and Click emitted on every header click, including pin toggles and
    // clicks on no active zone.
    notify("Expanded");
    emit Click();
}

// --- Body input -------------------------------------------------------------------------------

namespace {

short shiftState(Qt::KeyboardModifiers m)
{
    // Bits: Shift 1, Ctrl 2, Alt 4; any other modifier adds nothing.
    short s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

short buttonCode(Qt::MouseButtons b)
{
    // Bits: left 1, right 2, middle 4; for example, left plus right gives 3.
    short s = 0;
    if (b & Qt::LeftButton)
        s |= 1;
    if (b & Qt::RightButton)
        s |= 2;
    if (b & Qt::MiddleButton)
        s |= 4;
    return s;
}

} // namespace

void FrameProwlex::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_bodyPressed = true;
        m_bodyAfterDoubleClick = false;
    }
    const QPointF p = e->position();
    // The position is reported in twips as floats. e->button() names only the button that changed.
    emit MouseDown(buttonCode(e->button()), shiftState(e->modifiers()), float(p.x() * kTpp), float(p.y() * kTpp));
}

void FrameProwlex::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_bodyPressed = false;
        m_bodyAfterDoubleClick = true;
    }
    emit DblClick();
}

void FrameProwlex::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit MouseUp(buttonCode(e->button()), shiftState(e->modifiers()), float(p.x() * kTpp), float(p.y() * kTpp));
    // Click follows MouseUp only for a left press that began on the body, had no double click in
    // between, and was released inside the frame.
    const bool click = e->button() == Qt::LeftButton && m_bodyPressed && !m_bodyAfterDoubleClick &&
                       rect().contains(p.toPoint());
    if (e->button() == Qt::LeftButton) {
        m_bodyPressed = false;
        m_bodyAfterDoubleClick = false;
    }
    if (click)
        emit Click();
}

void FrameProwlex::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // buttons() reports every button held during the move, unlike the single button of press and
    // release.
    emit MouseMove(buttonCode(e->buttons()), shiftState(e->modifiers()), float(p.x() * kTpp), float(p.y() * kTpp));
}

// --- Property setters -------------------------------------------------------------------------

void FrameProwlex::setBackColor(OleColor c)
{
    // The setters below store the value, report it through notify and then redraw; the redraw
    // happens after the notification.
    m_backColor = c;
    notify("BackColor");
    repaintFrame();
}

void FrameProwlex::setBorderColor(OleColor c)
{
    m_borderColor = c;
    notify("BorderColor");
    repaintFrame();
}

void FrameProwlex::setButton(bool on)
{
    m_button = on;
    notify("Button");
    repaintFrame();
}

void FrameProwlex::setButtonColor(OleColor c)
{
    m_buttonColor = c;
    notify("ButtonColor");
    repaintFrame();
}

void FrameProwlex::setButtonHighlightColor(OleColor c)
{
    m_buttonHighlightColor = c;
    notify("ButtonHighlightColor");
    repaintFrame();
}

void FrameProwlex::setButtonPin(bool on)
{
    m_buttonPin = on;
    notify("ButtonPin");
    repaintFrame();
}

void FrameProwlex::setCaption(const QString& text)
{
    m_caption = text;
    notify("Caption");
    // Screen readers are told of a new name only when the caption is what supplies the name.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    repaintFrame();
}

void FrameProwlex::setColorScheme(xFrameStyles scheme)
{
    // Applying the scheme replaces every custom colour with the scheme's palette, and the body
    // gradient is rebuilt in the new colours.
    m_colorScheme = scheme;
    ApplyColorScheme();
    if (m_enableGradient)
        dropBodyGradient();
    repaintFrame();
    notify("ColorScheme");
}

void FrameProwlex::setDisplayPicture(bool on)
{
    m_displayPicture = on;
    notify("DisplayPicture");
    LayoutFrame();
}

// WA_ForceDisabled is set only when setEnabled(false) is called on this widget itself, so a frame
// disabled only through its parent still counts as enabled.
bool FrameProwlex::frameEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void FrameProwlex::setFrameEnabled(bool on)
{
    QWidget::setEnabled(on);
    notify("Enabled");
    // Every contained control follows (the header box is the frame's own part, not contained).
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != m_header)
            w->setEnabled(on);
    }
    // Switching the palette here gives a disabled frame the grey disabled colours and gives a
    // re-enabled frame its scheme's colours back.
    ApplyColorScheme();
    if (m_enableGradient)
        dropBodyGradient();
    repaintFrame();
}

void FrameProwlex::setEnableGradient(bool on)
{
    m_enableGradient = on;
    notify("EnableGradient");
    if (!on)
        dropBodyGradient();
    else
        m_bodyGradientValid = false;
    ApplyColorScheme();
    repaintFrame();
}

void FrameProwlex::setExpanded(bool on)
{
    m_expanded = on;
    notify("Expanded");
    // A pinned frame keeps its height while m_expanded still changes. Expanding without a
    // remembered height leaves the height unchanged.
    if (!m_framePinned) {
        if (!on)
            setHeightTwips(CollapsedHeight);
        else if (m_expandedHeight > 0)
            setHeightTwips(m_expandedHeight);
    }
    invalidateHeader();
    RenderHeader();
}

void FrameProwlex::setHeaderFont(const QFont& font)
{
    CreateChildControls();
    m_headerFont = font;
    // The attributes are copied into the fields RenderHeader reapplies, so they survive each
    // render. A font set in pixels has pointSizeF -1, which leaves the size untouched when
    // rendered.
    m_fontBold = font.bold();
    m_fontItalic = font.italic();
    m_fontSize = font.pointSizeF();
    m_fontStrikethru = font.strikeOut();
    m_fontUnderline = font.underline();
    LayoutFrame();
    notify("Font");
}

void FrameProwlex::setForeColor(OleColor c)
{
    m_foreColor = c;
    notify("ForeColor");
    invalidateHeader();
    RenderHeader();
}

void FrameProwlex::setFramePinned(bool on)
{
    m_framePinned = on;
    notify("FramePinned");
    repaintFrame();
}

void FrameProwlex::setGradientBottom(OleColor c)
{
    m_gradientBottom = c;
    notify("GradientBottom");
    if (m_enableGradient)
        dropBodyGradient();
    repaintFrame();
}

void FrameProwlex::setGradientTop(OleColor c)
{
    m_gradientTop = c;
    notify("GradientTop");
    if (m_enableGradient)
        dropBodyGradient();
    repaintFrame();
}

void FrameProwlex::setHeaderGradientBottom(OleColor c)
{
    m_headerGradientBottom = c;
    notify("HeaderGradientBottom");
    invalidateHeader();
    RenderHeader();
}

void FrameProwlex::setHeaderGradientTop(OleColor c)
{
    m_headerGradientTop = c;
    notify("HeaderGradientTop");
    invalidateHeader();
    RenderHeader();
}

void FrameProwlex::setPicture(const QImage& picture)
{
    CreateChildControls();
    m_picture = picture;
    notify("Picture");
    // Setting a picture also turns on its display; LayoutFrame then re-renders the header with the
    // caption moved right of the picture.
    m_displayPicture = true;
    LayoutFrame();
}
