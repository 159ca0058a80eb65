// Input, states and events of the button; host-window watching.
#include "buttonimpl.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>

using namespace kv::kit;

namespace {

// Classic virtual-key code of a Qt key (0 when it has none).
short virtualKey(int key)
{
    // Letters and digits keep their Qt code, which equals the upper-case ASCII letter or digit
    // (Key_A gives 65).
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key);
    // F1 gives 112, F2 gives 113 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// Shift counts as 1, Control as 2 and Alt as 4, so Shift+Alt gives 5.
short shiftMask(Qt::KeyboardModifiers m)
{
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// Only left, right and middle get codes (1, 2, 4); HandMouseDown ignores every code but 1 unless
// MenuJustClosed is set.
short mouseButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

void Button::SetState(enumButtonStates s)
{
    // The button is repainted only when the state really changes.
    if (ButtonState == s)
        return;
    ButtonState = s;
    PaintButton();
}

void Button::ApplyCursor()
{
    // The hand pointer overrides m_MousePointer. Value 99 uses m_MouseIcon, or the inherited
    // cursor when that image is null; any unlisted value restores the inherited cursor.
    if (m_HandPointer) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    switch (m_MousePointer) {
    case 1: setCursor(Qt::ArrowCursor); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 5: case 15: setCursor(Qt::SizeAllCursor); break;
    case 6: setCursor(Qt::SizeBDiagCursor); break;
    case 7: setCursor(Qt::SizeVerCursor); break;
    case 8: setCursor(Qt::SizeFDiagCursor); break;
    case 9: setCursor(Qt::SizeHorCursor); break;
    case 10: setCursor(Qt::UpArrowCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    case 12: setCursor(Qt::ForbiddenCursor); break;
    case 13: setCursor(Qt::BusyCursor); break;
    case 14: setCursor(Qt::WhatsThisCursor); break;
    case 99:
        if (!m_MouseIcon.isNull())
            setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
        else
            unsetCursor();
        break;
    default: unsetCursor(); break;
    }
}

void Button::SetAccessKeyFromCaption()
{
    // The old key and shortcut are dropped first, so every early return below leaves the button
    // with no access key.
    m_AccessKey = QChar();
    if (m_ShortcutId) {
        releaseShortcut(m_ShortcutId);
        m_ShortcutId = 0;
    }
    const QString& c = m_Caption;
    if (c.size() <= 1)
        return;
    // A doubled '&' is a literal ampersand, so the search moves to the next '&'. In "A&&B&C", a is
    // 1 and the next '&' is at 4, so C is chosen. If that next '&' is doubled too, or ends the
    // caption, there is no key.
    const qsizetype a = c.indexOf(QLatin1Char('&'));
    if (a < 0 || a == c.size() - 1)
        return;
    QChar key;
    if (c.at(a + 1) != QLatin1Char('&')) {
        key = c.at(a + 1);
    } else {
        const qsizetype n = c.indexOf(QLatin1Char('&'), a + 2);
        if (n < 0 || n == c.size() - 1)
            return;
        if (c.at(n + 1) == QLatin1Char('&'))
            return;
        key = c.at(n + 1);
    }
    // The key is stored in lower case, and the shortcut is Alt plus the upper-case character, so
    // "&Save" registers Alt+S.
    m_AccessKey = key.toLower();
    m_ShortcutId = grabShortcut(QKeySequence(int(Qt::ALT) | int(key.toUpper().unicode())));
}

void Button::ClearOptionSiblings()
{
    QWidget* host = window();
    if (!host)
        return;
    // All buttons of this class in the top-level window are searched, then only option-mode ones
    // with the same parent widget are cleared; the parent forms the group.
    const QList<Button*> all = host->findChildren<Button*>();
    for (Button* b : all) {
        if (b != this && b->parentWidget() == parentWidget() && b->m_Mode == ebmOptionButton && b->hWnd() != hWnd())
            b->setValue(false);
    }
}

void Button::ReleaseSpaceGrab()
{
    // The mouse is released only if Space took the grab, so a second call does nothing.
    if (m_SpaceGrab) {
        m_SpaceGrab = false;
        releaseMouse();
    }
}

// One event filter is kept on the current top-level window. It moves when reparenting changes that
// window, and ParentActive is seeded from the new window. A button that is itself the window
// watches nothing.
void Button::WatchHostWindow()
{
    QWidget* w = window();
    if (w == m_HostWindow)
        return;
    if (m_HostWindow)
        m_HostWindow->removeEventFilter(this);
    m_HostWindow = w;
    if (w && w != this) {
        w->installEventFilter(this);
        ParentActive = w->isActiveWindow();
    }
}

// Deactivation cancels any mouse or Space press and the focus flag; both cases return to the
// normal look.
void Button::HostActivation(bool active)
{
    if (active) {
        ParentActive = true;
    } else {
        IsMouseDown = IsSpaceDown = HasFocus = ParentActive = false;
        ReleaseSpaceGrab();
    }
    ButtonState = eStateNormal;
    PaintButton();
}

bool Button::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_HostWindow) {
        if (e->type() == QEvent::WindowActivate)
            HostActivation(true);
        else if (e->type() == QEvent::WindowDeactivate)
            HostActivation(false);
    }
    // Host events are observed here and passed on to the base class.
    return QWidget::eventFilter(watched, e);
}

bool Button::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Shortcut: {
        auto* se = static_cast<QShortcutEvent*>(e);
        // Only the shortcut grabbed for the access key is handled; other shortcuts go on to
        // QWidget.
        if (m_ShortcutId && se->shortcutId() == m_ShortcutId) {
            HandleAccessKey(m_AccessKey.unicode());
            return true;
        }
        break;
    }
    case QEvent::ToolTip:
        return true;  // the button shows its own tooltip window
    case QEvent::ParentChange:
        WatchHostWindow();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Button::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
        // m_Enabled follows the button's own disabled attribute, not one inherited from a disabled
        // ancestor. While m_Loading is set, no repaint or notification is made.
        m_Enabled = !testAttribute(Qt::WA_ForceDisabled);
        if (!m_Enabled) {
            ReleaseSpaceGrab();
            IsMouseDown = IsSpaceDown = false;
        }
        if (!m_Loading) {
            PaintButton();
            notify("Enabled");
        }
        break;
    case QEvent::FontChange:
        if (!m_Loading) {
            PaintButton();
            notify("Font");
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        PaintButton();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

void Button::SwitchValueByMode()
{
    // Command buttons keep no value. A check box toggles; an option button clears its siblings
    // first, so it ends as the only true one among them.
    if (m_Mode == ebmCheckBox) {
        setValue(!m_Value);
    } else if (m_Mode == ebmOptionButton) {
        ClearOptionSiblings();
        setValue(true);
    }
}

// This path is shared by the Alt access key and AccessibleClick (code 0). Any Space press in
// progress is cancelled first, so its release cannot click a second time.
void Button::HandleAccessKey(int keyAscii)
{
    if (!m_Enabled)
        return;
    if (IsSpaceDown) {
        IsSpaceDown = false;
        IsMouseDown = false;
        ReleaseSpaceGrab();
    }
    // Enter and Escape do nothing on a check box or an option button.
    if ((m_Mode == ebmCheckBox || m_Mode == ebmOptionButton) && (keyAscii == 13 || keyAscii == 27))
        return;
    SwitchValueByMode();
    // Show the new look before the host's handler runs.
    repaint();
    emit Click();
}

void Button::AccessibleClick()
{
    // A hidden or disabled button cannot be clicked by the user either (a disabled host window
    // disables the button without clearing Enabled).
    if (!isEnabled() || !isVisible())
        return;
    HandleAccessKey(0);
}

// ---- Mouse ------------------------------------------------------------------------------------

void Button::mouseMoveEvent(QMouseEvent* e)
{
    ApplyCursor();
    // MouseEnter is emitted on every move inside the button, not only on entry; its handler may
    // delete the button, hence the guard.
    IsMouseOver = rect().contains(e->position().toPoint()) && isVisible();
    QPointer<QWidget> guard(this);
    if (IsMouseOver) {
        emit MouseEnter();
        if (!guard)
            return;
    }
    // While Space holds the button down, moving the mouse does not change its look.
    if (IsSpaceDown)
        return;
    if (IsMouseOver && IsMouseDown) {
        SetState(eStateDown);
    } else if (IsMouseOver) {
        // The tooltip is built only on the change into the hover state, so moving within the
        // button does not rebuild it.
        if (ButtonState != eStateOver) {
            ButtonState = eStateOver;
            PaintButton();
            CreateButtonTooltip();
        }
    } else {
        SetState(eStateNormal);
    }
}

void Button::HandMouseDown(short button, short shift, float x, float y)
{
    // The press is stored so that mouseDoubleClickEvent can replay it.
    LastMouseButton = button;
    LastMouseShift = shift;
    LastMouseX = x;
    LastMouseY = y;
    ApplyCursor();
    if (button != 1 && !MenuJustClosed)
        return;
    HasFocus = true;
    IsMouseDown = true;
    if (!IsSpaceDown)
        SetState(eStateDown);
    // With a menu attached, a press opens the menu unless it has just closed over the button; that
    // click only ends the press, and the release clears MenuJustClosed.
    if (!HasAttachedMenu)
        emit MouseDown(button, shift, x, y);
    else if (!MenuJustClosed)
        ShowDropDownMenu();
}

void Button::mousePressEvent(QMouseEvent* e)
{
    HandMouseDown(mouseButtonCode(e->button()), shiftMask(e->modifiers()), float(e->position().x()),
                  float(e->position().y()));
}

void Button::mouseReleaseEvent(QMouseEvent* e)
{
    ApplyCursor();
    const short button = mouseButtonCode(e->button());
    const short shift = shiftMask(e->modifiers());
    const float x = float(e->position().x()), y = float(e->position().y());
    // With a menu attached, a release never clicks or emits MouseUp; it only ends the press and
    // clears MenuJustClosed, so the next press opens the menu again.
    if (HasAttachedMenu) {
        IsMouseDown = false;
        MenuJustClosed = false;
        ButtonState = eStateNormal;
        PaintButton();
        return;
    }
    QPointer<QWidget> guard(this);
    if (button == 1) {
        IsMouseDown = false;
        // Strictly inside: a release on the edge row or column counts as outside.
        if (x > 0 && x < width() && y > 0 && y < height()) {
            SwitchValueByMode();
            ButtonState = eStateNormal;
            PaintButton();
            emit Click();
            if (!guard)
                return;
        }
    }
    // MouseUp is emitted for every button, whether the release is inside or outside.
    emit MouseUp(button, shift, x, y);
}

void Button::mouseDoubleClickEvent(QMouseEvent* e)
{
    ApplyCursor();
    // LastMouseButton comes from the last press, so a double click that follows a non-left press
    // does nothing.
    if (LastMouseButton != 1)
        return;
    ButtonState = eStateDown;
    PaintButton();
    QPointer<QWidget> guard(this);
    // Some platforms deliver the second press before the double click, others only the double
    // click: the press handling runs once for the second click either way.
    if (!IsMouseDown)
        HandMouseDown(LastMouseButton, LastMouseShift, LastMouseX, LastMouseY);
    if (!guard)
        return;
    if (!HasAttachedMenu)
        emit DblClick();
    Q_UNUSED(e);
}

void Button::MouseLeft()
{
    IsMouseOver = false;
    // Leaving while the menu is showing marks the menu as just closed and keeps the current look;
    // an ordinary leave with a menu attached clears that flag.
    if (HasAttachedMenu) {
        if (IsMenuShowing) {
            IsMenuShowing = false;
            MenuJustClosed = true;
            return;
        }
        MenuJustClosed = false;
    }
    // While Space holds the button down, leaving keeps the pressed look and emits no MouseLeave.
    if (!IsSpaceDown) {
        SetState(eStateNormal);
        emit MouseLeave();
    }
}

void Button::leaveEvent(QEvent* e)
{
    MouseLeft();
    QWidget::leaveEvent(e);
}

// ---- Keyboard ---------------------------------------------------------------------------------

void Button::keyPressEvent(QKeyEvent* e)
{
    const short code = virtualKey(e->key());
    const short shift = shiftMask(e->modifiers());
    QPointer<QWidget> guard(this);
    bool handled = true;
    switch (code) {
    // Enter emits Click without switching the value of a check box or option button.
    case 13:
        // A held Enter repeats its key-down; only the first one clicks.
        if (!e->isAutoRepeat()) {
            emit Click();
            if (!guard)
                return;
        }
        break;
    case 32:
        if (shift == 4) {
            e->ignore();
            return;  // Alt+Space belongs to the window menu
        }
        // When the mouse already holds the button, Space only mirrors the pointer's position.
        // Otherwise the first Space press switches the value; repeats do not, because IsSpaceDown
        // is already set. The click comes with the release.
        if (IsMouseDown) {
            SetState(IsMouseOver ? eStateDown : eStateNormal);
        } else {
            if (!IsSpaceDown) {
                SwitchValueByMode();
            }
            IsSpaceDown = true;
            SetState(eStateDown);
        }
        // Mouse moves are followed while Space is held; the grab ends with the release, a
        // cancelling key, focus loss, deactivation, hiding or disabling.
        if (!m_SpaceGrab && isVisible()) {
            grabMouse();
            m_SpaceGrab = true;
        }
        break;
    // Left and Up move focus backwards; Right and Down move it forwards.
    case 37:
    case 38:
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        handled = false;
        // Any other key cancels a Space press, so the later Space release will not click.
        if (IsSpaceDown) {
            IsSpaceDown = false;
            ReleaseSpaceGrab();
            ButtonState = eStateNormal;
            PaintButton();
        }
        break;
    }
    // KeyDown is emitted for every key, with code 0 for keys that virtualKey does not map.
    emit KeyDown(code, shift);
    if (!guard)
        return;
    // Keys the button does not use go on to the host window.
    if (!handled)
        e->ignore();
    // KeyPress carries the first UTF-16 unit of the typed text.
    if (!e->text().isEmpty())
        emit KeyPress(short(e->text().at(0).unicode()));
}

void Button::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;  // the release of a held key comes once, at the end
    const short code = virtualKey(e->key());
    // Only Space is handled on release; every other key goes on to the parent.
    if (code != 32) {
        e->ignore();
        return;
    }
    const short shift = shiftMask(e->modifiers());
    ReleaseSpaceGrab();
    QPointer<QWidget> guard(this);
    // If the mouse still holds the button down inside, the button stays down and no click is
    // emitted. Space clicks only when no mouse press joins it.
    if (IsMouseOver && IsMouseDown) {
        SetState(eStateDown);
    } else {
        SetState(IsMouseOver ? eStateOver : eStateNormal);
        if (!IsMouseDown && IsSpaceDown) {
            emit Click();
            if (!guard)
                return;
        }
    }
    emit KeyUp(code, shift);
    if (!guard)
        return;
    // The flags are cleared only after the handlers run, and not at all if a handler deleted the
    // button.
    IsSpaceDown = false;
    IsMouseDown = false;
}

// ---- Focus, size, visibility ------------------------------------------------------------------

void Button::focusInEvent(QFocusEvent* e)
{
    HasFocus = true;
    QWidget::focusInEvent(e);
}

void Button::focusOutEvent(QFocusEvent* e)
{
    // Losing focus cancels mouse and Space presses, and the hover look is kept only while the host
    // window is active.
    HasFocus = IsMouseDown = IsSpaceDown = false;
    ReleaseSpaceGrab();
    ButtonState = (ParentActive && IsMouseOver) ? eStateOver : eStateNormal;
    PaintButton();
    QWidget::focusOutEvent(e);
}

void Button::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The mask follows the new size before the surface is rebuilt.
    SetButtonRegion();
    PaintButton();
}

void Button::showEvent(QShowEvent* e)
{
    // Only the button's own tooltip is shown while it is visible.
    QWidget::setToolTip(QString());
    WatchHostWindow();
    QWidget::showEvent(e);
}

void Button::hideEvent(QHideEvent* e)
{
    ReleaseSpaceGrab();
    IsSpaceDown = false;
    // While the button is hidden, QWidget's own tooltip carries the text; showEvent clears it
    // again.
    QWidget::setToolTip(m_ToolTip);
    QWidget::hideEvent(e);
}
