// Declaration of the owner-drawn push button. This file has no include guard on purpose: it is
// included once per class name, with KV_BUTTON_CLASS naming the class (TvButton in the control
// library, vrbutton in the program's own build). Include tvbutton.h or vrbutton.h, not this file.
//
// Conventions of the interface:
// - Colours are OLE colours (quint32, red in the low byte; 0x800000nn names a system colour).
// - Pictures are QImage values; an image with an alpha channel is drawn through its alpha, an
//   opaque one with MaskColor as its transparent colour. A null image means "no picture".
// - Every property change that affects the look repaints at once; each change is reported through
//   propertyChanged(name) with the property's name.
// - The events are Qt signals with the event names (Click, DblClick, MouseEnter, ...). Mouse and key
//   arguments follow the classic conventions: Button 1 left, 2 right, 4 middle; Shift 1 Shift,
//   2 Ctrl, 4 Alt; KeyCode is the virtual-key code (13 Enter, 32 Space, 37..40 arrows, 65..90 A-Z).
#ifndef KV_BUTTON_CLASS
#error "KV_BUTTON_CLASS must name the button class"
#endif

#include "olecolor.h"
#include "pixels.h"
#include "propertybag.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kv::button {
class TipWindow;
}

class KV_BUTTON_CLASS : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(enumButtonStlyes ButtonStyle READ ButtonStyle WRITE setButtonStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(enumCaptionAlign CaptionAlign READ CaptionAlign WRITE setCaptionAlign)
    Q_PROPERTY(enumSymbol DropDownSymbol READ DropDownSymbol WRITE setDropDownSymbol)
    Q_PROPERTY(bool DropDownSeparator READ DropDownSeparator WRITE setDropDownSeparator)
    Q_PROPERTY(enumDisabledPicMode DisabledPictureMode READ DisabledPictureMode WRITE setDisabledPictureMode)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 ForeColorHover READ ForeColorHover WRITE setForeColorHover)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(enumButtonModes Mode READ Mode WRITE setMode)
    Q_PROPERTY(QImage MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(short MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QImage PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(QImage PictureHot READ PictureHot WRITE setPictureHot)
    Q_PROPERTY(QImage PictureDown READ PictureDown WRITE setPictureDown)
    Q_PROPERTY(enumPictureAlign PictureAlign READ PictureAlign WRITE setPictureAlign)
    Q_PROPERTY(bool PictureShadow READ PictureShadow WRITE setPictureShadow)
    Q_PROPERTY(enumPicEffect PictureEffectOnOver READ PictureEffectOnOver WRITE setPictureEffectOnOver)
    Q_PROPERTY(enumPicEffect PictureEffectOnDown READ PictureEffectOnDown WRITE setPictureEffectOnDown)
    Q_PROPERTY(bool PicturePushOnHover READ PicturePushOnHover WRITE setPicturePushOnHover)
    Q_PROPERTY(uchar PictureOpacity READ PictureOpacity WRITE setPictureOpacity)
    Q_PROPERTY(uchar PictureOpacityOnOver READ PictureOpacityOnOver WRITE setPictureOpacityOnOver)
    Q_PROPERTY(bool RightToLeft READ RightToLeft WRITE setRightToLeft)
    Q_PROPERTY(enumCaptionEffects CaptionEffects READ CaptionEffects WRITE setCaptionEffects)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString TooltipTitle READ TooltipTitle WRITE setTooltipTitle)
    Q_PROPERTY(QString ToolTip READ ToolTip WRITE setToolTip)
    Q_PROPERTY(quint32 TooltipBackColor READ TooltipBackColor WRITE setTooltipBackColor)
    Q_PROPERTY(enumIconType ToolTipIcon READ ToolTipIcon WRITE setToolTipIcon)
    Q_PROPERTY(enumTooltipStyle ToolTipType READ ToolTipType WRITE setToolTipType)
    Q_PROPERTY(enumXPThemeColors ColorScheme READ ColorScheme WRITE setColorScheme)

public:
    // ---- Enumerations -------------------------------------------------------------------------
    enum enumButtonStlyes {
        eStandard = 0, eFlat = 1, eWindowsXP = 2, eVistaAero = 3, eOfficeXP = 4, eOffice2003 = 5,
        eXPToolbar = 6, eVistaToolbar = 7, eOutlook2007 = 8, eInstallShield = 9, eGelButton = 10,
        e3DHover = 11, eFlatHover = 12, eWindowsTheme = 13
    };
    Q_ENUM(enumButtonStlyes)
    enum enumButtonModes { ebmCommandButton = 0, ebmCheckBox = 1, ebmOptionButton = 2 };
    Q_ENUM(enumButtonModes)
    enum enumButtonStates { eStateNormal = 0, eStateOver = 1, eStateDown = 2 };
    Q_ENUM(enumButtonStates)
    enum enumCaptionAlign { ecLeftAlign = 0, ecCenterAlign = 1, ecRightAlign = 2 };
    Q_ENUM(enumCaptionAlign)
    enum enumPictureAlign {
        epLeftEdge = 0, epLeftOfCaption = 1, epRightEdge = 2, epRightOfCaption = 3, epBackGround = 4,
        epTopEdge = 5, epTopOfCaption = 6, epBottomEdge = 7, epBottomOfCaption = 8
    };
    Q_ENUM(enumPictureAlign)
    enum enumIconType { TTNoIcon = 0, TTIconInfo = 1, TTIconWarning = 2, TTIconError = 3 };
    Q_ENUM(enumIconType)
    enum enumTooltipStyle { TooltipStandard = 0, TooltipBalloon = 1 };
    Q_ENUM(enumTooltipStyle)
    enum enumCaptionEffects { eseNone = 0, eseEmbossed = 1, eseEngraved = 2, eseShadowed = 3, eseOutline = 4, eseCover = 5 };
    Q_ENUM(enumCaptionEffects)
    enum enumPicEffect { epeNone = 0, epeLighter = 1, epeDarker = 2 };
    Q_ENUM(enumPicEffect)
    enum enumSymbol { ebsNone = 0, ebsArrowRight = 4, ebsArrowUp = 5, ebsArrowDown = 6 };
    Q_ENUM(enumSymbol)
    enum enumXPThemeColors { ecsBlue = 0, ecsOliveGreen = 1, ecsSilver = 2, ecsCustom = 3 };
    Q_ENUM(enumXPThemeColors)
    enum enumDisabledPicMode { edpBlended = 0, edpGrayed = 1 };
    Q_ENUM(enumDisabledPicMode)
    enum GradientDirectionCts { gdHorizontal = 0, gdVertical = 1, gdDownwardDiagonal = 2, gdUpwardDiagonal = 3 };
    Q_ENUM(GradientDirectionCts)
    enum enumMenuAlign {
        edaBottom = 0, edaTop = 1, edaLeft = 2, edaRight = 3, edaTopLeft = 4, edaBottomLeft = 5,
        edaTopRight = 6, edaBottomRight = 7
    };
    Q_ENUM(enumMenuAlign)

    // The class name, and the caption a button gets when its stored layout holds none.
    static QString className();
    static QString defaultCaption();

    // A new button has the values of an empty stored layout (every property at its default).
    explicit KV_BUTTON_CLASS(QWidget* parent = nullptr);
    ~KV_BUTTON_CLASS() override;

    // ---- Stored layouts -----------------------------------------------------------------------
    // Load path: takes every stored key (matched without regard to case; a missing key gives the
    // property's default). Returns false, with a message in *error, when a stored value cannot be
    // converted; the remaining keys are then not read.
    bool loadProperties(const kv::kit::PropertyBag& bag, QString* error = nullptr);
    // Save path: writes the 37 keys, each omitted when it equals its default.
    void saveProperties(kv::kit::PropertyBag& bag) const;
    kv::kit::PropertyBag properties() const;
    // Fresh placement without stored values: the new-instance defaults with `displayName` as the
    // caption (style eWindowsTheme, Tahoma-equivalent font, ...).
    void initNewInstance(const QString& displayName);

    // ---- Methods ------------------------------------------------------------------------------
    // Attaches a drop-down menu that opens on a mouse press instead of clicking; `flags` are the
    // classic popup-menu alignment flags (4 centre, 8 right, 0x10 vertical centre, 0x20 bottom).
    // A null menu changes nothing.
    void SetPopupMenu(QMenu* Menu, enumMenuAlign Align = edaBottom, int Flags = 0, QAction* DefaultMenu = nullptr);
    void UnsetPopupMenu();
    // Opens an absolute http, https or mailto address in the desktop's handler; anything else (local
    // files, programs, relative text) is ignored. Returns whether the address was handed over.
    bool OpenWebsite(const QString& sAddress);
    // Shows the information box about the control.
    void About();

    // ---- Properties ---------------------------------------------------------------------------
    quint32 BackColor() const { return m_BackColor; }
    void setBackColor(quint32 v);
    enumButtonStlyes ButtonStyle() const { return m_ButtonStyle; }
    void setButtonStyle(enumButtonStlyes v);
    // Room for the caption (access-key marks left out), the picture and the drop-down symbol, so
    // that layouts never squeeze a caption.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QString Caption() const { return m_Caption; }
    void setCaption(const QString& v);
    enumCaptionAlign CaptionAlign() const { return m_CaptionAlign; }
    void setCaptionAlign(enumCaptionAlign v);
    enumSymbol DropDownSymbol() const { return m_DropDownSymbol; }
    void setDropDownSymbol(enumSymbol v);
    bool DropDownSeparator() const { return m_DropDownSeparator; }
    void setDropDownSeparator(bool v);
    enumDisabledPicMode DisabledPictureMode() const { return m_DisabledPictureMode; }
    void setDisabledPictureMode(enumDisabledPicMode v);
    // Enabled and Font are the widget's own: set them with QWidget::setEnabled and setFont.
    bool Enabled() const { return m_Enabled; }
    QFont Font() const { return font(); }
    quint32 ForeColor() const { return m_ForeColor; }
    void setForeColor(quint32 v);
    quint32 ForeColorHover() const { return m_ForeColorHover; }
    void setForeColorHover(quint32 v);
    bool HandPointer() const { return m_HandPointer; }
    void setHandPointer(bool v);
    // An identifier of the control's window (unique per instance).
    qulonglong hWnd() const { return qulonglong(quintptr(this)); }
    quint32 MaskColor() const { return m_MaskColor; }
    void setMaskColor(quint32 v);
    enumButtonModes Mode() const { return m_Mode; }
    void setMode(enumButtonModes v);
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage& v);
    // 0 default pointer, 1 arrow, 2 cross, 3 I-beam, 11 hourglass, 99 custom (MouseIcon), ...
    short MousePointer() const { return m_MousePointer; }
    void setMousePointer(short v);
    QImage PictureNormal() const { return m_PictureNormal; }
    void setPictureNormal(const QImage& v);
    QImage PictureHot() const { return m_PictureHot; }
    void setPictureHot(const QImage& v);
    QImage PictureDown() const { return m_PictureDown; }
    void setPictureDown(const QImage& v);
    enumPictureAlign PictureAlign() const { return m_PictureAlign; }
    void setPictureAlign(enumPictureAlign v);
    bool PictureShadow() const { return m_PictureShadow; }
    void setPictureShadow(bool v);
    enumPicEffect PictureEffectOnOver() const { return m_PictureEffectOnOver; }
    void setPictureEffectOnOver(enumPicEffect v);
    enumPicEffect PictureEffectOnDown() const { return m_PictureEffectOnDown; }
    void setPictureEffectOnDown(enumPicEffect v);
    bool PicturePushOnHover() const { return m_PicturePushOnHover; }
    void setPicturePushOnHover(bool v);
    uchar PictureOpacity() const { return m_PictureOpacity; }
    void setPictureOpacity(uchar v);
    uchar PictureOpacityOnOver() const { return m_PictureOpacityOnOver; }
    void setPictureOpacityOnOver(uchar v);
    bool RightToLeft() const { return m_RightToLeft; }
    void setRightToLeft(bool v);
    enumCaptionEffects CaptionEffects() const { return m_CaptionEffects; }
    void setCaptionEffects(enumCaptionEffects v);
    bool ShowFocusRect() const { return m_ShowFocusRect; }
    void setShowFocusRect(bool v);
    bool UseMaskColor() const { return m_UseMaskColor; }
    void setUseMaskColor(bool v);
    bool Value() const { return m_Value; }
    void setValue(bool v);
    QString TooltipTitle() const { return m_TooltipTitle; }
    void setTooltipTitle(const QString& v);
    QString ToolTip() const { return m_ToolTip; }
    // The button's own tooltip text (it replaces the widget's standard tooltip).
    void setToolTip(const QString& v);
    quint32 TooltipBackColor() const { return m_TooltipBackColor; }
    void setTooltipBackColor(quint32 v);
    enumIconType ToolTipIcon() const { return m_ToolTipIcon; }
    void setToolTipIcon(enumIconType v);
    enumTooltipStyle ToolTipType() const { return m_ToolTipType; }
    void setToolTipType(enumTooltipStyle v);
    enumXPThemeColors ColorScheme() const { return m_ColorScheme; }
    void setColorScheme(enumXPThemeColors v);

    // ---- Host side ----------------------------------------------------------------------------
    // The host's "display as default" ambient: the button is shown as its window's default button.
    void setDisplayAsDefault(bool v);
    bool displayAsDefault() const { return DisplayAsDefault; }
    // Current look and input flags (read-only views for hosts and tests).
    enumButtonStates buttonState() const { return ButtonState; }
    bool isParentActive() const { return ParentActive; }
    // The access key taken from the caption (lower case; null when there is none).
    QChar accessKey() const { return m_AccessKey; }
    // The button's own tooltip window, created each time the button turns hot (null before).
    kv::button::TipWindow* tooltipWindow() const;
    // The drawn face, as last painted (client size, RGB32).
    const QImage& surface() const { return m_Surface; }

signals:
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    void MouseMove(short Button, short Shift, float x, float Y);
    void MouseUp(short Button, short Shift, float x, float Y);
    void MouseDown(short Button, short Shift, float x, float Y);
    void KeyDown(short KeyCode, short Shift);
    void KeyUp(short KeyCode, short Shift);
    void KeyPress(short KeyAcsii);
    // A property changed (its name); the host marks its stored layout as changed.
    void propertyChanged(const QString& name);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Input (button input handlers)
    void HandMouseDown(short button, short shift, float x, float y);
    void HandleAccessKey(int keyAscii);
    void ClearOptionSiblings();
    // What a click does to the value: a check box switches, an option button turns on (and its
    // siblings off); a command button keeps it.
    void SwitchValueByMode();
    void SetAccessKeyFromCaption();
    void SetState(enumButtonStates s);
    void HostActivation(bool active);
    void MouseLeft();
    void ReleaseSpaceGrab();
    void WatchHostWindow();
    void ApplyCursor();
    void notify(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    // Screen readers and automation (buttonaccess.cpp). The accessible interface reads the
    // button's state directly; the factory that creates it is installed once, by the first button.
    class Accessible;
    static void InstallAccessibility();
    // A click asked for through the accessible interface: what the access key does, and nothing
    // while the button is disabled or hidden.
    void AccessibleClick();
    enum class AccessibleChange { Name, Description, Checked, Checkable };
    void NotifyAccessible(AccessibleChange what);

    // Colour schemes
    void SetDefaultColorScheme();
    void ApplySchemeColors();

    // Hook, tooltip, menu
    bool IsThemeActive();
    void CreateButtonTooltip();
    void ShowDropDownMenu();

    // Rendering
    void PaintButton();
    void RenderSurface();
    void SetButtonRegion();
    void DrawCaptionAndPicture();
    void CalcPictureRect();
    void DrawButtonPicture(const QRect& r, kv::kit::Rgb silhouette);
    void DrawPictureShadow();
    void DrawCaptionEffects();
    void DrawCaptionText(const QRect& r, kv::kit::Rgb colour, int dx, int dy);
    void DrawDropDownSymbol(int symbol);
    void DrawCornerPixels(kv::kit::Rgb colour);
    bool HasDropDownPart() const;
    bool IsChecked() const;
    kv::kit::Rgb Resolve(quint32 ole) const;
    void RefreshSize();

    // Painters
    void PaintClassic(enumButtonStates st);
    void PaintWindowsXP(enumButtonStates st);
    void PaintVistaAero(enumButtonStates st);
    void PaintOfficeXP(enumButtonStates st);
    void PaintOffice2003(enumButtonStates st);
    void PaintXPToolbar(enumButtonStates st);
    void PaintVistaToolbar(enumButtonStates st);
    void PaintOutlook2007(enumButtonStates st);
    void PaintInstallShield(enumButtonStates st);
    void PaintGel(enumButtonStates st);
    void PaintWindowsTheme(enumButtonStates st);

    // Property values
    quint32 m_BackColor = 0;
    enumButtonStlyes m_ButtonStyle = eFlat;
    QString m_Caption;
    enumCaptionAlign m_CaptionAlign = ecCenterAlign;
    enumSymbol m_DropDownSymbol = ebsNone;
    bool m_DropDownSeparator = false;
    enumDisabledPicMode m_DisabledPictureMode = edpBlended;
    bool m_Enabled = true;
    quint32 m_ForeColor = 0;
    quint32 m_ForeColorHover = 0;
    bool m_HandPointer = false;
    quint32 m_MaskColor = 0xE0E0E0;
    enumButtonModes m_Mode = ebmCommandButton;
    QImage m_MouseIcon;
    short m_MousePointer = 0;
    QImage m_PictureNormal, m_PictureHot, m_PictureDown;
    enumPictureAlign m_PictureAlign = epLeftOfCaption;
    bool m_PictureShadow = false;
    enumPicEffect m_PictureEffectOnOver = epeLighter;
    enumPicEffect m_PictureEffectOnDown = epeDarker;
    bool m_PicturePushOnHover = false;
    uchar m_PictureOpacity = 255;
    uchar m_PictureOpacityOnOver = 255;
    bool m_RightToLeft = false;
    enumCaptionEffects m_CaptionEffects = eseNone;
    bool m_ShowFocusRect = false;
    bool m_UseMaskColor = true;
    bool m_Value = false;
    QString m_TooltipTitle, m_ToolTip;
    quint32 m_TooltipBackColor = 0;
    enumIconType m_ToolTipIcon = TTNoIcon;
    enumTooltipStyle m_ToolTipType = TooltipStandard;
    enumXPThemeColors m_ColorScheme = ecsBlue;

    // Instance state
    enumButtonStates ButtonState = eStateNormal;
    bool HasFocus = false, ParentActive = false, IsMouseOver = false, IsMouseDown = false, IsSpaceDown = false;
    bool DisplayAsDefault = false;
    short LastMouseButton = 0, LastMouseShift = 0;
    float LastMouseX = 0, LastMouseY = 0;
    QChar m_AccessKey;
    int m_ShortcutId = 0;
    bool m_SpaceGrab = false;
    QPointer<QWidget> m_HostWindow;
    bool m_ThemeAsked = false, m_ThemeActive = false;
    quint32 m_SurfaceBackColor;  // the colour the surface is cleared to
    QPointer<kv::button::TipWindow> TooltipWindow;
    QPointer<QMenu> AttachedMenu;
    QPointer<QAction> AttachedDefaultMenu;
    enumMenuAlign AttachedMenuAlign = edaBottom;
    int AttachedMenuFlags = 0;
    bool HasAttachedMenu = false, IsMenuShowing = false, MenuJustClosed = false;

    // Layout of the current repaint
    int PixelWidth = 0, PixelHeight = 0;
    QRect ButtonRect;  // stored as left, top, right+1, bottom+1 via helpers in the painters
    QImage CurrentPicture;
    int PictureWidth = 0, PictureHeight = 0;
    int CapL = 0, CapT = 0, CapR = 0, CapB = 0;  // CaptionRect
    int PicL = 0, PicT = 0, PicR = 0, PicB = 0;  // PictureRect
    int SymL = 0, SymT = 0, SymR = 0, SymB = 0;  // SymbolRect
    QImage m_Surface;
    bool m_Painting = false;
    bool m_Loading = false;
};
