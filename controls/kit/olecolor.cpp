/*
 * Resolves OLE colours to RGB. A plain colour only loses its high byte. A system colour's index is
 * looked up through one process-wide function that setSystemColorTable replaces. While that
 * function is empty, the application palette answers, and the fixed classic values answer when
 * there is no QGuiApplication or no matching palette role. oleToColor and colorToOle convert to
 * and from QColor, and alpha is dropped.
 */
#include "olecolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace kv::kit {

namespace {

// The table is created on first use and shared by every caller. It starts empty, which selects
// paletteSystemColor.
SystemColorTable& table()
{
    static SystemColorTable t;
    return t;
}

// Alpha is dropped; only red, green and blue are packed into the OLE layout.
qint64 fromQColor(const QColor& c) { return qint64(rgbOle(c.red(), c.green(), c.blue())); }

qint64 paletteSystemColor(int index)
{
    // Without a GUI application there is no palette to read, so the classic values answer.
    if (!qGuiApp)
        return classicSystemColor(index);
    const QPalette p = QGuiApplication::palette();
    // Several indexes share one palette role; for example, menu text and window text both read
    // WindowText. Indexes with no role here, such as scroll bar, captions and borders, reach the
    // default case and take the classic values.
    switch (index) {
    case COLOR_WINDOW:
        return fromQColor(p.color(QPalette::Active, QPalette::Base));
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        return fromQColor(p.color(QPalette::Active, QPalette::WindowText));
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_MENUBAR:
        return fromQColor(p.color(QPalette::Active, QPalette::Button));
    case COLOR_BTNTEXT:
        return fromQColor(p.color(QPalette::Active, QPalette::ButtonText));
    case COLOR_BTNSHADOW:
        return fromQColor(p.color(QPalette::Active, QPalette::Dark));
    case COLOR_3DDKSHADOW:
        return fromQColor(p.color(QPalette::Active, QPalette::Shadow));
    case COLOR_BTNHIGHLIGHT:
        return fromQColor(p.color(QPalette::Active, QPalette::Light));
    case COLOR_3DLIGHT:
        return fromQColor(p.color(QPalette::Active, QPalette::Midlight));
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return fromQColor(p.color(QPalette::Active, QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return fromQColor(p.color(QPalette::Active, QPalette::HighlightedText));
    case COLOR_GRAYTEXT:
        // Grey text is the only entry read from the Disabled group rather than Active.
        return fromQColor(p.color(QPalette::Disabled, QPalette::WindowText));
    case COLOR_INFOBK:
        return fromQColor(p.color(QPalette::Active, QPalette::ToolTipBase));
    case COLOR_INFOTEXT:
        return fromQColor(p.color(QPalette::Active, QPalette::ToolTipText));
    case COLOR_HOTLIGHT:
        return fromQColor(p.color(QPalette::Active, QPalette::Link));
    default:
        return classicSystemColor(index);
    }
}

} // namespace

// Moving an empty std::function in makes table() test false again, which brings back the palette
// path.
void setSystemColorTable(SystemColorTable t) { table() = std::move(t); }

qint64 classicSystemColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return rgbOle(212, 208, 200);
    case COLOR_BACKGROUND: return rgbOle(58, 110, 165);
    case COLOR_ACTIVECAPTION: return rgbOle(10, 36, 106);
    case COLOR_INACTIVECAPTION: return rgbOle(128, 128, 128);
    case COLOR_MENU: return rgbOle(212, 208, 200);
    case COLOR_WINDOW: return rgbOle(255, 255, 255);
    case COLOR_WINDOWFRAME: return rgbOle(0, 0, 0);
    case COLOR_MENUTEXT: return rgbOle(0, 0, 0);
    case COLOR_WINDOWTEXT: return rgbOle(0, 0, 0);
    case COLOR_CAPTIONTEXT: return rgbOle(255, 255, 255);
    case COLOR_ACTIVEBORDER: return rgbOle(212, 208, 200);
    case COLOR_INACTIVEBORDER: return rgbOle(212, 208, 200);
    case COLOR_APPWORKSPACE: return rgbOle(128, 128, 128);
    case COLOR_HIGHLIGHT: return rgbOle(10, 36, 106);
    case COLOR_HIGHLIGHTTEXT: return rgbOle(255, 255, 255);
    case COLOR_BTNFACE: return rgbOle(212, 208, 200);
    case COLOR_BTNSHADOW: return rgbOle(128, 128, 128);
    case COLOR_GRAYTEXT: return rgbOle(128, 128, 128);
    case COLOR_BTNTEXT: return rgbOle(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return rgbOle(212, 208, 200);
    case COLOR_BTNHIGHLIGHT: return rgbOle(255, 255, 255);
    case COLOR_3DDKSHADOW: return rgbOle(64, 64, 64);
    case COLOR_3DLIGHT: return rgbOle(212, 208, 200);
    case COLOR_INFOTEXT: return rgbOle(0, 0, 0);
    case COLOR_INFOBK: return rgbOle(255, 255, 225);
    case COLOR_HOTLIGHT: return rgbOle(0, 0, 128);
    case COLOR_GRADIENTACTIVECAPTION: return rgbOle(166, 202, 240);
    case COLOR_GRADIENTINACTIVECAPTION: return rgbOle(192, 192, 192);
    case COLOR_MENUHILIGHT: return rgbOle(10, 36, 106);
    case COLOR_MENUBAR: return rgbOle(212, 208, 200);
    // -1 marks an index with no classic value, such as 25, which the enum skips. Callers treat -1
    // as unresolvable.
    default: return -1;
    }
}

qint64 resolveOleColor(OleColor c)
{
    if (!isSystemColor(c))
        return qint64(c & 0x00FFFFFFu);
    const int index = int(c & 0x00FFFFFFu);
    // Indexes are limited to one byte; for example, 0x80000100 gives index 256 and returns -1.
    if (index > 0xFF)
        return -1;
    // An empty std::function converts to false, so the replacement is used only when one is set.
    return table() ? table()(index) : paletteSystemColor(index);
}

QColor oleToColor(OleColor c)
{
    const qint64 rgb = resolveOleColor(c);
    // An unresolvable colour gives a default-constructed, invalid QColor rather than black.
    if (rgb < 0)
        return {};
    // rgb lies within 0..0xFFFFFF here, so narrowing it to OleColor loses nothing.
    const auto v = OleColor(rgb);
    return QColor(oleRed(v), oleGreen(v), oleBlue(v));
}

OleColor colorToOle(const QColor& c) { return rgbOle(c.red(), c.green(), c.blue()); }

} // namespace kv::kit
