/*
 * Exercises TvButton, with vrbutton as a second class, through Qt Test. It checks which properties
 * are stored and reloaded, how a style picks its colour scheme, when mouse and keyboard input
 * raise Click and the other events, and the exact pixels each style draws in its looks. The
 * anonymous-namespace helpers build a shown, active Host window, a 75 x 23 button at (20, 20) with
 * an empty caption, hand-made key events and a recorder for opened URLs. Expected colours are
 * worked out with grad, shiftColor and mixColors and compared with grab() images. initTestCase
 * installs the classic system colour table that the expected system colours assume, and
 * cleanupTestCase replaces it with an empty table.
 */
#include "buttontip.h"
#include "tvbutton.h"
#include "vrbutton.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace kv::kit;

namespace {

// Reads one pixel of a grabbed image as the library's Rgb value, so it can be compared directly
// with rgbValue results and with the qint64 colours held in the data tables.
Rgb at(const QImage& img, int x, int y) { return fromQRgb(img.pixel(x, y)); }
Rgb RGB(int r, int g, int b) { return rgbValue(r, g, b); }
// Entry i of an n-step gradient table from a to b (truncating division per channel).
Rgb grad(Rgb a, Rgb b, int n, int i)
{
    // Integer division truncates toward zero in both directions. Over 22 steps from 253 to 240,
    // entry 10 is 253 + (10 * -13) / 22 = 253 - 5 = 248, not 247, and that is the value the
    // eVistaAero face shows on row 11.
    const auto ch = [&](int x, int y) { return x + (i * (y - x)) / n; };
    return rgbValue(ch(rgbRed(a), rgbRed(b)), ch(rgbGreen(a), rgbGreen(b)), ch(rgbBlue(a), rgbBlue(b)));
}
// The colour a dotted focus frame leaves on a pixel it inverts.
Rgb inv(Rgb c) { return c ^ 0xFFFFFF; }
// BackColor of the style probes: three different channels.
const Rgb kProbeBase = rgbValue(200, 160, 120);

// A shown, active window holding buttons.
struct Host {
    // Top-level parent of the buttons under test. makeButton places each button at (20, 20) in it,
    // and tests then move them down to y 180 or across to x 120.
    QWidget window;
    Host()
    {
        // At 400 x 300 the window has room for the stack of seven buttons in otherStyles and for
        // the two frames in optionGroups.
        window.resize(400, 300);
        window.move(200, 150);
    }
    // Returns false as soon as exposure or activation times out, so callers wrap it in QVERIFY.
    // Focus lines, default frames and hover looks are all expected in an active window.
    bool showActive()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // Start with the mouse away from every button.
        QTest::mouseMove(&window, QPoint(399, 299));
        // The short wait lets the enter and leave events from that move be handled before a test
        // grabs its first image.
        QTest::qWait(10);
        return true;
    }
};

// Builds the 75 x 23 button the pixel probes assume. The caption is cleared first so no text lands
// on a probed point. The style is applied last, and as schemes() shows, doing so may replace
// BackColor and the colour scheme.
TvButton* makeButton(QWidget* parent, TvButton::enumButtonStlyes style, int w = 75, int h = 23)
{
    auto* b = new TvButton(parent);
    b->setGeometry(20, 20, w, h);
    b->setCaption(QString());
    b->setButtonStyle(style);
    return b;
}

// Builds the key event by hand so the autoRepeat flag can be set, which the held-key cases in
// keyboardClicks need. sendEvent delivers it synchronously to w itself, not to whichever widget
// has focus.
void sendKey(QWidget* w, QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat,
             Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Registered as the QDesktopServices handler for the schemes openWebsite uses. The slot name open
// matches the method name given to setUrlHandler, so each URL the button hands over is appended to
// opened instead of being launched.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& u) { opened << u; }
};

} // namespace

class TestButton : public QObject {
    Q_OBJECT
private slots:
    // Installs classicSystemColor as the system colour table for the whole run. Expected system
    // colours, such as the (212, 208, 200) face, are given for this table.
    void initTestCase() { setSystemColorTable(classicSystemColor); }
    void cleanupTestCase() { setSystemColorTable({}); }

    // ---- Persistence --------------------------------------------------------------------------

    void defaultsAreNotStored()
    {
        QWidget host;
        TvButton b(&host);
        PropertyBag bag;
        // saveProperties writes only keys whose value differs from the default, so a fresh button
        // writes none. The joined key list shows any stray keys in the failure message.
        b.saveProperties(bag);
        QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(',')));
        // The default caption is the class name: TvButton here, and vrbutton for the second class
        // just below.
        QCOMPARE(b.Caption(), QString("TvButton"));
        vrbutton v(&host);
        QCOMPARE(v.Caption(), QString("vrbutton"));
        QVERIFY(v.properties().isEmpty());
        // The caption default is the same for loading and saving.
        b.setCaption("TvButton1");
        QCOMPARE(b.properties().keys(), QStringList{"Caption"});
    }

    void debugKeys()
    {
        QWidget host;
        TvButton a(&host);
        a.setButtonStyle(TvButton::eOutlook2007);
        a.setColorScheme(TvButton::ecsOliveGreen);  // re-applies the scheme colours: set it first
        a.setShowFocusRect(true);
        // Asserts nothing. The printed list shows which keys these three setters cause a button to
        // store.
        qDebug() << a.properties().keys();
    }

    void roundTripEveryKey()
    {
        QWidget host;
        TvButton a(&host);
        // Three distinct fills let the round trip tell the normal, hot and down pictures apart, so
        // a picture loaded into the wrong slot fails the image comparison.
        QImage pic(6, 5, QImage::Format_RGB32);
        pic.fill(qRgb(9, 8, 7));
        QImage hot = pic.copy();
        hot.fill(qRgb(1, 2, 3));
        QImage down = pic.copy();
        down.fill(qRgb(4, 5, 6));
        QFont f("DejaVu Sans", 13);
        f.setItalic(true);
        a.setButtonStyle(TvButton::eOutlook2007);
        a.setColorScheme(TvButton::ecsOliveGreen);  // re-applies the scheme colours: set it first
        a.setShowFocusRect(true);
        a.setEnabled(false);
        a.setFont(f);
        a.setBackColor(0x123456);
        a.setCaption(" &Kaydet");
        a.setForeColor(0x00FF00);
        a.setForeColorHover(0x0000FF);
        a.setMode(TvButton::ebmCheckBox);
        a.setValue(true);
        a.setMouseIcon(pic);  // sets MousePointer 99
        a.setPictureNormal(pic);
        a.setPictureHot(hot);
        a.setPictureDown(down);
        a.setPictureAlign(TvButton::epRightEdge);
        a.setPictureEffectOnOver(TvButton::epeDarker);
        a.setPictureEffectOnDown(TvButton::epeNone);
        a.setPicturePushOnHover(true);
        a.setPictureShadow(true);
        a.setPictureOpacity(128);
        a.setPictureOpacityOnOver(64);
        a.setDisabledPictureMode(TvButton::edpGrayed);
        a.setCaptionEffects(TvButton::eseOutline);
        a.setUseMaskColor(false);
        a.setMaskColor(0xFF00FF);
        a.setCaptionAlign(TvButton::ecRightAlign);
        a.setToolTip("İpucu metni");
        a.setToolTipType(TvButton::TooltipBalloon);
        a.setToolTipIcon(TvButton::TTIconInfo);
        a.setTooltipTitle("Başlık");
        a.setTooltipBackColor(0x80000005);
        a.setRightToLeft(true);
        a.setDropDownSymbol(TvButton::ebsArrowDown);
        a.setDropDownSeparator(true);
        a.setHandPointer(false);

        PropertyBag bag;
        a.saveProperties(bag);
        // HandPointer stays at its default; every other key is stored.
        QCOMPARE(bag.size(), 36);
        // The tooltip keys are stored as TooltipIcon and TooltipType, spelled differently from
        // setToolTipIcon and setToolTipType, and hWnd is not written at all.
        QVERIFY(bag.contains("TooltipIcon") && bag.contains("TooltipType"));
        QVERIFY(!bag.contains("hWnd"));

        // Through the stored text, with the keys in lower case as the program's layouts hold them.
        bool ok = false;
        // Serialises to JSON text and parses it back, so the text form is tested and not only the
        // in-memory bag. ok turns false on a parse failure.
        const PropertyBag back = PropertyBag::fromJsonText(a.properties().toJsonText(), &ok);
        QVERIFY(ok);
        PropertyBag lower;
        // Lowercasing each key checks that loadProperties matches names without regard to case, as
        // loadReportsBadValues also does with buttonstyle.
        for (const QString& k : back.keys())
            lower.write(k.toLower(), back.read(k));
        TvButton b(&host);
        QString error;
        QVERIFY2(b.loadProperties(lower, &error), qPrintable(error));
        const QMetaObject* mo = &TvButton::staticMetaObject;
        // propertyOffset skips the properties inherited from QWidget and its bases, so the loop
        // covers only those TvButton declares. hWnd is skipped because it is never stored and may
        // differ between the two buttons.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (QByteArray(p.name()) == "hWnd")
                continue;
            const QVariant va = p.read(&a), vb = p.read(&b);
            // Images are compared through value<QImage>() and QImage's operator==, pixel by pixel,
            // rather than as QVariants.
            if (va.typeId() == QMetaType::QImage)
                QVERIFY2(va.value<QImage>() == vb.value<QImage>(), p.name());
            else
                QVERIFY2(va == vb, qPrintable(QString("%1: %2 vs %3").arg(p.name(), va.toString(), vb.toString())));
        }
        QCOMPARE(b.Caption(), QString(" &Kaydet"));
        // The leading blank does not hide the access key. It is the letter after &, reported in
        // lower case.
        QCOMPARE(b.accessKey(), QChar('k'));
        // enabled belongs to QWidget, outside the loop's range, so the stored disabled state is
        // checked on its own.
        QCOMPARE(b.isEnabled(), false);
    }

    void loadReportsBadValues()
    {
        QWidget host;
        TvButton b(&host);
        PropertyBag bag;
        // A value that is not a valid style makes loadProperties return false. The error text
        // names the property in its declared spelling, ButtonStyle, even though the bag key was
        // lower case.
        bag.write("buttonstyle", QString("kalın"));
        QString error;
        QVERIFY(!b.loadProperties(bag, &error));
        QVERIFY(error.contains("ButtonStyle"));
    }

    void loadKeepsStoredColours()
    {
        QWidget host;
        TvButton b(&host);
        PropertyBag bag;
        bag.write("ButtonStyle", 3);
        bag.write("BackColor", 0x00F0F0F0);
        QVERIFY(b.loadProperties(bag));
        // Loading runs no scheme: the stored colour stays, the scheme is the stored default.
        QCOMPARE(b.BackColor(), quint32(0xF0F0F0));
        QCOMPARE(b.ColorScheme(), TvButton::ecsBlue);
    }

    // ---- Schemes and property rules -----------------------------------------------------------

    void schemes()
    {
        QWidget host;
        TvButton b(&host);
        // initNewInstance names the button and sets the fresh-instance defaults checked below:
        // blue scheme, BackColor 0 and no focus rectangle.
        b.initNewInstance("TvButton1");
        QCOMPARE(b.Caption(), QString("TvButton1"));
        QCOMPARE(b.ColorScheme(), TvButton::ecsBlue);
        QCOMPARE(b.BackColor(), quint32(0));
        QCOMPARE(b.ShowFocusRect(), false);
        // Choosing a style applies that style's default scheme and colours. For eVistaAero that
        // means ecsSilver with BackColor 0xE3E3E3.
        b.setButtonStyle(TvButton::eVistaAero);
        QCOMPARE(b.ColorScheme(), TvButton::ecsSilver);
        QCOMPARE(b.BackColor(), quint32(0xE3E3E3));
        // A hand-set BackColor turns the scheme to ecsCustom. Choosing ecsSilver again restores
        // that scheme's BackColor.
        b.setBackColor(0x112233);
        QCOMPARE(b.ColorScheme(), TvButton::ecsCustom);
        b.setColorScheme(TvButton::ecsSilver);
        QCOMPARE(b.BackColor(), quint32(0xE3E3E3));
        // With olive chosen first, switching to eOffice2003 keeps the olive scheme and takes
        // 0xBAD6D4 as the BackColor for it.
        b.setColorScheme(TvButton::ecsOliveGreen);
        b.setButtonStyle(TvButton::eOffice2003);
        QCOMPARE(b.ColorScheme(), TvButton::ecsOliveGreen);
        QCOMPARE(b.BackColor(), quint32(0xBAD6D4));
        b.setButtonStyle(TvButton::eOutlook2007);
        // Colours hold red in the low byte, so 0xFFD1AD is red 0xAD (173), green 0xD1 (209) and
        // blue 0xFF (255). That is the base named in outlook2007().
        QCOMPARE(b.BackColor(), quint32(0xFFD1AD));
        QCOMPARE(b.ForeColor(), quint32(0));
        // eOfficeXP turns PicturePushOnHover on.
        b.setButtonStyle(TvButton::eOfficeXP);
        QVERIFY(b.PicturePushOnHover());
        b.setBackColor(0x445566);
        QCOMPARE(b.ColorScheme(), TvButton::ecsBlue);  // eOfficeXP keeps its scheme
        // Switching to eStandard leaves PicturePushOnHover on, turns ShowFocusRect on and takes
        // the system face (212, 208, 200) as BackColor.
        b.setButtonStyle(TvButton::eStandard);
        QVERIFY(b.PicturePushOnHover());
        QVERIFY(b.ShowFocusRect());
        QCOMPARE(b.BackColor(), quint32(rgbValue(212, 208, 200)));
    }

    void propertyRules()
    {
        QWidget host;
        TvButton b(&host);
        // Records each propertyChanged emission. Each one carries the property name, and the end
        // of the test looks for Mode among them.
        QSignalSpy changed(&b, &TvButton::propertyChanged);
        b.setValue(true);
        QCOMPARE(b.Value(), false);  // command buttons ignore Value
        QImage pic(4, 4, QImage::Format_RGB32);
        pic.fill(Qt::red);
        // With no PictureNormal set, a hot picture is taken as the normal picture and PictureHot
        // stays empty.
        b.setPictureHot(pic);
        QVERIFY(!b.PictureNormal().isNull());
        QVERIFY(b.PictureHot().isNull());
        // Clearing PictureNormal also clears the hot and down pictures.
        b.setPictureHot(pic);
        b.setPictureDown(pic);
        b.setPictureNormal(QImage());
        QVERIFY(b.PictureHot().isNull() && b.PictureDown().isNull());
        b.setMode(TvButton::ebmCheckBox);
        b.setValue(true);
        b.setButtonStyle(TvButton::eVistaAero);
        // grab paints the button. The checked check box in eVistaAero is then reported as
        // eStateDown.
        b.grab();
        QCOMPARE(b.buttonState(), TvButton::eStateDown);  // checked look
        // Going back to a command button drops the checked look, since command buttons ignore
        // Value.
        b.setMode(TvButton::ebmCommandButton);
        QCOMPARE(b.buttonState(), TvButton::eStateNormal);
        QVERIFY(changed.count() > 0);
        QVERIFY(changed.contains(QVariantList{QString("Mode")}));
        // The smallest size is 15 pixels.
        b.resize(60, 5);
        QCOMPARE(b.height(), 15);
    }

    void accessKeys_data()
    {
        // Each row gives a caption and its expected access key in lower case, or an empty string
        // when there is none. A doubled && is a literal ampersand, a trailing & marks nothing, and
        // the row with two doubled pairs before &z expects no key at all.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("single") << "&Kaydet" << "k";
        QTest::newRow("inside") << "Kay&det" << "d";
        QTest::newRow("doubled only") << "Save && Exit" << "";
        QTest::newRow("doubled then single") << "A&&B &Cancel" << "c";
        QTest::newRow("ends with single") << "Tamam&" << "";
        QTest::newRow("two doubled first") << "&&x&&y &z" << "";
        QTest::newRow("one character") << "&" << "";
    }
    void accessKeys()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        // A button without a parent: the access key comes from the caption alone.
        TvButton b;
        b.setCaption(caption);
        // A null QChar maps to an empty string, so it compares equal with the rows that expect no
        // key.
        QCOMPARE(b.accessKey().isNull() ? QString() : QString(b.accessKey()), key);
    }

    // ---- Click rules --------------------------------------------------------------------------

    void mouseClicks()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        QVERIFY(h.showActive());
        // Click, MouseDown and MouseUp are spied on separately, so the counts below show which of
        // the three each press or release raises.
        QSignalSpy click(b, &TvButton::Click), down(b, &TvButton::MouseDown), up(b, &TvButton::MouseUp);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(click.count(), 1);
        QCOMPARE(down.count(), 1);
        QCOMPARE(up.count(), 1);
        // Releases on the edge rows and columns raise MouseUp but no Click.
        for (const QPoint& p : {QPoint(0, 0), QPoint(75, 10), QPoint(10, 23), QPoint(0, 10)}) {
            // Each pass presses inside at (10, 10) and releases on the left column, on the top
            // row, or just past the right or bottom edge (x 75 and y 23 lie outside a 75 x 23
            // button).
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
            // Sent directly: the test library reads a null point as "the widget's centre".
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b, &release);
        }
        // Four more presses and releases bring MouseDown and MouseUp to 5 each, while Click stays
        // at 1.
        QCOMPARE(click.count(), 1);
        QCOMPARE(up.count(), 5);
        // A right press raises no MouseDown; its release raises MouseUp.
        QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10));
        // MouseDown stays at 5 through the right press. The MouseUp raised by the right release
        // carries 2 as its first argument, and no mouse grab is left behind.
        QCOMPARE(down.count(), 5);
        QCOMPARE(up.count(), 6);
        QCOMPARE(up.last().at(0).value<short>(), short(2));
        QCOMPARE(click.count(), 1);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        // A disabled button does not click.
        b->setEnabled(false);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(click.count(), 1);
    }

    void doubleClick()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eOffice2003);
        QVERIFY(h.showActive());
        QSignalSpy click(b, &TvButton::Click), dbl(b, &TvButton::DblClick), down(b, &TvButton::MouseDown);
        // The platform sequence: press, release, press, double click, release.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(11, 10));
        // This hand-built MouseButtonDblClick follows the second press, as in the platform
        // sequence. The test expects one DblClick, a Click for each of the two releases, and
        // MouseDown only for the two real presses.
        QMouseEvent dbl2(QEvent::MouseButtonDblClick, QPointF(11, 10), b->mapToGlobal(QPointF(11, 10)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &dbl2);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(11, 10));
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(click.count(), 2);
        QCOMPARE(down.count(), 2);
    }

    void keyboardClicks()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        // Check-box mode makes Value observable: Enter must click without toggling it, while Space
        // toggles.
        b->setMode(TvButton::ebmCheckBox);
        QVERIFY(h.showActive());
        b->setFocus();
        QSignalSpy click(b, &TvButton::Click), kd(b, &TvButton::KeyDown), ku(b, &TvButton::KeyUp);
        // Enter clicks without touching Value; a held Enter clicks once.
        sendKey(b, QEvent::KeyPress, Qt::Key_Return, "\r", false);
        // The two presses flagged autoRepeat must not click again, so the whole Enter sequence
        // gives one Click.
        sendKey(b, QEvent::KeyPress, Qt::Key_Return, "\r", true);
        sendKey(b, QEvent::KeyPress, Qt::Key_Return, "\r", true);
        sendKey(b, QEvent::KeyRelease, Qt::Key_Return, "\r", false);
        QCOMPARE(click.count(), 1);
        QCOMPARE(b->Value(), false);
        QCOMPARE(ku.count(), 0);  // KeyUp only for Space
        // A held Space (with the platform's repeated release/press pairs) toggles once, clicks once.
        sendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", false);
        // A Space press grabs the mouse. The grab lasts until the key is released or the press is
        // cancelled, as the checks below and spaceGrabEndsWithFocusLoss show.
        QVERIFY(QWidget::mouseGrabber() == b);
        for (int i = 0; i < 3; ++i) {
            // Auto-repeat delivers alternating release and press events, all flagged autoRepeat.
            // None of them may end the press or toggle Value again.
            sendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", true);
            sendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", true);
        }
        QCOMPARE(b->Value(), true);
        QCOMPARE(click.count(), 1);
        // The real release clicks and raises KeyUp. Value stays true because the toggle already
        // happened on the first key-down.
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", false);
        QCOMPARE(click.count(), 2);
        QCOMPARE(ku.count(), 1);
        QCOMPARE(b->Value(), true);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        // Another key while Space is held cancels the click.
        sendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", false);
        // Any other key pressed during a Space press releases the grab and cancels the pending
        // click.
        sendKey(b, QEvent::KeyPress, Qt::Key_A, "a", false);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        // The later Space release still raises KeyUp, bringing it to 2, but no Click.
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", false);
        QCOMPARE(click.count(), 2);
        QCOMPARE(ku.count(), 2);
        QCOMPARE(b->Value(), false);  // the cancelled press still toggled on its key-down
        // Alt+Space does nothing and raises no KeyDown.
        const int before = kd.count();
        // With Alt held, the Space press is ignored entirely: no KeyDown, no toggle and no pressed
        // state.
        sendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", false, Qt::AltModifier);
        QCOMPARE(kd.count(), before);
        QCOMPARE(b->Value(), false);
        QCOMPARE(b->buttonState(), TvButton::eStateNormal);
    }

    void spaceGrabEndsWithFocusLoss()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        TvButton* other = makeButton(&h.window, TvButton::eVistaAero);
        other->move(20, 80);
        QVERIFY(h.showActive());
        b->setFocus();
        QSignalSpy click(b, &TvButton::Click);
        // Space grabs the mouse, and moving focus to the other button must release that grab. A
        // Space release arriving afterwards raises no Click.
        sendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", false);
        QVERIFY(QWidget::mouseGrabber() == b);
        other->setFocus();
        QVERIFY(QWidget::mouseGrabber() == nullptr);
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", false);
        QCOMPARE(click.count(), 0);
    }

    void arrowsMoveFocus()
    {
        Host h;
        TvButton* a = makeButton(&h.window, TvButton::eVistaAero);
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        b->move(20, 80);
        QVERIFY(h.showActive());
        a->setFocus();
        QSignalSpy kd(a, &TvButton::KeyDown);
        // The Right arrow moves focus to the next button in the focus chain and still raises
        // KeyDown, whose first argument the test expects to be 39. Up then moves focus back.
        QTest::keyClick(a, Qt::Key_Right);
        QVERIFY(b->hasFocus());
        QCOMPARE(kd.count(), 1);
        QCOMPARE(kd.last().at(0).value<short>(), short(39));
        QTest::keyClick(b, Qt::Key_Up);
        QVERIFY(a->hasFocus());
    }

    void accessKeyClicks()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        b->setCaption("&Kaydet");
        TvButton* c = makeButton(&h.window, TvButton::eVistaAero);
        c->move(20, 80);
        c->setCaption("&Onay");
        c->setMode(TvButton::ebmCheckBox);
        QVERIFY(h.showActive());
        QSignalSpy click(b, &TvButton::Click), cclick(c, &TvButton::Click);
        // Alt plus the letter after & is sent to the window, not to the button. The matching
        // button clicks, and the check box also toggles its Value.
        QTest::keyClick(&h.window, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(click.count(), 1);
        QTest::keyClick(&h.window, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(cclick.count(), 1);
        QCOMPARE(c->Value(), true);
    }

    void optionGroups()
    {
        Host h;
        // Option buttons form one group per parent widget. The three in frameA exclude one
        // another, while frameB's button, the check box and the vrbutton option button all keep
        // their Value.
        auto* frameA = new QWidget(&h.window);
        frameA->setGeometry(0, 0, 200, 140);
        auto* frameB = new QWidget(&h.window);
        frameB->setGeometry(200, 0, 200, 140);
        QList<TvButton*> a;
        for (int i = 0; i < 3; ++i) {
            a << makeButton(frameA, TvButton::eOffice2003);
            a.last()->move(10, 10 + 30 * i);
            a.last()->setMode(TvButton::ebmOptionButton);
        }
        TvButton* check = makeButton(frameA, TvButton::eOffice2003);
        check->move(100, 10);
        check->setMode(TvButton::ebmCheckBox);
        check->setValue(true);
        auto* twin = new vrbutton(frameA);  // the program's class forms groups of its own
        twin->setGeometry(100, 50, 75, 23);
        twin->setMode(vrbutton::ebmOptionButton);
        twin->setValue(true);
        TvButton* b = makeButton(frameB, TvButton::eOffice2003);
        b->setMode(TvButton::ebmOptionButton);
        b->setValue(true);
        QVERIFY(h.showActive());
        // Clicking a[1] must clear a[0] but leave check, twin and b set: a check box is no group
        // member, vrbutton forms its own groups, and b has another parent.
        QTest::mouseClick(a[0], Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(a[0]->Value());
        QTest::mouseClick(a[1], Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!a[0]->Value());
        QVERIFY(a[1]->Value());
        QVERIFY(!a[2]->Value());
        QVERIFY(check->Value());
        QVERIFY(twin->Value());
        QVERIFY(b->Value());
        // Space on an option button selects it the same way.
        a[2]->setFocus();
        QTest::keyClick(a[2], Qt::Key_Space);
        QVERIFY(a[2]->Value());
        QVERIFY(!a[1]->Value());
    }

    void hoverStatesAndEvents()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eOffice2003);
        QVERIFY(h.showActive());
        QSignalSpy enter(b, &TvButton::MouseEnter), leave(b, &TvButton::MouseLeave), move(b, &TvButton::MouseMove);
        // Two moves inside the button. The test expects MouseEnter at least twice and no MouseMove
        // for plain hovering.
        QTest::mouseMove(b, QPoint(10, 10));
        QTest::mouseMove(b, QPoint(12, 10));
        // QTRY_ polls because the hot state follows asynchronously delivered enter events.
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        QVERIFY(enter.count() >= 2);
        QCOMPARE(move.count(), 0);
        // A move to a point of the window outside the button must bring it back to eStateNormal
        // and raise MouseLeave.
        QTest::mouseMove(&h.window, QPoint(300, 250));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateNormal);
        QTRY_VERIFY(leave.count() >= 1);
    }

    void deactivationResets()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        QVERIFY(h.showActive());
        // isParentActive follows window activation. Activation moves to the other window
        // asynchronously, hence QTRY_VERIFY.
        QVERIFY(b->isParentActive());
        QWidget other;
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!b->isParentActive());
    }

    // ---- Pixels -------------------------------------------------------------------------------

    void vistaAero()
    {
        Host h;
        // BackColor 0xF0F0F0 is 240 on every channel, so each expected grey comes from one number.
        // Focus is cleared so the blue focus line does not appear.
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        b->setBackColor(0xF0F0F0);
        QVERIFY(h.showActive());
        b->clearFocus();
        QImage img = b->grab().toImage();
        // Upper gradient from 253 (240 + 12.75) towards 240 over 22 steps; lower part from 235.
        QCOMPARE(at(img, 10, 0), RGB(112, 112, 112));
        // Row 0 is the outline and row 1 a white inner line. The face gradient shows from row 2
        // on, with row r holding entry r - 1.
        QCOMPARE(at(img, 10, 1), RGB(255, 255, 255));
        QCOMPARE(at(img, 10, 2), RGB(253, 253, 253));
        QCOMPARE(at(img, 10, 11), RGB(248, 248, 248));  // 253 + (10 * -13) / 22
        QCOMPARE(at(img, 10, 12), RGB(235, 235, 235));  // hh = 12
        QCOMPARE(at(img, 10, 20), RGB(222, 222, 222));  // 235 + (8 * (202 - 235)) / 20
        QCOMPARE(at(img, 1, 1), RGB(95, 150, 190));     // corner pixel
        // Hot: top gradient (228,247,255) -> (218,243,255) over 11 steps, row 5 = entry 4.
        QTest::mouseMove(b, QPoint(30, 10));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), RGB(50, 117, 167));
        // This is entry 4 of that gradient: 228 + (4 * -10) / 11 = 225 and 247 + (4 * -4) / 11 =
        // 246, while blue stays 255.
        QCOMPARE(at(img, 10, 5), RGB(225, 246, 255));
        // Pressed: solid fills and the inner top shade.
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 10));
        // Grabbed while the button is still held, so the pressed colours are drawn. The release
        // follows the checks.
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), RGB(29, 65, 92));
        QCOMPARE(at(img, 10, 1), RGB(113, 156, 179));
        QCOMPARE(at(img, 10, 8), RGB(194, 228, 246));
        QCOMPARE(at(img, 10, 15), RGB(154, 210, 240));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 10));
        // Focused in an active window: the blue frame; without focus but as default: the same.
        b->setFocus();
        QTest::mouseMove(&h.window, QPoint(300, 250));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateNormal);
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), RGB(50, 117, 167));
        QCOMPARE(at(img, 10, 1), RGB(72, 216, 251));
        b->clearFocus();
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 1), RGB(255, 255, 255));
        b->setDisplayAsDefault(true);
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 1), RGB(72, 216, 251));
        // Disabled: flat face, dark and light outlines, whatever the state.
        b->setEnabled(false);
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 10), RGB(248, 248, 248));  // 240 + 7.65
        QCOMPARE(at(img, 10, 0), RGB(176, 176, 176));   // 240 - 63.75
        QCOMPARE(at(img, 10, 1), RGB(255, 255, 255));
        // Disabled, the corner pixel is (232, 232, 232), that is 240 - 0.03 × 255 rounded, instead
        // of the blue corner (95, 150, 190).
        QCOMPARE(at(img, 1, 1), RGB(232, 232, 232));
    }

    void outlook2007()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eOutlook2007);  // base (173,209,255)
        QVERIFY(h.showActive());
        const Rgb edge = RGB(86, 122, 168);
        // Row 1 is entry 1 of the upper band: 226 + (1 * -44) / 8 = 221 and 244 + (1 * -26) / 8 =
        // 241, with blue staying 255.
        QImage img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), edge);
        QCOMPARE(at(img, 10, 1), RGB(221, 241, 255));  // upper band (226,244,255) -> (182,218,255), 8 steps
        QCOMPARE(at(img, 10, 9), RGB(173, 209, 255));  // lower band starts at row 9 with the base
        QCOMPARE(at(img, 10, 22), edge);
        QTest::mouseMove(b, QPoint(30, 10));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        // Row 1 in the hot look works the same way: 255 + (1 * -21) / 8 = 253 and 225 + (1 * -53)
        // / 8 = 219.
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 9), RGB(255, 215, 103));
        QCOMPARE(at(img, 10, 1), RGB(255, 253, 219));  // (255,255,225) -> (255,234,172), 8 steps, entry 1
    }

    void office2003()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eOffice2003);  // blue: (202,225,252)
        QVERIFY(h.showActive());
        QImage img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), RGB(238, 250, 255));  // no border in the normal state
        QCOMPARE(at(img, 0, 10), at(img, 1, 10));
        QCOMPARE(at(img, 10, 12), RGB(202, 225, 252));
        QTest::mouseMove(b, QPoint(30, 10));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        img = b->grab().toImage();
        // Hot adds the navy border (0, 0, 128) on row 0 and fills row 1 with a warm tone.
        QCOMPARE(at(img, 10, 0), RGB(0, 0, 128));
        QCOMPARE(at(img, 10, 1), RGB(255, 243, 202));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 10));
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 1), RGB(254, 148, 80));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 10));
        // Checked, mouse away: its own gradient and always the navy border.
        b->setMode(TvButton::ebmCheckBox);
        b->setValue(true);
        QTest::mouseMove(&h.window, QPoint(300, 250));
        // Once the mouse is away, a checked button reports eStateDown. QTRY waits for the leave to
        // be processed.
        QTRY_VERIFY(b->buttonState() == TvButton::eStateDown);
        img = b->grab().toImage();
        QCOMPARE(at(img, 10, 1), RGB(255, 212, 138));
        QCOMPARE(at(img, 10, 0), RGB(0, 0, 128));
    }

    void windowsXPFrames_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<qint64>("frame");
        QTest::addColumn<qint64>("corner");
        // scheme holds the enumXPThemeColors value as an int (0 blue, 1 olive, 2 silver, as the
        // row names give them). frame is the top-row outline and corner is the pixel at (1, 1).
        // Silver uses the same outline as blue.
        QTest::newRow("olive") << 1 << RGB(55, 98, 6) << RGB(132, 175, 83);
        QTest::newRow("blue") << 0 << RGB(0, 60, 116) << RGB(77, 137, 193);
        QTest::newRow("silver") << 2 << RGB(0, 60, 116) << RGB(77, 137, 193);
    }
    void windowsXPFrames()
    {
        QFETCH(int, scheme);
        QFETCH(qint64, frame);
        QFETCH(qint64, corner);
        QWidget host;
        // No window is shown: grab alone draws the normal look.
        TvButton* b = makeButton(&host, TvButton::eWindowsXP);
        b->setColorScheme(TvButton::enumXPThemeColors(scheme));
        const QImage img = b->grab().toImage();
        QCOMPARE(at(img, 10, 0), frame);
        QCOMPARE(at(img, 1, 1), corner);
    }

    void otherStyles()
    {
        Host h;
        TvButton* std_ = makeButton(&h.window, TvButton::eStandard);
        TvButton* flat = makeButton(&h.window, TvButton::eFlat);
        flat->move(20, 60);
        TvButton* hover = makeButton(&h.window, TvButton::e3DHover);
        hover->move(20, 100);
        TvButton* oxp = makeButton(&h.window, TvButton::eOfficeXP);
        oxp->move(20, 140);
        TvButton* gel = makeButton(&h.window, TvButton::eGelButton);
        gel->move(20, 180);
        TvButton* vtb = makeButton(&h.window, TvButton::eVistaToolbar);
        vtb->move(120, 20);
        TvButton* xpt = makeButton(&h.window, TvButton::eXPToolbar);
        xpt->move(120, 60);
        QVERIFY(h.showActive());
        std_->clearFocus();  // a focused eStandard button draws the default frame
        // This face is expected wherever a style leaves BackColor at the system button face.
        const Rgb face = RGB(212, 208, 200);

        QImage img = std_->grab().toImage();
        QCOMPARE(at(img, 0, 5), face);                 // raised edge: outer light
        QCOMPARE(at(img, 1, 5), RGB(255, 255, 255));   // inner highlight
        QCOMPARE(at(img, 74, 5), RGB(64, 64, 64));     // outer dark shadow
        QCOMPARE(at(img, 73, 5), RGB(128, 128, 128));  // inner shadow
        QCOMPARE(at(img, 10, 10), face);
        // Pressed, a black outer line and a (172, 168, 153) inner line replace the raised edge.
        QTest::mousePress(std_, Qt::LeftButton, {}, QPoint(30, 10));
        img = std_->grab().toImage();
        QCOMPARE(at(img, 0, 5), RGB(0, 0, 0));
        QCOMPARE(at(img, 1, 5), RGB(172, 168, 153));
        QTest::mouseRelease(std_, Qt::LeftButton, {}, QPoint(30, 10));

        // Pressed eFlat draws a sunken single line: grey-text colour on the top and left, white on
        // the right and bottom.
        QTest::mousePress(flat, Qt::LeftButton, {}, QPoint(30, 10));
        img = flat->grab().toImage();
        QCOMPARE(at(img, 0, 5), RGB(128, 128, 128));   // grey-text top and left
        QCOMPARE(at(img, 5, 0), RGB(128, 128, 128));
        QCOMPARE(at(img, 74, 5), RGB(255, 255, 255));  // white right and bottom
        QCOMPARE(at(img, 5, 22), RGB(255, 255, 255));
        QTest::mouseRelease(flat, Qt::LeftButton, {}, QPoint(30, 10));

        // e3DHover draws no edge until the pointer is over it. Hot, it shows the white inner
        // highlight.
        img = hover->grab().toImage();
        QCOMPARE(at(img, 0, 5), face);  // no edge until hovered
        QCOMPARE(at(img, 1, 5), face);
        QTest::mouseMove(hover, QPoint(30, 10));
        QTRY_COMPARE(hover->buttonState(), TvButton::eStateOver);
        img = hover->grab().toImage();
        QCOMPARE(at(img, 1, 5), RGB(255, 255, 255));

        // eOfficeXP is a flat face in the normal look. Hot, it gets a light blue fill and the (49,
        // 106, 197) border.
        img = oxp->grab().toImage();
        QCOMPARE(at(img, 0, 5), face);
        QTest::mouseMove(oxp, QPoint(30, 10));
        QTRY_COMPARE(oxp->buttonState(), TvButton::eStateOver);
        img = oxp->grab().toImage();
        QCOMPARE(at(img, 10, 10), RGB(201, 218, 246));
        QCOMPARE(at(img, 0, 5), RGB(49, 106, 197));

        // 0x808080 is 128 on every channel, so the shift arithmetic is plain: 128 - 0.03 × 255 =
        // 120.35, shown as 120.
        gel->setBackColor(0x808080);
        img = gel->grab().toImage();
        QCOMPARE(at(img, 10, 5), RGB(120, 120, 120));  // row 5 keeps the fill Shift(base, -0.03)
        QCOMPARE(at(img, 10, 0), RGB(44, 44, 44));     // outline Shift(128, -0.33) = 43.85

        // eVistaToolbar draws no edge until hot. Then the (97, 158, 202) outline appears on the
        // left column, along with a light corner pixel.
        QTest::mouseMove(vtb, QPoint(30, 10));
        QTRY_COMPARE(vtb->buttonState(), TvButton::eStateOver);
        img = vtb->grab().toImage();
        QCOMPARE(at(img, 0, 10), RGB(97, 158, 202));
        QCOMPARE(at(img, 1, 1), RGB(174, 235, 255));

        // Pressed and painted, eXPToolbar reports ForeColor as white. After the release and the
        // mouse leaving, another paint brings it back to 0, so the value read depends on the state
        // at the last paint.
        QTest::mousePress(xpt, Qt::LeftButton, {}, QPoint(30, 10));
        xpt->grab();
        QCOMPARE(xpt->ForeColor(), quint32(0xFFFFFF));
        QTest::mouseRelease(xpt, Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseMove(&h.window, QPoint(300, 280));
        xpt->grab();
        QCOMPARE(xpt->ForeColor(), quint32(0));
    }

    // ---- Probes of every style in every look --------------------------------------------------
    // Each row draws one 75 x 23 button with BackColor (200, 160, 120) and an empty caption in one
    // look and checks chosen pixels against values computed from the drawing rules.

    void styleProbes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("focusRect");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<qint64>>("colours");
        QTest::addColumn<bool>("schemeColour");

        // A probe point with its expected colour. The colours are computed when the table is
        // built, with grad, shiftColor and mixColors.
        struct P { int x, y; Rgb c; };
        // schemeColour: the scheme is chosen after BackColor and so brings its own BackColor.
        const auto row = [](const char* name, int style, int scheme, const char* look, bool focusRect,
                            std::initializer_list<P> probes, bool schemeColour = false) {
            // Splits the probes into parallel point and colour lists, the form the test columns
            // hold. Both lists get one entry per probe.
            QList<QPoint> pts;
            QList<qint64> cs;
            for (const P& p : probes) {
                pts << QPoint(p.x, p.y);
                cs << p.c;
            }
            // look is stored as text. styleProbes derives the state from its words, so "checked
            // hot" both checks the box and hovers.
            QTest::newRow(name) << style << scheme << QString::fromLatin1(look) << focusRect << pts << cs << schemeColour;
        };
        // b is the probe base (200, 160, 120) and is the expected face in every row that does not
        // pass schemeColour.
        const Rgb b = kProbeBase, white = RGB(255, 255, 255), black = RGB(0, 0, 0);
        // S shifts each channel by a × 255 and rounds, so S(b, 0.02f) is (205, 165, 125). M mixes
        // two colours.
        const auto S = [](Rgb c, float a) { return shiftColor(c, a); };
        const auto M = [](Rgb x, Rgb y) { return mixColors(x, y); };
        // Resolves system colour index i through the installed table by setting kSystemColorFlag
        // on it.
        const auto sys = [](int i) { return Rgb(resolveOleColor(kSystemColorFlag | OleColor(i))); };
        const Rgb face = sys(COLOR_BTNFACE), light = sys(COLOR_3DLIGHT), hi = sys(COLOR_BTNHIGHLIGHT);
        const Rgb shadow = sys(COLOR_BTNSHADOW), dark = sys(COLOR_3DDKSHADOW), grey = sys(COLOR_GRAYTEXT);
        const Rgb work = sys(COLOR_APPWORKSPACE);

        // eStandard
        const int st = TvButton::eStandard;
        // Raised edge: light outer and highlight inner lines on the top-left, dark outer (column
        // 74) and shadow inner (column 73) on the bottom-right.
        row("standard normal", st, -1, "normal", false, {{10, 10, b}, {0, 5, light}, {1, 5, hi}, {74, 5, dark}, {73, 5, shadow}});
        row("standard hot", st, -1, "hot", false, {{10, 10, b}, {0, 5, light}, {1, 5, hi}, {74, 5, dark}});
        row("standard down", st, -1, "down", false, {{10, 10, b}, {0, 5, black}, {1, 5, RGB(172, 168, 153)}, {73, 5, RGB(172, 168, 153)}});
        row("standard disabled", st, -1, "disabled", false, {{10, 10, face}, {0, 5, light}, {1, 5, hi}, {74, 5, dark}});
        // The dotted focus frame starts at (4, 4). Dots invert the face, so (4, 4) and (70, 18)
        // are inv(b) while (5, 4) keeps b. The outer ring turns black and the ring inside it takes
        // the workspace colour.
        row("standard focus", st, -1, "focus", true,
            {{0, 5, black}, {74, 5, black}, {5, 22, black}, {73, 5, work}, {5, 21, work}, {1, 5, hi}, {72, 5, shadow},
             {4, 4, inv(b)}, {5, 4, b}, {70, 18, inv(b)}});
        row("standard default", st, -1, "default", false, {{0, 5, black}, {73, 5, work}, {1, 5, hi}, {4, 4, b}});
        // Checked is drawn sunken, with shadow and dark lines on the top-left and highlight and
        // light lines on the bottom-right. The face is lifted by 0.02, to (205, 165, 125).
        row("standard checked", st, -1, "checked", false,
            {{10, 10, S(b, 0.02f)}, {0, 5, shadow}, {1, 5, dark}, {74, 5, hi}, {73, 5, light}});
        // Checked with focus shows a workspace-coloured rectangle at x 4 and 71 and at y 4 and 19.
        row("standard checked focus", st, -1, "checked focus", true, {{4, 10, work}, {71, 10, work}, {10, 4, work}, {10, 19, work}});
        // eFlat
        const int fl = TvButton::eFlat;
        row("flat normal", fl, -1, "normal", false, {{10, 10, b}, {0, 5, hi}, {74, 5, shadow}, {1, 5, b}});
        row("flat hot", fl, -1, "hot", false, {{10, 10, b}, {0, 5, hi}, {74, 5, shadow}});
        row("flat down", fl, -1, "down", false, {{10, 10, b}, {0, 5, grey}, {5, 0, grey}, {74, 5, white}, {5, 22, white}});
        row("flat disabled", fl, -1, "disabled", false, {{10, 10, face}, {0, 5, hi}, {74, 5, shadow}});
        // eFlat's dotted frame starts one pixel further out than eStandard's, at (3, 3).
        row("flat focus", fl, -1, "focus", true, {{3, 3, inv(b)}, {4, 3, b}, {0, 5, hi}, {74, 5, shadow}});
        row("flat default", fl, -1, "default", true, {{3, 3, inv(b)}, {0, 5, hi}});
        row("flat checked", fl, -1, "checked", false, {{10, 10, S(b, 0.02f)}, {0, 5, shadow}, {74, 5, hi}});
        // e3DHover
        const int h3 = TvButton::e3DHover;
        // In the normal look e3DHover draws no edge, so each probe is b.
        row("3dhover normal", h3, -1, "normal", false, {{10, 10, b}, {0, 5, b}, {1, 5, b}, {74, 5, b}});
        row("3dhover hot", h3, -1, "hot", false, {{10, 10, b}, {0, 5, light}, {1, 5, hi}, {74, 5, dark}, {73, 5, shadow}});
        row("3dhover down", h3, -1, "down", false, {{10, 10, b}, {0, 5, shadow}, {1, 5, dark}, {74, 5, hi}, {73, 5, light}});
        row("3dhover disabled", h3, -1, "disabled", false, {{10, 10, face}, {0, 5, face}, {74, 5, face}});
        row("3dhover focus", h3, -1, "focus", true, {{4, 4, inv(b)}, {3, 3, b}, {0, 5, b}, {0, 0, b}});
        row("3dhover checked", h3, -1, "checked", false, {{10, 10, S(b, 0.02f)}, {0, 5, shadow}, {1, 5, dark}});
        // eFlatHover
        const int fh = TvButton::eFlatHover;
        row("flathover normal", fh, -1, "normal", false, {{10, 10, b}, {0, 5, b}, {74, 5, b}});
        row("flathover hot", fh, -1, "hot", false, {{10, 10, b}, {0, 5, hi}, {74, 5, shadow}, {1, 5, b}});
        row("flathover down", fh, -1, "down", false, {{10, 10, b}, {0, 5, grey}, {74, 5, white}});
        row("flathover disabled", fh, -1, "disabled", false, {{10, 10, face}, {0, 5, face}});
        row("flathover focus", fh, -1, "focus", true, {{3, 3, inv(b)}, {4, 4, b}, {0, 5, b}});
        row("flathover checked", fh, -1, "checked", false, {{10, 10, S(b, 0.02f)}, {0, 5, S(b, 0.02f)}});

        // eWindowsXP, blue scheme (and the other schemes where they differ)
        const int xp = TvButton::eWindowsXP;
        // xf is the blue-scheme outline, and xc the corner pixel, xf shifted by 0.3: 0 + 76.5
        // gives 77, 60 + 76.5 gives 137 and 116 + 76.5 gives 193. That is the (77, 137, 193)
        // corner listed in windowsXPFrames.
        const Rgb xf = RGB(0, 60, 116), xc = S(xf, 0.3f);
        // Row 10 is entry 10 of S(b, 0.07f) = (218, 178, 138) toward b over 22 steps: 10 × -18 /
        // 22 = -8, giving (210, 170, 130).
        row("windowsxp normal", xp, 0, "normal", false,
            {{10, 2, grad(S(b, 0.1f), S(b, 0.08f), 3, 2)}, {10, 10, grad(S(b, 0.07f), b, 22, 10)}, {10, 21, S(b, -0.09f)},
             {10, 20, S(b, -0.05f)}, {10, 19, S(b, -0.01f)}, {73, 10, S(b, -0.08f)}, {1, 10, M(white, b)},
             {10, 0, xf}, {0, 10, xf}, {1, 1, xc}, {73, 21, xc}});
        // Hot keeps the face gradient and paints fixed orange tones on the inner rings and bottom
        // rows, independent of BackColor.
        row("windowsxp hot", xp, 0, "hot", false,
            {{10, 10, grad(S(b, 0.07f), b, 22, 10)}, {10, 2, RGB(253, 216, 137)}, {10, 1, RGB(255, 240, 207)},
             {1, 10, RGB(249, 189, 73)}, {73, 10, RGB(249, 189, 73)}, {2, 10, RGB(252, 210, 122)},
             {72, 10, RGB(252, 210, 122)}, {10, 20, RGB(248, 179, 48)}, {10, 21, RGB(229, 151, 0)}, {10, 0, xf}, {1, 1, xc}});
        row("windowsxp down", xp, 0, "down", false,
            {{10, 10, S(b, -0.05f)}, {10, 1, S(b, -0.16f)}, {10, 2, S(b, -0.1f)}, {10, 21, S(b, 0.01f)},
             {1, 10, S(b, -0.16f)}, {2, 10, S(b, -0.1f)}, {73, 10, S(b, 0.04f)}, {10, 0, xf}, {1, 1, xc}});
        row("windowsxp disabled", xp, 0, "disabled", false,
            {{10, 10, M(face, S(b, 0.1f))}, {10, 0, S(b, -0.1f)}, {1, 1, S(b, -0.1f)}, {10, 1, M(face, S(b, 0.1f))}});
        // eWindowsXP draws focus as blue inner rings even with ShowFocusRect off.
        row("windowsxp focus", xp, 0, "focus", false,
            {{10, 2, RGB(188, 212, 246)}, {10, 1, RGB(206, 231, 255)}, {1, 10, RGB(142, 175, 230)}, {2, 10, RGB(184, 209, 244)},
             {72, 10, RGB(184, 209, 244)}, {10, 20, RGB(137, 173, 228)}, {10, 21, RGB(105, 130, 238)}, {10, 0, xf}});
        // With ShowFocusRect on, the default look also puts dots on row 2 over the ring colours:
        // (2, 2) and (4, 2) are inverted and (3, 2) is not.
        row("windowsxp default", xp, 0, "default", true,
            {{10, 1, RGB(206, 231, 255)}, {2, 2, inv(RGB(184, 209, 244))}, {4, 2, inv(RGB(188, 212, 246))},
             {3, 2, RGB(188, 212, 246)}, {10, 0, xf}});
        // ob and sb are the olive and silver schemes' own BackColors. Their rows pass
        // schemeColour, so the scheme set after BackColor brings these colours in.
        const Rgb ob = RGB(243, 238, 219), sb = RGB(240, 241, 252);  // olive and silver BackColor
        row("windowsxp olive normal", xp, 1, "normal", false,
            {{10, 10, grad(S(ob, 0.07f), ob, 22, 10)}, {1, 10, M(white, ob)}, {10, 0, RGB(55, 98, 6)}, {1, 1, RGB(132, 175, 83)}},
            true);
        row("windowsxp olive focus", xp, 1, "focus", false,
            {{10, 2, RGB(194, 209, 143)}, {10, 1, RGB(177, 203, 128)}, {1, 10, RGB(160, 200, 104)}, {2, 10, RGB(160, 200, 104)},
             {10, 20, RGB(160, 200, 104)}, {10, 21, RGB(168, 167, 102)}, {10, 0, RGB(55, 98, 6)}, {1, 1, RGB(132, 175, 83)}},
            true);
        // Silver splits the face into two runs of 11 steps: row 5 is entry 5 of S(sb, 0.22f)
        // toward sb, and row 14 is entry 2 of S(sb, -0.01f) toward S(sb, -0.15f).
        row("windowsxp silver normal", xp, 2, "normal", false,
            {{10, 5, grad(S(sb, 0.22f), sb, 11, 5)}, {10, 14, grad(S(sb, -0.01f), S(sb, -0.15f), 11, 2)}, {73, 10, white},
             {1, 10, white}, {10, 0, xf}, {1, 1, xc}}, true);
        row("windowsxp silver hot", xp, 2, "hot", false,
            {{10, 5, grad(S(sb, 0.22f), sb, 11, 5)}, {10, 2, RGB(253, 216, 137)}, {10, 21, RGB(229, 151, 0)}}, true);
        row("windowsxp silver down", xp, 2, "down", false,
            {{10, 10, grad(S(sb, -0.2f), S(sb, 0.05f), 16, 10)}, {10, 18, grad(S(sb, 0.08f), white, 21, 1)}, {10, 1, white},
             {1, 10, white}, {10, 0, xf}}, true);
        row("windowsxp silver focus", xp, 2, "focus", false,
            {{2, 10, white}, {72, 10, white}, {10, 2, RGB(188, 212, 246)}, {10, 21, RGB(105, 130, 238)}}, true);

        // eOfficeXP
        const int ox = TvButton::eOfficeXP;
        // oface and oborder are the blue scheme's base fill and border for eOfficeXP. The olive,
        // silver and custom rows below use their own values.
        const Rgb oface = RGB(193, 210, 238), oborder = RGB(49, 106, 197);
        row("officexp normal", ox, 0, "normal", false, {{10, 10, b}, {0, 5, b}});
        row("officexp hot", ox, 0, "hot", false, {{10, 10, RGB(201, 218, 246)}, {0, 5, oborder}, {74, 22, oborder}});
        row("officexp down", ox, 0, "down", false, {{10, 10, S(oface, -0.08f)}, {0, 5, oborder}});
        row("officexp disabled", ox, 0, "disabled", false, {{10, 10, b}, {0, 5, b}});
        row("officexp focus", ox, 0, "focus", true, {{10, 10, b}, {0, 5, b}, {2, 2, b}, {3, 3, b}});
        row("officexp checked", ox, 0, "checked", false, {{10, 10, S(oface, -0.05f)}, {0, 5, oborder}});
        row("officexp checked hot", ox, 0, "checked hot", false, {{10, 10, S(oface, -0.01f)}, {0, 5, oborder}});
        row("officexp olive hot", ox, 1, "hot", false, {{10, 10, S(RGB(212, 214, 186), 0.03f)}, {0, 5, RGB(147, 160, 112)}});
        row("officexp silver down", ox, 2, "down", false, {{10, 10, S(RGB(224, 223, 227), -0.08f)}, {0, 5, RGB(178, 180, 191)}});
        // With the custom scheme, the hot fill and border derive from BackColor: S(b, 0.03f) for
        // the fill and S(b, -0.12f) for the border.
        row("officexp custom hot", ox, 3, "hot", false, {{10, 10, S(b, 0.03f)}, {0, 5, S(b, -0.12f)}});

        // eOffice2003
        const int o3 = TvButton::eOffice2003;
        // top3 is row 0 of the eOffice2003 face, and the upper rows run from it to b. Row 12
        // starts a run from b to S(b, -0.15f) = (162, 122, 82), so row 22, entry 10, is b minus
        // 380 / 11 = 34: (166, 126, 86).
        const Rgb navy = RGB(0, 0, 128), top3 = M(white, S(b, 0.08f));
        row("office2003 normal", o3, -1, "normal", false,
            {{10, 0, top3}, {10, 5, grad(top3, b, 11, 5)}, {10, 12, b}, {10, 22, grad(b, S(b, -0.15f), 11, 10)},
             {0, 10, grad(top3, b, 11, 10)}});
        row("office2003 hot", o3, -1, "hot", false,
            {{10, 10, grad(RGB(255, 244, 204), RGB(255, 208, 145), 22, 10)}, {10, 0, navy}, {0, 10, navy}});
        row("office2003 down", o3, -1, "down", false, {{10, 10, grad(RGB(254, 145, 78), RGB(255, 211, 142), 22, 10)}, {10, 0, navy}});
        row("office2003 disabled", o3, -1, "disabled", false, {{10, 0, top3}, {10, 12, b}});
        row("office2003 focus", o3, -1, "focus", true, {{10, 0, top3}, {10, 12, b}, {2, 2, grad(top3, b, 11, 2)}});
        row("office2003 checked", o3, -1, "checked", false,
            {{10, 10, grad(RGB(255, 213, 140), RGB(255, 173, 85), 22, 10)}, {10, 0, navy}});
        row("office2003 checked hot", o3, -1, "checked hot", false,
            {{10, 10, grad(RGB(254, 145, 78), RGB(255, 211, 142), 22, 10)}, {10, 0, navy}});

        // eXPToolbar
        const int xt = TvButton::eXPToolbar;
        row("xptoolbar normal", xt, -1, "normal", false, {{10, 10, b}, {0, 5, b}, {10, 22, b}});
        row("xptoolbar hot", xt, -1, "hot", false,
            {{10, 5, grad(RGB(254, 254, 253), RGB(244, 244, 238), 11, 5)},
             {10, 14, grad(RGB(244, 244, 238), RGB(241, 241, 234), 11, 2)}, {73, 10, RGB(234, 231, 224)},
             {72, 10, RGB(240, 240, 234)}, {10, 19, RGB(238, 237, 229)}, {10, 20, RGB(228, 225, 214)},
             {10, 21, RGB(215, 210, 198)}, {10, 0, RGB(206, 206, 195)}, {1, 1, S(RGB(212, 212, 201), -0.05f)}});
        row("xptoolbar down", xt, -1, "down", false,
            {{10, 10, RGB(229, 228, 221)}, {10, 1, S(RGB(220, 218, 209), -0.02f)}, {10, 2, S(RGB(227, 225, 218), -0.02f)},
             {10, 20, S(RGB(230, 229, 222), 0.02f)}, {10, 21, S(RGB(235, 234, 229), 0.02f)}, {10, 0, RGB(157, 157, 146)},
             {1, 1, S(RGB(181, 180, 171), -0.2f)}});
        row("xptoolbar disabled", xt, -1, "disabled", false, {{10, 10, b}, {0, 5, b}});
        row("xptoolbar focus", xt, -1, "focus", true, {{10, 10, b}, {0, 5, b}, {2, 2, b}});
        // Checked eXPToolbar has a near-white fill whatever BackColor is, with a (122, 152, 175)
        // outline.
        row("xptoolbar checked", xt, -1, "checked", false,
            {{10, 10, RGB(254, 254, 254)}, {10, 0, RGB(122, 152, 175)}, {1, 1, S(RGB(160, 179, 193), -0.2f)},
             {73, 10, RGB(254, 254, 254)}});
        row("xptoolbar checked hot", xt, -1, "checked hot", false,
            {{10, 10, RGB(254, 254, 254)}, {73, 10, RGB(242, 240, 237)}, {10, 21, RGB(228, 222, 216)},
             {10, 20, RGB(239, 236, 232)}, {10, 19, RGB(250, 249, 248)}, {10, 0, RGB(122, 152, 175)}});

        // eVistaToolbar
        const int vt = TvButton::eVistaToolbar;
        // vc shifts vb by 0.3: 97 + 76.5 and 158 + 76.5 round to 174 and 235, and blue stops at
        // 255. That is the (174, 235, 255) corner otherStyles expects.
        const Rgb vb = RGB(97, 158, 202), vc = S(RGB(97, 158, 202), 0.3f);
        row("vistatoolbar normal", vt, -1, "normal", false, {{10, 10, b}, {0, 5, b}, {1, 1, b}});
        row("vistatoolbar hot", vt, -1, "hot", false,
            {{10, 5, grad(RGB(241, 249, 253), RGB(208, 236, 248), 20, 4)}, {10, 13, grad(RGB(241, 249, 253), RGB(208, 236, 248), 20, 12)},
             {10, 16, RGB(208, 236, 248)}, {10, 0, vb}, {10, 1, white}, {1, 1, vc}});
        row("vistatoolbar down", vt, -1, "down", false,
            {{10, 10, grad(RGB(176, 222, 241), RGB(219, 241, 249), 20, 9)}, {10, 0, vb}, {1, 10, white}, {73, 21, vc}});
        row("vistatoolbar disabled", vt, -1, "disabled", false, {{10, 10, b}, {0, 5, b}, {1, 1, b}});
        row("vistatoolbar focus", vt, -1, "focus", true, {{10, 10, b}, {2, 2, b}, {0, 5, b}});

        // eVistaAero
        const int va = TvButton::eVistaAero;
        // The upper face runs from S(b, 0.05f) to b over 22 steps, with row 5 at entry 4. The
        // lower part starts at row 12 with S(b, -0.02f) and runs over 20 steps, so row 14 is entry
        // 2.
        row("vistaaero normal", va, -1, "normal", false,
            {{10, 5, grad(S(b, 0.05f), b, 22, 4)}, {10, 14, grad(S(b, -0.02f), S(b, -0.15f), 20, 2)},
             {10, 0, RGB(112, 112, 112)}, {10, 1, white}, {1, 1, RGB(95, 150, 190)}, {73, 21, RGB(95, 150, 190)}});
        // Hot also shades the inner columns. x 3 takes entry 2 of a 4-step blend toward the face,
        // and x 71 mirrors it.
        row("vistaaero hot", va, -1, "hot", false,
            {{10, 5, grad(RGB(228, 247, 255), RGB(218, 243, 255), 11, 4)},
             {10, 14, grad(RGB(193, 233, 255), RGB(174, 225, 253), 20, 2)},
             {3, 5, grad(RGB(205, 238, 255), RGB(228, 247, 255), 4, 2)},
             {3, 14, grad(RGB(143, 214, 250), S(RGB(172, 225, 253), 0.01f), 4, 2)},
             {71, 5, grad(RGB(228, 247, 255), RGB(205, 238, 255), 4, 2)},
             {71, 14, grad(S(RGB(172, 225, 253), 0.01f), RGB(143, 214, 250), 4, 2)},
             {10, 0, RGB(50, 117, 167)}, {10, 1, white}, {1, 1, RGB(95, 150, 190)}});
        row("vistaaero down", va, -1, "down", false,
            {{10, 8, RGB(194, 228, 246)}, {10, 15, RGB(154, 210, 240)}, {10, 0, RGB(29, 65, 92)}, {10, 1, RGB(113, 156, 179)},
             {10, 2, RGB(169, 198, 214)}, {10, 3, RGB(185, 217, 236)}, {1, 2, RGB(115, 176, 207)},
             {3, 5, grad(S(RGB(145, 200, 230), 0.02f), S(RGB(194, 228, 246), -0.01f), 4, 2)},
             {3, 14, grad(S(RGB(78, 171, 220), 0.02f), S(RGB(154, 210, 240), -0.01f), 4, 2)},
             {71, 5, grad(S(RGB(194, 228, 246), -0.01f), S(RGB(145, 200, 230), 0.02f), 4, 2)}, {1, 1, RGB(95, 150, 190)}});
        // Disabled uses BackColor alone. For a 240 grey this gives 248 for the face, 176 for the
        // outline, 255 for the inner line (240 + 63.75 stops at 255) and 232 for the corner, as
        // vistaAero() expects.
        row("vistaaero disabled", va, -1, "disabled", false,
            {{10, 10, S(b, 0.03f)}, {10, 0, S(b, -0.25f)}, {10, 1, S(b, 0.25f)}, {1, 1, S(b, -0.03f)}});
        // (2, 2) holds a focus dot over row 2's face, which is entry 1 of the upper gradient, and
        // (3, 2) keeps the face.
        row("vistaaero focus", va, -1, "focus", true,
            {{10, 0, RGB(50, 117, 167)}, {10, 1, RGB(72, 216, 251)}, {2, 2, inv(grad(S(b, 0.05f), b, 22, 1))},
             {3, 2, grad(S(b, 0.05f), b, 22, 1)}, {1, 1, RGB(95, 150, 190)}});
        // As default without focus, the blue line appears but no dots, so (2, 2) keeps the face.
        row("vistaaero default", va, -1, "default", true,
            {{10, 0, RGB(50, 117, 167)}, {10, 1, RGB(72, 216, 251)}, {2, 2, grad(S(b, 0.05f), b, 22, 1)}});
        row("vistaaero checked", va, -1, "checked", false, {{10, 8, RGB(194, 228, 246)}, {10, 0, RGB(29, 65, 92)}});

        // eOutlook2007: bands split at row 9, lower band 14 rows
        const int ol = TvButton::eOutlook2007;
        // edge is b shifted by -0.34 (86.7): (113, 73, 33). For the (173, 209, 255) base of
        // outlook2007() the same shift gives its (86, 122, 168).
        const Rgb edge = S(b, -0.34f);
        // Row 4 is entry 4 of the 8-step upper band, and row 15 is entry 6 of the 13-step lower
        // band from b to S(b, 0.03f).
        row("outlook normal", ol, -1, "normal", false,
            {{10, 4, grad(M(S(b, 0.09f), white), M(S(b, 0.07f), b), 8, 4)}, {10, 15, grad(b, S(b, 0.03f), 13, 6)},
             {10, 0, edge}, {74, 10, edge}});
        row("outlook hot", ol, -1, "hot", false,
            {{10, 4, grad(RGB(255, 255, 225), RGB(255, 234, 172), 8, 4)}, {10, 15, grad(RGB(255, 215, 103), RGB(255, 228, 153), 13, 6)},
             {10, 0, edge}});
        row("outlook down", ol, -1, "down", false,
            {{10, 4, grad(RGB(255, 193, 88), RGB(255, 175, 81), 8, 4)}, {10, 15, grad(RGB(255, 143, 70), RGB(255, 211, 95), 13, 6)},
             {10, 0, edge}});
        row("outlook disabled", ol, -1, "disabled", false, {{10, 4, grad(M(S(b, 0.09f), white), M(S(b, 0.07f), b), 8, 4)}, {10, 0, edge}});
        row("outlook focus", ol, -1, "focus", true, {{10, 1, grad(M(S(b, 0.09f), white), M(S(b, 0.07f), b), 8, 1)}, {2, 2, grad(M(S(b, 0.09f), white), M(S(b, 0.07f), b), 8, 2)}});
        row("outlook checked", ol, -1, "checked", false,
            {{10, 4, grad(RGB(255, 217, 169), RGB(255, 192, 111), 8, 4)}, {10, 15, grad(RGB(255, 171, 63), RGB(255, 225, 117), 13, 6)},
             {10, 0, edge}});
        row("outlook checked hot", ol, -1, "checked hot", false,
            {{10, 4, grad(RGB(255, 193, 88), RGB(255, 175, 81), 8, 4)}, {10, 15, grad(RGB(255, 143, 70), RGB(255, 211, 95), 13, 6)},
             {10, 0, edge}});

        // eInstallShield
        const int is = TvButton::eInstallShield;
        // The top half fades from white to b over 11 steps, with flat b below it. White inner
        // lines run on columns 1 and 73 and row 1. The outline is S(b, -0.2f) on top and S(b,
        // -0.25f) on the bottom row.
        row("installshield normal", is, -1, "normal", false,
            {{10, 5, grad(white, b, 11, 5)}, {10, 15, b}, {1, 10, white}, {73, 10, white}, {10, 1, white},
             {10, 0, S(b, -0.2f)}, {10, 22, S(b, -0.25f)}, {1, 20, white}, {1, 22, S(b, -0.2f)}, {1, 1, S(b, 0.05f)}});
        row("installshield hot", is, -1, "hot", false, {{10, 5, grad(white, b, 11, 5)}, {10, 0, S(b, -0.2f)}, {10, 22, S(b, -0.25f)}});
        row("installshield down", is, -1, "down", false,
            {{10, 5, grad(white, S(b, -0.1f), 11, 5)}, {10, 15, grad(S(b, -0.1f), S(b, -0.05f), 22, 3)}, {1, 10, white},
             {10, 0, S(b, -0.23f)}, {10, 22, S(b, -0.4f)}, {1, 1, S(b, 0.05f)}});
        row("installshield disabled", is, -1, "disabled", false, {{10, 5, grad(white, b, 11, 5)}, {10, 0, S(b, -0.2f)}});
        row("installshield focus", is, -1, "focus", true, {{3, 3, inv(grad(white, b, 11, 3))}, {4, 3, grad(white, b, 11, 3)}, {10, 0, S(b, -0.2f)}});
        row("installshield default", is, -1, "default", true, {{3, 3, inv(grad(white, b, 11, 3))}});

        // eGelButton
        const int ge = TvButton::eGelButton;
        // mw, b mixed with white, is where the gel's top shine starts.
        const Rgb mw = M(b, white);
        // Row 2 is entry 2 of a 4-step shine from S(mw, 0.1f) toward b, and row 5 holds S(b,
        // -0.03f). Row 10 is entry 4 of a 21-step rise toward a whitish tone.
        row("gel normal", ge, -1, "normal", false,
            {{10, 2, grad(S(mw, 0.1f), b, 4, 2)}, {10, 5, S(b, -0.03f)}, {10, 10, grad(S(b, -0.05f), M(white, S(b, 0.1f)), 21, 4)},
             {10, 0, S(b, -0.33f)}, {1, 1, S(b, -0.36f)}});
        row("gel hot", ge, -1, "hot", false,
            {{10, 2, grad(S(mw, 0.15f), b, 4, 2)}, {10, 5, S(b, -0.03f)}, {10, 10, grad(S(b, -0.05f), M(white, S(b, 0.2f)), 21, 4)},
             {10, 0, S(b, -0.28f)}, {1, 1, S(b, -0.36f)}});
        row("gel down", ge, -1, "down", false,
            {{10, 2, grad(S(mw, 0.1f), b, 4, 2)}, {10, 5, S(b, -0.03f)}, {10, 10, grad(S(b, -0.08f), M(white, S(b, 0.05f)), 21, 4)},
             {10, 0, S(b, -0.36f)}, {1, 1, S(b, -0.36f)}});
        row("gel disabled", ge, -1, "disabled", false,
            {{10, 2, grad(S(mw, 0.05f), b, 4, 2)}, {10, 5, b}, {10, 10, grad(S(b, -0.02f), M(white, S(b, 0.08f)), 21, 4)},
             {10, 0, S(b, -0.2f)}, {1, 1, S(b, -0.23f)}});
        row("gel focus", ge, -1, "focus", true, {{10, 5, S(b, -0.03f)}, {10, 0, S(b, -0.33f)}, {2, 2, grad(S(mw, 0.1f), b, 4, 2)}});
    }

    void styleProbes()
    {
        QFETCH(int, style);
        QFETCH(int, scheme);
        QFETCH(QString, look);
        QFETCH(bool, focusRect);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<qint64>, colours);
        QFETCH(bool, schemeColour);

        Host h;
        TvButton* b = makeButton(&h.window, TvButton::enumButtonStlyes(style));
        // schemeColour rows set the scheme after BackColor, so the scheme's own BackColor replaces
        // kProbeBase. The other rows set BackColor last so it wins over any scheme, and scheme -1
        // skips the scheme call.
        if (schemeColour) {
            b->setBackColor(quint32(kProbeBase));
            b->setColorScheme(TvButton::enumXPThemeColors(scheme));
        } else {
            if (scheme >= 0)
                b->setColorScheme(TvButton::enumXPThemeColors(scheme));
            b->setBackColor(quint32(kProbeBase));
        }
        b->setShowFocusRect(focusRect);
        // Every look whose name begins with "checked" turns the button into a checked check box
        // before the window is shown.
        if (look.startsWith(QLatin1String("checked"))) {
            b->setMode(TvButton::ebmCheckBox);
            b->setValue(true);
        }
        QVERIFY(h.showActive());
        // Clearing focus and waiting for it to go keeps focus frames out of all looks but the
        // focus ones.
        b->clearFocus();
        QTRY_VERIFY(!b->hasFocus());
        bool pressed = false;
        if (look.endsWith(QLatin1String("hot"))) {
            QTest::mouseMove(b, QPoint(30, 10));
            // "hot" waits for eStateOver. "checked hot" waits only for underMouse, without asking
            // for any particular state.
            if (look == QLatin1String("hot"))
                QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
            else
                QTRY_VERIFY(b->underMouse());
        } else if (look == QLatin1String("down")) {
            QTest::mouseMove(b, QPoint(30, 10));
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 10));
            // The press must put the button into eStateDown at once. The release comes only after
            // the image is grabbed.
            QCOMPARE(b->buttonState(), TvButton::eStateDown);
            pressed = true;
        } else if (look == QLatin1String("disabled")) {
            b->setEnabled(false);
        } else if (look.endsWith(QLatin1String("focus"))) {
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
        } else if (look == QLatin1String("default")) {
            b->setDisplayAsDefault(true);
        }
        // grab paints the button in its current state into an image. Releasing only afterwards
        // keeps the pressed look in it.
        const QImage img = b->grab().toImage();
        if (pressed)
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 10));
        for (int i = 0; i < points.size(); ++i) {
            const QPoint p = points.at(i);
            // On the first mismatch the test fails with the point and both colours as channel
            // triples.
            if (at(img, p.x(), p.y()) != colours.at(i)) {
                const Rgb got = at(img, p.x(), p.y()), want = colours.at(i);
                QFAIL(qPrintable(QStringLiteral("(%1, %2): got (%3, %4, %5), want (%6, %7, %8)")
                                     .arg(p.x()).arg(p.y())
                                     .arg(rgbRed(got)).arg(rgbGreen(got)).arg(rgbBlue(got))
                                     .arg(rgbRed(want)).arg(rgbGreen(want)).arg(rgbBlue(want))));
            }
        }
    }

    // ---- Window outline and layout --------------------------------------------------------------

    void regions_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("cut");  // pixels taken off each corner: 0, 1 (3 x 3) or 3 (4 x 4)
        QTest::newRow("standard") << int(TvButton::eStandard) << 0;
        QTest::newRow("flat") << int(TvButton::eFlat) << 0;
        QTest::newRow("windowsxp") << int(TvButton::eWindowsXP) << 1;
        QTest::newRow("vistaaero") << int(TvButton::eVistaAero) << 1;
        QTest::newRow("officexp") << int(TvButton::eOfficeXP) << 0;
        QTest::newRow("office2003") << int(TvButton::eOffice2003) << 0;
        QTest::newRow("xptoolbar") << int(TvButton::eXPToolbar) << 3;
        QTest::newRow("vistatoolbar") << int(TvButton::eVistaToolbar) << 1;
        QTest::newRow("outlook2007") << int(TvButton::eOutlook2007) << 0;
        QTest::newRow("installshield") << int(TvButton::eInstallShield) << 1;
        QTest::newRow("gel") << int(TvButton::eGelButton) << 3;
        QTest::newRow("3dhover") << int(TvButton::e3DHover) << 0;
        QTest::newRow("flathover") << int(TvButton::eFlatHover) << 0;
    }
    void regions()
    {
        QFETCH(int, style);
        QFETCH(int, cut);
        QWidget host;
        // The button is built as eVistaAero, which cuts its corners, and then switched, so the
        // cut-0 styles also check that the old mask is replaced.
        TvButton* b = makeButton(&host, TvButton::eVistaAero);
        b->setButtonStyle(TvButton::enumButtonStlyes(style));
        b->resize(60, 30);
        b->grab();
        // An empty mask means the whole rectangle shows, which is the cut-0 case.
        const QRegion m = b->mask().isEmpty() ? QRegion(b->rect()) : b->mask();
        for (const QPoint& c : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29)}) {
            // dx and dy point from the corner into the button. For (59, 29) both are -1, so the
            // probes are (58, 29), (59, 28) and the diagonal (58, 28).
            const int dx = c.x() == 0 ? 1 : -1, dy = c.y() == 0 ? 1 : -1;
            // Cut 0 keeps the corner. Cut 1 removes only the corner pixel. Cut 3 also removes the
            // corner's two edge neighbours. The diagonal pixel stays in for each row.
            QCOMPARE(m.contains(c), cut == 0);
            QCOMPARE(m.contains(c + QPoint(dx, 0)), cut < 3);
            QCOMPARE(m.contains(c + QPoint(0, dy)), cut < 3);
            QVERIFY(m.contains(c + QPoint(dx, dy)));
        }
        QVERIFY(m.contains(QPoint(30, 0)));
        QVERIFY(m.contains(QPoint(59, 15)));
    }

    // Picture placement around a measured caption (only picture pixels are probed).
    void pictureLayout_data()
    {
        QTest::addColumn<int>("pictureAlign");
        QTest::addColumn<int>("captionAlign");
        QTest::addColumn<bool>("dropDown");
        // Nine picture alignments times three caption alignments, each with and without a
        // drop-down separator, give 54 rows.
        for (int pa = 0; pa <= 8; ++pa) {
            for (int ca = 0; ca <= 2; ++ca) {
                QTest::addRow("picture %d caption %d", pa, ca) << pa << ca << false;
                QTest::addRow("picture %d caption %d drop-down", pa, ca) << pa << ca << true;
            }
        }
    }
    void pictureLayout()
    {
        QFETCH(int, pictureAlign);
        QFETCH(int, captionAlign);
        QFETCH(bool, dropDown);
        const int W = 120, H = 40, pw = 12, ph = 10;
        QWidget host;
        // BackColor and ForeColor are both white, so the face and the caption text are white and
        // any green pixel comes from the picture.
        TvButton* b = makeButton(&host, TvButton::eOfficeXP, W, H);  // flat face, no pressed offset
        b->setBackColor(0xFFFFFF);
        b->setForeColor(0xFFFFFF);
        const QString caption = QStringLiteral("&Kay");
        b->setCaption(caption);
        b->setCaptionAlign(TvButton::enumCaptionAlign(captionAlign));
        b->setPictureAlign(TvButton::enumPictureAlign(pictureAlign));
        if (dropDown)
            b->setDropDownSeparator(true);
        QImage pic(pw, ph, QImage::Format_RGB32);
        pic.fill(qRgb(0, 200, 0));
        b->setPictureNormal(pic);
        b->setPicturePushOnHover(false);

        // The caption rectangle as the layout rules give it.
        const int k = dropDown ? ((pictureAlign == 2 || pictureAlign == 3) ? 24 : 16) : 8;
        // The caption is measured as drawn: word-wrapped in the remaining width, with the & shown
        // as an underline rather than as a character.
        const QRect m = QFontMetrics(b->font()).boundingRect(QRect(0, 0, W - k, H),
                                                             Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
        // l, t, r and bt are the caption's left, top, right and bottom edges. They start from the
        // measured size and are moved by off, which shifts all four at once.
        int l = 0, t = 0, r = m.width(), bt = m.height();
        const auto off = [&](int dx, int dy) { l += dx; r += dx; t += dy; bt += dy; };
        // Caption alignment 0 starts 2 pixels in, 1 centres the caption while leaving room for the
        // picture, and 2 ends 4 pixels from the right. All three centre vertically.
        if (captionAlign == 0)
            off(2, (H - bt) / 2);
        else if (captionAlign == 1) {
            off((W - r + pw) / 2, (H - bt) / 2);
            if (dropDown)
                off(-8, 0);
            if (pictureAlign >= 5)
                off(-(pw / 2), 0);
        } else
            off(W - r - 4, (H - bt) / 2);
        switch (pictureAlign) {
        case 0: case 1:
            // At picture alignments 0 and 1, a caption starting before pw + 4 = 16 is pushed
            // right. For example, captionAlign 0 gives l = 2, which becomes 16, and r grows by 16.
            if (captionAlign != 1 && l < pw + 4) { l = pw + 4; r += pw + 4; }
            break;
        case 2: case 3:
            if (r > W - pw - 4) { r = W - pw - 4; l -= pw + 4; }
            if (captionAlign == 1) off(-12, 0);
            break;
        case 4: if (captionAlign == 1) off(-16, 0); break;
        // Alignments 5 and 6 move the caption down by half the picture height, 5 pixels.
        // Alignments 7 and 8 move it up by 5.
        case 5: case 6: off(0, ph / 2); break;
        default: off(0, -(ph / 2)); break;
        }
        if (captionAlign == 2 && dropDown)
            off(-16, 0);
        // The default picture row is (40 - 10) / 2 = 15. dd moves pictures 8 pixels left of centre
        // when a drop-down separator is present.
        int px = 0, py = (H - ph) / 2;
        const int dd = dropDown ? 8 : 0;
        switch (pictureAlign) {
        case 0: px = 3; break;
        case 1: px = l - pw - 4; break;
        // Alignment 2 puts the picture at x = 120 - 12 - 3 = 105 without a drop-down, or 89 with
        // one, unless the caption ends further right.
        case 2: px = std::max(W - pw - 3 - 2 * dd, r + 2); break;
        case 3: px = std::max(r + 4 - 2 * dd, r + 2); break;
        case 4: px = (W - pw) / 2 - dd; break;
        case 5: px = (W - pw) / 2 - dd; py = 4; break;
        // Alignments 6 and 8 place the picture just above or just below the caption, 2 pixels
        // away.
        case 6: px = (W - pw) / 2 - dd; py = t - ph - 2; break;
        case 7: px = (W - pw) / 2 - dd; py = H - ph - 4; break;
        case 8: px = (W - pw) / 2 - dd; py = bt + 2; break;
        }
        const QImage img = b->grab().toImage();
        const Rgb green = RGB(0, 200, 0);
        // Points under the caption are skipped: text pixels are never compared.
        const QRect captionRect(QPoint(l, t), QPoint(r - 1, bt - 1));
        const auto probe = [&](int x, int y) {
            return QRect(0, 0, W, H).contains(QPoint(x, y)) && !captionRect.contains(QPoint(x, y));
        };
        // The picture's top-left and bottom-right pixels must be green, and the pixels just left
        // of it and just above it must be the white face.
        if (probe(px, py))
            QCOMPARE(at(img, px, py), green);
        if (probe(px + pw - 1, py + ph - 1))
            QCOMPARE(at(img, px + pw - 1, py + ph - 1), green);
        if (probe(px - 1, py + 2))
            QCOMPARE(at(img, px - 1, py + 2), RGB(255, 255, 255));
        if (probe(px + 2, py - 1))
            QCOMPARE(at(img, px + 2, py - 1), RGB(255, 255, 255));
    }

    void captionOnlyWhenTrimmedNonEmpty()
    {
        // A caption of blanks counts as absent: the picture is centred, whatever PictureAlign says.
        QWidget host;
        TvButton* b = makeButton(&host, TvButton::eOfficeXP, 80, 24);
        b->setBackColor(0xFFFFFF);
        b->setCaption(QStringLiteral("   "));
        b->setPictureAlign(TvButton::epLeftEdge);
        b->setPicturePushOnHover(false);
        QImage pic(16, 16, QImage::Format_RGB32);
        pic.fill(qRgb(0, 0, 200));
        b->setPictureNormal(pic);
        QImage img = b->grab().toImage();
        QCOMPARE(at(img, 32, 4), RGB(0, 0, 200));  // ((80 - 16) / 2, (24 - 16) / 2)
        QCOMPARE(at(img, 31, 4), RGB(255, 255, 255));
        QCOMPARE(at(img, 3, 4), RGB(255, 255, 255));
        // With a drop-down symbol the centred picture moves 8 pixels left.
        b->setDropDownSymbol(TvButton::ebsArrowDown);
        img = b->grab().toImage();
        // The centred x is (80 - 16) / 2 - 8 = 24.
        QCOMPARE(at(img, 24, 4), RGB(0, 0, 200));
        QCOMPARE(at(img, 23, 4), RGB(255, 255, 255));
    }

    void flatHoverChecked()
    {
        QWidget host;
        TvButton* b = makeButton(&host, TvButton::eFlatHover);
        b->setMode(TvButton::ebmCheckBox);
        b->setValue(true);
        const QImage img = b->grab().toImage();
        // A checked eFlatHover button draws its edge and face in one colour: the system face (212,
        // 208, 200) plus 0.02 × 255 = 5.1, which is (217, 213, 205).
        QCOMPARE(at(img, 0, 5), RGB(217, 213, 205));
        QCOMPARE(at(img, 10, 10), RGB(217, 213, 205));
    }

    void installShieldHotEqualsNormal()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eInstallShield);
        QVERIFY(h.showActive());
        const QImage normal = b->grab().toImage();
        QTest::mouseMove(b, QPoint(30, 10));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        // In eInstallShield the hot look matches the normal look pixel for pixel.
        QCOMPARE(b->grab().toImage(), normal);
    }

    void windowsThemeFallback()
    {
        QWidget host;
        auto* b = new TvButton(&host);
        b->resize(75, 23);
        // The "Windows" style from QStyleFactory. The unique_ptr owns it, since setStyle does not
        // take ownership.
        std::unique_ptr<QStyle> classic(QStyleFactory::create("Windows"));
        QVERIFY(classic);
        b->setStyle(classic.get());
        // With this style set, initNewInstance and the first paint leave the button at eWindowsXP,
        // with the blue scheme and BackColor 0xE7EBEC.
        b->initNewInstance("TvButton1");
        b->grab();
        QCOMPARE(b->ButtonStyle(), TvButton::eWindowsXP);
        QCOMPARE(b->ColorScheme(), TvButton::ecsBlue);
        QCOMPARE(b->BackColor(), quint32(0xE7EBEC));
        // The style is detached before the button is deleted. The style object itself is released
        // later by the unique_ptr.
        b->setStyle(nullptr);
        delete b;
        // With an active platform style the button stays a themed button.
        TvButton t(&host);
        t.resize(75, 23);
        t.initNewInstance("TvButton2");
        t.grab();
        QCOMPARE(t.ButtonStyle(), TvButton::eWindowsTheme);
    }

    void windowsThemeLooks()
    {
        // The platform style draws the face: every look differs from the normal one, and a focused
        // button of an active window is drawn as the default button.
        const auto render = [](const QString& look) -> QImage {
            // Each look gets a fresh window and button so no state carries over. A null image
            // reports a window that never became active or a hover that never arrived.
            Host h;
            TvButton* b = makeButton(&h.window, TvButton::eWindowsTheme);
            if (!h.showActive())
                return QImage();
            b->clearFocus();
            bool pressed = false;
            if (look == QLatin1String("hot")) {
                QTest::mouseMove(b, QPoint(30, 10));
                if (!QTest::qWaitFor([&] { return b->buttonState() == TvButton::eStateOver; }))
                    return QImage();
            } else if (look == QLatin1String("down")) {
                QTest::mouseMove(b, QPoint(30, 10));
                QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 10));
                pressed = true;
            } else if (look == QLatin1String("disabled")) {
                b->setEnabled(false);
            } else if (look == QLatin1String("focus")) {
                b->setFocus();
            } else if (look == QLatin1String("default")) {
                b->setDisplayAsDefault(true);
            }
            QImage img = b->grab().toImage();
            if (pressed)
                QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 10));
            return img;
        };
        const QImage normal = render(QStringLiteral("normal"));
        QVERIFY(!normal.isNull());
        const QImage def = render(QStringLiteral("default"));
        QVERIFY(def != normal);
        // Focus and default must render identically, and each other look must differ from normal.
        // Only equality and inequality are checked, because the platform style draws the pixels.
        QCOMPARE(render(QStringLiteral("focus")), def);
        const QImage hot = render(QStringLiteral("hot"));
        QVERIFY(!hot.isNull());
        QVERIFY(hot != normal);
        QVERIFY(render(QStringLiteral("down")) != normal);
        QVERIFY(render(QStringLiteral("disabled")) != normal);
    }

    void sizeHintRoom()
    {
        QWidget host;
        TvButton b(&host);
        b.setButtonStyle(TvButton::eOffice2003);
        const QFontMetrics fm(b.font());
        b.setCaption(QStringLiteral("Kaydet"));
        const QSize plain = b.sizeHint();
        // The hint is wider than the caption's advance and at least 23 pixels high.
        QVERIFY(plain.width() > fm.horizontalAdvance(QStringLiteral("Kaydet")));
        QVERIFY(plain.height() >= 23);
        b.setCaption(QStringLiteral("&Kaydet"));  // the access-key marker takes no room
        QCOMPARE(b.sizeHint(), plain);
        b.setCaption(QStringLiteral("Kay&&det"));  // a doubled ampersand shows one
        QVERIFY(b.sizeHint().width() > plain.width());
        b.setCaption(QStringLiteral("Kaydet"));
        QImage pic(20, 30, QImage::Format_RGB32);
        pic.fill(Qt::red);
        // A 20 x 30 picture adds at least its width and raises the height to at least 30. A
        // drop-down symbol then adds at least 15 more.
        b.setPictureNormal(pic);
        const QSize withPicture = b.sizeHint();
        QVERIFY(withPicture.width() >= plain.width() + 20);
        QVERIFY(withPicture.height() >= 30);
        b.setDropDownSymbol(TvButton::ebsArrowDown);
        QVERIFY(b.sizeHint().width() >= withPicture.width() + 15);
        QCOMPARE(b.minimumSizeHint(), b.sizeHint());
    }

    void dropDownSymbolOffsets_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("shift");
        // shift is how far the arrow moves right and down while the button is pressed.
        QTest::newRow("standard") << int(TvButton::eStandard) << 2;
        QTest::newRow("office2003") << int(TvButton::eOffice2003) << 1;
        QTest::newRow("vista") << int(TvButton::eVistaAero) << 0;
    }
    void dropDownSymbolOffsets()
    {
        QFETCH(int, style);
        QFETCH(int, shift);
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::enumButtonStlyes(style));
        // The low byte of a colour is red, so 0x0000FF is red, and the expected red pixels show
        // that the arrow is drawn in ForeColor.
        b->setForeColor(0x0000FF);  // red arrow
        b->setDropDownSymbol(TvButton::ebsArrowDown);
        QVERIFY(h.showActive());
        // The arrow cell starts at (W - 15, round(H / 2 - 7)) = (60, 4); its widest row is row 5.
        QImage img = b->grab().toImage();
        // The widest row of the cell is y = 4 + 5 = 9, and x 63 and 69 are points on it.
        QCOMPARE(at(img, 63, 9), RGB(255, 0, 0));
        QCOMPARE(at(img, 69, 9), RGB(255, 0, 0));
        QCOMPARE(at(img, 66, 12), RGB(255, 0, 0));  // tip
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(30, 10));
        img = b->grab().toImage();
        QCOMPARE(at(img, 63 + shift, 9 + shift), RGB(255, 0, 0));
        QCOMPARE(at(img, 66 + shift, 12 + shift), RGB(255, 0, 0));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(30, 10));
    }

    void dropDownSeparator()
    {
        QWidget host;
        TvButton* b = makeButton(&host, TvButton::eOffice2003);
        b->setDropDownSeparator(true);
        const QImage img = b->grab().toImage();
        // The face colour is sampled at (7, 7) rather than computed, so the check holds whatever
        // the eOffice2003 face is.
        const Rgb face = at(img, 7, 7);
        // The separator is a dark line at x 59 (face shifted by -0.1) beside a light line at x 60
        // (face shifted by +0.1).
        QCOMPARE(at(img, 59, 10), shiftColor(face, -0.1f));
        QCOMPARE(at(img, 60, 10), shiftColor(face, 0.1f));
        QCOMPARE(at(img, 59, 2), at(img, 58, 2));   // lines run from row 3 ...
        QCOMPARE(at(img, 59, 20), at(img, 58, 20)); // ... to row H - 3, end excluded
    }

    void pictures()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eOffice2003);
        QVERIFY(h.showActive());
        const QImage plain = b->grab().toImage();
        QImage pic(16, 16, QImage::Format_RGB32);
        pic.fill(qRgb(100, 50, 200));
        pic.setPixel(0, 0, qRgb(0xE0, 0xE0, 0xE0));  // mask colour
        b->setPictureNormal(pic);
        // No caption: the picture is centred at ((75 - 16) / 2, (23 - 16) / 2) = (29, 3).
        QImage img = b->grab().toImage();
        QCOMPARE(at(img, 37, 11), RGB(100, 50, 200));
        QCOMPARE(at(img, 29, 3), at(plain, 29, 3));  // masked pixel shows the face
        QCOMPARE(at(img, 30, 3), RGB(100, 50, 200));
        // Hot with the lighter effect (PictureEffectOnOver defaults to epeLighter).
        QTest::mouseMove(b, QPoint(5, 5));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateOver);
        img = b->grab().toImage();
        QCOMPARE(at(img, 37, 11), RGB(114, 57, 229));
        // Pressed with the darker effect; eOffice2003 moves the picture by (1, 1).
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        img = b->grab().toImage();
        // The picture moved by (1, 1), so the centre probe moves from (37, 11) to (38, 12).
        QCOMPARE(at(img, 38, 12), RGB(85, 42, 170));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&h.window, QPoint(300, 250));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateNormal);
        // Disabled, blended: opacity 52 over the face.
        b->setEnabled(false);
        img = b->grab().toImage();
        // d is the face under the picture's centre, taken from the image grabbed before any
        // picture was set.
        const Rgb d = at(plain, 37, 11);
        // The weights 203 and 52 add up to 255, laying the picture over the face at 52/256. With a
        // face channel of 0, red would be 100 × 52 / 256 = 20.
        QCOMPARE(at(img, 37, 11), RGB((rgbRed(d) * 203 + 100 * 52) / 256, (rgbGreen(d) * 203 + 50 * 52) / 256,
                                      (rgbBlue(d) * 203 + 200 * 52) / 256));
        // Disabled, greyed: grey 82 at round(255 * 0.75) = 191.
        b->setDisabledPictureMode(TvButton::edpGrayed);
        img = b->grab().toImage();
        // The weights 64 and 191 also add up to 255. For a face channel of 200: (200 × 64 + 82 ×
        // 191) / 256 = 28462 / 256 = 111.
        QCOMPARE(at(img, 37, 11), RGB((rgbRed(d) * 64 + 82 * 191) / 256, (rgbGreen(d) * 64 + 82 * 191) / 256,
                                      (rgbBlue(d) * 64 + 82 * 191) / 256));
    }

    void checkedPictureAndPushOnHover()
    {
        Host h;
        // A checked eStandard button keeps its input state but shows PictureDown.
        TvButton* b = makeButton(&h.window, TvButton::eStandard);
        b->setBackColor(0xFFFFFF);
        QImage normal(10, 10, QImage::Format_RGB32), down(10, 10, QImage::Format_RGB32);
        normal.fill(qRgb(0, 0, 200));
        down.fill(qRgb(200, 0, 0));
        b->setPictureNormal(normal);
        b->setPictureDown(down);
        b->setMode(TvButton::ebmCheckBox);
        b->setValue(true);
        // A hovered eOfficeXP button lifts its picture over a silver silhouette.
        TvButton* o = makeButton(&h.window, TvButton::eOfficeXP);
        o->move(20, 60);
        o->setPictureNormal(normal);
        o->setPictureShadow(true);
        o->setPictureEffectOnOver(TvButton::epeNone);
        QVERIFY(o->PicturePushOnHover());
        QVERIFY(h.showActive());
        b->clearFocus();
        QImage img = b->grab().toImage();
        QCOMPARE(b->buttonState(), TvButton::eStateNormal);
        QCOMPARE(at(img, 32, 6), RGB(200, 0, 0));  // ((75 - 10) / 2, (23 - 10) / 2), no pressed offset
        QCOMPARE(at(img, 41, 15), RGB(200, 0, 0));

        // Picture at (32, 6); in the normal look the two-step shadow lies below and right of it.
        const Rgb base = mixColors(RGB(128, 128, 128), Rgb(resolveOleColor(o->BackColor())));
        img = o->grab().toImage();
        QCOMPARE(at(img, 32, 6), RGB(0, 0, 200));
        // The 10 x 10 picture covers x 32 to 41 and y 6 to 15. (43, 16) lies two right of and one
        // below its last pixel, and (42, 16) one right of and one below it.
        QCOMPARE(at(img, 43, 16), shiftColor(base, 0.05f));
        QCOMPARE(at(img, 42, 16), shiftColor(base, -0.1f));
        QTest::mouseMove(o, QPoint(5, 5));
        QTRY_COMPARE(o->buttonState(), TvButton::eStateOver);
        img = o->grab().toImage();
        QCOMPARE(at(img, 30, 4), RGB(0, 0, 200));      // lifted by (-2, -2)
        QCOMPARE(at(img, 41, 15), RGB(192, 192, 192)); // silhouette in place
        QCOMPARE(at(img, 40, 15), RGB(192, 192, 192));
        QVERIFY(at(img, 43, 16) != shiftColor(base, 0.05f));  // no two-step shadow while lifted
    }

    void pictureShadow()
    {
        QWidget host;
        TvButton* b = makeButton(&host, TvButton::eOfficeXP);  // flat face: button face colour
        b->setPicturePushOnHover(false);
        QImage pic(8, 8, QImage::Format_RGB32);
        pic.fill(qRgb(0, 0, 255));
        b->setPictureNormal(pic);
        b->setPictureShadow(true);
        const QImage img = b->grab().toImage();
        // Picture at ((75 - 8) / 2, (23 - 8) / 2) = (33, 7); the shadows lie one and two pixels below.
        const Rgb base = mixColors(RGB(128, 128, 128), RGB(212, 208, 200));
        QCOMPARE(at(img, 42, 16), shiftColor(base, 0.05f));  // outer step only
        // (41, 8) is one pixel right of the picture's last column, 40, and one below its top row.
        // Only the inner step reaches it.
        QCOMPARE(at(img, 41, 8), shiftColor(base, -0.1f));   // inner step only
        QCOMPARE(at(img, 36, 10), RGB(0, 0, 255));
    }

    // ---- Tooltip and menu ---------------------------------------------------------------------

    void tooltip()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        b->setToolTip("Kayıt düğmesi");
        // The balloon type, the warning icon and the title are expected to reach the TipWindow the
        // button creates on hover.
        b->setToolTipType(TvButton::TooltipBalloon);
        b->setToolTipIcon(TvButton::TTIconWarning);
        b->setTooltipTitle("Dikkat");
        QVERIFY(h.showActive());
        QTest::mouseMove(b, QPoint(10, 10));
        // The tip window exists only once the hover has been handled, hence the polling.
        QTRY_VERIFY(b->tooltipWindow() != nullptr);
        kv::button::TipWindow* tip = b->tooltipWindow();
        QVERIFY(tip->isBalloon());
        QCOMPARE(tip->icon(), int(kv::button::TipWindow::Warning));
        QCOMPARE(tip->title(), QString("Dikkat"));
        QCOMPARE(tip->text(), QString("Kayıt düğmesi"));
        QCOMPARE(tip->backColor(), QColor(255, 255, 225));  // TooltipBackColor default: info background
        QTRY_VERIFY(tip->isVisible());
        // A change shows only after the mouse leaves and comes back.
        b->setToolTip(QString(60, QChar('x')).replace(QChar('x'), "uzun söz "));
        QCOMPARE(b->tooltipWindow()->text(), QString("Kayıt düğmesi"));
        QTest::mouseMove(&h.window, QPoint(300, 250));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateNormal);
        QTest::mouseMove(b, QPoint(10, 10));
        QTRY_VERIFY(b->tooltipWindow() && b->tooltipWindow()->text().startsWith("uzun"));
        tip = b->tooltipWindow();
        // The wrapped text is at most 240 pixels wide and spans more than two lines.
        QVERIFY(tip->textRect().width() <= 240);
        QVERIFY(tip->textRect().height() > 2 * tip->fontMetrics().height());  // wrapped
        // A disabled button creates no tooltip.
        QTest::mouseMove(&h.window, QPoint(300, 250));
        QTRY_COMPARE(b->buttonState(), TvButton::eStateNormal);
        // Deleting the existing tip window lets the next check see whether a disabled button
        // creates a new one. tooltipWindow is expected to return null afterwards.
        delete b->tooltipWindow();
        b->setEnabled(false);
        QTest::mouseMove(b, QPoint(10, 10));
        // A plain wait, since the expectation is that nothing appears.
        QTest::qWait(20);
        QVERIFY(b->tooltipWindow() == nullptr);
    }

    void dropDownMenu()
    {
        Host h;
        TvButton* b = makeButton(&h.window, TvButton::eVistaAero);
        b->move(150, 120);
        QMenu menu;
        menu.addAction("Bir");
        QAction* two = menu.addAction("İki");
        // Attaches the menu so it opens at the button's bottom-right corner, with two as its
        // default action.
        b->SetPopupMenu(&menu, TvButton::edaBottomRight, 0, two);
        QVERIFY(h.showActive());
        QSignalSpy click(b, &TvButton::Click), down(b, &TvButton::MouseDown);
        QPoint shownAt;
        // The check right after the press expects shownAt to be filled already, so the menu runs
        // its own event loop inside the press. This timer records the menu's position and closes
        // it from inside that loop.
        QTimer::singleShot(50, &menu, [&] {
            shownAt = menu.pos();
            menu.close();
        });
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        // mapToGlobal(75, 23) is the point just past the button's bottom-right pixel.
        QCOMPARE(shownAt, b->mapToGlobal(QPoint(75, 23)));
        QCOMPARE(menu.defaultAction(), two);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        // With a menu attached, the press raises neither Click nor MouseDown.
        QCOMPARE(click.count(), 0);
        QCOMPARE(down.count(), 0);
        // Above the button: the menu's bottom edge meets the button's top.
        b->SetPopupMenu(&menu, TvButton::edaTop, 0);
        QRect geo;
        QTimer::singleShot(50, &menu, [&] {
            geo = menu.geometry();
            menu.close();
        });
        QTest::mouseMove(&h.window, QPoint(5, 5));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        // geo.bottom() is the menu's last row, so the row after it is the button's top row, and
        // both share the same left edge.
        QCOMPARE(geo.bottom() + 1, b->mapToGlobal(QPoint(0, 0)).y());
        QCOMPARE(geo.left(), b->mapToGlobal(QPoint(0, 0)).x());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        // A null menu leaves the attached one; Enter still clicks.
        b->SetPopupMenu(nullptr);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(click.count(), 1);
        // After UnsetPopupMenu, a mouse click raises Click again.
        b->UnsetPopupMenu();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(click.count(), 2);
    }

    void openWebsite_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // Only the http, https and mailto rows expect the address to be opened. File URLs, bare
        // paths, program names, javascript and an http address without a host are refused.
        QTest::newRow("http") << "http://www.example.com/surum.htm" << true;
        QTest::newRow("https") << "https://example.org" << true;
        QTest::newRow("mailto") << "mailto:bilgi@example.com" << true;
        QTest::newRow("file url") << "file:///bin/sh" << false;
        QTest::newRow("local path") << "/usr/bin/xterm" << false;
        QTest::newRow("program name") << "calc.exe" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void openWebsite()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        UrlRecorder rec;
        // With each scheme used by the rows routed to the recorder, any address handed to
        // QDesktopServices lands in rec.opened.
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &rec, "open");
        TvButton b;
        QCOMPARE(b.OpenWebsite(address), opened);
        // OpenWebsite's return value and the number of URLs delivered must agree.
        QCOMPARE(rec.opened.size(), opened ? 1 : 0);
        // Restores default handling for the five schemes.
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void bothClassesInOneProgram()
    {
        QWidget host;
        TvButton a(&host);
        vrbutton b(&host);
        QCOMPARE(QString(a.metaObject()->className()), QString("TvButton"));
        QCOMPARE(QString(b.metaObject()->className()), QString("vrbutton"));
        // qobject_cast reports that a TvButton is not a vrbutton, so the two classes are distinct
        // in the meta-object system.
        QVERIFY(qobject_cast<vrbutton*>(static_cast<QObject*>(&a)) == nullptr);
        b.setButtonStyle(vrbutton::eVistaAero);
        // vrbutton applies the same eVistaAero default BackColor, 0xE3E3E3, that TvButton does in
        // schemes().
        QCOMPARE(b.BackColor(), quint32(0xE3E3E3));
    }
};

// Creates the application object and runs TestButton's private slots as tests, with each _data
// slot feeding its test. The moc include below supplies the meta-objects for the two Q_OBJECT
// classes defined in this file.
QTEST_MAIN(TestButton)
#include "tst_button.moc"
