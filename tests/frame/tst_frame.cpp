/*
 * Drives a FrameProwlex widget through Qt Test. Each private slot builds a Host, which parents a
 * frame to a shown 800x600 window, then checks property defaults, PropertyBag save and load round
 * trips, rendered pixels, header collapse and pin behaviour, mouse signals and accessibility.
 * Pixel checks rebuild the expected colour row by row with gradientAt, and rely on the header
 * child sitting one pixel inside the frame. Mouse input is made with sendMouse, which delivers
 * synchronously, so each assertion can follow its call directly. initTestCase installs the classic
 * system colour table first, and every expectation that resolves a system colour depends on it.
 */
#include "frameprowlex.h"
#include "olecolor.h"
#include "propertybag.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <memory>

using kv::kit::OleColor;
using kv::kit::PropertyBag;
using kv::kit::rgbOle;

namespace {

constexpr OleColor kButtonFaceRgb = rgbOle(212, 208, 200); // classic button face

// Converts an OLE colour to a QColor through the kit's channel accessors, so expectations compare
// in the same form as grabbed pixels.
QColor ole(OleColor c) { return QColor(kv::kit::oleRed(c), kv::kit::oleGreen(c), kv::kit::oleBlue(c)); }

// Channel k of n of a vertical gradient from c1 (top) to c2 (bottom), halves to even.
int lerp(int c1, int c2, int k, int n)
{
    // t runs from 1 at row 0 down to 0 at row n - 1, so the first row gets c1 and the last gets
    // c2. With n == 1 the row takes the top colour and no division by zero happens. Example: n =
    // 20, k = 10, c1 = 255, c2 = 192 gives t = 9/19, and 192 + 0.474 * 63 = 221.8, which rounds to
    // 222.
    const double t = n == 1 ? 1.0 : double(n - 1 - k) / double(n - 1);
    // nearbyint follows the current rounding mode, which is round-half-to-even by default; the
    // "halves to even" rule depends on that mode.
    return int(std::nearbyint(double(c2) + t * double(c1 - c2)));
}
QColor gradientAt(OleColor top, OleColor bottom, int k, int n)
{
    // Applies lerp to red, green and blue separately, with the same row and row count for each.
    return QColor(lerp(kv::kit::oleRed(top), kv::kit::oleRed(bottom), k, n),
                  lerp(kv::kit::oleGreen(top), kv::kit::oleGreen(bottom), k, n),
                  lerp(kv::kit::oleBlue(top), kv::kit::oleBlue(bottom), k, n));
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    // Buttons still held after the event: none for a release or a move, and the button itself for
    // a press or double click, as Qt reports for real input.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::MouseButtons{}
                                      : Qt::MouseButtons{b};
    // Only a move reports no triggering button. The global position comes from mapToGlobal, so a
    // handler that reads it gets coordinates that agree with the local ones.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), type == QEvent::MouseMove ? Qt::NoButton : b,
                  held, Qt::NoModifier);
    // sendEvent delivers at once on this thread without going through the window system, so the
    // widget has handled the event before the call returns.
    QApplication::sendEvent(w, &e);
}
void moveOn(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseMove, p); }
// A press and release at the same point, the pair a widget needs to recognise a click.
void clickOn(QWidget* w, QPoint p)
{
    sendMouse(w, QEvent::MouseButtonPress, p);
    sendMouse(w, QEvent::MouseButtonRelease, p);
}
// Follows Qt's order for a real double click: one full click, then the second press arrives as
// MouseButtonDblClick rather than as another press.
void doubleClickOn(QWidget* w, QPoint p)
{
    clickOn(w, p);
    sendMouse(w, QEvent::MouseButtonDblClick, p);
    sendMouse(w, QEvent::MouseButtonRelease, p);
}

// A frame on a shown host window.
struct Host {
    // Declared before frame, so it is built first. As the frame's parent, it deletes the frame
    // when the Host goes away.
    QWidget window;
    FrameProwlex* frame;
    // The default 300 x 134 pixels is 4500 x 2010 twips at the 15 twips per pixel that
    // bodyMouseEvents shows. Passing init as false skips InitNewFrame, so a test can call
    // LoadFrame on a frame that has no new-instance defaults.
    explicit Host(int w = 300, int h = 134, bool init = true)
    {
        window.resize(800, 600);
        frame = new FrameProwlex(&window);
        frame->setObjectName("FrameProwlex1");
        // InitNewFrame runs after the object name is set, and the caption default in
        // newInstanceDefaults is that name.
        if (init)
            frame->InitNewFrame();
        frame->setGeometry(10, 10, w, h);
        window.show();
        // Lets show, resize and layout events run, so child geometry and grabs are current when
        // the constructor returns.
        QCoreApplication::processEvents();
    }
    // Finds the header by object name; every header check depends on the frame having a child
    // named picHeader.
    QWidget* header() const { return frame->findChild<QWidget*>("picHeader"); }
    // Grabs the frame together with its children. headerPixel adds one in x and y because the
    // header sits at (1, 1) inside the frame.
    QImage shot() const { return frame->grab().toImage(); }
    // Pixel of the header at header coordinates.
    QColor headerPixel(int x, int y) const { return shot().pixelColor(x + 1, y + 1); }
    // The header is two pixels narrower than the frame (298 for 300), so headerWidth() - k
    // addresses the pixel k columns left of the header's right edge.
    int headerWidth() const { return header()->width(); }
};

} // namespace

// Qt Test runs the slots in declaration order after initTestCase. Each slot builds its own Host,
// so no frame state carries over from one slot to the next.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    // Must run before any Host. The back colour 0x8000000F and the border values in
    // systemColourInGradientUsesLowBytes resolve through this table, for example to kButtonFaceRgb
    // in the body.
    void initTestCase() { kv::kit::setSystemColorTable(kv::kit::classicSystemColor); }

    void newInstanceDefaults()
    {
        // A default Host runs InitNewFrame, so these are new-instance values with the xpBlue
        // palette.
        Host h;
        FrameProwlex* f = h.frame;
        QCOMPARE(f->caption(), QString("FrameProwlex1"));
        QCOMPARE(f->colorScheme(), FrameProwlex::xpBlue);
        QCOMPARE(f->borderColor(), rgbOle(101, 147, 207));
        QCOMPARE(f->buttonColor(), rgbOle(50, 97, 187));
        QCOMPARE(f->headerGradientBottom(), rgbOle(64, 110, 192));
        // The back colour stays a system colour reference with the high bit set. It is resolved
        // only when drawing (see bodyGradientFollowsSize).
        QCOMPARE(f->backColor(), 0x8000000Fu);
        QVERIFY(f->frameEnabled());
        QVERIFY(f->expanded());
        QVERIFY(!f->button() && !f->buttonPin() && !f->framePinned() && !f->enableGradient());
        QCOMPARE(f->headerFont().pointSizeF(), 8.0);
        // Properties are reachable by their names.
        QCOMPARE(f->property("HeaderGradientTop").value<quint32>(), rgbOle(222, 233, 248));
        // setProperty returns true only for a property declared to the meta-object system whose
        // write succeeds, so this proves Caption is a declared property and not a dynamic one.
        QVERIFY(f->setProperty("Caption", QString("Evrak")));
        QCOMPARE(f->caption(), QString("Evrak"));
    }

    void emptyBagLoadsDisabledFrame()
    {
        Host h(300, 134, false);
        // With every key missing, the frame comes out disabled. Its border and button colours
        // equal those that setFrameEnabled(false) gives, but its header bottom is 69,115,194
        // rather than the disabled 171,171,144.
        h.frame->LoadFrame(PropertyBag{});
        FrameProwlex* f = h.frame;
        QVERIFY(!f->frameEnabled());
        QCOMPARE(f->borderColor(), rgbOle(191, 167, 128));
        QCOMPARE(f->buttonColor(), rgbOle(151, 151, 117));
        QCOMPARE(f->buttonHighlightColor(), rgbOle(207, 207, 207));
        QCOMPARE(f->foreColor(), rgbOle(255, 255, 255));
        QCOMPARE(f->gradientTop(), rgbOle(255, 255, 255));
        QCOMPARE(f->gradientBottom(), rgbOle(165, 194, 235));
        QCOMPARE(f->headerGradientTop(), rgbOle(222, 233, 248));
        QCOMPARE(f->headerGradientBottom(), rgbOle(69, 115, 194));
        QCOMPARE(f->caption(), QString("FrameProwlex1"));
        QVERIFY(f->expanded());
        QCOMPARE(f->headerFont().pointSizeF(), 8.0);
        QVERIFY(!f->headerFont().bold());
        // The header shows the loaded header gradient.
        const int n = FrameProwlex::HeaderHeight / FrameProwlex::TwipsPerPixel;
        // Sampled three pixels left of the header's right edge, row 0 is exactly the top colour
        // and row 19, the last of the 20 header rows, is exactly the bottom colour.
        QCOMPARE(h.headerPixel(h.headerWidth() - 3, 0), gradientAt(rgbOle(222, 233, 248), rgbOle(69, 115, 194), 0, n));
        QCOMPARE(h.headerPixel(h.headerWidth() - 3, 19), gradientAt(rgbOle(222, 233, 248), rgbOle(69, 115, 194), 19, n));
    }

    void unusableStoredNumbersAreSkipped_data()
    {
        QTest::addColumn<QString>("stored");
        // Each row stores a BorderColor that is not a finite number: NaN, the two infinities and a
        // plain word.
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
        QTest::newRow("text") << "kırmızı";
    }
    void unusableStoredNumbersAreSkipped()
    {
        QFETCH(QString, stored);
        PropertyBag bag;
        bag.write("Enabled", true);
        // Written as qint64, the integer width that LoadFrame reads colours back from.
        bag.write("GradientTop", qint64(rgbOle(1, 2, 3)));
        Host reference(300, 134, false);
        // The reference loads the bag before BorderColor is added, so its border colour is what a
        // missing key produces.
        reference.frame->LoadFrame(bag);
        Host h(300, 134, false);
        bag.write("BorderColor", stored);
        // The second load sees the same bag plus the unusable BorderColor.
        h.frame->LoadFrame(bag);
        // The unusable value is skipped as if it were not stored; the rest still loads.
        QCOMPARE(h.frame->borderColor(), reference.frame->borderColor());
        QCOMPARE(h.frame->gradientTop(), rgbOle(1, 2, 3));
    }

    void saveNewInstanceAndLoadBack()
    {
        Host a;
        PropertyBag bag;
        // For a fresh xpBlue frame, SaveFrame writes only Enabled, HeaderGradientBottom and the
        // five Font keys plus Font.
        a.frame->SaveFrame(bag);
        // Values equal to their defaults are left out; the font keys are always written.
        QStringList keys = bag.keys();
        keys.sort();
        // Border and button colours are not written, yet they come back equal after loading, as
        // checked below.
        QStringList expected{"Enabled", "Font", "FontBold", "FontItalic", "FontSize", "FontStrikethru",
                             "FontUnderline", "HeaderGradientBottom"};
        QCOMPARE(keys, expected);
        QCOMPARE(bag.read("Enabled").toBool(), true);
        // Stored integers come back as 64-bit values; narrowing to quint32 gives the OleColor
        // form.
        QCOMPARE(quint32(bag.read("HeaderGradientBottom").toLongLong()), rgbOle(64, 110, 192));
        QCOMPARE(bag.read("FontSize").toDouble(), 8.0);

        // Through the stored JSON text, as a window layout keeps it.
        const PropertyBag stored = PropertyBag::fromJsonText(bag.toJsonText());
        // This frame skips InitNewFrame, so every value comes from the JSON round trip.
        Host b(300, 134, false);
        b.frame->LoadFrame(stored);
        QVERIFY(b.frame->frameEnabled());
        QCOMPARE(b.frame->headerGradientBottom(), rgbOle(64, 110, 192));
        QCOMPARE(b.frame->borderColor(), a.frame->borderColor());
        QCOMPARE(b.frame->buttonColor(), a.frame->buttonColor());
        // Caption was never stored. The loaded frame takes its own object name, which here is also
        // FrameProwlex1.
        QCOMPARE(b.frame->caption(), QString("FrameProwlex1"));
    }

    void captionEqualToNameIsNotStored()
    {
        Host a;
        PropertyBag bag;
        a.frame->SaveFrame(bag);
        // Left out because the caption equals the frame's object name.
        QVERIFY(!bag.contains("Caption"));
        Host b(300, 134, false);
        b.frame->setObjectName("FrameProwlex7");
        b.frame->LoadFrame(bag);
        // The missing Caption falls back to the loading frame's object name, not to the name of
        // the frame that saved it.
        QCOMPARE(b.frame->caption(), QString("FrameProwlex7"));
    }

    // A frame of the program's windows, stored with lower-case keys.
    void programFrameLoadsFromLowerCaseKeys()
    {
        // Booleans are stored as -1 or 0, and colours as integers whose low byte is red. So 192
        // loads as rgbOle(192, 0, 0), 255 as rgbOle(255, 0, 0), and 16777215 as white.
        const QByteArray json = R"({
            "bordercolor": 192, "buttoncolor": 192, "caption": "X Gün Sonra Vadesi Gelecek Evraklar",
            "enabled": -1, "enablegradient": -1, "fontbold": -1, "fontitalic": 0, "fontsize": 9,
            "fontstrikethru": 0, "fontunderline": 0, "gradientbottom": 16777215,
            "headergradientbottom": 192, "headergradienttop": 255 })";
        bool ok = false;
        // ok reports whether parsing succeeded; it is checked first, so a malformed literal fails
        // here and not at a later comparison.
        const PropertyBag bag = PropertyBag::fromJsonText(json, &ok);
        QVERIFY(ok);
        Host h(300, 150, false);
        h.frame->LoadFrame(bag);
        FrameProwlex* f = h.frame;
        // The lower-case keys matched, so loading finds properties regardless of key case.
        QCOMPARE(f->caption(), QString("X Gün Sonra Vadesi Gelecek Evraklar"));
        QVERIFY(f->frameEnabled());
        QVERIFY(f->enableGradient());
        QCOMPARE(f->borderColor(), rgbOle(192, 0, 0));
        QCOMPARE(f->headerGradientBottom(), rgbOle(192, 0, 0));
        QCOMPARE(f->headerGradientTop(), rgbOle(255, 0, 0));
        const QImage img = h.shot();
        QVERIFY(img.width() == 300 && img.height() == 150);
        QVERIFY(f->headerFont().bold());
        QCOMPARE(f->headerFont().pointSizeF(), 9.0);

        // Header: gradient red (top) to dark red (bottom), the line at 270 twips in the back colour.
        const int hx = h.headerWidth() - 3;
        QCOMPARE(h.headerPixel(hx, 0), QColor(255, 0, 0));
        // Row 10 of 20 gives red 222 by the lerp example, with green and blue at 0.
        QCOMPARE(h.headerPixel(hx, 10), gradientAt(rgbOle(255, 0, 0), rgbOle(192, 0, 0), 10, 20));
        // Row 18, which is 270 twips / 15, is a line in the back colour. The classic table
        // resolves that colour to kButtonFaceRgb, breaking the gradient for one row.
        QCOMPARE(h.headerPixel(hx, 18), ole(kButtonFaceRgb));
        // Row 19, the last header row, is exactly the bottom colour.
        QCOMPARE(h.headerPixel(hx, 19), QColor(192, 0, 0));
        // Body: white to white gradient, border in the border colour.
        QCOMPARE(img.pixelColor(150, 80), QColor(255, 255, 255));
        // Column 0, column 299, row 149 and row 0 are the one-pixel border around the whole 300 x
        // 150 frame.
        QCOMPARE(img.pixelColor(0, 80), QColor(192, 0, 0));
        QCOMPARE(img.pixelColor(299, 80), QColor(192, 0, 0));
        QCOMPARE(img.pixelColor(150, 149), QColor(192, 0, 0));
        QCOMPARE(img.pixelColor(150, 0), QColor(192, 0, 0));

        // Saving writes the keys back under their proper names; loading that gives the same frame.
        PropertyBag out;
        f->SaveFrame(out);
        // out.read may match keys regardless of case (see strikethroughKeyIgnoresCase). The exact
        // spelling is shown by the case-sensitive QStringList::contains check below.
        QCOMPARE(quint32(out.read("ButtonColor").toLongLong()), rgbOle(192, 0, 0));
        QCOMPARE(out.read("FontSize").toDouble(), 9.0);
        QCOMPARE(out.read("Caption").toString(), QString("X Gün Sonra Vadesi Gelecek Evraklar"));
        QVERIFY(out.keys().contains("FontStrikethru"));
    }

    void bodyGradientFollowsSize()
    {
        Host h(300, 150);
        h.frame->setGradientTop(rgbOle(255, 255, 255));
        h.frame->setEnableGradient(true); // applies the palette: xpBlue body colours
        // Read after the palette was applied, so the expectations use whatever colours it set.
        const OleColor top = h.frame->gradientTop(), bottom = h.frame->gradientBottom();
        QCOMPARE(bottom, rgbOle(165, 194, 235));
        QImage img = h.shot();
        // The body gradient spans the whole frame height, so row y of a 150-pixel frame is step y
        // of 150, with the header and border rows counted.
        for (int y : {25, 75, 148})
            QCOMPARE(img.pixelColor(150, y), gradientAt(top, bottom, y, 150));
        // One pixel taller: a new gradient of the new size at the next paint.
        h.frame->resize(300, 151);
        QCoreApplication::processEvents();
        img = h.shot();
        // With n = 151, row 149 has t = 1/150, one step above the bottom colour. In the 150-pixel
        // frame the same row was the bottom colour itself.
        QCOMPARE(img.pixelColor(150, 149), gradientAt(top, bottom, 149, 151));
        QCOMPARE(img.pixelColor(150, 75), gradientAt(top, bottom, 75, 151));
        // Without the gradient the body shows the back colour.
        h.frame->setEnableGradient(false);
        // The back colour 0x8000000F, resolved through the classic table, shows as kButtonFaceRgb.
        QCOMPARE(h.shot().pixelColor(150, 75), ole(kButtonFaceRgb));
    }

    void systemColourInGradientUsesLowBytes()
    {
        Host h;
        // The header gradient does not look this value up in the system table. It takes the low
        // bytes directly: red 0x0F = 15, green 0, blue 0.
        h.frame->setHeaderGradientTop(0x8000000Fu);
        QCOMPARE(h.headerPixel(h.headerWidth() - 3, 0), QColor(15, 0, 0));
        // The border resolves a system colour like every line colour.
        h.frame->setBorderColor(0x80000010u); // button shadow
        // Column 0 is the border, and 0x80000010 resolves through the classic table to grey 128.
        QCOMPARE(h.shot().pixelColor(0, 60), QColor(128, 128, 128));
    }

    void colorSchemeOutsideRangeKeepsColours()
    {
        Host h;
        h.frame->setBorderColor(rgbOle(1, 2, 3));
        // The cast passes a value with no named enumerator. The frame stores it but leaves the
        // custom colours untouched.
        h.frame->setColorScheme(FrameProwlex::xFrameStyles(5));
        QCOMPARE(int(h.frame->colorScheme()), 5);
        QCOMPARE(h.frame->borderColor(), rgbOle(1, 2, 3));
        PropertyBag bag;
        h.frame->SaveFrame(bag);
        // The unnamed scheme is saved and, below, reloaded as the same number, with the custom
        // border intact.
        QCOMPARE(bag.read("ColorScheme").toInt(), 5);
        Host b(300, 134, false);
        b.frame->LoadFrame(bag);
        QCOMPARE(int(b.frame->colorScheme()), 5);
        QCOMPARE(b.frame->borderColor(), rgbOle(1, 2, 3));
        // A scheme in range replaces the colours.
        h.frame->setColorScheme(FrameProwlex::xpSilver);
        QCOMPARE(h.frame->borderColor(), rgbOle(168, 169, 187));
        QCOMPARE(h.frame->headerGradientBottom(), rgbOle(198, 195, 215));
    }

    void enableGradientAppliesPalette()
    {
        Host h;
        h.frame->setButtonColor(rgbOle(9, 9, 9));
        h.frame->setEnableGradient(false);
        // Even though setEnableGradient(false) matches the current state, it reapplies the xpBlue
        // palette and overwrites the custom button colour.
        QCOMPARE(h.frame->buttonColor(), rgbOle(50, 97, 187));
    }

    void enabledCascadesToEveryContainedControl()
    {
        Host h;
        auto* a = new QLineEdit(h.frame);
        auto* b = new QCheckBox(h.frame);
        // A plain QWidget is included to show the cascade reaches any child widget, not only input
        // controls.
        auto* plain = new QWidget(h.frame);
        // b is disabled on its own before the frame is.
        b->setEnabled(false);
        QSignalSpy notified(h.frame, &FrameProwlex::propertyChanged);
        h.frame->setFrameEnabled(false);
        QVERIFY(notified.contains(QVariantList{QString("Enabled")}));
        QVERIFY(!h.frame->frameEnabled());
        QCOMPARE(h.frame->borderColor(), rgbOle(191, 167, 128));
        QCOMPARE(h.frame->headerGradientBottom(), rgbOle(171, 171, 144));
        // Qt sets WA_ForceDisabled only on a widget whose own setEnabled(false) was called, so
        // this shows the frame disables each child directly rather than through inheritance.
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), plain})
            QVERIFY(w->testAttribute(Qt::WA_ForceDisabled));
        // The header shows the disabled palette at once.
        QCOMPARE(h.headerPixel(h.headerWidth() - 3, 19), QColor(171, 171, 144));

        h.frame->setFrameEnabled(true);
        QCOMPARE(h.frame->borderColor(), rgbOle(101, 147, 207));
        // b comes back enabled too, although it was disabled before: the frame does not keep a
        // child's earlier state.
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), plain})
            QVERIFY(w->isEnabled());
    }

    void savedDisabledFrameKeepsDisabledPalette()
    {
        Host a;
        a.frame->setFrameEnabled(false);
        PropertyBag bag;
        a.frame->SaveFrame(bag);
        // A disabled frame writes no Enabled key.
        QVERIFY(!bag.contains("Enabled"));
        Host b(300, 134, false);
        b.frame->LoadFrame(bag);
        QVERIFY(!b.frame->frameEnabled());
        // With no Enabled key the load gives the disabled palette, and enabling then switches to
        // the xpBlue colours.
        QCOMPARE(b.frame->buttonColor(), rgbOle(151, 151, 117));
        b.frame->setFrameEnabled(true);
        QCOMPARE(b.frame->buttonColor(), rgbOle(50, 97, 187));
    }

    void parentDisableKeepsCustomColours()
    {
        Host h;
        h.frame->setBorderColor(rgbOle(10, 20, 30));
        // Disabling the parent goes through Qt's inherited disabled state, not setFrameEnabled, so
        // frameEnabled and the custom border stay as they were.
        h.window.setEnabled(false);
        QCoreApplication::processEvents();
        QCOMPARE(h.frame->borderColor(), rgbOle(10, 20, 30));
        QVERIFY(h.frame->frameEnabled());
        h.window.setEnabled(true);
        QCOMPARE(h.frame->borderColor(), rgbOle(10, 20, 30));
        PropertyBag bag;
        h.frame->SaveFrame(bag);
        // The frame still saves as enabled after its parent was disabled and enabled again.
        QVERIFY(bag.read("Enabled").toBool());
    }

    void strikethroughKeyIgnoresCase()
    {
        Host a;
        QFont f = a.frame->headerFont();
        f.setStrikeOut(true);
        f.setPointSizeF(12);
        a.frame->setHeaderFont(f);
        PropertyBag bag;
        a.frame->SaveFrame(bag);
        QCOMPARE(bag.read("FontSize").toDouble(), 12.0);
        // SaveFrame writes the key as FontStrikethru (see the key list in
        // saveNewInstanceAndLoadBack), so this read succeeds only because PropertyBag matches keys
        // regardless of case.
        QVERIFY(bag.read("FontStrikeThru").toBool());
        Host b(300, 134, false);
        b.frame->LoadFrame(bag);
        QVERIFY(b.frame->headerFont().strikeOut());
        QCOMPARE(b.frame->headerFont().pointSizeF(), 12.0);
    }

    void fontSizeSetThroughReadFontLastsOneRender()
    {
        Host h;
        QFont f = h.frame->headerFont();
        f.setPointSizeF(14);
        h.frame->setHeaderFont(f);
        QCOMPARE(h.frame->headerFont().pointSizeF(), 14.0);
        h.frame->setCaption("Yeni"); // renders the header again with the stored size
        // The 14-point size survives the header being rendered again.
        QCOMPARE(h.frame->headerFont().pointSizeF(), 14.0);
    }

    void pictureTurnsDisplayPictureOn()
    {
        Host h;
        QImage pic(16, 16, QImage::Format_RGB32);
        pic.fill(QColor(0, 200, 0));
        h.frame->setPicture(pic);
        QVERIFY(h.frame->displayPicture());
        // Drawn at (15, 15) twips of the header, at its own size.
        QCOMPARE(h.headerPixel(1, 1), QColor(0, 200, 0));
        QCOMPARE(h.headerPixel(16, 16), QColor(0, 200, 0));
        PropertyBag bag;
        h.frame->SaveFrame(bag);
        QVERIFY(bag.contains("Picture"));
        QVERIFY(bag.read("DisplayPicture").toBool());
        h.frame->setPicture(QImage());
        // Clearing the picture leaves displayPicture on.
        QVERIFY(h.frame->displayPicture());
    }

    // --- Header: collapse, expand, pin, hover --------------------------------------------------

    void headerClickCollapsesAndExpands()
    {
        Host h(300, 134); // 2010 twips
        // Turns on the chevron that the pixel checks below look for.
        h.frame->setButton(true);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        QSignalSpy downs(h.frame, &FrameProwlex::MouseDown);
        const int wh = h.headerWidth();
        // Expanded chevron: apex up; the first row is one pixel at Wh - 195 twips.
        QCOMPARE(h.headerPixel(wh - 13, 5), ole(h.frame->buttonColor()));
        QVERIFY(h.headerPixel(wh - 16, 5) != ole(h.frame->buttonColor()));

        // The move comes first and marks the zone under the pointer as hot before the press, as
        // real input would.
        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        // Collapsing leaves 21 pixels: the header plus the frame edge.
        QCOMPARE(h.frame->height(), 21);
        QVERIFY(!h.frame->expanded());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(downs.count(), 0); // a header click is not a body click
        // Collapsed chevron: apex down; its first row has two segments.
        QCOMPARE(h.headerPixel(wh - 16, 5), ole(h.frame->buttonColor()));
        QCOMPARE(h.headerPixel(wh - 11, 5), ole(h.frame->buttonColor()));
        QVERIFY(h.headerPixel(wh - 13, 5) != ole(h.frame->buttonColor()));

        clickOn(h.header(), QPoint(20, 10));
        // The click restores the height remembered before collapsing.
        QCOMPARE(h.frame->height(), 134);
        QVERIFY(h.frame->expanded());
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(h.headerPixel(wh - 13, 5), ole(h.frame->buttonColor()));
    }

    void doubleClickOnHeaderTogglesOnce()
    {
        Host h(300, 134);
        h.frame->setButton(true);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        QSignalSpy dbl(h.frame, &FrameProwlex::DblClick);
        moveOn(h.header(), QPoint(20, 10));
        doubleClickOn(h.header(), QPoint(20, 10));
        // The double click toggles only once. Its DblClick press neither toggles again nor raises
        // DblClick.
        QCOMPARE(h.frame->height(), 21);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(dbl.count(), 0);
    }

    void hostHeightOfCollapsedSizeKeepsRememberedHeight()
    {
        Host h(300, 134);
        h.frame->setButton(true);
        // Resizing to the collapsed height while expanded draws the collapsed chevron but keeps
        // the expanded flag and the remembered 134.
        h.frame->resize(300, 21);
        QCoreApplication::processEvents();
        QVERIFY(h.frame->expanded());
        const int wh = h.headerWidth();
        QCOMPARE(h.headerPixel(wh - 16, 5), ole(h.frame->buttonColor())); // collapsed look
        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        // A click then restores the remembered height.
        QCOMPARE(h.frame->height(), 134);
    }

    void pinnedFrameKeepsHeight()
    {
        Host h(300, 134);
        h.frame->setButton(true);
        h.frame->setFramePinned(true);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        // On a pinned frame a click still raises Click but leaves the height unchanged.
        QCOMPARE(h.frame->height(), 134);
        QCOMPARE(clicks.count(), 1);
        // setExpanded changes the flag without resizing a pinned frame.
        h.frame->setExpanded(false);
        QVERIFY(!h.frame->expanded());
        QCOMPARE(h.frame->height(), 134);
    }

    void noRememberedHeightNeverCollapsesToNothing()
    {
        Host h(300, 21); // has only ever been collapsed
        h.frame->setButton(true);
        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        // With no remembered height the click leaves 21 pixels.
        QCOMPARE(h.frame->height(), 21);
        h.frame->setExpanded(true);
        QCOMPARE(h.frame->height(), 21);
        // Once a height is known, expanding restores it.
        h.frame->resize(300, 100);
        // The resize records 100 as the height to restore.
        QCoreApplication::processEvents();
        h.frame->setExpanded(false);
        QCOMPARE(h.frame->height(), 21);
        h.frame->setExpanded(true);
        QCOMPARE(h.frame->height(), 100);
    }

    void pinZoneBounds_data()
    {
        QTest::addColumn<int>("fromRight"); // header pixels left of the header's right edge
        QTest::addColumn<bool>("pins");
        // The pin zone runs from 20 pixels (300 twips) to 30 pixels (450 twips) left of the
        // header's right edge, both ends included. One pixel outside either end is the expand
        // zone.
        QTest::newRow("Wh - 450") << 30 << true;
        QTest::newRow("Wh - 300") << 20 << true;
        QTest::newRow("inside") << 25 << true;
        QTest::newRow("Wh - 465: expand zone") << 31 << false;
        QTest::newRow("Wh - 285: expand zone") << 19 << false;
    }
    void pinZoneBounds()
    {
        QFETCH(int, fromRight);
        QFETCH(bool, pins);
        Host h(300, 134);
        h.frame->setButton(true);
        h.frame->setButtonPin(true);
        const QPoint at(h.headerWidth() - fromRight, 10);
        moveOn(h.header(), at);
        clickOn(h.header(), at);
        QCOMPARE(h.frame->framePinned(), pins);
        // A click outside the pin zone collapses the frame instead.
        QCOMPARE(h.frame->height(), pins ? 134 : 21);
    }

    void pinGlyphPlacement()
    {
        Host h(300, 134);
        const int wh = h.headerWidth();
        const QColor glyph = ole(h.frame->buttonColor());
        h.frame->setButtonPin(true);
        // No chevron: the lying pin's plate (Wh - 210 twips) is 180 twips further right.
        QCOMPARE(h.headerPixel(wh - 14, 9), glyph);
        QVERIFY(h.headerPixel(wh - 26, 9) != glyph);
        h.frame->setButton(true);
        QCOMPARE(h.headerPixel(wh - 26, 9), glyph);
        // Anywhere on the header is the pin zone while there is no chevron.
        h.frame->setButton(false);
        // With the chevron off, x = 20 lies in the pin zone.
        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        QVERIFY(h.frame->framePinned());
        QCOMPARE(h.frame->height(), 134);
        // Upright pin, no chevron: its needle at Wh - 180 twips from 150 to 210 twips.
        QCOMPARE(h.headerPixel(wh - 12, 12), glyph);
    }

    void plainHeaderClickOnlyRaisesClick()
    {
        Host h(300, 134);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        QSignalSpy moves(h.frame, &FrameProwlex::MouseMove);
        // Found by object name. It stays idle until the pointer moves over the header.
        QTimer* poll = h.frame->findChild<QTimer*>("tmrMouseMove");
        QVERIFY(poll && !poll->isActive());
        // Mouse tracking lets the header receive moves with no button held, which is what starts
        // the timer.
        QVERIFY(h.header()->hasMouseTracking());
        moveOn(h.header(), QPoint(20, 10));
        QVERIFY(poll->isActive());
        QCOMPARE(poll->interval(), 10);
        clickOn(h.header(), QPoint(20, 10));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(moves.count(), 0); // the header passes no moves to the host
        QCOMPARE(h.frame->height(), 134);
        QVERIFY(!h.frame->framePinned());
    }

    void hoverPollLightsGlyph()
    {
        Host h(300, 134);
        h.frame->setButton(true);
        const int wh = h.headerWidth();
        moveOn(h.header(), QPoint(20, 10)); // expand zone hot
        QCOMPARE(h.headerPixel(wh - 13, 5), ole(h.frame->buttonColor()));
        // HoverPoll is driven by the real pointer position, so the system cursor is moved rather
        // than an event being sent.
        QCursor::setPos(h.header()->mapToGlobal(QPoint(20, 10)));
        // Some platforms ignore setPos; the check confirms the pointer really is over the header
        // before relying on it.
        if (QApplication::widgetAt(QCursor::pos()) != h.header())
            QSKIP("the platform cannot place the pointer");
        // Calls HoverPoll by name, synchronously, without waiting for the 10 ms timer; it must be
        // a slot or invokable for this to work.
        QMetaObject::invokeMethod(h.frame, "HoverPoll");
        QCOMPARE(h.headerPixel(wh - 13, 5), ole(h.frame->buttonHighlightColor()));
        // (700, 500) lies in the window but outside the frame, which spans x 10 to 310.
        QCursor::setPos(h.window.mapToGlobal(QPoint(700, 500)));
        QMetaObject::invokeMethod(h.frame, "HoverPoll");
        QCOMPARE(h.headerPixel(wh - 13, 5), ole(h.frame->buttonColor()));
    }

    void disabledFrameTakesNoHeaderInput()
    {
        Host h(300, 134);
        h.frame->setButton(true);
        h.frame->setFrameEnabled(false);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        // Input reaches widgets through the window system; a disabled widget gets none.
        QTest::mouseClick(h.header(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(h.frame->height(), 134);
    }

    // The program's windows set a layout on the frame, with the contained controls under the header.
    // The layout never moves the header, a control added later never covers it, and collapsing and
    // expanding still work; the controls get their places back.
    void layoutOnFrameKeepsHeader_data()
    {
        QTest::addColumn<int>("topMargin");
        QTest::newRow("margin under the header") << 26;
        // With no top margin, the layout places the first control at y = 0, in the header's area.
        QTest::newRow("no margin: controls reach under the header") << 0;
    }
    void layoutOnFrameKeepsHeader()
    {
        QFETCH(int, topMargin);
        Host h(300, 134);
        h.frame->setButton(true);
        auto* layout = new QVBoxLayout(h.frame);
        layout->setContentsMargins(0, topMargin, 0, 0);
        auto* block = new QWidget(h.frame); // added after the header was made: Qt stacks it on top
        block->setAutoFillBackground(true);
        QPalette pal = block->palette();
        pal.setColor(QPalette::Window, QColor(0, 255, 0));
        block->setPalette(pal);
        layout->addWidget(block);
        auto* edit = new QLineEdit(h.frame);
        layout->addWidget(edit);
        QCoreApplication::processEvents();
        // The layout leaves the header at (1, 1, 298, 20).
        QCOMPARE(h.header()->geometry(), QRect(1, 1, 298, 20));
        const int n = FrameProwlex::HeaderHeight / FrameProwlex::TwipsPerPixel;
        const OleColor top = h.frame->headerGradientTop(), bottom = h.frame->headerGradientBottom();
        // Header rows still show the gradient even where the block lies under them, so the header
        // stays above the later control.
        QCOMPARE(h.headerPixel(100, 2), gradientAt(top, bottom, 2, n));
        QCOMPARE(h.headerPixel(100, 17), gradientAt(top, bottom, 17, n));
        // Pixel (100, 60) in the body shows the green block.
        QCOMPARE(h.shot().pixelColor(100, 60), QColor(0, 255, 0)); // the control shows in the body
        // Saved so the control positions can be checked after collapsing and expanding.
        const QRect blockPlace = block->geometry(), editPlace = edit->geometry();

        moveOn(h.header(), QPoint(20, 10));
        clickOn(h.header(), QPoint(20, 10));
        QCoreApplication::processEvents();
        QCOMPARE(h.frame->height(), 21);
        QVERIFY(!h.frame->expanded());
        // The header keeps its place while collapsed.
        QCOMPARE(h.header()->geometry(), QRect(1, 1, 298, 20));
        QCOMPARE(h.headerPixel(100, 2), gradientAt(top, bottom, 2, n));

        clickOn(h.header(), QPoint(20, 10));
        QCoreApplication::processEvents();
        QCOMPARE(h.frame->height(), 134);
        QVERIFY(h.frame->expanded());
        // After expanding, the layout gives both controls their earlier geometry back.
        QCOMPARE(block->geometry(), blockPlace);
        QCOMPARE(edit->geometry(), editPlace);
        QCOMPARE(h.headerPixel(100, 2), gradientAt(top, bottom, 2, n));
        // The disabled state still reaches the controls of the layout.
        h.frame->setFrameEnabled(false);
        QVERIFY(!edit->isEnabled() && !block->isEnabled());
    }

    // --- Body events ---------------------------------------------------------------------------

    void bodyMouseEvents()
    {
        Host h(300, 134);
        QSignalSpy clicks(h.frame, &FrameProwlex::Click);
        QSignalSpy dbl(h.frame, &FrameProwlex::DblClick);
        QSignalSpy downs(h.frame, &FrameProwlex::MouseDown);
        QSignalSpy ups(h.frame, &FrameProwlex::MouseUp);
        QSignalSpy moves(h.frame, &FrameProwlex::MouseMove);
        // Tracking is on, so a move with no button held still raises MouseMove.
        QVERIFY(h.frame->hasMouseTracking());
        moveOn(h.frame, QPoint(40, 60));
        QCOMPARE(moves.count(), 1);
        // Arguments 2 and 3 are x and y in twips: 40 * 15 = 600 and 60 * 15 = 900.
        QCOMPARE(moves.at(0).at(2).toFloat(), 600.0f); // twips
        QCOMPARE(moves.at(0).at(3).toFloat(), 900.0f);
        clickOn(h.frame, QPoint(40, 60));
        QCOMPARE(downs.count(), 1);
        // Argument 0 is 1 for the left button.
        QCOMPARE(downs.at(0).at(0).toInt(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(clicks.count(), 1);
        sendMouse(h.frame, QEvent::MouseButtonDblClick, QPoint(40, 60));
        sendMouse(h.frame, QEvent::MouseButtonRelease, QPoint(40, 60));
        // The double-click press raises DblClick but not Click, and its release still raises
        // MouseUp, bringing ups to 2.
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(ups.count(), 2);
    }

    void settersNotifyByName()
    {
        Host h;
        QSignalSpy spy(h.frame, &FrameProwlex::propertyChanged);
        h.frame->setCaption("A");
        h.frame->setGradientTop(rgbOle(1, 1, 1));
        // An empty picture still notifies.
        h.frame->setPicture(QImage());
        QStringList names;
        for (const auto& args : spy)
            names << args.at(0).toString();
        // Notifications arrive in call order, one per setter, each naming its property.
        QCOMPARE(names, (QStringList{"Caption", "GradientTop", "Picture"}));
    }

    // A screen reader announces the panel with its caption: the frame is a group named by the
    // caption it shows, holding the controls placed on it, and a new caption is announced as the
    // group's new name. A name the host gives the frame comes first.
    void captionNamesTheGroupForScreenReaders()
    {
        Host h;
        auto* box = new QLineEdit(h.frame);
        box->setObjectName("Text1");
        box->setGeometry(20, 40, 100, 20);
        box->show();
        h.frame->setCaption(QStringLiteral("GELEN EVRAK DİKKAT !!"));

        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(h.frame);
        QVERIFY(group);
        // The frame is exposed as a Grouping, named by its caption.
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("GELEN EVRAK DİKKAT !!"));
        QAccessibleInterface* boxIface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(boxIface);
        // The line edit's accessible parent is the frame's group itself.
        QCOMPARE(boxIface->parent(), group);
        QVERIFY(group->indexOfChild(boxIface) >= 0);

        h.frame->setCaption(QStringLiteral("X Gün Sonra Vadesi Gelecek Evraklar"));
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("X Gün Sonra Vadesi Gelecek Evraklar"));
        h.frame->setAccessibleName(QStringLiteral("Vade"));
        // A name set with setAccessibleName takes the place of the caption.
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Vade"));
    }
};

// QTEST_MAIN builds the QApplication that widgets need and runs the slots. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
