// Interface, properties, stored layouts and colour schemes of the button.
#include "buttonimpl.h"
#include "faces.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

using namespace kv::kit;

namespace {

// OLE values that name system colours (the button face, the button text and the tooltip
// background), built with kSystemColorFlag. They are the defaults that load, save and the colour
// schemes share.
constexpr quint32 kSysBtnFace = kSystemColorFlag | COLOR_BTNFACE;
constexpr quint32 kSysBtnText = kSystemColorFlag | COLOR_BTNTEXT;
constexpr quint32 kSysInfoBk = kSystemColorFlag | COLOR_INFOBK;

// A colour as stored: the 32-bit OLE value as a signed 32-bit number.
qint32 storedColor(qint64 c) { return qint32(quint32(c)); }

// Returns the current colour for a system-colour OLE value. When resolveOleColor answers with a
// negative number, the OLE value itself is returned unchanged, so a default can still be formed.
quint32 resolvedOrRaw(quint32 ole)
{
    const qint64 c = resolveOleColor(ole);
    return c < 0 ? ole : quint32(c);
}

// Reading stored values with their conversions. A value that cannot be converted stops the load.
struct Reader {
    // The bag is held by reference, so a Reader must not outlive the bag it reads from.
    const PropertyBag& bag;
    // May be null. A failure then only clears ok, and no message is written.
    QString* error;
    // Once false, every reader returns its default without touching the bag. The first failure's
    // message is kept, and every key after it takes its default.
    bool ok = true;

    // Writes the message only on the first failure, while ok is still true, so a later failing key
    // cannot overwrite the name of the first one.
    void fail(const QString& key)
    {
        if (ok && error)
            *error = QStringLiteral("Invalid stored value for \"%1\"").arg(key);
        ok = false;
    }
    // A stored bool maps to -1 for true and 0 for false. An integer or integer text is taken as
    // is. Other text is tried as a double and passed through roundHalfEven. Anything that is
    // neither fails the load. For example, "12" gives 12, true gives -1 and "abc" fails and
    // returns def.
    qint64 number(const QString& key, qint64 def)
    {
        if (!ok)
            return def;
        const QVariant v = bag.read(key, def);
        bool good = false;
        const qint64 n = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toLongLong(&good);
        // For a Bool, good stays false but n is already set, so the bool case must be excluded
        // from this fallback.
        if (v.typeId() != QMetaType::Bool && !good) {
            const double d = v.toDouble(&good);
            if (!good) {
                fail(key);
                return def;
            }
            return qint64(roundHalfEven(d));
        }
        return n;
    }
    // Numbers count before text, so "0" reads false and "-1" or "2" read true. Text is trimmed and
    // compared in lower case, so " True " is accepted. Any other text fails.
    bool boolean(const QString& key, bool def)
    {
        if (!ok)
            return def;
        const QVariant v = bag.read(key, def);
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        bool good = false;
        const double d = v.toDouble(&good);
        if (good)
            return d != 0;
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
        fail(key);
        return def;
    }
    // The default goes in as its signed stored form, and the result is cast back to the 32-bit
    // pattern. A stored -2147483633, for example, comes back as 0x8000000F.
    quint32 color(const QString& key, quint32 def) { return quint32(number(key, storedColor(def))); }
    QString text(const QString& key, const QString& def)
    {
        if (!ok)
            return def;
        const QVariant v = bag.read(key, def);
        // Images and fonts are rejected explicitly, even where QVariant could turn them into text.
        if (!v.canConvert<QString>() || v.typeId() == QMetaType::QImage || v.typeId() == QMetaType::QFont) {
            fail(key);
            return def;
        }
        return v.toString();
    }
    // A missing or null entry gives a null image without failing. A QImage is used directly. A
    // byte array is decoded with loadFromData. Anything else, or bytes that do not decode, fails
    // the load.
    QImage picture(const QString& key)
    {
        if (!ok)
            return {};
        const QVariant v = bag.read(key);
        if (!v.isValid() || v.isNull())
            return {};
        if (v.typeId() == QMetaType::QImage)
            return v.value<QImage>();
        if (v.typeId() == QMetaType::QByteArray) {
            QImage img;
            if (img.loadFromData(v.toByteArray()))
                return img;
        }
        fail(key);
        return {};
    }
};

} // namespace

// KV_BUTTON_STR turns the KV_BUTTON_CLASS macro into text, so each build of the class reports its
// own name.
QString Button::className() { return QStringLiteral(KV_BUTTON_STR(KV_BUTTON_CLASS)); }

// One caption default serves loading and saving, so that a stored layout always reads back as it
// was written.
QString Button::defaultCaption() { return className(); }

// The surface clear colour starts as the system face value, before any properties are loaded.
Button::KV_BUTTON_CLASS(QWidget* parent) : QWidget(parent), m_SurfaceBackColor(kSysBtnFace)
{
    // Installs the accessibility factory. InstallAccessibility does this once for the whole
    // program, however many buttons are created.
    InstallAccessibility();
    // Declares that paintEvent covers every pixel, so Qt skips erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers mouse moves with no button held, which hover states need.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The smallest size is 220 twips (15 pixels) either way.
    setMinimumSize(15, 15);
    // Every reader gets nothing from an empty bag, so each property takes its load default.
    loadProperties(PropertyBag{});
}

Button::~KV_BUTTON_CLASS()
{
    // Gives back the space grab and the attached menu before the widget goes away.
    ReleaseSpaceGrab();
    UnsetPopupMenu();
    // m_HostWindow is a QPointer, so it is null when the host window has already been deleted.
    if (m_HostWindow)
        m_HostWindow->removeEventFilter(this);
}

// m_Loading stays true while the fields are assigned, so NotifyAccessible raises no events during
// the load. Keys are read in this fixed order. After a failure, the keys read earlier keep their
// stored values and every later field gets its default.
bool Button::loadProperties(const PropertyBag& bag, QString* error)
{
    Reader rd{bag, error};
    m_Loading = true;
    m_ButtonStyle = enumButtonStlyes(rd.number("ButtonStyle", eFlat));
    m_ShowFocusRect = rd.boolean("ShowFocusRect", false);
    // The font is read only while no earlier key has failed. A missing font gives a default QFont.
    // A string is parsed with QFont::fromString, and a string that does not parse fails the load.
    if (rd.ok) {
        const QVariant f = bag.read("Font");
        if (!f.isValid())
            setFont(QFont());  // inherit the host's font
        else if (f.typeId() == QMetaType::QFont)
            setFont(f.value<QFont>());
        else if (f.typeId() == QMetaType::QString) {
            QFont font;
            if (font.fromString(f.toString()))
                setFont(font);
            else
                rd.fail("Font");
        } else
            rd.fail("Font");
    }
    // These defaults are built the same way saveProperties builds its defaults. A colour equal to
    // its default is therefore omitted on save and read back unchanged.
    m_BackColor = rd.color("BackColor", resolvedOrRaw(kSysBtnFace));
    m_Enabled = rd.boolean("Enabled", true);
    m_Caption = rd.text("Caption", defaultCaption());
    m_Value = rd.boolean("Value", false);
    m_MousePointer = short(rd.number("MousePointer", 0));
    m_HandPointer = rd.boolean("HandPointer", false);
    m_MouseIcon = rd.picture("MouseIcon");
    m_PictureNormal = rd.picture("PictureNormal");
    m_PictureHot = rd.picture("PictureHot");
    m_PictureDown = rd.picture("PictureDown");
    m_PictureShadow = rd.boolean("PictureShadow", false);
    m_PictureOpacity = uchar(rd.number("PictureOpacity", 255));
    m_PictureOpacityOnOver = uchar(rd.number("PictureOpacityOnOver", 255));
    m_DisabledPictureMode = enumDisabledPicMode(rd.number("DisabledPictureMode", edpBlended));
    m_PicturePushOnHover = rd.boolean("PicturePushOnHover", false);
    m_PictureEffectOnOver = enumPicEffect(rd.number("PictureEffectOnOver", epeLighter));
    m_PictureEffectOnDown = enumPicEffect(rd.number("PictureEffectOnDown", epeDarker));
    m_MaskColor = rd.color("MaskColor", 0xE0E0E0);
    m_UseMaskColor = rd.boolean("UseMaskColor", true);
    m_CaptionEffects = enumCaptionEffects(rd.number("CaptionEffects", eseNone));
    m_Mode = enumButtonModes(rd.number("Mode", ebmCommandButton));
    m_PictureAlign = enumPictureAlign(rd.number("PictureAlign", epLeftOfCaption));
    m_CaptionAlign = enumCaptionAlign(rd.number("CaptionAlign", ecCenterAlign));
    m_ForeColor = rd.color("ForeColor", resolvedOrRaw(kSysBtnText));
    m_ForeColorHover = rd.color("ForeColorHover", resolvedOrRaw(kSysBtnText));
    m_DropDownSeparator = rd.boolean("DropDownSeparator", false);
    m_TooltipTitle = rd.text("TooltipTitle", QString());
    m_ToolTip = rd.text("ToolTip", QString());
    m_ToolTipIcon = enumIconType(rd.number("TooltipIcon", TTNoIcon));
    m_ToolTipType = enumTooltipStyle(rd.number("TooltipType", TooltipStandard));
    m_TooltipBackColor = rd.color("TooltipBackColor", resolvedOrRaw(kSysInfoBk));
    m_RightToLeft = rd.boolean("RightToLeft", false);
    m_DropDownSymbol = enumSymbol(rd.number("DropDownSymbol", ebsNone));
    m_ColorScheme = enumXPThemeColors(rd.number("ColorScheme", ecsBlue));
    // A failed load returns before the enabled state, size, cursor, region, repaint and host watch
    // are applied.
    if (!rd.ok) {
        m_Loading = false;
        return false;
    }
    // The access key is taken from the caption before RefreshSize. m_Loading is cleared only after
    // the cursor is applied and before the region and the repaint.
    setEnabled(m_Enabled);
    SetAccessKeyFromCaption();
    RefreshSize();
    ApplyCursor();
    m_Loading = false;
    SetButtonRegion();
    PaintButton();
    WatchHostWindow();
    return true;
}

void Button::saveProperties(PropertyBag& bag) const
{
    // The font default is the parent's font, or the application font when there is no parent. A
    // font equal to it is not stored, and loading a missing font gives a default QFont.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    const qint32 face = storedColor(resolvedOrRaw(kSysBtnFace));
    const qint32 btnText = storedColor(resolvedOrRaw(kSysBtnText));
    // The helpers fix the stored types: colours go in as signed 32-bit values, enums and small
    // numbers as int, and flags as bool.
    const auto col = [&](const char* key, quint32 v, qint32 def) { bag.write(key, storedColor(v), def); };
    const auto num = [&](const char* key, int v, int def) { bag.write(key, v, def); };
    const auto flag = [&](const char* key, bool v, bool def) { bag.write(key, v, def); };
    // A null image is the default, so only pictures that are set are written.
    const auto pic = [&](const char* key, const QImage& v) { bag.write(key, v, QImage()); };
    num("ButtonStyle", m_ButtonStyle, eFlat);
    flag("ShowFocusRect", m_ShowFocusRect, false);
    flag("Enabled", m_Enabled, true);
    bag.write("Font", font(), ambient);
    col("BackColor", m_BackColor, face);
    bag.write("Caption", m_Caption, defaultCaption());
    col("ForeColor", m_ForeColor, btnText);
    col("ForeColorHover", m_ForeColorHover, btnText);
    num("Mode", m_Mode, ebmCommandButton);
    flag("Value", m_Value, false);
    num("MousePointer", m_MousePointer, 0);
    flag("HandPointer", m_HandPointer, false);
    pic("MouseIcon", m_MouseIcon);
    pic("PictureNormal", m_PictureNormal);
    pic("PictureHot", m_PictureHot);
    pic("PictureDown", m_PictureDown);
    num("PictureAlign", m_PictureAlign, epLeftOfCaption);
    num("PictureEffectOnOver", m_PictureEffectOnOver, epeLighter);
    num("PictureEffectOnDown", m_PictureEffectOnDown, epeDarker);
    flag("PicturePushOnHover", m_PicturePushOnHover, false);
    flag("PictureShadow", m_PictureShadow, false);
    num("PictureOpacity", m_PictureOpacity, 255);
    num("PictureOpacityOnOver", m_PictureOpacityOnOver, 255);
    num("DisabledPictureMode", m_DisabledPictureMode, edpBlended);
    num("CaptionEffects", m_CaptionEffects, eseNone);
    flag("UseMaskColor", m_UseMaskColor, true);
    // Matches the 0xE0E0E0 default that loadProperties uses, so an unchanged mask colour is not
    // stored.
    col("MaskColor", m_MaskColor, qint32(0xE0E0E0));
    num("CaptionAlign", m_CaptionAlign, ecCenterAlign);
    bag.write("ToolTip", m_ToolTip, QString());
    num("TooltipType", m_ToolTipType, TooltipStandard);
    num("TooltipIcon", m_ToolTipIcon, TTNoIcon);
    bag.write("TooltipTitle", m_TooltipTitle, QString());
    col("TooltipBackColor", m_TooltipBackColor, storedColor(resolvedOrRaw(kSysInfoBk)));
    flag("RightToLeft", m_RightToLeft, false);
    num("DropDownSymbol", m_DropDownSymbol, ebsNone);
    flag("DropDownSeparator", m_DropDownSeparator, false);
    num("ColorScheme", m_ColorScheme, ecsBlue);
}

// Builds a fresh bag through saveProperties, so it holds only the keys that differ from their
// defaults.
PropertyBag Button::properties() const
{
    PropertyBag bag;
    saveProperties(bag);
    return bag;
}

void Button::initNewInstance(const QString& displayName)
{
    // m_Loading is held true while the fields change, as in loadProperties, and cleared before the
    // single repaint at the end.
    m_Loading = true;
    m_BackColor = 0;
    m_ForeColorHover = 0;
    m_TooltipBackColor = 0;
    m_PictureEffectOnOver = epeNone;
    m_PictureEffectOnDown = epeNone;
    m_PictureNormal = m_PictureHot = m_PictureDown = m_MouseIcon = QImage();
    m_TooltipTitle.clear();
    m_ToolTip.clear();
    m_ColorScheme = ecsBlue;
    m_ShowFocusRect = true;
    m_Enabled = true;
    setEnabled(true);
    m_ButtonStyle = eWindowsTheme;
    m_Caption = displayName;
    SetAccessKeyFromCaption();
    // Tahoma, drawn in its stand-in face (kv::kit::familiesFor).
    QFont f = font();
    f.setFamilies(kv::kit::familiesFor(QStringLiteral("Tahoma")));
    setFont(f);
    m_PictureOpacity = m_PictureOpacityOnOver = 255;
    m_PictureAlign = epLeftOfCaption;
    m_CaptionAlign = ecCenterAlign;
    m_UseMaskColor = true;
    m_MaskColor = 0xE0E0E0;
    RefreshSize();
    // With eWindowsTheme, neither scheme switch has a case, so BackColor stays 0 and the scheme
    // stays ecsBlue. ApplySchemeColors still sets ForeColor to the resolved button text and
    // recomputes ShowFocusRect from the style.
    SetDefaultColorScheme();
    ApplySchemeColors();
    m_Loading = false;
    PaintButton();
}

// ---- Colour schemes ---------------------------------------------------------------------------

void Button::SetDefaultColorScheme()
{
    // Styles without a case here (eOffice2003, e3DHover, eFlatHover, eWindowsTheme) keep whatever
    // scheme is already set.
    switch (m_ButtonStyle) {
    case eStandard: case eFlat: case eWindowsXP: case eOfficeXP: case eXPToolbar: case eVistaToolbar:
    case eOutlook2007: case eGelButton:
        m_ColorScheme = ecsBlue;
        break;
    case eVistaAero: case eInstallShield:
        m_ColorScheme = ecsSilver;
        break;
    default:
        break;
    }
}

void Button::ApplySchemeColors()
{
    // Under ecsCustom, none of the cases match, so a BackColor the user chose survives a style or
    // scheme change.
    const auto pick = [&](qint64 blue, qint64 olive, qint64 silver) {
        switch (m_ColorScheme) {
        case ecsBlue: m_BackColor = quint32(blue); break;
        case ecsOliveGreen: m_BackColor = quint32(olive); break;
        case ecsSilver: m_BackColor = quint32(silver); break;
        default: break;  // custom: kept
        }
    };
    switch (m_ButtonStyle) {
    // Plain styles ignore the scheme and always take the system face colour.
    case eStandard: case eFlat: case eOfficeXP: case eXPToolbar: case eVistaToolbar: case e3DHover: case eFlatHover:
        m_BackColor = resolvedOrRaw(kSysBtnFace);
        break;
    case eWindowsXP: pick(0xE7EBEC, 0xDBEEF3, 0xFCF1F0); break;
    case eVistaAero: pick(0xFDECE0, 0xDEEDE8, shiftColor(0xD4D4D4, 0.06f)); break;
    case eOffice2003: pick(0xFCE1CA, 0xBAD6D4, shiftColor(0xBA9EA0, 0.15f)); break;
    case eOutlook2007: case eGelButton: pick(0xFFD1AD, 0xBAD6D4, 0xE3DFE0); break;
    case eInstallShield: pick(0xFFD1AD, 0xBAD6D4, 0xE1D6D5); break;
    default: break;
    }
    m_ForeColor = resolvedOrRaw(kSysBtnText);
    // Recomputed on every call, so a style or scheme change overrides an earlier setShowFocusRect.
    m_ShowFocusRect = m_ButtonStyle == eStandard || m_ButtonStyle == eFlat || m_ButtonStyle == eInstallShield;
    // Only eOfficeXP switches push-on-hover on. The other styles leave it as it was.
    if (m_ButtonStyle == eOfficeXP)
        m_PicturePushOnHover = true;
}

// ---- Properties -------------------------------------------------------------------------------

#define KV_SIMPLE_SETTER(Name, Type)                                                                 \
    void Button::set##Name(Type v)                                                                   \
    {                                                                                                \
        m_##Name = v;                                                                                \
        PaintButton();                                                                               \
        notify(#Name);                                                                               \
    }

// Each generated setter stores the value, repaints and reports the member's name (for example
// "CaptionAlign"). None of them checks the value or raises accessibility events.
KV_SIMPLE_SETTER(CaptionAlign, enumCaptionAlign)
KV_SIMPLE_SETTER(DropDownSymbol, enumSymbol)
KV_SIMPLE_SETTER(DropDownSeparator, bool)
KV_SIMPLE_SETTER(DisabledPictureMode, enumDisabledPicMode)
KV_SIMPLE_SETTER(ForeColor, quint32)
KV_SIMPLE_SETTER(ForeColorHover, quint32)
KV_SIMPLE_SETTER(MaskColor, quint32)
KV_SIMPLE_SETTER(PictureShadow, bool)
KV_SIMPLE_SETTER(PictureEffectOnOver, enumPicEffect)
KV_SIMPLE_SETTER(PictureEffectOnDown, enumPicEffect)
KV_SIMPLE_SETTER(PicturePushOnHover, bool)
KV_SIMPLE_SETTER(PictureOpacity, uchar)
KV_SIMPLE_SETTER(PictureOpacityOnOver, uchar)
KV_SIMPLE_SETTER(RightToLeft, bool)
KV_SIMPLE_SETTER(CaptionEffects, enumCaptionEffects)
KV_SIMPLE_SETTER(TooltipTitle, const QString&)
KV_SIMPLE_SETTER(TooltipBackColor, quint32)
KV_SIMPLE_SETTER(ToolTipType, enumTooltipStyle)
#undef KV_SIMPLE_SETTER

void Button::setToolTipIcon(enumIconType v)
{
    m_ToolTipIcon = v;
    PaintButton();
    notify("ToolTipIcon");
}

void Button::setToolTip(const QString& v)
{
    // Besides DescriptionChanged, NotifyAccessible also raises NameChanged when the button shows
    // no caption, because the tooltip then names it.
    m_ToolTip = v;
    PaintButton();
    notify("ToolTip");
    NotifyAccessible(AccessibleChange::Description);
}

void Button::setBackColor(quint32 v)
{
    // Outside eOfficeXP, a chosen colour switches the scheme to ecsCustom, so later calls to
    // ApplySchemeColors keep it.
    m_BackColor = v;
    if (m_ButtonStyle != eOfficeXP)
        m_ColorScheme = ecsCustom;
    PaintButton();
    notify("BackColor");
}

void Button::setButtonStyle(enumButtonStlyes v)
{
    m_ButtonStyle = v;
    // The new style's scheme is chosen first, then the colours are applied from it, and the region
    // is set before the repaint.
    SetDefaultColorScheme();
    ApplySchemeColors();
    SetButtonRegion();
    PaintButton();
    notify("ButtonStyle");
}

void Button::setColorScheme(enumXPThemeColors v)
{
    m_ColorScheme = v;
    // Even for plain styles, this resets BackColor to the face colour and recomputes ForeColor and
    // ShowFocusRect.
    ApplySchemeColors();
    PaintButton();
    notify("ColorScheme");
}

void Button::setCaption(const QString& v)
{
    m_Caption = v;
    // The access key and the size hint both depend on the caption, so both are refreshed before
    // the repaint.
    SetAccessKeyFromCaption();
    updateGeometry();
    PaintButton();
    notify("Caption");
    NotifyAccessible(AccessibleChange::Name);
}

void Button::setHandPointer(bool v)
{
    m_HandPointer = v;
    // The hand pointer takes the place of any MousePointer value. That change to MousePointer is
    // not reported.
    if (v)
        m_MousePointer = 0;
    ApplyCursor();
    PaintButton();
    notify("HandPointer");
}

void Button::setMousePointer(short v)
{
    m_MousePointer = v;
    ApplyCursor();
    notify("MousePointer");
}

void Button::setMouseIcon(const QImage& v)
{
    m_MouseIcon = v;
    // A custom icon forces pointer 99 and turns the hand pointer off. Clearing the icon returns
    // the pointer to 0. In both cases MousePointer itself is not reported.
    if (!v.isNull()) {
        m_HandPointer = false;
        notify("HandPointer");
        m_MousePointer = 99;
    } else {
        m_MousePointer = 0;
    }
    ApplyCursor();
    notify("MouseIcon");
}

void Button::setMode(enumButtonModes v)
{
    const bool changed = m_Mode != v;
    m_Mode = v;
    // A command button has no checked look, so its state falls back to normal. "Value" is reported
    // on every call, and the Checkable event only when the mode really changes.
    if (v == ebmCommandButton)
        ButtonState = eStateNormal;
    PaintButton();
    notify("Value");
    notify("Mode");
    if (changed)
        NotifyAccessible(AccessibleChange::Checkable);
}

void Button::setPictureNormal(const QImage& v)
{
    m_PictureNormal = v;
    // The size hint includes the picture's size, so layouts must be told of the change.
    updateGeometry();
    if (!v.isNull()) {
        PaintButton();
        notify("PictureNormal");
        return;
    }
    // Clearing the normal picture resets the region and also clears the hot and down pictures.
    SetButtonRegion();
    PaintButton();
    m_PictureHot = QImage();
    m_PictureDown = QImage();
    notify("PictureHot");
    notify("PictureDown");
}

void Button::setPictureHot(const QImage& v)
{
    // With no normal picture, the image fills PictureNormal instead. On a button with no picture,
    // for example, setPictureHot(img) leaves PictureHot null.
    if (m_PictureNormal.isNull()) {
        m_PictureNormal = v;
        notify("PictureNormal");
    } else {
        m_PictureHot = v;
        notify("PictureHot");
    }
    PaintButton();
}

void Button::setPictureDown(const QImage& v)
{
    if (m_PictureNormal.isNull()) {
        m_PictureNormal = v;
        notify("PictureNormal");
    } else {
        m_PictureDown = v;
        notify("PictureDown");
    }
    PaintButton();
}

void Button::setPictureAlign(enumPictureAlign v)
{
    m_PictureAlign = v;
    // The alignment affects only a drawn picture, so the repaint is skipped when there is none.
    if (!m_PictureNormal.isNull())
        PaintButton();
    notify("PictureAlign");
}

void Button::setUseMaskColor(bool v)
{
    m_UseMaskColor = v;
    if (!m_PictureNormal.isNull())
        PaintButton();
    notify("UseMaskColor");
}

void Button::setShowFocusRect(bool v)
{
    // Stored and reported only. No repaint follows.
    m_ShowFocusRect = v;
    notify("ShowFocusRect");
}

void Button::setValue(bool v)
{
    // A command button keeps m_Value unchanged. Only its state is reset and repainted, and nothing
    // is reported.
    if (m_Mode == ebmCommandButton) {
        ButtonState = eStateNormal;
        PaintButton();
        return;
    }
    const bool changed = m_Value != v;
    m_Value = v;
    // Turning a value off drops a checked or pressed look. The Checked event is raised only on a
    // real change.
    if (!v)
        ButtonState = eStateNormal;
    PaintButton();
    notify("Value");
    if (changed)
        NotifyAccessible(AccessibleChange::Checked);
}

void Button::setDisplayAsDefault(bool v)
{
    // Read by the accessible state as defaultButton. It is not a stored property, so it is not
    // reported through propertyChanged.
    DisplayAsDefault = v;
    PaintButton();
}

// ---- Methods ----------------------------------------------------------------------------------

bool Button::OpenWebsite(const QString& sAddress)
{
    // Only absolute web and mail addresses are handed to the desktop: a local path or program name
    // must never be started from here.
    const QUrl url(sAddress.trimmed(), QUrl::StrictMode);
    // Strict parsing refuses malformed text, and relative text has no scheme to check.
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!web && !mail)
        return false;
    // Returns true once the URL is handed over, whatever openUrl itself answers.
    QDesktopServices::openUrl(url);
    return true;
}

void Button::About()
{
    // A modal box parented to the button. exec blocks until the box is closed.
    QMessageBox box(QMessageBox::Information, QStringLiteral("About"),
                    QStringLiteral("%1 owner-drawn button control\nVersion 1.0\n\nKalvesta project").arg(className()),
                    QMessageBox::Ok, this);
    box.exec();
}

QSize Button::sizeHint() const
{
    const QFontMetrics fm(font());
    // Measured as drawn: a single ampersand marks the access key, two show one ampersand.
    int w = m_Caption.isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, m_Caption).width() + 16;
    // For example, a caption 60 pixels wide in a font 13 pixels high, with a 16×16 picture and a
    // drop-down symbol, gives a width of 76 + 24 + 18 = 118. The height is max(23, 23) = 23, then
    // max(23, 24) = 24, so the hint is 118×24.
    int h = std::max(23, fm.height() + 10);
    if (!m_PictureNormal.isNull()) {
        w += m_PictureNormal.width() + 8;
        h = std::max(h, m_PictureNormal.height() + 8);
    }
    if (m_DropDownSymbol != ebsNone)
        w += 18;
    // The width never drops below 23, even with no caption and no picture.
    return {std::max(w, 23), h};
}

// Returning the full hint means layouts never shrink the button below the room its caption and
// picture need.
QSize Button::minimumSizeHint() const { return sizeHint(); }
