#pragma once
// FrameProwlex: a collapsible panel with a gradient header.
//
// The frame is a container: a host places child widgets on it and they keep their positions. It
// draws a header strip (caption, optional picture, optional pin glyph and double chevron) over a
// body with an optional vertical gradient and a one-pixel border. A click on the header's expand
// zone collapses the frame to its header (315 twips high) or restores the remembered height; a
// click on the pin glyph pins the frame so that header clicks no longer change its height.
//
// Units: positions and sizes of the frame's own logic are twips, at 15 twips per pixel; the widget
// itself is sized in pixels as every Qt widget. Colours are OLE colours (kv::kit::OleColor, red in
// the lowest byte; &H80000000 + index names a system colour).
//
// Life cycle: construct, give the instance its name (setObjectName: the name a host knows it by,
// also the default caption), then call either InitNewFrame() for a new instance or LoadFrame() with
// a stored layout. SaveFrame() writes the stored layout back. A resize lays the frame out again.
//
// Property change notification: propertyChanged(name) is emitted with the property's name whenever
// a property that a host stores is changed through its setter.
#include "olecolor.h"
#include "propertybag.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

namespace kv::frame {
class FrameHeader;
}

class FrameProwlex : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(quint32 BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(bool Button READ button WRITE setButton)
    Q_PROPERTY(quint32 ButtonColor READ buttonColor WRITE setButtonColor)
    Q_PROPERTY(quint32 ButtonHighlightColor READ buttonHighlightColor WRITE setButtonHighlightColor)
    Q_PROPERTY(bool ButtonPin READ buttonPin WRITE setButtonPin)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(xFrameStyles ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool DisplayPicture READ displayPicture WRITE setDisplayPicture)
    Q_PROPERTY(bool Enabled READ frameEnabled WRITE setFrameEnabled)
    Q_PROPERTY(bool EnableGradient READ enableGradient WRITE setEnableGradient)
    Q_PROPERTY(bool Expanded READ expanded WRITE setExpanded)
    Q_PROPERTY(QFont Font READ headerFont WRITE setHeaderFont)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(bool FramePinned READ framePinned WRITE setFramePinned)
    Q_PROPERTY(quint32 GradientBottom READ gradientBottom WRITE setGradientBottom)
    Q_PROPERTY(quint32 GradientTop READ gradientTop WRITE setGradientTop)
    Q_PROPERTY(quint32 HeaderGradientBottom READ headerGradientBottom WRITE setHeaderGradientBottom)
    Q_PROPERTY(quint32 HeaderGradientTop READ headerGradientTop WRITE setHeaderGradientTop)
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)

public:
    using OleColor = kv::kit::OleColor;

    // Colour schemes (palettes). A value outside 0..3 is kept and stored but changes no colour.
    enum xFrameStyles : qint32 { xpDefault = 0, xpBlue = 1, xpOliveGreen = 2, xpSilver = 3 };
    Q_ENUM(xFrameStyles)

    // Fixed geometry in twips.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int CollapsedHeight = 315; // the 15 twips above the header plus the header
    static constexpr int HeaderHeight = 300;

    explicit FrameProwlex(QWidget* parent = nullptr);
    ~FrameProwlex() override;

    // --- Host calls -------------------------------------------------------------------------
    // Sets up a new instance: xpBlue colours, caption = the instance's name, 8-point header font.
    void InitNewFrame();
    // Applies a stored layout. Missing keys take their defaults; a value of the wrong kind is
    // skipped and the property keeps its value. A bag without "Enabled" loads a disabled frame.
    void LoadFrame(const kv::kit::PropertyBag& bag);
    // Writes the stored layout (values equal to their defaults are left out).
    void SaveFrame(kv::kit::PropertyBag& bag) const;
    // Lays the header out for the current size, renders it and remembers the height as the
    // expanded height unless it is the collapsed height. Runs on every resize.
    void LayoutFrame();

    // --- Properties -------------------------------------------------------------------------
    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor c);
    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor c);
    bool button() const { return m_button; }
    void setButton(bool on);
    OleColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(OleColor c);
    OleColor buttonHighlightColor() const { return m_buttonHighlightColor; }
    void setButtonHighlightColor(OleColor c);
    bool buttonPin() const { return m_buttonPin; }
    void setButtonPin(bool on);
    QString caption() const { return m_caption; }
    void setCaption(const QString& text);
    xFrameStyles colorScheme() const { return m_colorScheme; }
    void setColorScheme(xFrameStyles scheme);
    bool displayPicture() const { return m_displayPicture; }
    void setDisplayPicture(bool on);
    // The frame's own enabled state (not the state inherited from a disabled parent). Setting it
    // sets every contained control to the same state and applies the disabled palette (False) or
    // the ColorScheme palette (True), replacing the colours set before.
    bool frameEnabled() const;
    void setFrameEnabled(bool on);
    bool enableGradient() const { return m_enableGradient; }
    void setEnableGradient(bool on);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool on);
    // The header font. Setting it copies bold, italic, size, strikethrough and underline into the
    // stored font attributes, which every header render puts back onto the header font.
    QFont headerFont() const { return m_headerFont; }
    void setHeaderFont(const QFont& font);
    OleColor foreColor() const { return m_foreColor; }
    void setForeColor(OleColor c);
    bool framePinned() const { return m_framePinned; }
    void setFramePinned(bool on);
    OleColor gradientBottom() const { return m_gradientBottom; }
    void setGradientBottom(OleColor c);
    OleColor gradientTop() const { return m_gradientTop; }
    void setGradientTop(OleColor c);
    OleColor headerGradientBottom() const { return m_headerGradientBottom; }
    void setHeaderGradientBottom(OleColor c);
    OleColor headerGradientTop() const { return m_headerGradientTop; }
    void setHeaderGradientTop(OleColor c);
    // The header picture; setting it (also to a null image) turns DisplayPicture on.
    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture);

signals:
    // Events. Mouse coordinates are twips relative to the frame; Button is 1 left, 2 right,
    // 4 middle; Shift is 1 Shift, 2 Ctrl, 4 Alt.
    void Click();
    void DblClick();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    // Change notification for the host (the property's name).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Keeps the header box above the contained controls, also above those added (or shown) later.
    void childEvent(QChildEvent* event) override;

private slots:
    // Every 10 ms once the pointer has moved over the header: lights the hot glyph while the
    // pointer is over the header.
    void HoverPoll();

private:
    friend class kv::frame::FrameHeader;

    void CreateChildControls();
    void ApplyColorScheme();
    void RenderHeader();
    void HeaderMouseMove(int xTwips);
    void HeaderClick();
    void paintBody(QPainter& p);
    void invalidateHeader();
    void repaintFrame();
    void dropBodyGradient();
    void setHeightTwips(int twips);
    int widthTwips() const { return width() * TwipsPerPixel; }
    int heightTwips() const { return height() * TwipsPerPixel; }
    QFont ambientFont() const;
    void notify(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    // Property fields.
    OleColor m_backColor = 0x8000000Fu; // button face
    OleColor m_borderColor = 0;
    bool m_button = false;
    OleColor m_buttonColor = 0;
    OleColor m_buttonHighlightColor = 0;
    bool m_buttonPin = false;
    QString m_caption;
    xFrameStyles m_colorScheme = xpDefault;
    bool m_displayPicture = false;
    bool m_enableGradient = false;
    bool m_expanded = false;
    OleColor m_foreColor = 0;
    bool m_framePinned = false;
    OleColor m_gradientBottom = 0;
    OleColor m_gradientTop = 0;
    OleColor m_headerGradientBottom = 0;
    OleColor m_headerGradientTop = 0;
    QImage m_picture;

    // Internal state.
    int m_expandedHeight = 0; // twips; 0 while no expanded height is known
    bool m_headerValid = false;
    bool m_bodyGradientValid = false;
    QImage m_bodyPicture; // the background picture (body gradient), null when none
    bool m_expandZoneHot = false;
    bool m_pinZoneHot = false;
    OleColor m_hoverColor = 0;
    bool m_childrenCreated = false;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    double m_fontSize = 0;
    QFont m_headerFont;

    kv::frame::FrameHeader* m_header = nullptr;
    QTimer* m_hoverTimer = nullptr;
    bool m_bodyPressed = false;
    bool m_bodyAfterDoubleClick = false;
};
