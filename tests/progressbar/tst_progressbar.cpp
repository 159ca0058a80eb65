/*
 * Qt Test suite for the XP-style progress bar. Each test builds a bar on a shown host window, then
 * drives it through setters, property bags, direct timer ticks and draw calls. It checks values,
 * propertyChanged signals and pixels, mostly read from the bar's back buffer. The colour helpers
 * repeat the lighten, darken and gradient arithmetic the bar is expected to use, so expected
 * pixels follow from C instead of being hard-coded. Probe lists carry per-pixel expectations
 * through data-driven rows. initTestCase installs the classic system colour table before any test
 * runs, so system colours resolve to fixed RGB values.
 */
#include "olecolor.h"
#include "propertybag.h"
#include "quintosxpprogressbar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using kv::kit::OleColor;
using kv::kit::PropertyBag;
using kv::kit::rgbOle;
using Bar = QuintosXPProgressBar;

namespace {

constexpr OleColor C = rgbOle(40, 80, 160); // the bar colour of the pixel probes

// Thin wrappers over the kit's channel extractors; q turns an OleColor into the QColor that QImage
// pixel reads are compared against.
int red(OleColor c) { return kv::kit::oleRed(c); }
int green(OleColor c) { return kv::kit::oleGreen(c); }
int blue(OleColor c) { return kv::kit::oleBlue(c); }
QColor q(OleColor c) { return QColor(red(c), green(c), blue(c)); }

// k + ((255 - k) * channel) \ 255 per channel.
OleColor lighten(OleColor c, int k)
{
    // Integer division truncates; lighten(C, 180) gives red 180 + 75 * 40 / 255 = 191, green 180 +
    // 6000 / 255 = 203, blue 180 + 12000 / 255 = 227. The min caps a channel at 255.
    auto ch = [k](int v) { return std::min(255, k + ((255 - k) * v) / 255); };
    return rgbOle(ch(red(c)), ch(green(c)), ch(blue(c)));
}
// Darkening by blending with black: alpha / 255 of each channel, rounded half to even.
OleColor darken(OleColor c, int alpha)
{
    // std::nearbyint follows the current rounding mode, which is to-nearest-even by default;
    // darken(C, 100) gives red 15.69 → 16, green 31.37 → 31, blue 62.75 → 63.
    auto ch = [alpha](int v) { return int(std::nearbyint(double(alpha) * v / 255.0)); };
    return rgbOle(ch(red(c)), ch(green(c)), ch(blue(c)));
}
// Line i of n steps of a gradient from `end` (line 0) to `start` (line n).
OleColor gradientLine(OleColor end, OleColor start, int n, int i)
{
    auto ch = [n, i](int e, int s) {
        // The step is computed in float before widening, matching the bar's expected precision;
        // for end (0,0,0), start (60,120,240), n 6, i 3: steps 10, 20, 40 give (30, 60, 120).
        const float step = float(s - e) / float(n);
        return int(std::nearbyint(double(e) + double(step) * i));
    };
    return rgbOle(ch(red(end), red(start)), ch(green(end), green(start)), ch(blue(end), blue(start)));
}

// One pixel expectation: a back-buffer coordinate and the colour it must hold.
struct Probe {
    int x, y;
    OleColor colour;
};

// A bar placed on a shown host window.
class Placed {
public:
    // The bar is a child of the owned window, so destroying the window deletes the bar; m_bar
    // stays valid when Placed is moved. show() plus processEvents lets the first resize and paint
    // happen before a test reads the buffer.
    Placed(int w, int h)
        : m_window(std::make_unique<QWidget>())
    {
        m_window->resize(400, 300);
        m_bar = new Bar(m_window.get());
        m_bar->move(5, 5);
        m_bar->resize(w, h);
        m_window->show();
        QCoreApplication::processEvents();
    }
    // Pointer-like accessors let tests write bar->setValue(...) and *bar as if Placed were the bar
    // itself.
    Bar* get() const { return m_bar; }
    Bar* operator->() const { return m_bar; }
    Bar& operator*() const { return *m_bar; }

private:
    std::unique_ptr<QWidget> m_window;
    Bar* m_bar;
};

// Default size 200 x 20 is the geometry all style probes assume.
Placed makeBar(int w = 200, int h = 20) { return Placed(w, h); }

// Reads the off-screen image the bar paints into, not the widget on screen.
QColor at(const Bar& bar, int x, int y) { return bar.backBuffer().pixelColor(x, y); }

} // namespace

// Needed so QList<Probe> can be declared as a QTest data column.
Q_DECLARE_METATYPE(QList<Probe>)

class TestProgressBar : public QObject {
    Q_OBJECT
private slots:
    // The classic table makes 0x8000000D resolve to (10, 36, 106) and 0x80000010 to (128, 128,
    // 128), as later tests expect.
    void initTestCase() { kv::kit::setSystemColorTable(kv::kit::classicSystemColor); }

    // Defaults of a fresh bar: hWnd is the widget itself, and the child timer tmrAutoScroll
    // exists, idle, with a 10 ms interval.
    void newInstance()
    {
        auto bar = makeBar();
        QCOMPARE(bar->color(), rgbOle(10, 36, 106)); // the highlight colour, as RGB
        QCOMPARE(bar->max(), 100);
        QCOMPARE(bar->min(), 0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->scrolling(), Bar::ccScrollingStandard);
        QCOMPARE(bar->brushStyle(), Bar::HS_HORIZONTAL);
        QVERIFY(!bar->showText() && !bar->autoScroll());
        QCOMPARE(bar->hWnd(), static_cast<QWidget*>(bar.get()));
        QCOMPARE(Bar::WaitingText, QString::fromUtf8(" L\xc3\xbctfen Bekleyiniz..."));
        QTimer* timer = bar->findChild<QTimer*>("tmrAutoScroll");
        QVERIFY(timer && !timer->isActive());
        QCOMPARE(timer->interval(), 10);
    }

    // Percentage is value * 100 / max, rounded half to even (1/8 → 12.5 → 12, 3/8 → 37.5 → 38),
    // capped at 100 and unbounded below. Value reads back in max units, so max 200 with value 50
    // shows 25 % and reads 50.
    void valueMapping_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percentage");
        QTest::addColumn<int>("readBack");
        QTest::newRow("45") << 100 << 45 << 45 << 45;
        QTest::newRow("150 is lowered to 100") << 100 << 150 << 100 << 100;
        QTest::newRow("-5 has no lower bound") << 100 << -5 << -5 << -5;
        QTest::newRow("max 200") << 200 << 50 << 25 << 50;
        QTest::newRow("12.5 rounds to 12") << 8 << 1 << 12 << 1;
        QTest::newRow("37.5 rounds to 38") << 8 << 3 << 38 << 3;
        // 21474836 * 100 = 2147483600 still fits in a 32-bit int; one more (21474837 * 100 =
        // 2147483700) exceeds 2147483647.
        QTest::newRow("largest value that scales") << 100 << 21474836 << 100 << 100;
    }
    void valueMapping()
    {
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, percentage);
        QFETCH(int, readBack);
        auto bar = makeBar();
        bar->setMax(max);
        // The spy starts after setMax, so only the notification from setValue is counted: exactly
        // one, named "Value".
        QSignalSpy spy(bar.get(), &Bar::propertyChanged);
        QVERIFY(bar->setValue(value));
        QCOMPARE(bar->percentage(), percentage);
        QCOMPARE(bar->value(), readBack);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("Value"));
    }

    // A zero max cannot be divided by, and values whose times-100 product leaves the int range
    // cannot be scaled.
    void valueThatCannotBeMappedIsRefused_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::newRow("max 0") << 0 << 10;
        QTest::newRow("too large to scale") << 100 << 21474837;
        QTest::newRow("too small to scale") << 100 << -21474837;
    }
    void valueThatCannotBeMappedIsRefused()
    {
        QFETCH(int, max);
        QFETCH(int, value);
        auto bar = makeBar();
        // Smooth style at 40 % gives a painted frame, so an unwanted repaint would show as a
        // changed buffer. setMax comes after setValue so the 40 % stays in place.
        bar->setScrolling(Bar::ccScrollingSmooth);
        bar->setValue(40);
        bar->setMax(max);
        const QImage before = bar->backBuffer().copy();
        QSignalSpy spy(bar.get(), &Bar::propertyChanged);
        // A refused value returns false, leaves the percentage, emits nothing and does not
        // repaint.
        QVERIFY(!bar->setValue(value));
        QCOMPARE(bar->percentage(), 40);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(bar->backBuffer(), before); // nothing repainted
        // Through the property system as well.
        QVERIFY(bar->setProperty("Value", value));
        QCOMPARE(bar->percentage(), 40);
    }

    // Each tick adds 1 to the percentage; 100 wraps to 1, not 0, and negative values simply count
    // up.
    void timerTick_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("counts up") << 0 << 1;
        QTest::newRow("99 to 100") << 99 << 100;
        QTest::newRow("100 wraps to 1") << 100 << 1;
        QTest::newRow("negative counts up") << -5 << -4;
    }
    void timerTick()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        auto bar = makeBar();
        bar->setValue(from);
        QSignalSpy spy(bar.get(), &Bar::propertyChanged);
        // Called directly, so no timer or event loop is involved.
        bar->AutoScrollTick();
        QCOMPARE(bar->percentage(), to);
        QCOMPARE(spy.count(), 0); // the animation notifies nothing
    }

    // Turning AutoScroll on starts the timer; QTRY_VERIFY spins the event loop until at least two
    // 10 ms ticks have raised the percentage from 0.
    void autoScrollSwitchesTimer()
    {
        auto bar = makeBar();
        QTimer* timer = bar->findChild<QTimer*>("tmrAutoScroll");
        bar->setAutoScroll(true);
        QVERIFY(timer->isActive());
        QTRY_VERIFY(bar->percentage() >= 2);
        bar->setAutoScroll(false);
        QVERIFY(!timer->isActive());
    }

    // The splash window's bar: stored in lower case, animating as soon as it is loaded.
    void storedWaitingBarAnimates()
    {
        // Keys are lower case and booleans are stored as -1; scrolling 2 reads back as
        // ccScrollingSearch.
        bool ok = false;
        const PropertyBag bag =
            PropertyBag::fromJsonText(R"({"autoscroll": -1, "scrolling": 2, "showtext": -1, "value": 30})", &ok);
        QVERIFY(ok);
        auto bar = makeBar();
        bar->ReadProperties(bag);
        QVERIFY(bar->autoScroll());
        QVERIFY(bar->showText());
        QCOMPARE(bar->scrolling(), Bar::ccScrollingSearch);
        QCOMPARE(bar->percentage(), 30);
        // Loading autoscroll true starts the timer at once, without a separate setAutoScroll call.
        QVERIFY(bar->findChild<QTimer*>("tmrAutoScroll")->isActive());
        bar->AutoScrollTick();
        QCOMPARE(bar->percentage(), 31);
    }

    // A fresh bar per stored string: a non-finite Color is skipped, so the earlier colour stays,
    // while the valid Max in the same bag still loads.
    void unusableStoredNumbersAreSkipped()
    {
        for (const char* stored : {"nan", "inf", "-inf"}) {
            auto a = makeBar();
            a->setColor(rgbOle(1, 2, 3));
            PropertyBag bag;
            bag.write("Color", QString::fromLatin1(stored));
            bag.write("Max", 50);
            a->ReadProperties(bag);
            QCOMPARE(a->color(), rgbOle(1, 2, 3));
            QCOMPARE(a->max(), 50);
        }
    }

    void saveAndLoad()
    {
        // A fresh bar writes no AutoScroll, Max, Value or Image, but does write Font, BrushStyle
        // and Color.
        auto a = makeBar();
        PropertyBag fresh;
        a->WriteProperties(fresh);
        QVERIFY(!fresh.contains("AutoScroll"));
        QVERIFY(fresh.contains("Font"));
        QCOMPARE(fresh.read("BrushStyle").toInt(), 0); // differs from the stored default 4
        QCOMPARE(quint32(fresh.read("Color").toLongLong()), rgbOle(10, 36, 106));
        QVERIFY(!fresh.contains("Max") && !fresh.contains("Value") && !fresh.contains("Image"));

        a->setColor(0x80000010u); // a system colour is kept as its RGB value
        a->setMax(200);
        a->setValue(50);
        a->setScrolling(Bar::ccScrollingMetallic);
        a->setOrientation(Bar::ccOrientationVertical);
        a->setShowText(true);
        a->setAutoScroll(true);
        a->setBrushStyle(Bar::HS_DIAGCROSS);
        QImage pattern(4, 4, QImage::Format_RGB32);
        pattern.fill(Qt::red);
        a->setImage(pattern);
        PropertyBag bag;
        a->WriteProperties(bag);
        // The test pins both the set of keys and the order in which WriteProperties writes them.
        QCOMPARE(bag.keys(), (QStringList{"AutoScroll", "Font", "BrushStyle", "Color", "Image", "Max", "Orientation",
                                          "Scrolling", "ShowText", "Value"}));
        QCOMPARE(quint32(bag.read("Color").toLongLong()), rgbOle(128, 128, 128));

        // Lower-case keys, through the stored JSON text.
        QJsonObject lower;
        // Every key is lower-cased before loading into a second bar, which must still read all ten
        // values.
        const QJsonObject json = bag.toJson();
        for (auto it = json.begin(); it != json.end(); ++it)
            lower.insert(it.key().toLower(), it.value());
        auto b = makeBar();
        b->ReadProperties(PropertyBag::fromJson(lower));
        QCOMPARE(b->color(), rgbOle(128, 128, 128));
        QCOMPARE(b->max(), 200);
        QCOMPARE(b->value(), 50);
        // 50 of max 200 gives 25 %.
        QCOMPARE(b->percentage(), 25);
        QCOMPARE(b->scrolling(), Bar::ccScrollingMetallic);
        QCOMPARE(b->orientation(), Bar::ccOrientationVertical);
        QVERIFY(b->showText() && b->autoScroll());
        QCOMPARE(b->brushStyle(), Bar::HS_DIAGCROSS);
        QCOMPARE(b->image().pixelColor(0, 0), QColor(Qt::red));

        // A layout without the key loads BrushStyle 4 and keeps the font it was created with.
        auto c = makeBar();
        const QFont before = c->textFont();
        // An empty bag changes nothing it has no key for, except BrushStyle, which falls to
        // HS_CROSS.
        c->ReadProperties(PropertyBag{});
        QCOMPARE(c->brushStyle(), Bar::HS_CROSS);
        QCOMPARE(c->textFont(), before);
        QVERIFY(!c->autoScroll());
    }

    // The buffer is kept while the new size fits inside it in both directions; otherwise it is
    // rebuilt at exactly the new size. So 100 x 10 keeps 250 x 30, but 300 x 12 gives 300 x 12,
    // not 300 x 30.
    void backBufferGrowsButNeverShrinks()
    {
        auto bar = makeBar(200, 20);
        QCOMPARE(bar->backBuffer().size(), QSize(200, 20));
        bar->resize(250, 30);
        // Lets the resize event reach the bar before the buffer is inspected.
        QCoreApplication::processEvents();
        QCOMPARE(bar->backBuffer().size(), QSize(250, 30));
        bar->resize(100, 10);
        QCoreApplication::processEvents();
        QCOMPARE(bar->backBuffer().size(), QSize(250, 30));
        bar->resize(300, 12); // wider but lower: recreated at exactly the new size
        QCoreApplication::processEvents();
        QCOMPARE(bar->backBuffer().size(), QSize(300, 12));
        // hdc is the back buffer itself.
        QCOMPARE(bar->hdc(), static_cast<const QPaintDevice*>(&bar->backBuffer()));
    }

    // grab() goes through the widget's paint path, showing that the back-buffer frame is what
    // reaches the screen.
    void frameReachesTheScreen()
    {
        auto bar = makeBar();
        bar->setScrolling(Bar::ccScrollingOfficeXP);
        bar->setColor(C);
        bar->setValue(50);
        const QImage screen = bar->grab().toImage();
        QCOMPARE(screen.pixelColor(50, 10), q(lighten(C, 180)));
        QCOMPARE(screen.pixelColor(150, 10), QColor(Qt::white));
    }

    void pDrawCopiesWholeOrPart()
    {
        auto bar = makeBar();
        bar->setScrolling(Bar::ccScrollingOfficeXP);
        bar->setColor(C);
        // At 100 % the OfficeXP fill covers the whole inner area, so any copied inner pixel is the
        // fill colour.
        bar->setValue(100);
        QImage target(200, 20, QImage::Format_RGB32);
        target.fill(Qt::black);
        {
            QPainter p(&target);
            // The test expects the 5 x 5 block to land at (100, 10), covering x and y 100..104 and
            // 10..14, so (106, 12) and (102, 16) stay black.
            bar->pDraw(&p, 10, 0, 5, 5, 100, 10); // a 5 x 5 part only
        }
        QCOMPARE(target.pixelColor(102, 12), q(lighten(C, 180)));
        QCOMPARE(target.pixelColor(106, 12), QColor(Qt::black));
        QCOMPARE(target.pixelColor(102, 16), QColor(Qt::black));
        target.fill(Qt::black);
        {
            QPainter p(&target);
            bar->pDraw(&p); // the whole buffer
        }
        // The buffer may be larger than the widget, so only its 200 x 20 corner is compared.
        QCOMPARE(target, bar->backBuffer().copy(0, 0, 200, 20));
    }

    void drawLineLeavesEndPointAndPen()
    {
        auto bar = makeBar();
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QPen pen(QColor(1, 2, 3), 4);
        p.setPen(pen);
        // The end point is left unpainted: the line covers x 1..4 one pixel thick despite the
        // 4-wide pen, and the painter's pen is restored afterwards.
        bar->DrawLine(1, 1, 5, 1, &p, rgbOle(255, 0, 0));
        // The upward line covers y 8 down to 4, and the system colour resolves through the classic
        // table.
        bar->DrawLine(8, 8, 8, 3, &p, 0x8000000Du); // upwards, a system colour
        QCOMPARE(p.pen(), pen);
        p.end();
        QCOMPARE(img.pixelColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(4, 1), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(5, 1), QColor(Qt::white));
        QCOMPARE(img.pixelColor(8, 8), QColor(10, 36, 106));
        QCOMPARE(img.pixelColor(8, 4), QColor(10, 36, 106));
        QCOMPARE(img.pixelColor(8, 3), QColor(Qt::white));
    }

    void drawGradientSteps()
    {
        auto bar = makeBar();
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        OleColor end = rgbOle(0, 0, 0), start = rgbOle(60, 120, 240);
        // The last int is the step count, and a count of n paints n + 1 rows of width 5 from x 0;
        // zero steps gives just row 0.
        bar->DrawGradient(end, start, 0, 0, 5, 0, &p, false); // zero steps: one row in the end colour
        // Rows 2..8: row 5 is step 3 of 6, i.e. (30, 60, 120), and row 8 is the start colour.
        bar->DrawGradient(end, start, 0, 2, 5, 6, &p, false); // six steps: seven rows
        // With the final flag set and these arguments, nothing is painted, checked at (10, 5).
        bar->DrawGradient(end, start, 10, 0, -1, 10, &p, true); // fewer than zero steps: nothing
        p.end();
        QCOMPARE(img.pixelColor(0, 0), QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(4, 0), QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(5, 0), QColor(Qt::white));
        QCOMPARE(img.pixelColor(0, 1), QColor(Qt::white));
        QCOMPARE(img.pixelColor(0, 2), QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(0, 5), QColor(30, 60, 120));
        QCOMPARE(img.pixelColor(0, 8), QColor(60, 120, 240));
        QCOMPARE(img.pixelColor(0, 9), QColor(Qt::white));
        QCOMPARE(img.pixelColor(10, 5), QColor(Qt::white));
    }

    // --- Styles at 200 x 20 --------------------------------------------------------------------

    void styles_data()
    {
        // Scrolling is stored as a plain int and cast to cScrolling in the test. 0 Standard, 1
        // Smooth, 2 Search, 3 OfficeXP, 4 Pastel, 5 JavT, 6 MediaPlayer, 7 CustomBrush, 9
        // Metallic.
        QTest::addColumn<int>("scrolling");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<Probe>>("probes");
        const OleColor white = 0xFFFFFF, black = 0;
        const OleColor L = lighten(C, 150);
        // Standard chunks are 6 px wide every 8 px from x 4 (4..9, 12..17, ...). At 50 % the last
        // is 92..97, and the gaps 50..51 and 98..100 stay white. Chunk rows 3 and 16 take L.
        QTest::newRow("Standard 50%") << 0 << 50
                                      << QList<Probe>{{54, 10, C},     {97, 10, C},      {10, 10, white},
                                                      {11, 10, white}, {98, 10, white},  {99, 10, white},
                                                      {100, 10, white}, {54, 3, L},      {54, 16, L},
                                                      {54, 17, white}, {50, 10, white}, {0, 10, 0x686868}, {1, 10, 0xBEBEBE},
                                                      {2, 10, 0xEFEFEF}, {0, 0, white},  {1, 1, 0x777777},
                                                      {199, 10, 0x686868}, {198, 10, 0xEFEFEF}};
        QTest::newRow("Standard 0%: one chunk") << 0 << 0
                                                << QList<Probe>{{4, 10, C}, {9, 10, C}, {10, 10, white}, {12, 10, white}};
        QTest::newRow("Smooth 0%: stub") << 1 << 0 << QList<Probe>{{4, 10, C}, {11, 10, C}, {12, 10, white}};
        QTest::newRow("Smooth 50%") << 1 << 50 << QList<Probe>{{102, 10, C}, {103, 10, white}, {10, 10, C}};
        QTest::newRow("Standard 100%") << 0 << 100
                                       << QList<Probe>{{197, 10, C}, {196, 10, C}, {198, 10, 0xEFEFEF}};
        QTest::newRow("Search 50%: three blocks")
            << 2 << 50
            << QList<Probe>{{79, 10, white},  {80, 10, lighten(C, 220)}, {89, 10, lighten(C, 200)},
                            {90, 10, white},  {92, 10, lighten(C, 180)}, {101, 10, lighten(C, 160)},
                            {104, 10, lighten(C, 140)}, {113, 10, lighten(C, 120)}, {114, 10, white},
                            {50, 10, white},  {85, 3, gradientLine(lighten(C, 220), lighten(C, 200), 9, 5)},
                            {85, 2, 0xEFEFEF}, {85, 17, gradientLine(lighten(C, 220), lighten(C, 200), 9, 5)},
                            {85, 18, 0xEFEFEF}};
        QTest::newRow("Search 0%: blocks outside") << 2 << 0 << QList<Probe>{{3, 10, white}, {5, 10, white}};
        // The whole inner area takes lighten 180 up to x 99, with a lighten-100 border at x 0 and
        // 199 and at row 19.
        QTest::newRow("OfficeXP 50%") << 3 << 50
                                      << QList<Probe>{{1, 1, lighten(C, 180)}, {99, 18, lighten(C, 180)},
                                                      {100, 10, white}, {0, 10, lighten(C, 100)},
                                                      {199, 10, lighten(C, 100)}, {50, 19, lighten(C, 100)}};
        QTest::newRow("Pastel 50%") << 4 << 50
                                    << QList<Probe>{{2, 10, lighten(C, 140)}, {100, 10, lighten(C, 200)},
                                                    {51, 10, gradientLine(lighten(C, 140), lighten(C, 200), 98, 49)},
                                                    {101, 10, white}, {100, 2, lighten(C, 200)},
                                                    {100, 16, lighten(C, 200)}, {0, 10, rgbOle(128, 128, 128)},
                                                    {1, 10, white}};
        QTest::newRow("JavT 50%") << 5 << 50
                                  << QList<Probe>{{50, 3, lighten(C, 250)}, {50, 17, C}, {99, 10, lighten(C, 25)},
                                                  {150, 2, C}, {150, 17, lighten(C, 100)},
                                                  {0, 10, lighten(C, 10)}, {150, 18, white}};
        QTest::newRow("MediaPlayer 50%") << 6 << 50
                                         << QList<Probe>{{2, 10, black}, {100, 10, lighten(darken(C, 100), 10)},
                                                         {101, 10, black}, {100, 17, lighten(darken(C, 100), 10)},
                                                         {100, 18, black}, {0, 10, darken(C, 200)}};
        // Horizontal hatch lines fall on rows 8 and 16 over a lighten-140 background, and the fill
        // ends at x 98.
        QTest::newRow("CustomBrush 50%: horizontal hatch")
            << 7 << 50
            << QList<Probe>{{9, 8, C}, {9, 9, lighten(C, 140)}, {98, 16, C}, {98, 17, lighten(C, 140)},
                            {99, 10, white}, {0, 10, rgbOle(212, 208, 200)}, {1, 10, rgbOle(64, 64, 64)}};
        // The upper rows run a vertical gradient; the filled part goes from lighten 150 to darken
        // 180, and the unfilled part from white to silver. Row 16 is solid C up to x 97.
        QTest::newRow("Metallic 50%") << 9 << 50
                                      << QList<Probe>{{50, 16, C}, {97, 16, C}, {98, 16, rgbOle(192, 192, 192)},
                                                      {50, 8, darken(C, 190)},
                                                      {50, 5, gradientLine(lighten(C, 150), darken(C, 180), 8, 3)},
                                                      {150, 5, gradientLine(0xFFFFFF, 0xC0C0C0, 8, 3)},
                                                      {150, 12, rgbOle(192, 192, 192)}, {50, 17, white},
                                                      {0, 10, 0x686868}, {50, 2, 0xEFEFEF}};
    }
    void styles()
    {
        QFETCH(int, scrolling);
        QFETCH(int, value);
        QFETCH(QList<Probe>, probes);
        auto bar = makeBar();
        bar->setColor(C);
        // The value is set after the style, so the probed frame is the one painted for that style.
        bar->setScrolling(Bar::cScrolling(scrolling));
        bar->setValue(value);
        // Reports the first mismatching probe with its coordinate, actual colour and expected
        // colour.
        for (const Probe& p : probes)
            QVERIFY2(at(*bar, p.x, p.y) == q(p.colour),
                     qPrintable(QString("(%1, %2): %3, expected %4")
                                    .arg(p.x)
                                    .arg(p.y)
                                    .arg(at(*bar, p.x, p.y).name(), q(p.colour).name())));
    }

    // Style numbers are cast to Bar::BrushStyle: 1 vertical, 2 forward diagonal, 3 backward
    // diagonal, 4 cross, 6 solid. The lines fall on multiples of 8 from the buffer origin.
    void customBrushHatches_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<Probe>>("probes");
        const OleColor bg = lighten(C, 140);
        QTest::newRow("vertical") << 1 << QList<Probe>{{8, 5, C}, {9, 5, bg}};
        QTest::newRow("cross") << 4 << QList<Probe>{{8, 5, C}, {9, 8, C}, {9, 9, bg}};
        QTest::newRow("forward diagonal") << 2 << QList<Probe>{{10, 10, C}, {11, 10, bg}};
        QTest::newRow("backward diagonal") << 3 << QList<Probe>{{10, 13, C}, {10, 10, bg}};
        QTest::newRow("solid") << 6 << QList<Probe>{{9, 9, C}, {50, 12, C}};
    }
    void customBrushHatches()
    {
        QFETCH(int, style);
        QFETCH(QList<Probe>, probes);
        auto bar = makeBar();
        bar->setColor(C);
        // The brush is set before switching to CustomBrush, so the first CustomBrush paint already
        // uses it.
        bar->setBrushStyle(Bar::BrushStyle(style));
        bar->setScrolling(Bar::ccScrollingCustomBrush);
        bar->setValue(50);
        for (const Probe& p : probes)
            QCOMPARE(at(*bar, p.x, p.y), q(p.colour));
    }

    void hatchBackgroundIsTheSameWithText()
    {
        auto bar = makeBar();
        bar->setColor(C);
        bar->setScrolling(Bar::ccScrollingCustomBrush);
        bar->setShowText(true);
        // At several fill lengths with text on, the hatch background pixel at (9, 3) stays lighten
        // 140.
        for (int v : {50, 60, 70}) {
            bar->setValue(v);
            QCOMPARE(at(*bar, 9, 3), q(lighten(C, 140)));
        }
    }

    void pictureStyleAlignsPatternToOrigin()
    {
        auto bar = makeBar();
        bar->setScrolling(Bar::ccScrollingPicture);
        bar->setValue(50);
        // Without a picture, the Picture style leaves the inner area white.
        QCOMPARE(at(*bar, 50, 10), QColor(Qt::white)); // no picture: only the edge
        QImage pattern(4, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                pattern.setPixelColor(x, y, x < 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        bar->setImage(pattern);
        // Tiles align to the buffer origin, not to the fill start at x 2: x 4 is column 4 mod 4 =
        // 0 (red), and x 6 is column 2 (blue). Fill-aligned tiling would make x 4 blue.
        QCOMPARE(at(*bar, 4, 10), QColor(255, 0, 0));
        QCOMPARE(at(*bar, 6, 10), QColor(0, 0, 255));
        QCOMPARE(at(*bar, 99, 10), QColor(0, 0, 255));
        QCOMPARE(at(*bar, 100, 10), QColor(255, 0, 0)); // w = 99: x 2..100
        QCOMPARE(at(*bar, 101, 10), QColor(Qt::white));
        QCOMPARE(at(*bar, 50, 15), QColor(0, 0, 255));
        QCOMPARE(at(*bar, 50, 17), QColor(0, 0, 255)); // height H - 4: rows 2..17
        QCOMPARE(at(*bar, 50, 18), QColor(Qt::white));
        QCOMPARE(at(*bar, 0, 10), QColor(128, 128, 128));
    }

    // Vertical Standard fills from the bottom in 6-row chunks with 2-row gaps; column 4 is the
    // lighter chunk edge.
    void verticalStandard()
    {
        auto bar = makeBar(20, 100);
        bar->setColor(C);
        bar->setOrientation(Bar::ccOrientationVertical);
        bar->setValue(50); // o = 49, top edge 52
        QCOMPARE(at(*bar, 10, 51), QColor(Qt::white));
        QCOMPARE(at(*bar, 10, 52), q(C));
        QCOMPARE(at(*bar, 10, 57), q(C));
        QCOMPARE(at(*bar, 10, 58), QColor(Qt::white)); // gap rows 58..59
        QCOMPARE(at(*bar, 10, 60), q(C));
        QCOMPARE(at(*bar, 4, 60), q(lighten(C, 150)));
        QCOMPARE(at(*bar, 8, 60), q(C));

        auto full = makeBar(200, 20);
        full->setColor(C);
        full->setOrientation(Bar::ccOrientationVertical);
        // At 200 x 20, the 100 % vertical fill starts with chunk rows 4..9, so row 10 is a gap.
        full->setValue(100); // top edge 4
        QCOMPARE(at(*full, 100, 3), QColor(Qt::white));
        QCOMPARE(at(*full, 100, 4), q(C));
        QCOMPARE(at(*full, 100, 10), QColor(Qt::white));
    }

    void verticalSearchBlocks()
    {
        auto bar = makeBar(20, 100);
        bar->setColor(C);
        bar->setOrientation(Bar::ccOrientationVertical);
        bar->setValue(50);
        bar->setScrolling(Bar::ccScrollingSearch); // top edge 50 (49 - (-51 mod 2))
        // Each block's gradient runs along y: rows 50..59 go from lighten 220 to lighten 200
        // across the full width, then rows 60..61 are a gap.
        QCOMPARE(at(*bar, 17, 50), q(lighten(C, 220)));
        QCOMPARE(at(*bar, 3, 50), q(lighten(C, 220)));
        QCOMPARE(at(*bar, 10, 49), QColor(Qt::white));
        QCOMPARE(at(*bar, 10, 59), q(lighten(C, 200)));
        QCOMPARE(at(*bar, 10, 60), QColor(Qt::white));
        QCOMPARE(at(*bar, 10, 62), q(lighten(C, 180)));
    }

    void barText_data()
    {
        QTest::addColumn<int>("scrolling");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Text is the percentage followed by " %", using the same capping as the value; in Search
        // style it is always WaitingText, whatever the value.
        QTest::newRow("45") << 0 << 45 << QString("45 %");
        QTest::newRow("negative keeps its sign") << 9 << -5 << QString("-5 %");
        QTest::newRow("above 100 shows 100") << 6 << 150 << QString("100 %");
        QTest::newRow("search at 50") << 2 << 50 << QString::fromUtf8(" L\xc3\xbctfen Bekleyiniz...");
        QTest::newRow("search at 0") << 2 << 0 << QString::fromUtf8(" L\xc3\xbctfen Bekleyiniz...");
    }
    void barText()
    {
        QFETCH(int, scrolling);
        QFETCH(int, value);
        QFETCH(QString, text);
        auto bar = makeBar();
        bar->setShowText(true);
        bar->setScrolling(Bar::cScrolling(scrolling));
        bar->setValue(value);
        QCOMPARE(bar->barText(), text);
    }

    // Percentages far outside 0..100 (a tiny Max scales a large Value) paint every style without
    // overflow: the fill runs leftwards out of the bar and nothing is filled.
    void extremePercentagesPaintEveryStyle_data()
    {
        QTest::addColumn<int>("scrolling");
        // Every style number from 0 to 10 is run, including those with no row in styles_data.
        for (int s = 0; s <= 10; ++s)
            QTest::newRow(qPrintable(QString("style %1").arg(s))) << s;
    }
    void extremePercentagesPaintEveryStyle()
    {
        QFETCH(int, scrolling);
        auto bar = makeBar();
        bar->setColor(C);
        QImage pattern(2, 2, QImage::Format_RGB32);
        pattern.fill(Qt::red);
        // A pattern is set so the Picture style has something to paint.
        bar->setImage(pattern);
        bar->setScrolling(Bar::cScrolling(scrolling));
        bar->setValue(0);
        const QImage empty = bar->backBuffer().copy();
        bar->setMax(1);
        // With max 1, -21474836 becomes -2147483600 %, just inside the int range.
        QVERIFY(bar->setValue(-21474836));
        QCOMPARE(bar->percentage(), -2147483600);
        // The XP family draws its 0 % look (the search blocks lie far left of the bar).
        if (scrolling <= Bar::ccScrollingSearch || scrolling > Bar::ccScrollingMetallic)
            QCOMPARE(bar->backBuffer(), empty);
        bar->setShowText(true);
        // Painting text and ticking at this percentage must not overflow; the tick still adds 1.
        bar->AutoScrollTick();
        QCOMPARE(bar->percentage(), -2147483599);
        QVERIFY(bar->setValue(21474836));
        QCOMPARE(bar->percentage(), 100); // lowered by the repaint
    }

    void twoToneTextColours()
    {
        // Metallic at 100 %: only the white over-fill text is drawn, no dark first pass.
        auto bar = makeBar();
        bar->setColor(rgbOle(0, 0, 255));
        bar->setScrolling(Bar::ccScrollingMetallic);
        bar->setValue(100);
        const QImage plain = bar->backBuffer().copy();
        bar->setShowText(true);
        const QImage text = bar->backBuffer().copy();
        bool whiter = false;
        // The text area x 60..139 and y 3..16; with a pure blue fill, any rise in red comes from
        // lighter text. No pixel may lose red, and at least one must gain it.
        for (int y = 3; y < 17; ++y)
            for (int x = 60; x < 140; ++x) {
                const QColor a = plain.pixelColor(x, y), b = text.pixelColor(x, y);
                QVERIFY2(b.red() >= a.red(), "no dark text over the fill");
                whiter = whiter || b.red() > a.red();
            }
        QVERIFY(whiter);
    }
};

// QTEST_MAIN supplies the application object and main; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestProgressBar)
#include "tst_progressbar.moc"
