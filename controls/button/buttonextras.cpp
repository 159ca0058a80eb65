// Tooltip and drop-down menu of the button.
#include "buttonimpl.h"

#include <QCursor>
#include <QPointer>

using namespace kv::kit;

// Returns the tooltip window held by TooltipWindow, read through data().
kv::button::TipWindow* Button::tooltipWindow() const { return TooltipWindow.data(); }

void Button::CreateButtonTooltip()
{
    // No tooltip is built while the button is disabled, pressed, or just after its menu closed
    // over it; in those cases any earlier tip window is left as it is.
    if (!m_Enabled || MenuJustClosed || ButtonState == eStateDown)
        return;
    // The earlier tip window is deleted before a new one is made, so each call leaves at most one
    // tip window per button.
    delete TooltipWindow.data();
    auto* tip = new kv::button::TipWindow(this);
    // When m_TooltipBackColor is 0, the system info-background colour is used instead.
    const qint64 back = m_TooltipBackColor != 0 ? Resolve(m_TooltipBackColor)
                                                 : resolveOleColor(kSystemColorFlag | COLOR_INFOBK);
    const qint64 fore = resolveOleColor(kSystemColorFlag | COLOR_INFOTEXT);
    // A negative resolved colour is drawn as black.
    const auto toColor = [](qint64 c) { return c < 0 ? QColor(Qt::black) : QColor(rgbRed(c), rgbGreen(c), rgbBlue(c)); };
    // Title and icon are passed only when one of them is set, so an icon alone still comes with
    // its empty title, and a plain tip gets icon 0.
    const bool titled = !m_TooltipTitle.isEmpty() || m_ToolTipIcon != TTNoIcon;
    tip->setup(m_ToolTip, titled ? m_TooltipTitle : QString(), titled ? int(m_ToolTipIcon) : 0,
               m_ToolTipType == TooltipBalloon, toColor(back), toColor(fore), m_RightToLeft, 240);
    TooltipWindow = tip;
    tip->arm();
}

// A null menu leaves any earlier attachment and its settings unchanged.
void Button::SetPopupMenu(QMenu* Menu, enumMenuAlign Align, int Flags, QAction* DefaultMenu)
{
    if (!Menu)
        return;
    AttachedMenu = Menu;
    AttachedMenuAlign = Align;
    AttachedMenuFlags = Flags;
    AttachedDefaultMenu = DefaultMenu;
    HasAttachedMenu = true;
}

void Button::UnsetPopupMenu()
{
    AttachedMenu = nullptr;
    AttachedDefaultMenu = nullptr;
    HasAttachedMenu = false;
    // MenuJustClosed is cleared too; HandMouseDown checks that flag before it handles a press.
    MenuJustClosed = false;
}

void Button::ShowDropDownMenu()
{
    RefreshSize();
    const int W = PixelWidth, H = PixelHeight;
    IsMenuShowing = true;
    int x = 0, y = 0;
    switch (AttachedMenuAlign) {
    case edaBottom: x = 0; y = H; break;
    // Top and top-right replace the caller's flags with 0x20, and top-left replaces them with
    // 0x28; left and bottom-left only add 0x8 to them.
    case edaTop: x = 0; y = 0; AttachedMenuFlags = 0x20; break;
    case edaLeft: x = 0; y = 0; AttachedMenuFlags |= 0x8; break;
    case edaRight: x = W; y = 0; break;
    case edaTopLeft: x = 0; y = 0; AttachedMenuFlags = 0x28; break;
    case edaBottomLeft: x = 0; y = H; AttachedMenuFlags |= 0x8; break;
    case edaTopRight: x = W; y = 0; AttachedMenuFlags = 0x20; break;
    case edaBottomRight: x = W; y = H; break;
    // An alignment outside the eight cases shows no menu.
    default:
        IsMenuShowing = false;
        return;
    }
    QMenu* menu = AttachedMenu.data();
    if (!menu) {
        IsMenuShowing = false;
        return;
    }
    if (AttachedDefaultMenu)
        menu->setDefaultAction(AttachedDefaultMenu.data());
    const QPoint at = kv::button::popupTopLeft(mapToGlobal(QPoint(x, y)), menu->sizeHint(), AttachedMenuFlags);
    // exec runs until the menu closes, and the button may be destroyed meanwhile, so the guard is
    // checked before any member is touched.
    QPointer<QWidget> guard(this);
    menu->exec(at);
    if (!guard)
        return;
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        // The click that closed the menu over the button must not open it again.
        MenuJustClosed = true;
    } else {
        // The menu closed away from the button, so every press, hover and menu flag is cleared and
        // the normal look is drawn.
        IsMouseDown = IsMouseOver = IsSpaceDown = MenuJustClosed = IsMenuShowing = false;
        ButtonState = eStateNormal;
        PaintButton();
    }
}
