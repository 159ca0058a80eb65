#pragma once
// QuintosXPProgressBar: a progress bar with ten fill styles, an optional centred text and an
// endless waiting animation.
//
// The bar shows a percentage. Value maps to it through Min and Max; every repaint lowers a
// percentage above 100 to 100 and keeps the lowered value (there is no lower bound). With
// AutoScroll on, a 10 ms timer counts the percentage 1, 2, ..., 100 and starts again, which in the
// ccScrollingSearch style is the waiting bar (" Lütfen Bekleyiniz..." with ShowText).
//
// Drawing: every frame is composed in an off-screen back buffer (an image at least as large as the
// control; it is enlarged when the control grows and never shrunk) and then copied to the control
// in one piece. Units are pixels. Colours are OLE colours (kv::kit::OleColor, red in the lowest
// byte; &H80000000 + index names a system colour); Color always holds a plain RGB value.
//
// Stored layout: ReadProperties() applies a kv::kit::PropertyBag, WriteProperties() writes one;
// keys are the property names and are matched without regard to case.
// propertyChanged(name) tells the host that a stored property changed.
#include "olecolor.h"
#include "propertybag.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;
class QTimer;

class QuintosXPProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoScroll READ autoScroll WRITE setAutoScroll)
    Q_PROPERTY(BrushStyle BrushStyle READ brushStyle WRITE setBrushStyle)
    Q_PROPERTY(quint32 Color READ color WRITE setColor)
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(QImage Image READ image WRITE setImage)
    Q_PROPERTY(int Min READ min WRITE setMin)
    Q_PROPERTY(int Max READ max WRITE setMax)
    Q_PROPERTY(cOrientation Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(cScrolling Scrolling READ scrolling WRITE setScrolling)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    using OleColor = kv::kit::OleColor;

    enum cScrolling : qint32 {
        ccScrollingStandard = 0,
        ccScrollingSmooth = 1,
        ccScrollingSearch = 2,
        ccScrollingOfficeXP = 3,
        ccScrollingPastel = 4,
        ccScrollingJavT = 5,
        ccScrollingMediaPlayer = 6,
        ccScrollingCustomBrush = 7,
        ccScrollingPicture = 8,
        ccScrollingMetallic = 9,
    };
    Q_ENUM(cScrolling)
    enum cOrientation : qint32 { ccOrientationHorizontal = 0, ccOrientationVertical = 1 };
    Q_ENUM(cOrientation)
    // Hatch of the ccScrollingCustomBrush style (8 x 8 pattern aligned to the bar's origin).
    // HS_SOLID fills with the bar colour.
    enum BrushStyle : qint16 {
        HS_HORIZONTAL = 0,
        HS_VERTICAL = 1,
        HS_FDIAGONAL = 2,
        HS_BDIAGONAL = 3,
        HS_CROSS = 4,
        HS_DIAGCROSS = 5,
        HS_SOLID = 6,
    };
    Q_ENUM(BrushStyle)

    // The text of the waiting bar.
    static const QString WaitingText;

    explicit QuintosXPProgressBar(QWidget* parent = nullptr);
    ~QuintosXPProgressBar() override;

    // --- Stored layout ------------------------------------------------------------------------
    void ReadProperties(const kv::kit::PropertyBag& bag);
    void WriteProperties(kv::kit::PropertyBag& bag) const;

    // --- Methods ------------------------------------------------------------------------------
    // Paints one whole frame into the back buffer and brings it onto the control.
    void DrawProgressBar();
    // A one-pixel line from (X, Y) to the end point (Width, Height); the end point is not drawn.
    void DrawLine(int X, int Y, int Width, int Height, QPainter* cHdc, OleColor Color);
    // A two-colour gradient drawn as one-pixel lines. bH true: columns X..X+X2 from y Y to Y2 - 1;
    // false: rows Y..Y+Y2 from x X to X2 - 1. Line 0 has lEndColor, the last line lStartcolor;
    // zero steps draw one line in lEndColor, fewer draw nothing.
    void DrawGradient(OleColor& lEndColor, OleColor& lStartcolor, int X, int Y, int X2, int Y2, QPainter* hdc,
                      bool bH = false);
    // Copies an area of the back buffer onto `hdc`; a width or height below 1 means the buffer's.
    void pDraw(QPainter* hdc, int xSrc = 0, int ySrc = 0, int WidthSrc = 0, int HeightSrc = 0, int xDst = 0,
               int yDst = 0);

    // --- Properties ---------------------------------------------------------------------------
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);
    BrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(BrushStyle style);
    OleColor color() const { return m_color; }
    void setColor(OleColor c); // a system colour is translated to its RGB value first
    QFont textFont() const { return m_font; }
    void setTextFont(const QFont& font);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    int min() const { return m_min; }
    void setMin(int v);
    int max() const { return m_max; }
    void setMax(int v);
    cOrientation orientation() const { return m_orientation; }
    void setOrientation(cOrientation o);
    cScrolling scrolling() const { return m_scrolling; }
    void setScrolling(cScrolling s);
    bool showText() const { return m_showText; }
    void setShowText(bool on);
    // Value maps to the percentage (Value - Min) x 100 / (Max - Min), rounded half to even, and
    // back. A value that cannot be mapped (Max equal to Min, or too large to scale) is refused:
    // the setter returns false and nothing changes or repaints.
    int value() const;
    bool setValue(int v);
    // The percentage the bar shows.
    int percentage() const { return m_percent; }
    // The bar's text, drawn centred when ShowText is on: the waiting text in the
    // ccScrollingSearch style, otherwise the percentage followed by " %".
    QString barText() const;

    // The window whose client area is the drawing area (the control itself unless changed).
    QWidget* hWnd() const { return m_hWnd; }
    void setHWnd(QWidget* w) { m_hWnd = w ? w : this; }
    // The drawing target: the back buffer, or the control itself when there is none. Setting it
    // (the argument is not used) makes sure the back buffer covers the control's current size.
    QPaintDevice* hdc();
    void setHdc(QPaintDevice* ignored = nullptr);
    // The back buffer (null when none); its size can exceed the control's.
    const QImage& backBuffer() const { return m_buffer; }

public slots:
    // One step of the animation (the 10 ms timer's tick).
    void AutoScrollTick();

signals:
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A rectangle by its edges; right and bottom are exclusive.
    struct Box {
        int l = 0, t = 0, r = 0, b = 0;
    };

    static OleColor TranslateColor(OleColor c);
    static OleColor LightenColor(OleColor c, int k);
    static OleColor BlendColors(OleColor c1, OleColor c2, int alpha);
    void FrameRectColor(const Box& r, OleColor c);
    void FillRectColor(const Box& r, OleColor c);
    void drawEdge(const Box& r, int edge);
    bool EnsureBackBuffer(int w, int h);
    bool CreateBackBuffer(int w, int h);
    void FreeBackBuffer();
    void paintFrame();
    void DrawStyleOfficeXP();
    void DrawStylePastel();
    void DrawStyleJavT();
    void DrawStyleMediaPlayer();
    void DrawStyleCustomBrush();
    void DrawStylePicture();
    void DrawStyleMetallic();
    void LayoutXPBar();
    void DrawXPBar();
    void DrawXPChunks();
    void DrawXPFrame();
    void DrawBarText();
    void CentreTextRect(const QString& text);
    void DrawBarTextOverFill(const QString& text);
    void setPixel(int x, int y, OleColor c);
    void notify(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    // State.
    OleColor m_color = 0;
    int m_percent = 0;
    int m_max = 100;
    int m_min = 0;
    cScrolling m_scrolling = ccScrollingStandard;
    cOrientation m_orientation = ccOrientationHorizontal;
    bool m_showText = false;
    bool m_autoScroll = false;
    BrushStyle m_brushStyle = HS_HORIZONTAL;
    QImage m_image;
    QFont m_font;
    QWidget* m_hWnd = nullptr;
    QTimer* m_timer = nullptr;

    // Back buffer and drawing target.
    QImage m_buffer;
    bool m_copy = false;
    QPainter* m_hdc = nullptr;       // the painter of the frame being drawn
    QPainter* m_screen = nullptr;    // the control's own painter during a paint event

    // Working geometry of one frame (right and bottom exclusive).
    Box m_draw;  // the drawing rectangle: the client rectangle of hWnd
    Box m_bar;   // the bar rectangle of the XP family
    int m_chunk = 0;
    int m_gap = 2;
    double m_fraction = 0;
    Box m_text;  // the text rectangle, kept from one frame to the next
};
