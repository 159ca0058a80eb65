#pragma once
// OLE colours: 32-bit values with red in the lowest byte, then green, then blue. A value with the
// high bit set (0x80000000 + index) names a system colour and is resolved through one replaceable
// table (production: the application palette).
#include <QColor>
#include <QtGlobal>

#include <functional>

namespace kv::kit {

using OleColor = quint32;

constexpr OleColor kSystemColorFlag = 0x80000000u;

constexpr OleColor rgbOle(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}
constexpr int oleRed(OleColor c) { return int(c & 0xFF); }
constexpr int oleGreen(OleColor c) { return int((c >> 8) & 0xFF); }
constexpr int oleBlue(OleColor c) { return int((c >> 16) & 0xFF); }
constexpr bool isSystemColor(OleColor c) { return (c & kSystemColorFlag) != 0; }

// Windows system colour indexes that the controls use.
enum SystemColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// Returns the RGB (as an OLE colour without the flag) of a system colour index, or -1 when the
// index is unknown.
using SystemColorTable = std::function<qint64(int index)>;

// Replaces the table; an empty function restores the production table (application palette).
void setSystemColorTable(SystemColorTable table);
// The classic Windows colours, for tests that need fixed values.
qint64 classicSystemColor(int index);

// Resolves an OLE colour to RGB: plain values come back unchanged (high byte cleared), system
// colours through the table. Returns -1 when a system colour cannot be resolved.
qint64 resolveOleColor(OleColor c);
// The same, as a QColor (invalid when unresolvable).
QColor oleToColor(OleColor c);
OleColor colorToOle(const QColor& c);

} // namespace kv::kit
